// The bell number: local adjustments, the refresh against the fake back office (online and
// offline), the background refresh of the document screens, the badge and the hook the
// synchronisation run calls.

#include <memory>
#include <optional>
#include <string>

#include "app/core/base/Common.h"
#include "app/core/offline/Sync.h"
#include "app/shell/Menubar.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/BadgeView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SideMenuContainer.h"
#include "platform/ui/Window.h"
#include "tests/app/gateway/GatewayTestSupport.h"

namespace common_bell_test {

using corvanta::AppDelegate;
using corvanta::Common;
using gateway_test_support::GatewayTest;
using platform::Value;
using platform::net::NetworkStatus;
using platform::net::Reachability;
namespace ui = platform::ui;

const char* kUnactioned = "IServiceOrder/GetPagedAssignedServiceOrders";
const char* kNotification = "IServiceOrder/GetNotificationCount";

std::string countsReply(int documents, int unactioned) {
    return "<KeyValuePair><Key>ZvkUploadedCount</Key><Value>" + std::to_string(documents) +
           "</Value></KeyValuePair><KeyValuePair><Key>UnactionedCount</Key><Value>" + std::to_string(unactioned) +
           "</Value></KeyValuePair>";
}

class CommonBellTest : public GatewayTest {
protected:
    CommonBellTest() {
        platform::NotificationCenter::defaultCenter().addObserver(
            observer, "UpdateBellCount", [this](const platform::Notification&) { ++announced; });
    }

    void staging(bool on) { AppDelegate::shared()->settings->dict()["IsStagingUpload"] = Value(on ? "true" : "false"); }
    void online(bool on) {
        Reachability::setSimulatedStatus(Common::reachabilityHostName(),
                                         on ? NetworkStatus::ReachableViaWiFi : NetworkStatus::NotReachable);
    }
    static std::optional<std::string> storedBell() { return platform::UserDefaults::standard()->string("bellcounter"); }

