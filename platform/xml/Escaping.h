#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::xml {

// Text is taken as UTF-8. Characters XML 1.0 cannot carry at all (control characters other
// than tab, line feed and carriage return, U+FFFE, U+FFFF) are left out, and a byte that is
// not part of valid UTF-8 becomes U+FFFD, so the output always parses.

// `text` made safe for element content and attribute values (both quote kinds):
// & < > " ' become entity references.
std::string escape(std::string_view text);

// `text` as CDATA. A "]]>" inside is split across two sections ("]]" ends one, ">" starts the
// next), so free text can never close the section early; the parsed text equals `text`.
std::string cdata(std::string_view text);

// `name` as an element local name (no prefix): a character a name cannot hold at its place
// becomes _xHHHH_ (its code point in hex, six digits beyond U+FFFF), and an "_x" that would
// read as such an escape gets its "_" escaped, so the receiver can decode the original.
// Empty for an empty `name`, which no element can carry.
std::string encodeName(std::string_view name);

// The code point of the UTF-8 sequence at `at`, advancing past it. A byte that starts no valid
// sequence reads as U+FFFD and is consumed alone. `at` must be inside `text`.
char32_t nextCodePoint(std::string_view text, std::size_t& at);

}  // namespace platform::xml
