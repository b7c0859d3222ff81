#pragma once

#include <memory>

#include "app/core/base/Common.h"

namespace corvanta {

// The sign-in screen. Other screens recognise it by its class and make it the root again
// after a sign-out; its fields and the sign-in flow come with the sign-in screen itself.
class LoginController : public Common {
public:
    LoginController() = default;
    static std::shared_ptr<LoginController> create();
};

}  // namespace corvanta
