#pragma once

#include <memory>

#include "app/core/base/Common.h"

namespace corvanta {

// The settings screen. Other screens create it with the default constructor, push it on the
// side menu's centre navigation controller and recognise it by its class; its rows and
// actions come with the settings screen itself.
class SettingsController : public Common {
public:
    SettingsController() = default;
    static std::shared_ptr<SettingsController> create();

    // Set when the screen was opened before sign-in.
    bool fromLogin() const { return fromLogin_; }
    void setFromLogin(bool fromLogin) { fromLogin_ = fromLogin; }

private:
    bool fromLogin_ = false;
};

}  // namespace corvanta
