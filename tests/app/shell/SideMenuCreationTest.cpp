// Order and equipment creation from the side menu, against the fake back office: the entries'
// checks, the forms opened with what the back office sent, and the equipment form's answer.

#include <algorithm>
#include <string>
#include <vector>

#include "app/core/base/Common.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/Entities.h"
#include "app/equipment/AddEquipmentVC.h"
#include "app/orders/FilterviewBO.h"
#include "app/orders/NewAssignedOrdersVC.h"
#include "app/orders/OrderSegmentCreationVC.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Screen.h"
#include "tests/app/shell/SideMenuTestSupport.h"

namespace side_menu_creation_test {

using corvanta::AddEquipmentVC;
using corvanta::AppDelegate;
using corvanta::Common;
using corvanta::OrderSegmentCreationVC;
using platform::Value;
using platform::net::NetworkStatus;
using platform::net::Reachability;
using side_menu_test_support::L;
using side_menu_test_support::SideMenuTest;
namespace ui = platform::ui;

const char* kDefaults = "IServiceOrder/GetSODefaultParameters";
const char* kLines = "IServiceOrder/GetLineOfBusinesses";
const char* kUnactioned = "IServiceOrder/GetPagedAssignedServiceOrders";

class SideMenuCreation : public SideMenuTest {
protected:
    SideMenuCreation() { online(true); }
    ~SideMenuCreation() override { ui::Screen::setTraits(ui::DeviceTraits{}); }

