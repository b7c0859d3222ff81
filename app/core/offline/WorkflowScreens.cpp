#include "app/core/offline/WorkflowScreens.h"

#include <mutex>

#include "app/core/base/Common.h"
#include "app/core/gateway/ServiceCallsDelegate.h"
#include "platform/DebugLog.h"
#include "platform/Testing.h"
#include "platform/ui/ViewController.h"

namespace corvanta {

namespace {

struct Installed {
    std::mutex mutex;
    std::shared_ptr<WorkflowScreens> screens;
};

Installed& holder() {
    static Installed* made = [] {
        auto* h = new Installed;
        platform::testing::addResetHook("corvanta.WorkflowScreens", [h] {
            std::lock_guard lock(h->mutex);
            h->screens.reset();
        });
        return h;
    }();
    return *made;
}

}  // namespace

void WorkflowScreens::install(std::shared_ptr<WorkflowScreens> screens) {
    std::lock_guard lock(holder().mutex);
    holder().screens = std::move(screens);
}

std::shared_ptr<WorkflowScreens> WorkflowScreens::installed() {
    std::lock_guard lock(holder().mutex);
    return holder().screens;
}

void WindowWorkflowScreens::installInWindow() { install(std::make_shared<WindowWorkflowScreens>()); }

void WindowWorkflowScreens::showLaborDetails(const std::shared_ptr<ServiceCallsDelegate>& presenter,
                                             const std::string& startTime, const std::string& endTime, bool readonly,
                                             const platform::Value& laborInfo, LaborCompletion completion) {
    auto screen = std::dynamic_pointer_cast<platform::ui::ViewController>(presenter);
    if (!screen) {
        platform::debugLog("showLaborDetails: the caller is no screen, no form shown");
        return;
    }
    Common::create()->showLaborDetails(screen, startTime, endTime, readonly, laborInfo, std::move(completion));
}

void WindowWorkflowScreens::showEndTravelPopup(const std::string& estimatedMiles, DistanceCompletion completion) {
    (void)completion;
    platform::debugLog("showEndTravelPopup: no end-travel popup in this window (estimate " + estimatedMiles + ")");
}

}  // namespace corvanta
