#include "app/core/soap/Obj_xml.h"

#include <cstdio>

#include "app/core/soap/SecretMasking.h"
#include "platform/DebugLog.h"
#include "platform/xml/Escaping.h"

namespace corvanta {

namespace {

using platform::Value;

void logUnknown(const Value& value) {
    platform::debugLog(maskSecrets("unknown class for value " + value.describe()));
}

bool isAsciiLetter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isAsciiDigit(char32_t c) { return c >= '0' && c <= '9'; }

// Characters a member name keeps as they are; all others are escaped.
bool keepsInName(char32_t c, bool first) {
    if (isAsciiLetter(c) || c == '_') return true;
    return !first && (isAsciiDigit(c) || c == '-' || c == '.');
}

bool isHexRun(std::string_view key, std::size_t at, std::size_t count) {
    if (at + count > key.size()) return false;
    for (std::size_t i = at; i < at + count; ++i) {
        const char c = key[i];
        if (!isAsciiDigit(c) && !(c >= 'a' && c <= 'f') && !(c >= 'A' && c <= 'F')) return false;
    }
    return true;
}

// Whether the character at `at` comes out starting with "_": an "_" itself or any escaped one.
bool writesUnderscore(std::string_view key, std::size_t at) {
    if (at >= key.size()) return false;
    const auto c = static_cast<unsigned char>(key[at]);
    return c == '_' || !keepsInName(c, false);
}

// An "_" that the receiver would take for the start of _xHHHH_ or _xHHHHHHHH_ once written.
bool readsAsEscape(std::string_view key, std::size_t at) {
    if (key[at] != '_' || at + 1 >= key.size() || (key[at + 1] != 'x' && key[at + 1] != 'X')) return false;
    if (!isHexRun(key, at + 2, 4)) return false;
    if (writesUnderscore(key, at + 6)) return true;
    return isHexRun(key, at + 6, 4) && writesUnderscore(key, at + 10);
}

void appendEscape(std::string& out, char32_t unit) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "_x%04X_", static_cast<unsigned>(unit));
    out += buffer;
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
    const std::string key = Obj_xml::memberName(rawKey);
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

std::string Obj_xml::memberName(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (std::size_t at = 0; at < key.size();) {
        const bool first = at == 0;
        if (readsAsEscape(key, at)) {
            appendEscape(out, '_');
            ++at;
            continue;
        }
        const char32_t c = platform::xml::nextCodePoint(key, at);
        if (keepsInName(c, first)) {
            out += static_cast<char>(c);
        } else if (c > 0xFFFF) {
            const char32_t offset = c - 0x10000;
            appendEscape(out, 0xD800 + (offset >> 10));
            appendEscape(out, 0xDC00 + (offset & 0x3FF));
        } else {
            appendEscape(out, c);
        }
    }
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
