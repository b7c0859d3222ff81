#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/Value.h"

namespace corvanta {

// The back office's settings for the app: one dictionary from setting name to its text (a few
// settings are lists). Flags are read with the text-to-boolean rule, numbers leniently.
class SettingsBO {
public:
    static std::shared_ptr<SettingsBO> create(platform::Value::Dictionary dict = {});

    platform::Value::Dictionary& dict() { return dict_; }
    const platform::Value::Dictionary& dict() const { return dict_; }
    void setDict(platform::Value::Dictionary dict) { dict_ = std::move(dict); }

    std::string text(std::string_view key) const;
    // False for a missing setting.
    bool flag(std::string_view key) const;

private:
    platform::Value::Dictionary dict_;
};

}  // namespace corvanta
