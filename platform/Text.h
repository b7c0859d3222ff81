#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::text {

// The pieces between separators, empty pieces kept, as the phone's string splitting answers:
// "a--b" gives {"a", "", "b"} and "" gives {""}.
std::vector<std::string> split(std::string_view text, char separator);

// Appends one code point (at most U+10FFFF) as UTF-8.
void appendUtf8(std::string& out, char32_t codePoint);

// Where `needle` first occurs in `haystack` ignoring case (Unicode simple case folding, so
// "Ä" matches "ä" and "Σ" matches "σ"), as a UTF-16 start and length in `haystack`, the way
// text ranges are counted. An empty needle is not found.
struct Utf16Range {
    std::size_t location = 0, length = 0;
    friend bool operator==(const Utf16Range&, const Utf16Range&) = default;
};
std::optional<Utf16Range> findIgnoringCase(std::string_view haystack, std::string_view needle);

}  // namespace platform::text
