#include "platform/xml/Escaping.h"

namespace platform::xml {

std::string escape(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string cdata(std::string_view text) {
    static constexpr std::string_view kEnd = "]]>";
    std::string out = "<![CDATA[";
    out.reserve(text.size() + 12);
    std::size_t from = 0;
    for (std::size_t at = text.find(kEnd); at != std::string_view::npos; at = text.find(kEnd, from)) {
        // Keep "]]" in this section and carry ">" into the next one.
        out.append(text.substr(from, at + 2 - from));
        out += "]]><![CDATA[";
        from = at + 2;
    }
    out.append(text.substr(from));
    out += "]]>";
    return out;
}

}  // namespace platform::xml
