#pragma once

// Small text helpers shared by the side menu's source files only.

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/support/LocalizeManager.h"
#include "platform/Value.h"

namespace corvanta::side_menu_detail {

inline std::string L(std::string_view key) { return LocalizeManager::localizedStringForKey(key); }

// A record's value without adding the key to the record.
inline const platform::Value& field(const platform::Value::Dictionary& record, std::string_view key) {
    auto it = record.find(key);
    return it == record.end() ? platform::Value::null() : it->second;
}

inline std::string lower(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Fills "%@" and "%ld" placeholders in order; missing arguments leave the placeholder, a text
// without placeholders comes back unchanged.
inline std::string format(const std::string& pattern, const std::vector<std::string>& args) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size();) {
        const bool object = pattern.compare(i, 2, "%@") == 0;
        const bool number = pattern.compare(i, 3, "%ld") == 0;
        if ((object || number) && next < args.size()) {
            out += args[next++];
            i += object ? 2 : 3;
        } else {
            out += pattern[i++];
        }
    }
    return out;
}

}  // namespace corvanta::side_menu_detail
