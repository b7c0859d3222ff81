#include "app/shell/SettingsController.h"

namespace corvanta {

std::shared_ptr<SettingsController> SettingsController::create() { return std::make_shared<SettingsController>(); }

}  // namespace corvanta
