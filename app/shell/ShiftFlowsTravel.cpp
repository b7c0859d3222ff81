// Travel from the side menu: the running-work check, the clock-in check, the map-less start or
// the begin-travel screen (with the truck-route question), and the end of travel.

#include <functional>
#include <memory>
#include <string>

#include "app/core/base/Common.h"
#include "app/core/base/ConfirmationView.h"
#include "app/core/gateway/ServiceCalls.h"
#include "app/core/offline/GetStartedSegmentTask.h"
#include "app/core/offline/OfflineServiceCalls.h"
#include "app/core/offline/WorkflowSupport.h"
#include "app/core/session/Employee.h"
#include "app/core/store/Entities.h"
#include "app/core/support/LocalizeManager.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/MenuForm.h"
#include "app/shell/ShiftFlows.h"
#include "app/shell/ShiftFlowsDetail.h"
#include "app/shell/SideMenuViewController.h"
#include "app/travel/BeginTravelViewController.h"
#include "app/travel/TravelCoreDataHelper.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SideMenuContainer.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"

namespace corvanta {

using platform::Value;
namespace ui = platform::ui;

using namespace shift_flows_detail;

namespace {

constexpr const char* kNoPlannedTime = "1970-01-01T00:00:00";


// The first monthly work order's number and segment; empty when none is stored.
std::pair<std::string, std::string> firstMonthlyOrder(const std::vector<std::shared_ptr<TravelMonthlyWO>>& rows) {
    if (rows.empty() || !rows.front()) return {};
    return {rows.front()->get(TravelMonthlyWO::mwono).value_or(""),
            rows.front()->get(TravelMonthlyWO::mwoseg).value_or("")};
}

}  // namespace

void ShiftFlows::whenClockedIn(const char* messageKey, std::function<void()> next) {
    auto answer = [messageKey, next = std::move(next)](bool clockedIn) {
        if (clockedIn) {
            next();
            return;
        }
        Common::showAlert(L("ClockinHeader"), L(messageKey), L("AlertButtonTitle1"), "", 1001);
    };
    // The gateway answers only when clocked in or allowed to clock in itself: a technician who
    // is not clocked in, without automatic clock-in, is told here.
    if (!app()->emp->isClockedIn() && !app()->settings->flag("AutoClockIn")) {
        answer(false);
        return;
    }
    ServiceCalls::create()->isClockedIn(std::move(answer));
}

// ===== Begin travel =====

void ShiftFlows::startTravel() { getStartedSegmentTask("StartTravel"); }

void ShiftFlows::segmentstarttravelcall(const std::shared_ptr<GetStartedSegmentTask>& result) {
    if (result && (result->isSegmentRunning || result->isTaskRunning)) {
        copyRunningFlags();
        const char* messageKey = app()->isMealStarted ? "StartStopMealTaskMessage" : "StartTaskMessage";
        Common::showAlert(L("ActiveTaskHeader"), L(messageKey), std::weak_ptr<AlertDelegate>(shared_from_this()),
                          L("AlertButtonTitle2"), L("AlertButtonTitle3"), 2012);
        return;
    }
    WorkflowSupport::updateEndTimeForTask(Common::getCurrentUTCDateTimeString());
    starttravelrequest();
}

void ShiftFlows::starttravelrequest() {
    auto self = shared_from_this();
    Common::isNetworkAvailable([self](bool online) {
        if (!online) {
            self->whenClockedIn("TravelClockInMessage", [self] {
                OfflineServiceCalls::create()->startTravel(self, self->service_dict_, Value(), Value(), "StartTravel");
            });
            return;
        }
        if (Common::isHideTravelMap()) {
            self->whenClockedIn("TravelClockInMessage", [self] {
                WorkflowSupport::updateEndTimeForTask(Common::getCurrentUTCDateTimeString());
                self->startTravelRequestWithMapDisabled();
            });
            return;
        }
        const Value order = self->service_dict_.empty() ? getServiceOrderObj() : self->service_dict_;
        if (app()->settings->dict().empty()) return;
        if (app()->settings->flag("EnableTruckRouting")) {
            self->showRouteConfirmationPopup(order);
        } else {
            self->navigateToBeginTravelWithTruckFriendlyRoute(false, order);
        }
    });
}

void ShiftFlows::startTravelSuccess(bool started) {
    if (!started) return;
    if (auto menu = menu_.lock()) menu->updateTravelMenu();
    postWorkStateChange();
}

void ShiftFlows::beginTravelSuccess(bool started) {
    auto menu = menu_.lock();
    if (auto table = std::dynamic_pointer_cast<SideMenuViewController>(menu)) {
        table->beginTravelSuccess(started);
        return;
    }
    startTravelSuccess(started);
}

// ===== Travel order and route =====

Value ShiftFlows::getServiceOrderObj() {
    auto state = app();
    const std::string company = emp("Company");
    const std::string serviceCenter = emp("ServiceCenter");
    std::pair<std::string, std::string> hours, miles;
    if (state->isHrsMon) {
        hours = firstMonthlyOrder(TravelCoreDataHelper::retrieveTravelMonthlyWOForHoursTravelMode(company, serviceCenter));
    }
    if (state->isMilesMon) {
        miles = firstMonthlyOrder(TravelCoreDataHelper::retrieveTravelMonthlyWOForMilesTravelMode(company, serviceCenter));
    }
    std::pair<std::string, std::string> chosen;
    if (state->isHrsMon) {
        chosen = hours;
    } else if (state->isTravelInMiles && state->isMilesMon) {
        chosen = miles;
    }
    return Value::dictionary({
        {"Company", Value(company)},
        {"ServiceCenter", Value(serviceCenter)},
        {"ServiceOrderNo", Value(chosen.first)},
        {"ServiceOrderSegmentNo", Value(chosen.second)},
        {"EstStartTime", Value(kNoPlannedTime)},
        {"EstEndTime", Value(kNoPlannedTime)},
        {"EstimatedStartTime", Value(kNoPlannedTime)},
        {"EstimatedEndTime", Value(kNoPlannedTime)},
        {"UnitNo", Value("")},
    });
}

Value ShiftFlows::getTravelInfo() {
    return Value::dictionary({
        {"SourceLatitude", Value("0.0")},
        {"SourceLongitude", Value("0.0")},
        {"DestinationLatitude", Value("0.0")},
        {"DestinationLongitude", Value("0.0")},
        {"EstimatedHours", Value("0.0")},
        {"EstimatedMiles", Value("0.0")},
        {"TravelSONumber", Value("")},
        {"TravelSOSNumber", Value("")},
        {"TravelEstimatedStartTime", Value(kNoPlannedTime)},
        {"TravelEstimatedEndTime", Value(kNoPlannedTime)},
    });
}

void ShiftFlows::startTravelRequestWithMapDisabled() {
    auto self = shared_from_this();
    if (isOffline()) {
        OfflineServiceCalls::create()->startTravel(self, service_dict_, Value(), Value(), "StartTravel");
        return;
    }
    const Value order = service_dict_.empty() ? getServiceOrderObj() : service_dict_;
    ServiceCalls::create()->startTravel(self, order, std::make_shared<Value>(getTravelInfo()), nullptr, "StartTravel");
}

void ShiftFlows::showRouteConfirmationPopup(const Value& order) {
    auto window = ui::Application::shared()->keyWindow();
    if (!window) return;
    auto popup = ConfirmationView::create(window->bounds());
    popup->setBackgroundColor(ui::Color(0, 0, 0, 0.7));
    window->addSubview(popup);
    popup->setCustomPopView(L("showTruckFriendlyRoute"), L("Confirmationsegmentalert"), L("NO"), L("YES"));
    // The buttons hide the question; it stays in the window.
    std::weak_ptr<ConfirmationView> weakPopup = popup;
    std::weak_ptr<ShiftFlows> weakSelf = shared_from_this();
    const auto answer = [weakPopup, weakSelf, order](std::optional<bool> truckRoute) {
        if (auto p = weakPopup.lock()) p->setHidden(true);
        auto self = weakSelf.lock();
        if (self && truckRoute) self->navigateToBeginTravelWithTruckFriendlyRoute(*truckRoute, order);
    };
    popup->setNoButtonPressed([answer] { answer(false); });
    popup->setYesButtonPressed([answer] { answer(true); });
    popup->setCloseButtonPressed([answer] { answer(std::nullopt); });
}

void ShiftFlows::navigateToBeginTravelWithTruckFriendlyRoute(bool truckFriendlyRoute, const Value& order) {
    std::shared_ptr<ui::SideMenuContainer> container;
    if (auto screen = menuScreen()) container = screen->menuContainerViewController();
    if (!container) {
        auto window = ui::Application::shared()->keyWindow();
        container = window ? std::dynamic_pointer_cast<ui::SideMenuContainer>(window->rootViewController()) : nullptr;
    }
    if (!container) return;
    container->setMenuState(ui::SideMenuState::Closed);
    auto screen = std::dynamic_pointer_cast<BeginTravelViewController>(
        ui::Storyboard::named(BeginTravelViewController::kStoryboard)
            .instantiate(BeginTravelViewController::kSceneIdentifier));
    if (!screen) return;
    screen->isTruckFriendlyRoute = truckFriendlyRoute;
    screen->dictSelectedSO = order;
    screen->delegate = std::weak_ptr<BeginTravelDelegate>(shared_from_this());
    if (auto nav = std::dynamic_pointer_cast<ui::NavigationController>(container->centerViewController())) {
        nav->pushViewController(screen, true);
    }
}

// ===== End travel =====

void ShiftFlows::endTravel() {
    WorkflowSupport::updateEndTimeForTask(Common::getCurrentUTCDateTimeString());
    auto self = shared_from_this();
    Common::isNetworkAvailable([self](bool online) {
        if (online) {
            ServiceCalls::create()->endTravel(self, "EndTravel");
        } else {
            OfflineServiceCalls::create()->endTravel(self, "EndTravel");
        }
    });
}

void ShiftFlows::endTravelSuccess() {
    if (auto menu = menu_.lock()) menu->updateTravelMenu();
    postWorkStateChange();
}

}  // namespace corvanta
