#pragma once

#include <string>
#include <string_view>

namespace platform::xml {

// `text` made safe for element content and attribute values (both quote kinds):
// & < > " ' become entity references.
std::string escape(std::string_view text);

// `text` as CDATA. A "]]>" inside is split across two sections ("]]" ends one, ">" starts the
// next), so free text can never close the section early; the parsed text equals `text`.
std::string cdata(std::string_view text);

}  // namespace platform::xml
