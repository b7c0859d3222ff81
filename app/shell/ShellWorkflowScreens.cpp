#include "app/shell/ShellWorkflowScreens.h"

#include "app/core/base/Common.h"
#include "app/shell/ShiftFlows.h"
#include "app/shell/SideMenuViewController.h"

namespace corvanta {

void ShellWorkflowScreens::installInWindow() { install(std::make_shared<ShellWorkflowScreens>()); }

std::shared_ptr<ServiceCallsDelegate> ShellWorkflowScreens::currentMenubarDelegate() {
    auto menu = SideMenuViewController::installedMenu();
    return menu ? std::static_pointer_cast<ServiceCallsDelegate>(menu->shiftFlows()) : nullptr;
}

void ShellWorkflowScreens::showLaborDetails(const std::shared_ptr<ServiceCallsDelegate>& presenter,
                                            const std::string& startTime, const std::string& endTime, bool readonly,
                                            const platform::Value& laborInfo, LaborCompletion completion) {
    if (auto flows = std::dynamic_pointer_cast<ShiftFlows>(presenter)) {
        if (auto screen = flows->menuScreen()) {
            Common::create()->showLaborDetails(screen, startTime, endTime, readonly, laborInfo,
                                               std::move(completion));
        }
        return;
    }
    WindowWorkflowScreens::showLaborDetails(presenter, startTime, endTime, readonly, laborInfo,
                                            std::move(completion));
}

}  // namespace corvanta
