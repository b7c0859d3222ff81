#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/core/base/Common.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/support/LocalizeManager.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/SettingsController.h"
#include "platform/UserDefaults.h"
#include "platform/Value.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SideMenuContainer.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoop.h"
#include "tests/support/TestCase.h"
#include "tests/support/UiDriver.h"

namespace common_online_test {

using corvanta::AppDelegate;
using corvanta::Common;
using corvanta::CoreDataHelper;
using platform::net::NetworkStatus;
using platform::net::Reachability;
namespace ui = platform::ui;

std::string L(const char* key) { return corvanta::LocalizeManager::localizedStringForKey(key); }

class CommonOnlineTest : public platform::testing::TestCase {
protected:
    CommonOnlineTest() {
        CoreDataHelper::makeAndSaveSetting_IfNotDone();
        EXPECT_TRUE(CoreDataHelper::saveThisBaseURLString("https://office.dealer.test:8443/Services/").ok());
        window->setRootViewController(container);
        window->makeKeyAndVisible();
        platform::testing::pump();
    }

    std::optional<bool> ask() {
        std::optional<bool> answer;
        int calls = 0;
        Common::isNetworkAvailable([&](bool online) {
            answer = online;
            ++calls;
        });
        EXPECT_FALSE(answer) << "answered in a later turn";
        platform::testing::pump();
        EXPECT_EQ(calls, 1);
        return answer;
    }

