#include "app/shell/AppLaunchScreenController.h"

#include "platform/ui/Storyboard.h"

namespace corvanta {

std::shared_ptr<AppLaunchScreenController> AppLaunchScreenController::create() {
    return std::make_shared<AppLaunchScreenController>();
}

void AppLaunchScreenController::registerScene() {
    platform::ui::Storyboard::registerScene("Common", "AppLaunchScreenController",
                                            [](platform::ui::SceneBuilder&) { return create(); });
}

}  // namespace corvanta
