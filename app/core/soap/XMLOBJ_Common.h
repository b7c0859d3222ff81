#pragma once

#include <string_view>

#include "platform/Value.h"

namespace platform::xml {
class Element;
}

namespace corvanta {

// XML elements as the app's record lists, and look-ups in those lists.
//  - one-level record list: one single-entry dictionary per child, child name -> trimmed text
//    ("" when empty); "WorksiteAddress", "EquipmentAddress" and "travelinfo" nest as lists.
//  - two-level record list: one single-entry dictionary per child, child name -> dictionary
//    of its children's trimmed texts (the later of two same-named grandchildren wins).
class XMLOBJ_Common {
public:
    static platform::Value onelevelxml2obj(const platform::xml::Element& element);
    static platform::Value twolevelxml2obj(const platform::xml::Element& element);

    // The first non-null value under `arrayKey` in the one-level list `dict[dictKey]`; null
    // when there is no such list or no entry has the key.
    static platform::Value getStringfromArrayOfDictionary(const platform::Value& dict, std::string_view dictKey,
                                                          std::string_view arrayKey);
    // From a two-level list: the inner dictionaries of the entries named `dictKey` whose
    // `arrayKey` equals the signed-in employee's "Company", the first per "ExtendServiceCenter".
    static platform::Value getstringofArrayfromArrayOfDictionary(const platform::Value& list, std::string_view dictKey,
                                                                 std::string_view arrayKey);
};

}  // namespace corvanta
