#include "platform/xml/Escaping.h"

#include <cstdint>

namespace platform::xml {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isXmlChar(char32_t c) {
    if (c < 0x20) return c == 0x09 || c == 0x0A || c == 0x0D;
    return c != 0xFFFE && c != 0xFFFF;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Appends `text` keeping only what XML can carry; `escapeMarkup` also replaces & < > " '.
void appendCharacters(std::string& out, std::string_view text, bool escapeMarkup) {
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (c >= 0x20 && c < 0x7F) {  // the common case, one byte
            ++at;
            if (escapeMarkup) {
                switch (c) {
                    case '&': out += "&amp;"; continue;
                    case '<': out += "&lt;"; continue;
                    case '>': out += "&gt;"; continue;
                    case '"': out += "&quot;"; continue;
                    case '\'': out += "&apos;"; continue;
                    default: break;
                }
            }
            out += c;
            continue;
        }
        const char32_t code = nextCodePoint(text, at);
        if (isXmlChar(code)) appendUtf8(out, code);
    }
}

}  // namespace

char32_t nextCodePoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        ++at;
        return kReplacement;
    }
    if (at + length > text.size()) {
        ++at;
        return kReplacement;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xC0) != 0x80) {
            ++at;
            return kReplacement;
        }
        value = value << 6 | (next & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++at;
        return kReplacement;
    }
    at += length;
    return value;
}

std::string escape(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    appendCharacters(out, text, true);
    return out;
}

std::string cdata(std::string_view text) {
    static constexpr std::string_view kEnd = "]]>";
    // Cleaned first: a left-out character between "]]" and ">" must not close the section.
    std::string clean;
    clean.reserve(text.size());
    appendCharacters(clean, text, false);
    const std::string_view kept = clean;
    std::string out = "<![CDATA[";
    out.reserve(kept.size() + 12);
    std::size_t from = 0;
    for (std::size_t at = kept.find(kEnd); at != std::string_view::npos; at = kept.find(kEnd, from)) {
        // Keep "]]" in this section and carry ">" into the next one.
        out.append(kept.substr(from, at + 2 - from));
        out += "]]><![CDATA[";
        from = at + 2;
    }
    out.append(kept.substr(from));
    out += "]]>";
    return out;
}

}  // namespace platform::xml
