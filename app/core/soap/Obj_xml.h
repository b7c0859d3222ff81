#pragma once

#include <optional>
#include <string>

#include "platform/Value.h"

namespace corvanta {

// Dictionaries and lists of dictionaries as the member elements of a data-contract parameter:
// "d4p1:" members in ordinal key order, leaf values as CDATA (a "]]>" inside is split across
// two sections), empty containers as xsi:nil elements. Key/value pairs get the "d4p2" prefix.
class Obj_xml {
public:
    static constexpr const char* kMemberPrefix = "d4p1";
    static constexpr const char* kPairPrefix = "d4p2";

    // A list goes to createXMLForArray, a dictionary to createXMLForDict; anything else is
    // logged and answers nothing.
    static std::optional<std::string> createXMLObject(const platform::Value& value);
    // Skips "EmployeeImage" and "AccessRights", which are never sent.
    static std::string createXMLForDict(const platform::Value::Dictionary& dict);
    // The members of every item in turn, with no element per item.
    static std::string createXMLForArray(const platform::Value::List& list);
    // d4p2:KeyValuePair elements holding d4p2:Key and d4p2:Value.
    static std::string createKeyValueStringXMLForDictionary(const platform::Value::Dictionary& dict);
};

}  // namespace corvanta
