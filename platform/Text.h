#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::text {

// The pieces between separators, empty pieces kept, as the phone's string splitting answers:
// "a--b" gives {"a", "", "b"} and "" gives {""}.
std::vector<std::string> split(std::string_view text, char separator);

// Appends one code point (at most U+10FFFF) as UTF-8.
void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace platform::text
