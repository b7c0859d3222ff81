#include "app/core/soap/XMLOBJ_Common.h"

#include <set>

#include "app/core/base/Common.h"
#include "app/shell/AppDelegate.h"
#include "platform/xml/Element.h"

namespace corvanta {

using platform::Value;
using platform::xml::Element;

namespace {

bool nestsAsList(std::string_view name) {
    return name == "WorksiteAddress" || name == "EquipmentAddress" || name == "travelinfo";
}

Value single(std::string_view key, Value value) {
    Value::Dictionary entry;
    entry.emplace(std::string(key), std::move(value));
    return Value(std::move(entry));
}

}  // namespace

Value XMLOBJ_Common::onelevelxml2obj(const Element& element) {
    Value::List list;
    list.reserve(element.children().size());
    for (const Element* child : element.children()) {
        if (nestsAsList(child->name())) {
            list.push_back(single(child->name(), onelevelxml2obj(*child)));
        } else {
            list.push_back(single(child->name(), Value(Common::stringtrim(child->text()))));
        }
    }
    return Value(std::move(list));
}

Value XMLOBJ_Common::twolevelxml2obj(const Element& element) {
    Value::List list;
    list.reserve(element.children().size());
    for (const Element* child : element.children()) {
        Value::Dictionary inner;
        for (const Element* grandchild : child->children()) {
            inner.insert_or_assign(std::string(grandchild->name()), Value(Common::stringtrim(grandchild->text())));
        }
        list.push_back(single(child->name(), Value(std::move(inner))));
    }
    return Value(std::move(list));
}

Value XMLOBJ_Common::getStringfromArrayOfDictionary(const Value& dict, std::string_view dictKey,
                                                    std::string_view arrayKey) {
    const Value::List* list = dict[dictKey].listPtr();
    if (!list) return Value();
    for (const Value& entry : *list) {
        const Value& found = entry[arrayKey];
        if (!found.isNull()) return found;
    }
    return Value();
}

Value XMLOBJ_Common::getstringofArrayfromArrayOfDictionary(const Value& list, std::string_view dictKey,
                                                           std::string_view arrayKey) {
    Value::List out;
    const Value::List* entries = list.listPtr();
    if (!entries) return Value(std::move(out));
    const std::string company = AppDelegate::shared()->emp->text("Company");
    std::set<std::string> seen;
    for (const Value& entry : *entries) {
        const Value& inner = entry[dictKey];
        if (!inner.isDictionary()) continue;
        const std::string* value = inner[arrayKey].stringPtr();
        if (!value || *value != company) continue;
        if (!seen.insert(inner["ExtendServiceCenter"].stringValue()).second) continue;
        out.push_back(inner);
    }
    return Value(std::move(out));
}

}  // namespace corvanta
