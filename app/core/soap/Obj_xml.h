#pragma once

#include <optional>
#include <string>
#include <string_view>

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

    // A key as a member element's local name that every XML parser accepts and the service
    // decodes back: ASCII letters, digits, "_", "-" and "." stay (a name starts with a letter
    // or "_"); any other character becomes _xHHHH_ (UTF-16 units, so beyond U+FFFF two of them;
    // a byte that is no UTF-8 counts as U+FFFD), and an "_" that would read as the start of
    // such an escape becomes _x005F_. Empty for an empty key.
    static std::string memberName(std::string_view key);
};

}  // namespace corvanta
