#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Value.h"

namespace corvanta {

class ServiceCallsDelegate;

// The screens that the work-flow actions put up themselves: the labor-details form and the
// end-travel distance popup, and the side menu and start-travel popup they recognise among
// their callers. The shell installs the window's (dropped at process reset); without one
// nothing is shown, so a form that must be answered is never answered and its action does
// not happen.
class WorkflowScreens {
public:
    using LaborCompletion = std::function<void(const platform::Value& laborDetails)>;
    using DistanceCompletion = std::function<void(const std::string& actualMiles)>;

    virtual ~WorkflowScreens() = default;

    static void install(std::shared_ptr<WorkflowScreens> screens);
    static std::shared_ptr<WorkflowScreens> installed();

    // Presents the labor-details form on `presenter` with the start and end texts; the
    // completion runs only when the technician submits (a cancel closes the form silently).
    virtual void showLaborDetails(const std::shared_ptr<ServiceCallsDelegate>& presenter, const std::string& startTime,
                                  const std::string& endTime, bool readonly, const platform::Value& laborInfo,
                                  LaborCompletion completion) = 0;
    // Asks for the actual distance, showing the estimate; "" when the technician cancels.
    virtual void showEndTravelPopup(const std::string& estimatedMiles, DistanceCompletion completion) = 0;
    virtual void removeEndTravelPopup() {}
    virtual void setUserInteractionEnabled(bool enabled) { (void)enabled; }

    // The side menu installed in the window, if any.
    virtual std::shared_ptr<ServiceCallsDelegate> currentMenubarDelegate() { return nullptr; }
    virtual bool isStartTravelPopup(const std::shared_ptr<ServiceCallsDelegate>& screen) {
        (void)screen;
        return false;
    }
    virtual void hideStartTravelPopup(const std::shared_ptr<ServiceCallsDelegate>& popup) { (void)popup; }
    virtual void showStartTravelPopup(const std::shared_ptr<ServiceCallsDelegate>& popup) { (void)popup; }
};

// The window's screens: the labor-details form through the base screen, presented from the
// calling screen (a caller that is no screen gets no form). The end-travel popup belongs to
// the travel screens; until they install theirs it is never answered.
class WindowWorkflowScreens : public WorkflowScreens {
public:
    // Installs a new one as the work-flow screens.
    static void installInWindow();

    void showLaborDetails(const std::shared_ptr<ServiceCallsDelegate>& presenter, const std::string& startTime,
                          const std::string& endTime, bool readonly, const platform::Value& laborInfo,
                          LaborCompletion completion) override;
    void showEndTravelPopup(const std::string& estimatedMiles, DistanceCompletion completion) override;
};

}  // namespace corvanta
