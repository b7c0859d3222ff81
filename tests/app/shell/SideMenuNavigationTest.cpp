// What the side menu opens: the order list in its modes, the labor screens, the bell count
// before the assigned orders (against the fake back office), the bell button, the loader.

#include <functional>
#include <optional>
#include <string>

#include "app/core/base/Common.h"
#include "app/orders/NewAssignedOrdersVC.h"
#include "app/orders/ReleaseAssignFailedVC.h"
#include "app/shell/SettingsController.h"
#include "platform/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "tests/app/shell/SideMenuTestSupport.h"

namespace side_menu_navigation_test {

using corvanta::AppDelegate;
using corvanta::Common;
using corvanta::SideMenuViewController;
using platform::Value;
using platform::net::NetworkStatus;
using platform::net::Reachability;
using side_menu_test_support::L;
using side_menu_test_support::SideMenuTest;
namespace ui = platform::ui;

const char* kUnactioned = "IServiceOrder/GetPagedAssignedServiceOrders";
const char* kNotification = "IServiceOrder/GetNotificationCount";

class SideMenuNavigation : public SideMenuTest {
protected:
    SideMenuNavigation() {
        // The labor screens belong to their own area; a plain screen stands in where none is
        // registered yet.
        for (const auto& [board, id] : std::vector<std::pair<const char*, const char*>>{
                 {"ManageLabor", "ManageLaborVC"},
                 {"ApproveLabor", "ApproveLaborVC"},
                 {"ViewLaborDetails", "ConsolidatedHoursVC"}}) {
            if (!ui::Storyboard::hasScene(board, id)) {
                ui::Storyboard::registerScene(board, id, [](ui::SceneBuilder&) { return ui::ViewController::create(); });
            }
        }
        online(true);
    }
    static void online(bool on) {
        Reachability::setSimulatedStatus(Common::reachabilityHostName(),
                                         on ? NetworkStatus::ReachableViaWiFi : NetworkStatus::NotReachable);
    }
    static void staging(bool on) {
        AppDelegate::shared()->settings->dict()["IsStagingUpload"] = Value(on ? "true" : "false");
    }
    // What the centre shows: the order list by class, storyboard screens by identifier.
    std::string shown() const {
        auto top = centreTop();
        if (!top) return "-";
        if (std::dynamic_pointer_cast<corvanta::NewAssignedOrdersVC>(top)) return "NewAssignedOrdersVC";
        if (std::dynamic_pointer_cast<corvanta::ReleaseAssignFailedVC>(top)) return "ReleaseAssignFailedVC";
        return top->storyboardIdentifier().empty() ? "other" : top->storyboardIdentifier();
    }
    ::testing::AssertionResult opened(const std::string& screen) {
        return answered([&] { return shown() == screen; });
    }
};

TEST_F(SideMenuNavigation, EachOpeningSetsTheListModeAndReplacesTheCentreStack) {
    struct Flags {
        bool remote, assigned, started, all;
        bool operator==(const Flags&) const = default;
    };
    const auto flags = [] {
        auto a = AppDelegate::shared();
        return Flags{a->isRemoteNotificationReceived, a->isAssignedorderclicked, a->isStartedTaskClicked,
                     a->isAllordersclicked};
    };
    struct Case {
        const char* name;
        std::function<void(SideMenuViewController&)> call;
        bool online;
        std::optional<Flags> expected;  // nullopt: kept
        const char* screen;             // "" nothing opens
        bool noInternetAlert;
    };
    const Case cases[] = {
        {"assigned orders", [](SideMenuViewController& m) { m.callAssignedOrders(); }, true,
         Flags{false, true, false, false}, "NewAssignedOrdersVC", false},
        {"all orders", [](SideMenuViewController& m) { m.callAllOrders(); }, true, Flags{false, false, false, true},
         "NewAssignedOrdersVC", false},
        {"started task", [](SideMenuViewController& m) { m.callStartedTask(); }, true,
         Flags{false, false, true, false}, "NewAssignedOrdersVC", false},
        {"manage labor offline opens all the same", [](SideMenuViewController& m) { m.callManageLabor(); }, false,
         Flags{false, false, false, false}, "ManageLaborVC", false},
        {"approve labor", [](SideMenuViewController& m) { m.callApproveLabor(); }, true,
         Flags{false, false, false, false}, "ApproveLaborVC", false},
        {"approve labor offline", [](SideMenuViewController& m) { m.callApproveLabor(); }, false,
         Flags{false, false, false, false}, "", true},
        {"view labor details keeps the list mode", [](SideMenuViewController& m) { m.callViewLaborDetails(); }, true,
         std::nullopt, "ConsolidatedHoursVC", false},
        {"view labor details offline", [](SideMenuViewController& m) { m.callViewLaborDetails(); }, false,
         std::nullopt, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        online(c.online);
        auto a = AppDelegate::shared();
        a->isRemoteNotificationReceived = a->isAssignedorderclicked = a->isStartedTaskClicked = a->isAllordersclicked =
            true;
        nav->setViewControllers({ui::ViewController::create(), ui::ViewController::create()}, false);
        container->setMenuState(ui::SideMenuState::LeftMenuOpen);
        presenter->alerts.clear();
        c.call(*current());
        ASSERT_TRUE(platform::testing::advanceUntilIdle());
        platform::testing::pump();
        EXPECT_EQ(flags(), c.expected.value_or(Flags{true, true, true, true}));
        if (std::string(c.screen).empty()) {
            EXPECT_EQ(nav->viewControllers().size(), 2u);
            EXPECT_EQ(container->menuState(), ui::SideMenuState::LeftMenuOpen);
        } else {
            EXPECT_EQ(shown(), c.screen);
            EXPECT_EQ(nav->viewControllers().size(), 1u);
            EXPECT_EQ(container->menuState(), ui::SideMenuState::Closed);
        }
        ASSERT_EQ(presenter->alerts.size(), c.noInternetAlert ? 1u : 0u);
        if (c.noInternetAlert) {
            EXPECT_EQ(presenter->alerts[0].title, L("ATNoInternet"));
            EXPECT_EQ(presenter->alerts[0].tag, 1001);
        }
    }
    // The started task forgets the work in hand.
    auto m = current();
    m->task_dict = Value::dictionary({{"TaskCode", Value("T1")}});
    m->service_dict = Value::dictionary({{"SONumber", Value("SO1")}});
    m->callStartedTask();
    EXPECT_TRUE(m->task_dict.isNull());
    EXPECT_TRUE(m->service_dict.isNull());
    ASSERT_TRUE(platform::testing::advanceUntilIdle());
    // Two quick openings leave one list.
    current()->callAllOrders();
    current()->callAllOrders();
    platform::testing::pump();
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_EQ(shown(), "NewAssignedOrdersVC");
}

TEST_F(SideMenuNavigation, AssignedOrdersOpenAfterTheBellCountWhateverItsAnswer) {
    struct Case {
        const char* name;
        bool online, staging;
        const char* unactionedRows;     // null: fault
        const char* notificationReply;  // null: fault
        std::optional<std::string> stored;
        const char* bell;
        const char* request;  // the one request sent, "" none
    };
    const std::string counts =
        "<KeyValuePair><Key>ZvkUploadedCount</Key><Value>2</Value></KeyValuePair>"
        "<KeyValuePair><Key>UnactionedCount</Key><Value>3</Value></KeyValuePair>";
    const Case cases[] = {
        {"online", true, false, "<Order><TotalRecords>7</TotalRecords></Order>", nullptr, "1", "7", kUnactioned},
        {"online fault", true, false, nullptr, nullptr, "1", "0", kUnactioned},
        {"online staged", true, true, nullptr, counts.c_str(), "1", "5", kNotification},
        {"online staged fault", true, true, nullptr, nullptr, "1", "0", kNotification},
        {"offline stored", false, false, nullptr, nullptr, "6", "6", ""},
        {"offline never stored", false, true, nullptr, nullptr, std::nullopt, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        online(c.online);
        staging(c.staging);
        if (c.unactionedRows) backOffice.reply(kUnactioned, c.unactionedRows); else backOffice.fault(kUnactioned, "Down");
        if (c.notificationReply) backOffice.reply(kNotification, c.notificationReply);
        else backOffice.fault(kNotification, "Down");
        platform::UserDefaults::standard()->set("bellcounter", c.stored ? Value(*c.stored) : Value());
        AppDelegate::shared()->bellcounter = "99";
        AppDelegate::shared()->isAssignedorderclicked = false;
        nav->setViewControllers({ui::ViewController::create()}, false);
        const auto sent = [&] { return backOffice.requestBodies(kUnactioned).size() + backOffice.requestBodies(kNotification).size(); };
        const auto before = sent();
        const auto beforeOwn = std::string(c.request).empty() ? 0u : backOffice.requestBodies(c.request).size();

        current()->getbellcounter();
        ASSERT_TRUE(opened("NewAssignedOrdersVC"));
        EXPECT_EQ(AppDelegate::shared()->bellcounter, c.bell);
        EXPECT_TRUE(AppDelegate::shared()->isAssignedorderclicked);
        EXPECT_EQ(sent() - before, std::string(c.request).empty() ? 0u : 1u);
        if (!std::string(c.request).empty()) {
            EXPECT_EQ(backOffice.requestBodies(c.request).size(), beforeOwn + 1);
        }
    }
    // The employee's own company, number and centre are asked for.
    EXPECT_NE(backOffice.requestBodies(kUnactioned).back().find(gateway_test_support::element("serviceCenter", "SC1")),
              std::string::npos);
}

TEST_F(SideMenuNavigation, AssignedOrdersEntryAndBellButtonInstallTheirFilters) {
    giveRights({{"assignedorders", {true, true}}, {"allorders", {true, true}}});
    showStopButton(false);
    online(false);
    current()->menuList();
    current()->reloadMenu();
    ASSERT_EQ(current()->menuitems, side_menu_test_support::texts({"Menuitem3", "Menuitem6"}));

    // The bell without staged documents: the unactioned orders at once, no sheet.
    staging(false);
    current()->btnbell->sendActions(ui::ControlEvent::TouchUpInside);
    ASSERT_TRUE(opened("NewAssignedOrdersVC"));
    EXPECT_TRUE(AppDelegate::shared()->isBellClicked);
    EXPECT_EQ(AppDelegate::shared()->fbo()->statuscount, std::vector<std::string>{"10"});
    EXPECT_FALSE(current()->presentedViewController());

    // The entry drops the bell's filter and installs an empty one.
    nav->setViewControllers({ui::ViewController::create()}, false);
    current()->tblSideMenu->selectByUser(ui::IndexPath{0, 0});
    ASSERT_TRUE(opened("NewAssignedOrdersVC"));
    EXPECT_FALSE(AppDelegate::shared()->isBellClicked);
    EXPECT_TRUE(AppDelegate::shared()->fbo()->statuscount.empty());
    EXPECT_TRUE(traced("Menubar ASSIGNED ORDER Button Pressed|LOW"));

    nav->setViewControllers({ui::ViewController::create()}, false);
    current()->tblSideMenu->selectByUser(ui::IndexPath{0, 1});
    ASSERT_TRUE(opened("NewAssignedOrdersVC"));
    EXPECT_TRUE(AppDelegate::shared()->isAllordersclicked);
}

TEST_F(SideMenuNavigation, BellSheetOffersOrdersAndDocuments) {
    staging(true);
    auto app = AppDelegate::shared();
    app->UnactionedAssignedOrderCount = 3;
    const auto sheet = [&]() -> std::shared_ptr<ui::AlertController> {
        current()->btnbell->sendActions(ui::ControlEvent::TouchUpInside);
        platform::testing::pump();
        return std::dynamic_pointer_cast<ui::AlertController>(current()->presentedViewController());
    };
    struct Case {
        const char* name;
        std::int64_t documents;
        bool online;
        const char* shownAfter;  // "-" nothing opens
        const char* alert;       // "" none
    };
    const Case cases[] = {
        {"no documents: nothing happens", 0, true, "-", ""},
        {"documents offline", 2, false, "-", "nodocumentlistinoffline"},
        {"documents online", 2, true, "DocumentNotificationVC", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app->documentNotificationCount = c.documents;
        online(c.online);
        nav->setViewControllers({}, false);
        presenter->alerts.clear();
        auto choice = sheet();
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->preferredStyle(), ui::AlertController::Style::ActionSheet);
        ASSERT_EQ(choice->actions().size(), 3u);
        EXPECT_EQ(choice->actions()[0]->title().value_or(""), L("Cancel"));
        EXPECT_EQ(choice->actions()[1]->title().value_or(""), L("assignedorderscounts") + " : ( 3 )");
        EXPECT_EQ(choice->actions()[2]->title().value_or(""), L("documentscounts") + " : ( " + std::to_string(c.documents) + " )");
        ASSERT_TRUE(choice->chooseAction(choice->actions()[2]));
        platform::testing::pump();
        ASSERT_TRUE(answered([&] { return std::string(c.shownAfter) == "-" || shown() == c.shownAfter; }));
        platform::testing::pump();
        EXPECT_EQ(shown(), c.shownAfter);
        ASSERT_EQ(presenter->alerts.size(), std::string(c.alert).empty() ? 0u : 1u);
        if (!std::string(c.alert).empty()) {
            EXPECT_EQ(presenter->alerts[0].message, L(c.alert));
            EXPECT_EQ(presenter->alerts[0].tag, 1001);
        }
    }
    // The orders choice opens the bell's list.
    online(false);
    auto shownSheet = sheet();
    ASSERT_TRUE(shownSheet);
    ASSERT_TRUE(shownSheet->chooseAction(shownSheet->actions()[1]));
    ASSERT_TRUE(opened("NewAssignedOrdersVC"));
    EXPECT_TRUE(app->isBellClicked);
}

TEST_F(SideMenuNavigation, OneRemovalTakesTheLoaderDown) {
    current()->addloader();
    current()->addloader();
    platform::testing::pump();
    EXPECT_TRUE(Common::isLoaderShown());
    current()->removeloader();
    platform::testing::pump();
    EXPECT_FALSE(Common::isLoaderShown());
}

// The work-flow screens find the menu as the key window's container's left menu.
TEST_F(SideMenuNavigation, InstalledMenuIsTheTableFormOnTheLeft) {
    EXPECT_EQ(SideMenuViewController::installedMenu(), current());
    EXPECT_TRUE(SideMenuViewController::installedMenu());
    container->setLeftMenuViewController(ui::ViewController::create());
    EXPECT_FALSE(SideMenuViewController::installedMenu());
}

TEST_F(SideMenuNavigation, SettingsArePushedOnTheCentreStack) {
    auto first = ui::ViewController::create();
    nav->setViewControllers({first}, false);
    container->setMenuState(ui::SideMenuState::LeftMenuOpen);
    current()->btnSettings->sendActions(ui::ControlEvent::TouchUpInside);
    platform::testing::pump();
    ASSERT_EQ(nav->viewControllers().size(), 2u);
    EXPECT_EQ(nav->viewControllers()[0], first);
    EXPECT_TRUE(std::dynamic_pointer_cast<corvanta::SettingsController>(nav->viewControllers()[1]));
    EXPECT_EQ(container->menuState(), ui::SideMenuState::Closed);
}

}  // namespace side_menu_navigation_test
