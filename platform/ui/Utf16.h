#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

// A range of UTF-16 code units, as text-editing ranges are counted on the phone.
struct TextRange {
    std::size_t location = 0;
    std::size_t length = 0;
    friend bool operator==(const TextRange&, const TextRange&) = default;
};

// Text conversions between UTF-8 (how strings are kept) and UTF-16 (how ranges count).
// Malformed UTF-8 bytes count as one unit each and pass through unchanged.
namespace utf16 {
std::size_t length(std::string_view utf8);
std::u16string encode(std::string_view utf8);
std::string decode(std::u16string_view units);
// The text split into code points, each as its UTF-8 bytes.
std::vector<std::string> codePoints(std::string_view utf8);
// The text split into the characters a person sees and types or deletes with one key
// (extended grapheme clusters: a flag, an emoji with its modifiers, a letter with its accents).
std::vector<std::string> graphemes(std::string_view utf8);
// Replaces the UTF-16 range of `utf8` with `replacement`; a range past the end is clamped.
std::string replace(std::string_view utf8, TextRange range, std::string_view replacement);
std::string substring(std::string_view utf8, TextRange range);
}  // namespace utf16

}  // namespace platform::ui
