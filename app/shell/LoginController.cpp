#include "app/shell/LoginController.h"

namespace corvanta {

std::shared_ptr<LoginController> LoginController::create() { return std::make_shared<LoginController>(); }

}  // namespace corvanta
