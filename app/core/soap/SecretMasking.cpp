#include "app/core/soap/SecretMasking.h"

#include <algorithm>
#include <cctype>

namespace corvanta {

namespace {

constexpr std::string_view kMask = "***";

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool isSecretName(std::string_view qualified) {
    auto colon = qualified.find(':');
    const std::string name = lower(colon == std::string_view::npos ? qualified : qualified.substr(colon + 1));
    for (std::string_view word : {"token", "password", "secret"}) {
        if (name.find(word) != std::string::npos) return true;
    }
    return false;
}

bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == ':' || c == '_' || c == '-' || c == '.';
}

// Element content of secret-named elements.
std::string maskElements(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find('<', i);
        if (open == std::string_view::npos) break;
        std::size_t nameEnd = open + 1;
        while (nameEnd < text.size() && isNameChar(text[nameEnd])) ++nameEnd;
        const std::string_view name = text.substr(open + 1, nameEnd - open - 1);
        const std::size_t tagEnd = text.find('>', nameEnd);
        if (name.empty() || tagEnd == std::string_view::npos || text[tagEnd - 1] == '/' || !isSecretName(name)) {
            const std::size_t next = tagEnd == std::string_view::npos ? text.size() : tagEnd + 1;
            out.append(text.substr(i, next - i));
            i = next;
            continue;
        }
        const std::string close = "</" + std::string(name) + ">";
        const std::size_t closeAt = text.find(close, tagEnd + 1);
        out.append(text.substr(i, tagEnd + 1 - i));
        out.append(kMask);
        if (closeAt == std::string_view::npos) return out;  // unterminated: mask the rest
        i = closeAt;
    }
    out.append(text.substr(std::min(i, text.size())));
    return out;
}

// "Authorization: Bearer abc" -> "Authorization: Bearer ***" (also "Authorization" = "...").
std::string maskAuthorization(std::string text) {
    const std::string lowered = lower(text);
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = lowered.find("authorization"); at != std::string::npos;
         at = lowered.find("authorization", at + 1)) {
        std::size_t p = at + 13;
        while (p < text.size() && (text[p] == '"' || text[p] == ' ')) ++p;
        if (p >= text.size() || (text[p] != ':' && text[p] != '=')) continue;
        ++p;
        while (p < text.size() && (text[p] == ' ' || text[p] == '"')) ++p;
        std::size_t end = p;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n' && text[end] != '"' && text[end] != ',' &&
               text[end] != '<')
            ++end;
        // Keep the scheme word of "Bearer xyz" / "Basic xyz".
        std::size_t secret = p;
        const std::size_t space = text.find(' ', p);
        if (space != std::string::npos && space < end) secret = space + 1;
        if (secret >= end) continue;
        out.append(text, from, secret - from);
        out.append(kMask);
        from = end;
    }
    out.append(text, from, std::string::npos);
    return out;
}

}  // namespace

std::string maskSecrets(std::string_view text) {
    return maskAuthorization(maskElements(text));
}

}  // namespace corvanta
