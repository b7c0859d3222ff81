// The order lists and labor screens the side menu opens, the bell count before the assigned
// orders, and the menu's loader.

#include "Brindle/LogManager/BrindleLogManager.h"
#include "app/core/base/Common.h"
#include "app/core/gateway/ServiceCalls.h"
#include "app/orders/NewAssignedOrdersVC.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/SideMenuViewController.h"
#include "app/shell/SideMenuViewControllerDetail.h"
#include "platform/DispatchQueue.h"
#include "platform/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SideMenuContainer.h"
#include "platform/ui/Storyboard.h"

namespace corvanta {

namespace ui = platform::ui;

namespace {

// The order list reads these to choose its mode.
void setOrderListFlags(bool assigned, bool started, bool all) {
    auto app = AppDelegate::shared();
    app->isRemoteNotificationReceived = false;
    app->isAssignedorderclicked = assigned;
    app->isStartedTaskClicked = started;
    app->isAllordersclicked = all;
}

void logUserJourney(const std::string& event) {
    const auto& emp = AppDelegate::shared()->emp->dict();
    const auto text = [&emp](const char* key) {
        auto it = emp.find(key);
        return it == emp.end() ? std::string() : Common::defaultToEmptyValue(it->second);
    };
    brindle::BrindleLogManager::shared()->logUserEventWithEventName(event, text("EmployeeNo"), text("EmployeeName"));
}

}  // namespace

void SideMenuViewController::showAsOnlyScreen(const std::shared_ptr<ui::ViewController>& screen) {
    auto container = menuContainerViewController();
    if (!container || !screen) return;
    if (auto nav = std::dynamic_pointer_cast<ui::NavigationController>(container->centerViewController())) {
        nav->setViewControllers({screen}, false);
    }
    container->setMenuState(ui::SideMenuState::Closed);
}

void SideMenuViewController::addloader() {
    Common::create()->addLoader(true, true, [] { Common::takeDownLoader(); });
}

void SideMenuViewController::removeloader() { Common::takeDownLoader(); }

void SideMenuViewController::callAssignedOrders() {
    setOrderListFlags(true, false, false);
    pushassignedorders();
}

void SideMenuViewController::callAllOrders() {
    setOrderListFlags(false, false, true);
    pushassignedorders();
}

void SideMenuViewController::callStartedTask() {
    service_dict = platform::Value();
    task_dict = platform::Value();
    setOrderListFlags(false, true, false);
    // Later, so that a flow that has just started work has its state in place.
    std::weak_ptr<SideMenuViewController> weak = std::static_pointer_cast<SideMenuViewController>(shared_from_this());
    platform::DispatchQueue::main()->asyncAfter(0.1, [weak] {
        if (auto me = weak.lock()) me->pushassignedorders();
    });
}

void SideMenuViewController::pushassignedorders() { showAsOnlyScreen(NewAssignedOrdersVC::create()); }

void SideMenuViewController::loadorders() { callAssignedOrders(); }

void SideMenuViewController::getbellcounter() {
    std::weak_ptr<SideMenuViewController> weak = std::static_pointer_cast<SideMenuViewController>(shared_from_this());
    Common::isNetworkAvailable([weak](bool online) {
        auto me = weak.lock();
        if (!me) return;
        auto app = AppDelegate::shared();
        if (!online) {
            app->bellcounter = platform::UserDefaults::standard()->string("bellcounter").value_or("");
            me->loadorders();
            return;
        }
        const auto& emp = app->emp->dict();
        const auto text = [&emp](const char* key) {
            auto it = emp.find(key);
            return it == emp.end() ? std::string() : Common::defaultToEmptyValue(it->second);
        };
        ServiceCalls::Delegate delegate = std::static_pointer_cast<ServiceCallsDelegate>(me);
        if (side_menu_detail::field(app->settings->dict(), "IsStagingUpload").boolValue()) {
            ServiceCalls::create()->getUnactionedAndDocNotification(delegate, text("ServiceCenter"), "Menu");
        } else {
            ServiceCalls::create()->getUnactionedCounter(delegate, text("Company"), text("EmployeeNo"),
                                                         text("ServiceCenter"), "Menu");
        }
    });
}

void SideMenuViewController::callManageLabor() {
    setOrderListFlags(false, false, false);
    showAsOnlyScreen(ui::Storyboard::named("ManageLabor").instantiate("ManageLaborVC"));
}

void SideMenuViewController::callApproveLabor() {
    setOrderListFlags(false, false, false);
    logUserJourney("Approve Labor option selected in Menu");
    std::weak_ptr<SideMenuViewController> weak = std::static_pointer_cast<SideMenuViewController>(shared_from_this());
    Common::isNetworkAvailable([weak](bool online) {
        auto me = weak.lock();
        if (!me) return;
        if (!online) {
            Common::Nointernet();
            return;
        }
        me->showAsOnlyScreen(ui::Storyboard::named("ApproveLabor").instantiate("ApproveLaborVC"));
    });
}

void SideMenuViewController::callViewLaborDetails() {
    logUserJourney("View Labor Details option selected in Menu");
    std::weak_ptr<SideMenuViewController> weak = std::static_pointer_cast<SideMenuViewController>(shared_from_this());
    Common::isNetworkAvailable([weak](bool online) {
        auto me = weak.lock();
        if (!me) return;
        if (!online) {
            Common::Nointernet();
            return;
        }
        me->showAsOnlyScreen(ui::Storyboard::named("ViewLaborDetails").instantiate("ConsolidatedHoursVC"));
    });
}

}  // namespace corvanta
