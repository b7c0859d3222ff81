#include "platform/ui/Utf16.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/Text.h"

namespace platform::ui::utf16 {

namespace {

// Decodes one code point at `i`; answers its byte length (1 for a malformed byte, whose value
// is then the byte itself).
std::size_t next(std::string_view s, std::size_t i, char32_t& cp) {
    auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
        cp = b;
        return 1;
    }
    if (n == 1) {
        cp = b;
        return 1;
    }
    char32_t v = b & (0xFF >> (n + 1));
    for (std::size_t k = 1; k < n; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) {
            cp = b;
            return 1;
        }
        v = (v << 6) | (c & 0x3F);
    }
    cp = v;
    return n;
}

// Byte offset of the UTF-16 offset `units` (clamped to the end).
std::size_t byteOffset(std::string_view s, std::size_t units) {
    std::size_t i = 0, u = 0;
    while (i < s.size() && u < units) {
        char32_t cp;
        i += next(s, i, cp);
        u += cp >= 0x10000 ? 2 : 1;
    }
    return i;
}

}  // namespace

std::size_t length(std::string_view s) {
    std::size_t u = 0;
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp;
        i += next(s, i, cp);
        u += cp >= 0x10000 ? 2 : 1;
    }
    return u;
}

std::u16string encode(std::string_view s) {
    std::u16string out;
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp;
        i += next(s, i, cp);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string decode(std::u16string_view units) {
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        text::appendUtf8(out, c);
    }
    return out;
}

std::vector<std::string> codePoints(std::string_view s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp;
        std::size_t n = next(s, i, cp);
        out.emplace_back(s.substr(i, n));
        i += n;
    }
    return out;
}

std::vector<std::string> graphemes(std::string_view s) {
    if (s.empty()) return {};
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UText, decltype(&utext_close)> text(
        utext_openUTF8(nullptr, s.data(), static_cast<int64_t>(s.size()), &status), &utext_close);
    std::unique_ptr<UBreakIterator, decltype(&ubrk_close)> breaks(
        U_SUCCESS(status) ? ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status) : nullptr, &ubrk_close);
    if (U_SUCCESS(status) && breaks) ubrk_setUText(breaks.get(), text.get(), &status);
    if (U_FAILURE(status) || !breaks) return codePoints(s);
    // Offsets of a UTF-8 text are byte offsets.
    std::vector<std::string> out;
    std::size_t from = 0;
    for (int32_t at = ubrk_following(breaks.get(), 0); at != UBRK_DONE; at = ubrk_next(breaks.get())) {
        auto to = std::min(static_cast<std::size_t>(at), s.size());
        if (to <= from) continue;
        out.emplace_back(s.substr(from, to - from));
        from = to;
    }
    if (from < s.size()) out.emplace_back(s.substr(from));
    return out;
}

std::string replace(std::string_view s, TextRange range, std::string_view replacement) {
    std::size_t from = byteOffset(s, range.location);
    std::size_t to = from + byteOffset(s.substr(from), range.length);
    std::string out(s.substr(0, from));
    out += replacement;
    out += s.substr(to);
    return out;
}

std::string substring(std::string_view s, TextRange range) {
    std::size_t from = byteOffset(s, range.location);
    std::size_t to = from + byteOffset(s.substr(from), range.length);
    return std::string(s.substr(from, to - from));
}

}  // namespace platform::ui::utf16
