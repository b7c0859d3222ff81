#include "app/core/base/NewCommon.h"

#include "app/core/store/StoreSupport.h"

namespace corvanta {

namespace {

bool isSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::string NewCommon::removewhitespace(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool pending = false;
    for (unsigned char c : text) {
        if (isSpace(c)) {
            pending = !out.empty();
            continue;
        }
        if (pending) out += ' ';
        pending = false;
        out += static_cast<char>(c);
    }
    return out;
}

std::string NewCommon::getValueFromDictionaryforKey(const std::string& key, const platform::Value& dict) {
    std::string collapsed = removewhitespace(StoreSupport::textOrEmpty(dict[key]));
    return collapsed.empty() ? "N/A" : collapsed;
}

}  // namespace corvanta