    std::shared_ptr<ui::Window> window = ui::Window::create(ui::Rect{0, 0, 375, 667});
    std::shared_ptr<Common> screen = std::make_shared<Common>();
    std::shared_ptr<ui::NavigationController> nav = ui::NavigationController::create(screen);
    std::shared_ptr<ui::SideMenuContainer> container =
        ui::SideMenuContainer::create(nav, ui::ViewController::create(), nullptr);
    platform::testing::UiDriver driver{window};
};

TEST_F(CommonOnlineTest, OnlineOnlyWhenTheHostIsReachableAndOfflineModeIsOff) {
    struct Case {
        const char* name;
        NetworkStatus status;
        std::optional<const char*> appmode;  // nullopt: never stored
        bool online;
    };
    const Case cases[] = {
        {"wifi, appmode false", NetworkStatus::ReachableViaWiFi, "false", true},
        {"wifi, appmode true", NetworkStatus::ReachableViaWiFi, "true", false},
        {"cellular, never set", NetworkStatus::ReachableViaWWAN, std::nullopt, true},
        {"cellular, appmode false", NetworkStatus::ReachableViaWWAN, "false", true},
        {"cellular, appmode true", NetworkStatus::ReachableViaWWAN, "true", false},
        {"none, appmode false", NetworkStatus::NotReachable, "false", false},
        {"none, appmode true", NetworkStatus::NotReachable, "true", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The probed host is the back office's; the network in general stays reachable.
        Reachability::setSimulatedStatus("office.dealer.test", c.status);
        CoreDataHelper::saveCredentials(c.appmode ? platform::Value(*c.appmode) : platform::Value(), "appmode");
        EXPECT_EQ(ask(), c.online);

        screen->showonlinestatus();
        platform::testing::pump();
        auto strip = std::dynamic_pointer_cast<ui::Label>(window->viewWithTag(Common::kStatusStripTag));
        ASSERT_TRUE(strip);
        EXPECT_EQ(strip->text(), c.online ? L("apponlinemodelabel") : L("appofflinemodelabel"));
        EXPECT_EQ(strip->backgroundColor(),
                  c.online ? ui::Color::rgb255(109, 147, 70) : ui::Color::gray());
        EXPECT_EQ(strip->frame().x(), 0);
        EXPECT_LT(strip->frame().width(), strip->frame().height()) << "turned to read upwards";
        EXPECT_DOUBLE_EQ(strip->center().y, 667.0 / 2);
    }
}

TEST_F(CommonOnlineTest, AChosenHostIsProbedInsteadOfTheBackOffice) {
    platform::UserDefaults::standard()->set("ReachabilityHostName", platform::Value("probe.example"));
    Reachability::setSimulatedStatus("office.dealer.test", NetworkStatus::NotReachable);
    EXPECT_EQ(ask(), true);
    Reachability::setSimulatedStatus("probe.example", NetworkStatus::NotReachable);
    EXPECT_EQ(ask(), false);
}

TEST_F(CommonOnlineTest, StripIsRebuiltOnceAndItsButtonOpensSettingsOnce) {
    AppDelegate::shared()->isloggedin = true;
    screen->showonlinestatus();
    screen->showonlinestatus();
    platform::testing::pump();
    int strips = 0, buttons = 0;
    for (const auto& view : window->subviews()) {
        strips += view->tag() == Common::kStatusStripTag;
        buttons += view->tag() == Common::kStatusButtonTag;
    }
    EXPECT_EQ(strips, 1);
    EXPECT_EQ(buttons, 1);

    Common::hideOnlinestatusView();
    EXPECT_TRUE(window->viewWithTag(Common::kStatusStripTag)->isHidden());
    EXPECT_FALSE(window->viewWithTag(Common::kStatusButtonTag)->isHidden());
    Common::showOnlinestatusView();
    EXPECT_FALSE(window->viewWithTag(Common::kStatusStripTag)->isHidden());

    container->setMenuState(ui::SideMenuState::LeftMenuOpen);
    platform::testing::pump();
    auto button = window->viewWithTag(Common::kStatusButtonTag);
    ASSERT_TRUE(driver.tap(button));
    platform::testing::pump();
    EXPECT_EQ(container->menuState(), ui::SideMenuState::Closed);
    ASSERT_EQ(nav->viewControllers().size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<corvanta::SettingsController>(nav->topViewController()));

    // Already on top: nothing more is pushed, the menu still closes.
    container->setMenuState(ui::SideMenuState::LeftMenuOpen);
    platform::testing::pump();
    screen->jumpToSettings();
    platform::testing::pump();
    EXPECT_EQ(nav->viewControllers().size(), 2u);
    EXPECT_EQ(container->menuState(), ui::SideMenuState::Closed);
}

TEST_F(CommonOnlineTest, SettingsShortcutDoesNothingWhileSignedOut) {
    AppDelegate::shared()->isloggedin = false;
    container->setMenuState(ui::SideMenuState::LeftMenuOpen);
    platform::testing::pump();
    screen->jumpToSettings();
    platform::testing::pump();
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_EQ(container->menuState(), ui::SideMenuState::LeftMenuOpen);
}

TEST_F(CommonOnlineTest, GoOfflineDialogKeepsExactlyOneChoice) {
    int proceeded = 0, cancelled = 0;
    AppDelegate::shared()->syncwithoffline = false;
    screen->showOfflineAlert([&] { ++proceeded; }, [&] { ++cancelled; });
    screen->showOfflineAlert([&] { ++proceeded; }, [&] { ++cancelled; });
    platform::testing::pump();
    int dialogs = 0;
    for (const auto& view : window->subviews()) dialogs += view->tag() == Common::kOfflineDialogTag;
    EXPECT_EQ(dialogs, 1);
    const auto& options = screen->buttonsarray();
    ASSERT_EQ(options.size(), 2u);
    EXPECT_TRUE(AppDelegate::shared()->syncwithoffline);
    const auto imageOf = [&](int index) {
        auto box = std::dynamic_pointer_cast<ui::ImageView>(options[0]->superview()->viewWithTag(index + 10));
        return box && box->image() ? box->image()->name() : std::string();
    };

    struct Step {
        int tap;
        bool sync;
        const char* image0;
        const char* image1;
    };
    const Step steps[] = {
        {0, true, "checkbox", "uncheckbox"},   // already chosen: nothing changes
        {1, false, "uncheckbox", "checkbox"},
        {1, false, "uncheckbox", "checkbox"},
        {0, true, "checkbox", "uncheckbox"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.tap);
        ASSERT_TRUE(driver.tap(options[static_cast<std::size_t>(step.tap)]));
        platform::testing::pump();
        EXPECT_EQ(AppDelegate::shared()->syncwithoffline, step.sync);
        EXPECT_EQ(options[0]->isSelected(), step.tap == 0);
        EXPECT_NE(options[0]->isSelected(), options[1]->isSelected());
        EXPECT_EQ(imageOf(0), step.image0);
        EXPECT_EQ(imageOf(1), step.image1);
    }

    auto dialog = window->viewWithTag(Common::kOfflineDialogTag);
    std::shared_ptr<ui::Button> proceed, cancel;
    for (const auto& view : dialog->subviews().back()->subviews()) {
        auto button = std::dynamic_pointer_cast<ui::Button>(view);
        if (button && button->currentTitle() == L("GoOfflineProceed")) proceed = button;
        if (button && button->currentTitle() == L("Cancel")) cancel = button;
    }
    ASSERT_TRUE(proceed && cancel);
    ASSERT_TRUE(driver.tap(proceed));
    ASSERT_TRUE(driver.tap(cancel));
    EXPECT_EQ(proceeded, 1);
    EXPECT_EQ(cancelled, 1);
    EXPECT_TRUE(window->viewWithTag(Common::kOfflineDialogTag)) << "the dialog waits for its caller";
    Common::removeofflineAlert();
    platform::testing::pump();
    EXPECT_FALSE(window->viewWithTag(Common::kOfflineDialogTag));
}

TEST_F(CommonOnlineTest, CannedAlertsTakeTheLoaderDownFirst) {
    struct Case {
        void (*show)();
        const char* title;
        const char* message;
    };
    const Case cases[] = {
        {&Common::featureNotAvailableInOffline, "ATNoInternet", "FeatureNotAvailableInOfflineText"},
        {&Common::Nointernet, "ATNoInternet", "AMNoInternet"},
        {&Common::OfflineMessage, "ATOffline", "AMOffline"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Common::create()->addLoader(true, true, {});
        platform::testing::pump();
        ASSERT_TRUE(Common::isLoaderShown());
        c.show();
        platform::testing::pump();
        EXPECT_FALSE(Common::isLoaderShown());
        auto alert = std::dynamic_pointer_cast<ui::AlertController>(window->topPresentedViewController());
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title(), L(c.title));
        EXPECT_EQ(alert->message(), L(c.message));
        ASSERT_EQ(alert->actions().size(), 1u);
        ASSERT_TRUE(alert->chooseAction(alert->actions()[0]));
        platform::testing::pump();
    }
}

}  // namespace common_online_test
