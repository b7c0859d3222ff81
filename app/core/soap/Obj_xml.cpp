#include "app/core/soap/Obj_xml.h"

#include "app/core/soap/SecretMasking.h"
#include "platform/DebugLog.h"
#include "platform/xml/Escaping.h"

namespace corvanta {

namespace {

using platform::Value;

void logUnknown(const Value& value) {
    platform::debugLog(maskSecrets("unknown class for value " + value.describe()));
}

void openTag(std::string& out, std::string_view prefix, std::string_view name) {
    out += '<';
    out += prefix;
    out += ':';
    out += name;
    out += '>';
}

void closeTag(std::string& out, std::string_view prefix, std::string_view name) {
    out += "</";
    out += prefix;
    out += ':';
    out += name;
    out += '>';
}

void appendDictionary(std::string& out, const Value::Dictionary& dict, bool skipPrivate);
void appendList(std::string& out, const Value::List& list);

// One member. Under the dictionary rule an unknown kind keeps its description, in a list it is empty.
void appendMember(std::string& out, std::string_view rawKey, const Value& value, bool dictionaryRule) {
    // The key becomes an element name: encoded so that no key can break or add to the body.
    const std::string key = platform::xml::encodeName(rawKey);
    if (key.empty()) {
        platform::debugLog("member without a name left out");
        return;
    }
    const auto kind = value.kind();
    if ((kind == Value::Kind::Dictionary || kind == Value::Kind::List) && value.empty()) {
        out += '<';
        out += Obj_xml::kMemberPrefix;
        out += ':';
        out += key;
        out += " xsi:nil=\"true\">";
        closeTag(out, Obj_xml::kMemberPrefix, key);
        return;
    }
    openTag(out, Obj_xml::kMemberPrefix, key);
    switch (kind) {
    case Value::Kind::Dictionary: appendDictionary(out, *value.dictionaryPtr(), true); break;
    case Value::Kind::List: appendList(out, *value.listPtr()); break;
    case Value::Kind::String:
    case Value::Kind::Bool:
    case Value::Kind::Integer:
    case Value::Kind::Real: out += platform::xml::cdata(value.stringValue()); break;
    default:
        logUnknown(value);
        // Escaped, so that a description such as "<null>" cannot break the body.
        if (dictionaryRule) out += platform::xml::escape(value.describe());
        break;
    }
    closeTag(out, Obj_xml::kMemberPrefix, key);
}

void appendDictionary(std::string& out, const Value::Dictionary& dict, bool skipPrivate) {
    // Value::Dictionary keeps its keys in ordinal (byte) order already.
    for (const auto& [key, value] : dict) {
        if (skipPrivate && (key == "EmployeeImage" || key == "AccessRights")) continue;
        appendMember(out, key, value, skipPrivate);
    }
}

void appendList(std::string& out, const Value::List& list) {
    for (const auto& item : list) {
        if (const auto* dict = item.dictionaryPtr()) {
            appendDictionary(out, *dict, false);
        } else {
            logUnknown(item);  // an item that is no record has no members to write
        }
    }
}

}  // namespace

std::optional<std::string> Obj_xml::createXMLObject(const Value& value) {
    if (const auto* list = value.listPtr()) return createXMLForArray(*list);
    if (const auto* dict = value.dictionaryPtr()) return createXMLForDict(*dict);
    logUnknown(value);
    return std::nullopt;
}

std::string Obj_xml::createXMLForDict(const Value::Dictionary& dict) {
    std::string out;
    appendDictionary(out, dict, true);
    return out;
}

std::string Obj_xml::createXMLForArray(const Value::List& list) {
    std::string out;
    appendList(out, list);
    return out;
}

std::string Obj_xml::createKeyValueStringXMLForDictionary(const Value::Dictionary& dict) {
    std::string out;
    for (const auto& [key, value] : dict) {
        openTag(out, kPairPrefix, "KeyValuePair");
        openTag(out, kPairPrefix, "Key");
        out += platform::xml::cdata(key);
        closeTag(out, kPairPrefix, "Key");
        openTag(out, kPairPrefix, "Value");
        out += platform::xml::cdata(value.stringValue());
        closeTag(out, kPairPrefix, "Value");
        closeTag(out, kPairPrefix, "KeyValuePair");
    }
    return out;
}

}  // namespace corvanta
