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

// The code point of the UTF-8 sequence at `at`, advancing past it. A byte that starts no valid
// sequence reads as U+FFFD and is consumed alone. `at` must be inside `text`.
char32_t nextCodePoint(std::string_view text, std::size_t& at);

}  // namespace platform::xml