    std::shared_ptr<int> observer = std::make_shared<int>(0);
    int announced = 0;
    std::shared_ptr<Common> screen = std::make_shared<Common>();
};

TEST_F(CommonBellTest, LocalAdjustmentsFollowTheStagingSetting) {
    struct Case {
        const char* name;
        bool staging;
        const char* bell;
        std::int64_t unactioned, documents;
        std::optional<bool> increment;  // nullopt: recompute
        const char* expectedBell;
        std::int64_t expectedUnactioned;
    };
    const Case cases[] = {
        {"plain up", false, "4", 9, 9, true, "5", 9},
        {"plain down below zero", false, "0", 0, 0, false, "-1", 0},
        {"plain absent counts 0", false, "", 0, 0, true, "1", 0},
        {"staged down", true, "99", 3, 2, false, "4", 2},
        {"staged up", true, "0", 0, 2, true, "3", 1},
        {"plain recompute keeps the number", false, "7", 1, 1, std::nullopt, "7", 1},
        {"staged recompute sums", true, "7", 1, 1, std::nullopt, "2", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        staging(c.staging);
        auto state = AppDelegate::shared();
        state->bellcounter = c.bell;
        state->UnactionedAssignedOrderCount = c.unactioned;
        state->documentNotificationCount = c.documents;
        announced = 0;
        if (c.increment) {
            screen->updatebellcounter(*c.increment);
        } else {
            screen->updatebellcounterlocally();
        }
        EXPECT_EQ(state->bellcounter, c.expectedBell);
        EXPECT_EQ(state->UnactionedAssignedOrderCount, c.expectedUnactioned);
        EXPECT_EQ(state->documentNotificationCount, c.documents);
        EXPECT_EQ(announced, 1);
        EXPECT_FALSE(storedBell()) << "local changes never touch the offline value";
    }
    // Two decrements from 1.
    staging(false);
    AppDelegate::shared()->bellcounter = "1";
    screen->updatebellcounter(false);
    screen->updatebellcounter(false);
    EXPECT_EQ(AppDelegate::shared()->bellcounter, "-1");
}

TEST_F(CommonBellTest, RefreshAsksTheBackOfficeOnlineAndTheStoredValueOffline) {
    struct Case {
        const char* name;
        bool online, staging;
        const char* unactionedRows;    // null: fault
        const char* notificationReply;  // null: fault
        std::optional<std::string> stored;
        const char* bell;
        std::int64_t unactioned, documents;
        std::optional<std::string> storedAfter;
    };
    const std::string counts = countsReply(2, 3);
    const Case cases[] = {
        {"online plain", true, false, "<Order><TotalRecords>7</TotalRecords></Order>", nullptr, "1", "7", 9, 9, "7"},
        {"online plain fault", true, false, nullptr, nullptr, "4", "0", 9, 9, "0"},
        {"online staged", true, true, nullptr, counts.c_str(), "1", "5", 3, 2, "5"},
        {"online staged fault", true, true, nullptr, nullptr, "4", "0", 0, 0, "0"},
        {"offline stored", false, true, nullptr, nullptr, "6", "6", 9, 9, "6"},
        {"offline never stored", false, false, nullptr, nullptr, std::nullopt, "", 9, 9, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        online(c.online);
        staging(c.staging);
        if (c.unactionedRows) backOffice.reply(kUnactioned, c.unactionedRows); else backOffice.fault(kUnactioned, "Down");
        if (c.notificationReply) backOffice.reply(kNotification, c.notificationReply);
        else backOffice.fault(kNotification, "Down");
        auto defaults = platform::UserDefaults::standard();
        defaults->set("bellcounter", c.stored ? Value(*c.stored) : Value());
        auto state = AppDelegate::shared();
        state->bellcounter = "99";
        state->UnactionedAssignedOrderCount = state->documentNotificationCount = 9;
        const auto before = backOffice.requestBodies(kUnactioned).size() + backOffice.requestBodies(kNotification).size();
        announced = 0;
        screen->updatebellcounter();
        ASSERT_TRUE(answered([&] { return announced > 0; }));
        EXPECT_EQ(announced, 1);
        EXPECT_EQ(state->bellcounter, c.bell);
        EXPECT_EQ(state->UnactionedAssignedOrderCount, c.unactioned);
        EXPECT_EQ(state->documentNotificationCount, c.documents);
        EXPECT_EQ(storedBell(), c.storedAfter);
        const auto after = backOffice.requestBodies(kUnactioned).size() + backOffice.requestBodies(kNotification).size();
        EXPECT_EQ(after - before, c.online ? 1u : 0u);
        EXPECT_TRUE(presenter->alerts.empty());
    }
    // The staged request goes for the employee's own centre.
    EXPECT_NE(lastBody(kNotification).find(gateway_test_support::element("serviceCenter", "SC1")), std::string::npos);
}

TEST_F(CommonBellTest, BackgroundRefreshTakesBothPartsAndRedrawsTheSideMenuOnly) {
    auto window = ui::Window::create(ui::Rect{0, 0, 375, 667});
    auto menu = corvanta::Menubar::create();
    auto nav = ui::NavigationController::create(screen);
    auto container = ui::SideMenuContainer::create(nav, menu, nullptr);
    window->setRootViewController(container);
    window->makeKeyAndVisible();
    menu->view();
    platform::testing::pump();
    auto badge = std::dynamic_pointer_cast<ui::BadgeView>(
        menu->view()->viewWithTag(corvanta::Menubar::kBellTag)->viewWithTag(corvanta::Menubar::kBellBadgeTag));
    ASSERT_TRUE(badge);

    backOffice.reply(kNotification, countsReply(4, 3));
    platform::UserDefaults::standard()->set("bellcounter", Value("1"));
    traceContents.clear();
    announced = 0;
    screen->runUpdateBellNotificationCount("ignored");
    EXPECT_TRUE(ui::Application::shared()->isIdleTimerDisabled());
    ASSERT_TRUE(answered([&] { return badge->value() == 7; }));
    auto state = AppDelegate::shared();
    EXPECT_EQ(state->bellcounter, "7");
    EXPECT_EQ(state->documentNotificationCount, 4);
    EXPECT_EQ(state->UnactionedAssignedOrderCount, 3);
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(storedBell(), "1");
    EXPECT_TRUE(traced("SUCESSS : BACKGOUND API CALL FOR BELL UPDATE|LOW"));
    EXPECT_TRUE(gateway_test_support::GatewayTest::contains(
        traceContents, "Document Count: 4 | Unactioned Count: 3 | Total Count: 7"));
    EXPECT_NE(lastBody(kNotification).find(gateway_test_support::element("serviceCenter", "SC1")), std::string::npos);
}

TEST_F(CommonBellTest, BadgeIsStyledAndScaledToTheScreen) {
    struct Case {
        const char* name;
        ui::UserInterfaceIdiom idiom;
        double width;
        double fontSize;
    };
    const Case cases[] = {
        {"375 phone", ui::UserInterfaceIdiom::Phone, 375, 16},
        {"414 phone", ui::UserInterfaceIdiom::Phone, 414, 16 * 414 / 375.0},
        {"768 pad", ui::UserInterfaceIdiom::Pad, 768, 16 + 2 * 768 / 375.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::DeviceTraits traits;
        traits.idiom = c.idiom;
        traits.bounds = {0, 0, c.width, 900};
        ui::Screen::setTraits(traits);
        for (const bool autoFrame : {true, false}) {
            auto badge = Common::badgeView(3, autoFrame);
            EXPECT_EQ(badge->value(), 3);
            EXPECT_EQ(badge->autoFrame(), autoFrame);
            EXPECT_FALSE(badge->superview());
            EXPECT_EQ(badge->font().fontName(), "HelveticaNeueLTStd-Md");
            EXPECT_NEAR(badge->font().pointSize(), c.fontSize, 1e-9);
            EXPECT_EQ(badge->badgeColor(), ui::Color::rgb255(237, 27, 36));
            EXPECT_EQ(badge->textColor(), ui::Color::whiteColor());
            Common::updateBellCountForView(badge, -2);
            EXPECT_EQ(badge->value(), -2);
        }
    }
    Common::updateBellCountForView(nullptr, 1);  // no badge, no crash
}

TEST_F(CommonBellTest, SynchronisationRunRefreshesTheBellAndKeepsTheOtherServices) {
    int stops = 0;
    corvanta::Sync::AppServices services;
    services.stoplocationupdates = [&] { ++stops; };
    corvanta::Sync::setAppServices(services);
    Common::installBellCounterService();
    online(false);
    platform::UserDefaults::standard()->set("bellcounter", Value("12"));
    AppDelegate::shared()->emp->dict()["IsClockedIn"] = Value("false");
    corvanta::Sync::create()->syncCompletion();
    ASSERT_TRUE(answered([&] { return announced > 0; }));
    EXPECT_EQ(AppDelegate::shared()->bellcounter, "12");
    EXPECT_EQ(stops, 1);
}

}  // namespace common_bell_test
