#pragma once

#include <memory>

#include "app/core/offline/WorkflowScreens.h"

namespace corvanta {

// The window's work-flow screens once the shell is up: the side menu's shift actions reach the
// gateway through the menu's flows object, so that object is the menu the gateway recognises,
// and its labor forms are presented from the menu screen.
class ShellWorkflowScreens : public WindowWorkflowScreens {
public:
    static void installInWindow();

    std::shared_ptr<ServiceCallsDelegate> currentMenubarDelegate() override;
    void showLaborDetails(const std::shared_ptr<ServiceCallsDelegate>& presenter, const std::string& startTime,
                          const std::string& endTime, bool readonly, const platform::Value& laborInfo,
                          LaborCompletion completion) override;
};

}  // namespace corvanta
