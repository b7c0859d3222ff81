#include "platform/Text.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace platform::text {

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

namespace {

// The text folded code point by code point, with the UTF-16 offset in the original text of
// each folded unit (plus one past the end), so a match maps back to the original range.
struct Folded {
    std::u16string units;
    std::vector<std::size_t> origin;
};

Folded fold(std::string_view text) {
    const icu::UnicodeString source =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    Folded out;
    int32_t i = 0;
    while (i < source.length()) {
        const UChar32 cp = source.char32At(i);
        const UChar32 folded = u_foldCase(cp, U_FOLD_CASE_DEFAULT);
        UChar buffer[2];
        int32_t n = 0;
        U16_APPEND_UNSAFE(buffer, n, folded);
        for (int32_t k = 0; k < n; ++k) {
            out.units.push_back(static_cast<char16_t>(buffer[k]));
            out.origin.push_back(static_cast<std::size_t>(i));
        }
        i += U16_LENGTH(cp);
    }
    out.origin.push_back(static_cast<std::size_t>(source.length()));
    return out;
}

}  // namespace

std::optional<Utf16Range> findIgnoringCase(std::string_view haystack, std::string_view needle) {
    if (needle.empty()) return std::nullopt;
    const Folded h = fold(haystack);
    const Folded n = fold(needle);
    const std::size_t at = h.units.find(n.units);
    if (at == std::u16string::npos) return std::nullopt;
    const std::size_t start = h.origin[at];
    const std::size_t end = h.origin[at + n.units.size()];
    return Utf16Range{start, end - start};
}

}  // namespace platform::text
