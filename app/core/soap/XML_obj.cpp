#include "app/core/soap/XML_obj.h"

#include <algorithm>
#include <cctype>

#include "app/core/base/Common.h"
#include "app/core/session/Employee.h"
#include "app/core/session/SegmentBO.h"
#include "app/core/soap/XMLOBJ_Common.h"
#include "platform/xml/Element.h"

namespace corvanta {

using platform::Value;
using platform::xml::Element;

namespace {

Value trimmed(const Element& element) {
    return Value(Common::stringtrim(element.text()));
}

// The "first child of that name" rule: walking children in order, a name seen before already
// holds its first child's text, so only the first occurrence is written.
void putFirst(Value::Dictionary& dict, std::string_view name, const Element& child) {
    if (dict.find(name) == dict.end()) dict.emplace(std::string(name), trimmed(child));
}

// A nested record: kept when it has entries, otherwise the key stays as it was.
void putRecord(Value::Dictionary& dict, std::string_view name, Value::Dictionary record) {
    if (!record.empty()) dict.insert_or_assign(std::string(name), Value(std::move(record)));
}

Value::Dictionary firstTexts(const Element& element) {
    Value::Dictionary record;
    for (const Element* child : element.children()) putFirst(record, child->name(), *child);
    return record;
}

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool isOrderRecord(std::string_view name) {
    return name == "WorksiteAddress" || name == "EquipmentAddress" || name == "Others" || name == "Part" ||
           name == "travelinfo";
}

Value::Dictionary xmlResponse(const Element& element) {
    Value::Dictionary dict;
    for (const Element* child : element.children()) {
        if (child->hasChildren()) {
            auto nested = xmlResponse(*child);
            if (nested.empty()) {
                dict.erase(std::string(child->name()));
            } else {
                dict.insert_or_assign(std::string(child->name()), Value(std::move(nested)));
            }
        } else {
            dict.insert_or_assign(std::string(child->name()), trimmed(*child));
        }
    }
    return dict;
}

Value::Dictionary masterData(const Element& element) {
    Value::Dictionary dict;
    for (const Element* child : element.children()) {
        const std::string name = lower(child->name());
        if (name == "masterdata") {
            Value block(masterData(*child));
            const Value& type = block["type"];
            const Value& data = block["data"];
            if (type.isString() && !type.stringPtr()->empty() && !data.isNull()) {
                dict.insert_or_assign(*type.stringPtr(), data);
            }
        } else if (name == "type" || name == "key" || name == "value") {
            dict.insert_or_assign(name, trimmed(*child));
        } else if (name == "keyvaluepair") {
            std::string key, value;
            bool haveKey = false, haveValue = false;
            for (const Element* part : child->children()) {
                const std::string partName = lower(part->name());
                if (partName == "key" && !haveKey) {
                    key = Common::stringtrim(part->text());
                    haveKey = true;
                } else if (partName == "value" && !haveValue) {
                    value = Common::stringtrim(part->text());
                    haveValue = true;
                }
            }
            dict.insert_or_assign(std::move(key), Value(std::move(value)));
        } else {
            auto nested = masterData(*child);
            if (!nested.empty()) dict.insert_or_assign(name, Value(std::move(nested)));
        }
    }
    return dict;
}

}  // namespace

std::shared_ptr<Employee> XML_obj::parseEmployeeObject(const Element& element, bool isFromSetting) {
    Value::Dictionary dict;
    for (const Element* child : element.children()) {
        const std::string_view name = child->name();
        if (name == "CurrentShift") {
            Value shift = XMLOBJ_Common::onelevelxml2obj(*child);
            dict.insert_or_assign(std::string(name), shift.empty() ? Value("") : std::move(shift));
        } else if (name == "AccessRights" || name == "MappedCompaniesServiceCenters") {
            Value records = XMLOBJ_Common::twolevelxml2obj(*child);
            dict.insert_or_assign(std::string(name), records.empty() ? Value("") : std::move(records));
        } else if (isFromSetting && (name == "Company" || name == "ServiceCenter")) {
            if (child->hasText()) {
                dict.insert_or_assign(std::string(name), Value(child->text()));
            } else {
                dict.erase(std::string(name));
            }
        } else {
            putFirst(dict, name, *child);
        }
    }
    return Employee::create(std::move(dict));
}

std::shared_ptr<SegmentBO> XML_obj::parseSegmentObject(const Element& element) {
    Value::Dictionary dict;
    for (const Element* child : element.children()) {
        dict.insert_or_assign(std::string(child->name()),
                              child->hasChildren() ? XMLOBJ_Common::onelevelxml2obj(*child) : Value(""));
    }
    return SegmentBO::create(std::move(dict));
}

std::shared_ptr<SegmentBO> XML_obj::parseSegmentResult(const Element* result) {
    if (result && result->hasChildren()) return parseSegmentObject(*result);
    return SegmentBO::create();
}

Value XML_obj::parseOrder(const Element& element) {
    Value::Dictionary dict;
    for (const Element* child : element.children()) {
        const std::string_view name = child->name();
        if (isOrderRecord(name)) {
            putRecord(dict, name, firstTexts(*child));
        } else if (name == "objAnnotationDetails") {
            Value::List annotations;
            for (const Element* item : child->children()) {
                Value::Dictionary entry;
                if (item->name() == "AnnotationDetails") {
                    putRecord(entry, "AnnotationDetails", firstTexts(*item));
                } else {
                    // The first child of the annotation list with this name.
                    const Element* first = child->firstChild(item->name());
                    entry.emplace(std::string(item->name()), trimmed(*first));
                }
                annotations.emplace_back(std::move(entry));
            }
            if (annotations.empty()) {
                dict.erase(std::string(name));
            } else {
                dict.insert_or_assign(std::string(name), Value(std::move(annotations)));
            }
        } else {
            putFirst(dict, name, *child);
        }
    }
    return Value(std::move(dict));
}

Value XML_obj::parseEquipmentLocation(const Element& element) {
    return parseXmlResponse(element);
}

Value XML_obj::parseTravelDetails(const Element& element) {
    Value::Dictionary result;
    if (element.hasChildren()) {
        Value::List records;
        for (const Element* child : element.children()) {
            Value::Dictionary record;
            for (const Element* field : child->children()) {
                record.insert_or_assign(std::string(field->name()), trimmed(*field));
            }
            records.emplace_back(std::move(record));
        }
        result.emplace(std::string(element.name()), Value(std::move(records)));
    } else {
        result.emplace(std::string(element.name()), trimmed(element));
    }
    return Value(std::move(result));
}

Value XML_obj::parseXmlResponse(const Element& element) {
    return Value(xmlResponse(element));
}

Value XML_obj::parseMasterDataXmlResponse(const Element& element) {
    return Value(masterData(element));
}

Value XML_obj::parseCompanySettings(const Element& element) {
    Value::Dictionary dict;
    for (const Element* child : element.children()) {
        dict.insert_or_assign(std::string(child->name()), trimmed(*child));
    }
    return Value(std::move(dict));
}

Value XML_obj::parseCompaniesSettings(const Element& element) {
    Value::Dictionary result;
    Value::Dictionary settings;
    bool sawValue = false;
    for (const Element* child : element.children()) {
        const std::string_view name = child->name();
        if (name != "Value") {
            result.insert_or_assign(std::string(name), trimmed(*child));
            continue;
        }
        sawValue = true;
        for (const Element* setting : child->children()) {
            const std::string_view key = setting->name();
            if (key == "PremiumCodes") {
                Value::Dictionary codes;
                for (const Element* pair : setting->children()) {
                    const Element* codeKey = pair->firstChild("Key");
                    const std::string code = codeKey ? Common::stringtrim(codeKey->text()) : std::string();
                    if (code.empty()) continue;
                    const Element* codeValue = pair->firstChild("Value");
                    codes.insert_or_assign(code, Value(codeValue ? Common::stringtrim(codeValue->text()) : std::string()));
                }
                settings.insert_or_assign(std::string(key), Value::list({Value(std::move(codes))}));
            } else if (key == "EditedReasonCode" || key == "HLT") {
                Value::List texts;
                for (const Element* item : setting->children()) texts.push_back(Value(item->text()));
                settings.insert_or_assign(std::string(key), Value(std::move(texts)));
            } else {
                settings.insert_or_assign(std::string(key), Value(setting->text()));
            }
        }
    }
    if (sawValue) result.insert_or_assign("Value", Value::list({Value(std::move(settings))}));
    return Value(std::move(result));
}

Value XML_obj::parseArrayOfXmlResponse(const Element& element) {
    Value::List texts;
    texts.reserve(element.children().size());
    for (const Element* child : element.children()) texts.push_back(trimmed(*child));
    return Value(std::move(texts));
}

}  // namespace corvanta
