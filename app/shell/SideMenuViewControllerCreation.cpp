// Order and equipment creation from the side menu: the back office's defaults and lines of
// business are fetched before the forms open; the equipment form's answer may lead on to an
// order for the new equipment.

#include "Brindle/LogManager/BrindleLogManager.h"
#include "app/core/base/Common.h"
#include "app/core/gateway/ServiceCalls.h"
#include "app/equipment/AddEquipmentVC.h"
#include "app/orders/FilterviewBO.h"
#include "app/orders/OrderSegmentCreationVC.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/SideMenuViewController.h"
#include "app/shell/SideMenuViewControllerDetail.h"
#include "platform/DispatchQueue.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"

namespace corvanta {

namespace ui = platform::ui;
using platform::Value;
using side_menu_detail::L;

namespace {

std::string employeeText(const char* key) {
    const auto& emp = AppDelegate::shared()->emp->dict();
    auto it = emp.find(key);
    return it == emp.end() ? std::string() : Common::defaultToEmptyValue(it->second);
}

void clearOrderListFlags() {
    auto app = AppDelegate::shared();
    app->isRemoteNotificationReceived = false;
    app->isAssignedorderclicked = false;
    app->isStartedTaskClicked = false;
    app->isAllordersclicked = false;
}

// The form keeps its delegate weakly, and every base screen that appears puts a new menu on the
// left, so the menu that opened the form is usually gone when the equipment is saved: one
// lasting delegate hands the answer to whichever menu the window shows then.
class EquipmentFormDelegate : public AddEquipmentDelegate {
public:
    void addNewServiceOrderCallback(const Value& equipmentInfo, bool isAllowToCreateNewSO) override {
        if (auto menu = SideMenuViewController::installedMenu()) {
            menu->addNewServiceOrderCallback(equipmentInfo, isAllowToCreateNewSO);
        }
    }
};

std::shared_ptr<AddEquipmentDelegate> equipmentFormDelegate() {
    static const auto delegate = std::make_shared<EquipmentFormDelegate>();
    return delegate;
}

}  // namespace

void SideMenuViewController::addNewOrder() {
    clearOrderListFlags();
    // The requests hold the menu until they answer.
    auto me = std::static_pointer_cast<SideMenuViewController>(shared_from_this());
    Common::isNetworkAvailable([me](bool online) {
        if (!online) {
            Common::Nointernet();
            return;
        }
        ServiceCalls::create()->getDefaultServiceOrderDetails(
            [me](const Value& defaults) { me->openOrderForm(defaults, Value::dictionary({}), false); });
    });
}

void SideMenuViewController::openOrderForm(const Value& defaults, const Value& equipmentInfo, bool afterEquipment) {
    // A failed request has shown its alert already; an empty answer opens nothing either.
    if (!defaults.isDictionary() || defaults.empty()) return;
    auto form = std::dynamic_pointer_cast<OrderSegmentCreationVC>(
        ui::Storyboard::named(OrderSegmentCreationVC::kStoryboard).instantiate(OrderSegmentCreationVC::kSceneIdentifier));
    if (!form) return;
    form->titleText = L("createserviceorder");
    if (!afterEquipment) {
        brindle::BrindleLogManager::shared()->logUserEventWithEventName(
            "Create New Service Order Screen", employeeText("EmployeeNo"), employeeText("EmployeeName"));
    }
    form->defaultSODict = defaults;
    form->equipmentInfo = equipmentInfo.isDictionary() ? equipmentInfo : Value::dictionary({});
    if (ui::Screen::isPad()) {
        form->preferredContentSize = afterEquipment ? ui::Size{700, 896} : ui::Screen::bounds().size;
    }
    showAsOnlyScreen(form);
}

void SideMenuViewController::addNewEquipment() {
    auto me = std::static_pointer_cast<SideMenuViewController>(shared_from_this());
    Common::isNetworkAvailable([me](bool online) {
        if (!online) {
            Common::Nointernet();
            return;
        }
        ServiceCalls::create()->getLOBListwithSearchText(
            "", employeeText("Company"), employeeText("EmployeeNo"), [me](const Value& lines) {
                // Opened also without a list: the technician can still enter the equipment.
                auto form = std::dynamic_pointer_cast<AddEquipmentVC>(
                    ui::Storyboard::named(AddEquipmentVC::kStoryboard).instantiate(AddEquipmentVC::kSceneIdentifier));
                if (!form) return;
                form->vcTitle = L("Menuitem9");
                const auto* list = lines.listPtr();
                form->arrLOB = list ? *list : Value::List{};
                form->customerCode = "%%";
                form->createOrderDelegate = equipmentFormDelegate();
                me->showAsOnlyScreen(form);
            });
    });
}

void SideMenuViewController::addNewServiceOrderCallback(const Value& equipmentInfo, bool isAllowToCreateNewSO) {
    auto goOn = [equipmentInfo, isAllowToCreateNewSO] {
        if (auto left = installedMenu()) {
            left->presentAddNewOrderAfterAddEquipmentSuccess(equipmentInfo, isAllowToCreateNewSO);
        }
    };
    // A dismissal with nothing presented never completes, so then go on at once (on the loop).
    if (presentedViewController() || presentingViewController()) {
        dismiss(true, goOn);
    } else {
        platform::DispatchQueue::main()->async(goOn);
    }
}

void SideMenuViewController::presentAddNewOrderAfterAddEquipmentSuccess(const Value& equipmentInfo,
                                                                       bool isAllowToCreateNewSO) {
    auto app = AppDelegate::shared();
    if (!isAllowToCreateNewSO) {
        auto filter = app->fbo();
        filter->statuscount.clear();
        filter->fromdatestr.clear();
        filter->todatestr.clear();
        filter->searchkey.clear();
        filter->isfilterapplied = false;
        getbellcounter();
        return;
    }
    clearOrderListFlags();
    app->isAddNeworder = true;
    auto me = std::static_pointer_cast<SideMenuViewController>(shared_from_this());
    Common::isNetworkAvailable([me, equipmentInfo](bool online) {
        if (!online) {
            Common::Nointernet();
            return;
        }
        ServiceCalls::create()->getDefaultServiceOrderDetails(
            [me, equipmentInfo](const Value& defaults) { me->openOrderForm(defaults, equipmentInfo, true); });
    });
}

}  // namespace corvanta
