#include "app/core/session/SettingsBO.h"

namespace corvanta {

std::shared_ptr<SettingsBO> SettingsBO::create(platform::Value::Dictionary dict) {
    auto settings = std::make_shared<SettingsBO>();
    settings->dict_ = std::move(dict);
    return settings;
}

std::string SettingsBO::text(std::string_view key) const {
    auto it = dict_.find(key);
    return it == dict_.end() ? std::string() : it->second.stringValue();
}

bool SettingsBO::flag(std::string_view key) const {
    auto it = dict_.find(key);
    return it != dict_.end() && it->second.boolValue();
}

}  // namespace corvanta
