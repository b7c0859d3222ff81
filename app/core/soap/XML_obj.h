#pragma once

#include <memory>

#include "platform/Value.h"

namespace platform::xml {
class Element;
}

namespace corvanta {

class Employee;
class SegmentBO;

// Result elements of back-office replies as the app's records. Every value stays text;
// "trimmed" means spaces and tabs removed at both ends; names are local names, used as keys.
// A nested record that comes out empty leaves its key absent. None of these fails: missing
// children give absent keys or defaults.
class XML_obj {
public:
    // Login (isFromSetting YES) and clock replies (NO).
    static std::shared_ptr<Employee> parseEmployeeObject(const platform::xml::Element& element, bool isFromSetting);
    // Each part as a one-level record list, or "" for a part without children.
    static std::shared_ptr<SegmentBO> parseSegmentObject(const platform::xml::Element& element);
    // The segment a start or end reply returns; a new empty one for a missing or empty result.
    static std::shared_ptr<SegmentBO> parseSegmentResult(const platform::xml::Element* result);
    // One order, segment or generic record: flat, with the address, part and annotation records nested.
    static platform::Value parseOrder(const platform::xml::Element& element);
    static platform::Value parseEquipmentLocation(const platform::xml::Element& element);
    // {element name: list of its children's records} or {element name: its text}.
    static platform::Value parseTravelDetails(const platform::xml::Element& element);
    // Recursively nested dictionary.
    static platform::Value parseXmlResponse(const platform::xml::Element& element);
    // Lower-cased keys; master-data blocks become type -> pairs, key/value pairs key -> value.
    static platform::Value parseMasterDataXmlResponse(const platform::xml::Element& element);
    static platform::Value parseCompanySettings(const platform::xml::Element& element);
    // The "Value" children merged into one settings dictionary, held once in a "Value" list.
    static platform::Value parseCompaniesSettings(const platform::xml::Element& element);
    static platform::Value parseArrayOfXmlResponse(const platform::xml::Element& element);
};

}  // namespace corvanta