    static void online(bool on) {
        Reachability::setSimulatedStatus(Common::reachabilityHostName(),
                                         on ? NetworkStatus::ReachableViaWiFi : NetworkStatus::NotReachable);
    }
    static void allowCreation(bool allow) {
        const Value settings = Value::dictionary({{"AllowSOCreation", Value(allow ? "true" : "false")}});
        ASSERT_TRUE(corvanta::CompanySettings::savemultipleCompanySettings(
            Value::list({Value::dictionary({{"Key", Value("C1")}, {"Value", Value::list({settings})}})})));
        ASSERT_TRUE(corvanta::CoreDataHelper::saveCredentials(Value("C1"), "loggedInCompany"));
    }
    static void pad(bool on) {
        ui::DeviceTraits traits;
        traits.idiom = on ? ui::UserInterfaceIdiom::Pad : ui::UserInterfaceIdiom::Phone;
        traits.bounds = on ? ui::Rect{0, 0, 768, 1024} : ui::Rect{0, 0, 375, 667};
        ui::Screen::setTraits(traits);
    }
    // A centre stack of two plain screens and the menu open, as before a tap.
    void freshCentre() {
        nav->setViewControllers({ui::ViewController::create(), ui::ViewController::create()}, false);
        container->setMenuState(ui::SideMenuState::LeftMenuOpen);
    }
    std::shared_ptr<OrderSegmentCreationVC> orderForm() const {
        return std::dynamic_pointer_cast<OrderSegmentCreationVC>(centreTop());
    }
    std::shared_ptr<AddEquipmentVC> equipmentForm() const {
        return std::dynamic_pointer_cast<AddEquipmentVC>(centreTop());
    }
    bool nothingOpened() const {
        return nav->viewControllers().size() == 2u && container->menuState() == ui::SideMenuState::LeftMenuOpen;
    }
    // The order form's user-journey events so far.
    long screenEvents() const {
        const auto events = userEvents();
        return std::count(events.begin(), events.end(), "Create New Service Order Screen");
    }
};

TEST_F(SideMenuCreation, EntriesOpenTheirFormsOnlyAfterTheirChecks) {
    struct Case {
        const char* name;
        const char* key;
        bool allowed, online;
        const char* reply;      // null: fault
        const char* opens;      // "order", "equipment", "" nothing
        const char* alert;      // message key shown, "" none, "*" the gateway's error
        const char* request;    // the request sent, "" none
    };
    const Case cases[] = {
        {"order", "Menuitem8", true, true, "<OrderType>ZS</OrderType><Company>C1</Company>", "order", "", kDefaults},
        // The gateway takes an empty result for an unreadable one.
        {"order, empty defaults", "Menuitem8", true, true, "", "", "AMInvalidError", kDefaults},
        {"order, defaults refused", "Menuitem8", true, true, nullptr, "", "*", kDefaults},
        {"order offline", "Menuitem8", true, false, "<OrderType>ZS</OrderType>", "", "AMNoInternet", ""},
        {"order not allowed", "Menuitem8", false, true, "<OrderType>ZS</OrderType>", "", "errorallowcreationsos", ""},
        {"equipment",
         "Menuitem9", true, true,
         "<LOB><LineOfBusinessCode>L1</LineOfBusinessCode><LineOfBusinessDesc>Lifts</LineOfBusinessDesc></LOB>",
         "equipment", "", kLines},
        {"equipment, lines refused", "Menuitem9", true, true, nullptr, "equipment", "", kLines},
        {"equipment offline", "Menuitem9", true, false, "", "", "AMNoInternet", ""},
        {"equipment not allowed", "Menuitem9", false, true, "", "", "errorallowcreationsos", ""},
    };
    giveRights({{"createSO", {true, true}}, {"addequipment", {true, true}}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        allowCreation(c.allowed);
        online(c.online);
        for (const char* action : {kDefaults, kLines}) {
            if (c.reply) backOffice.reply(action, c.reply);
            else backOffice.fault(action, "Down");
        }
        auto app = AppDelegate::shared();
        app->isRemoteNotificationReceived = app->isAssignedorderclicked = app->isStartedTaskClicked =
            app->isAllordersclicked = true;
        freshCentre();
        presenter->alerts.clear();
        const auto sentDefaults = backOffice.requestBodies(kDefaults).size();
        const auto sentLines = backOffice.requestBodies(kLines).size();
        const auto answers = userEvents().size();

        auto m = current();
        m->menuitems = {L("Menuitem3"), L(c.key)};
        m->menuitemimages = {"icon_orders", "icon"};
        m->reloadMenu();
        m->selectRow(1);

        const std::string opens = c.opens;
        if (opens == "order") {
            ASSERT_TRUE(answered([&] { return orderForm() != nullptr; }));
        } else if (opens == "equipment") {
            ASSERT_TRUE(answered([&] { return equipmentForm() != nullptr; }));
        } else if (std::string(c.request) == kDefaults) {
            // Handled once the gateway has shown its error or recorded its success.
            ASSERT_TRUE(answered([&] { return !presenter->alerts.empty() || userEvents().size() > answers; }));
        } else {
            ASSERT_TRUE(platform::testing::advanceUntilIdle());
            platform::testing::pump();
        }

        EXPECT_EQ(backOffice.requestBodies(kDefaults).size() - sentDefaults,
                  std::string(c.request) == kDefaults ? 1u : 0u);
        EXPECT_EQ(backOffice.requestBodies(kLines).size() - sentLines, std::string(c.request) == kLines ? 1u : 0u);
        const std::string alert = c.alert;
        if (alert.empty()) {
            EXPECT_TRUE(presenter->alerts.empty());
        } else if (alert == "*") {
            ASSERT_EQ(presenter->alerts.size(), 1u);
            EXPECT_NE(presenter->alerts[0].message, L("AMNoInternet"));
        } else {
            ASSERT_EQ(presenter->alerts.size(), 1u);
            EXPECT_EQ(presenter->alerts[0].message, L(alert));
        }
        if (opens.empty()) {
            EXPECT_TRUE(nothingOpened());
        } else {
            EXPECT_EQ(nav->viewControllers().size(), 1u);
            EXPECT_EQ(container->menuState(), ui::SideMenuState::Closed);
        }
        // Only the order entry forgets the order list's mode, and only once allowed.
        const bool cleared = std::string(c.key) == "Menuitem8" && c.allowed;
        EXPECT_EQ(app->isAssignedorderclicked, !cleared);
        EXPECT_EQ(app->isAllordersclicked, !cleared);

        if (opens == "order") {
            auto form = orderForm();
            EXPECT_EQ(form->titleText, L("createserviceorder"));
            EXPECT_EQ(form->defaultSODict["OrderType"].stringValue(), "ZS");
            EXPECT_EQ(form->defaultSODict["Company"].stringValue(), "C1");
            EXPECT_TRUE(form->equipmentInfo.isDictionary());
            EXPECT_TRUE(form->equipmentInfo.empty());
            EXPECT_EQ(form->preferredContentSize, ui::Size{});
            EXPECT_GT(screenEvents(), 0);
            EXPECT_NE(lastBody(kDefaults).find(gateway_test_support::element("serviceCenter", "SC1")),
                      std::string::npos);
        }
        if (opens == "equipment") {
            auto form = equipmentForm();
            EXPECT_EQ(form->vcTitle, L("Menuitem9"));
            EXPECT_EQ(form->customerCode, "%%");
            // A refused list opens the form without one; a received one starts with a blank choice.
            if (c.reply) {
                ASSERT_EQ(form->arrLOB.size(), 2u);
                EXPECT_EQ(form->arrLOB[0]["LineOfBusinessCode"].stringValue(), "");
                EXPECT_EQ(form->arrLOB[1]["LineOfBusinessCode"].stringValue(), "L1");
            } else {
                EXPECT_TRUE(form->arrLOB.empty());
            }
            EXPECT_NE(lastBody(kLines).find(gateway_test_support::element("searchText", "")), std::string::npos);
            EXPECT_NE(lastBody(kLines).find(gateway_test_support::element("company", "C1")), std::string::npos);
            // The form reaches the menu through its delegate.
            EXPECT_NE(form->createOrderDelegate.lock(), nullptr);
        }
    }
}

TEST_F(SideMenuCreation, EquipmentFormAnswerLeadsToTheOrderFormOrTheAssignedOrders) {
    struct Case {
        const char* name;
        bool createOrder, isPad;
        const char* opens;  // "order" or "orders"
    };
    const Case cases[] = {
        {"order for the equipment", true, false, "order"},
        {"order for the equipment on a pad", true, true, "order"},
        {"no order", false, false, "orders"},
    };
    allowCreation(true);
    backOffice.reply(kDefaults, "<OrderType>ZS</OrderType>");
    backOffice.reply(kLines, "");
    backOffice.reply(kUnactioned, "<Order><TotalRecords>4</TotalRecords></Order>");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pad(c.isPad);
        freshCentre();
        current()->addNewEquipment();
        ASSERT_TRUE(answered([&] { return equipmentForm() != nullptr; }));
        auto form = equipmentForm();
        form->equipmentInfo = Value::dictionary({{"UnitNo", Value("U7")}});

        auto filter = AppDelegate::shared()->fbo();
        filter->statuscount = {"10"};
        filter->searchkey = "old";
        filter->fromdatestr = "01-Jan-2026";
        filter->isfilterapplied = true;
        AppDelegate::shared()->isAddNeworder = false;
        const auto bellRequests = backOffice.requestBodies(kUnactioned).size();
        const auto eventsBefore = screenEvents();

        form->equipmentSaved(c.createOrder);
        if (std::string(c.opens) == "order") {
            ASSERT_TRUE(answered([&] { return orderForm() != nullptr; }));
            auto order = orderForm();
            EXPECT_EQ(order->equipmentInfo["UnitNo"].stringValue(), "U7");
            EXPECT_EQ(order->defaultSODict["OrderType"].stringValue(), "ZS");
            EXPECT_TRUE(AppDelegate::shared()->isAddNeworder);
            EXPECT_EQ(order->preferredContentSize, (c.isPad ? ui::Size{700, 896} : ui::Size{}));
            // No user-journey event on this path.
            EXPECT_EQ(screenEvents(), eventsBefore);
            EXPECT_EQ(filter->searchkey, "old");
        } else {
            ASSERT_TRUE(answered([&] { return std::dynamic_pointer_cast<corvanta::NewAssignedOrdersVC>(centreTop()) != nullptr; }));
            EXPECT_EQ(backOffice.requestBodies(kUnactioned).size(), bellRequests + 1);
            EXPECT_EQ(AppDelegate::shared()->bellcounter, "4");
            auto now = AppDelegate::shared()->fbo();
            EXPECT_TRUE(now->statuscount.empty());
            EXPECT_EQ(now->searchkey, "");
            EXPECT_EQ(now->fromdatestr, "");
            EXPECT_EQ(now->todatestr, "");
            EXPECT_FALSE(now->isfilterapplied);
            EXPECT_FALSE(AppDelegate::shared()->isAddNeworder);
        }
        EXPECT_EQ(container->menuState(), ui::SideMenuState::Closed);
    }

    // The entry's order form takes the whole screen on a pad.
    pad(true);
    freshCentre();
    current()->addNewOrder();
    ASSERT_TRUE(answered([&] { return orderForm() != nullptr; }));
    EXPECT_EQ(orderForm()->preferredContentSize, (ui::Size{768, 1024}));
}

TEST_F(SideMenuCreation, EquipmentAnswerDoesNothingWithoutAMenuOnTheLeftOrOffline) {
    allowCreation(true);
    backOffice.reply(kDefaults, "<OrderType>ZS</OrderType>");
    backOffice.reply(kLines, "");
    freshCentre();
    current()->addNewEquipment();
    ASSERT_TRUE(answered([&] { return equipmentForm() != nullptr; }));
    auto form = equipmentForm();

    // Offline: the no-internet alert and the equipment form stays.
    online(false);
    presenter->alerts.clear();
    form->equipmentSaved(true);
    ASSERT_TRUE(platform::testing::advanceUntilIdle());
    platform::testing::pump();
    ASSERT_EQ(presenter->alerts.size(), 1u);
    EXPECT_EQ(presenter->alerts[0].message, L("AMNoInternet"));
    EXPECT_EQ(equipmentForm(), form);

    // No table menu on the left: nothing is asked and nothing opens.
    online(true);
    auto keep = container->leftMenuViewController();
    auto delegate = form->createOrderDelegate.lock();
    container->setLeftMenuViewController(ui::ViewController::create());
    const auto sent = backOffice.requestBodies(kDefaults).size();
    presenter->alerts.clear();
    form->equipmentSaved(true);
    ASSERT_TRUE(platform::testing::advanceUntilIdle());
    platform::testing::pump();
    EXPECT_EQ(backOffice.requestBodies(kDefaults).size(), sent);
    EXPECT_TRUE(presenter->alerts.empty());
    EXPECT_EQ(equipmentForm(), form);
    container->setLeftMenuViewController(keep);
}

}  // namespace side_menu_creation_test
