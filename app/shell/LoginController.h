#pragma once

#include <cstdint>
#include <memory>

#include "app/core/base/Common.h"
#include "platform/Value.h"

namespace corvanta {

// The sign-in screen. Other screens recognise it by its class and make it the root again
// after a sign-out; its fields and the sign-in flow come with the sign-in screen itself.
class LoginController : public Common {
public:
    static constexpr const char* kReloadNotification = "reloadloginview";

    LoginController() = default;
    static std::shared_ptr<LoginController> create();

    // Set when the screen follows a sign-out.
    bool isLogut = false;
    // The order context a push handed over through "reloadloginview"; null before one.
    const platform::Value& orderContext() const { return orderContext_; }

protected:
    // Observes "reloadloginview" once: the user info becomes the order context, the sign-out
    // flag flips and the view reloads.
    void viewDidLoad() override;
    // Rebuilds the view's contents; nothing to rebuild yet.
    virtual void reloadView() {}

private:
    platform::Value orderContext_;
    std::uint64_t reloadObserver_ = 0;
};

}  // namespace corvanta
