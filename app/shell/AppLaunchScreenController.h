#pragma once

#include <memory>

#include "app/core/base/Common.h"

namespace corvanta {

// The launch screen shown at start-up and after a sign-out; it hands `isLogout` on when it
// opens the sign-in screen. Its look and the hand-over come with the sign-in screens.
class AppLaunchScreenController : public Common {
public:
    AppLaunchScreenController() = default;
    static std::shared_ptr<AppLaunchScreenController> create();
    // Scene "Common"/"AppLaunchScreenController".
    static void registerScene();

    bool isLogout() const { return isLogout_; }
    void setIsLogout(bool isLogout) { isLogout_ = isLogout; }

private:
    bool isLogout_ = false;
};

}  // namespace corvanta
