#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Brindle/BrindleConfiguration.h"
#include "Brindle/BrindleManager.h"
#include "Brindle/ShowMenuDelegate.h"
#include "Brindle/SpeedTest/SpeedTestViewController.h"
#include "Brindle/UserLogDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoop.h"
#include "tests/support/TestCase.h"
#include "tests/support/UiDriver.h"

namespace speed_test_screen_test {

using brindle::BrindleConfiguration;
using brindle::BrindleManager;
using brindle::SpeedTestViewController;
namespace ui = platform::ui;

class Host : public brindle::UserLogDelegate, public brindle::ShowMenuDelegate {
public:
    std::vector<std::string> calls;
    void sendReportEmail() override { calls.push_back("sendReportEmail"); }
    void didSelectBack() override { calls.push_back("didSelectBack"); }
    void showHideSideMenu() override { calls.push_back("showHideSideMenu"); }
};

class SpeedTestScreenTest : public platform::testing::TestCase {
protected:
    // The screen as the host shows it: pushed over its own screen.
    std::shared_ptr<SpeedTestViewController> show() {
        std::shared_ptr<ui::ViewController> answered;
        std::optional<std::string> message = "unset";
        BrindleManager::sharedInstance()->getRootViewControllerWithCompletion(
            [&](std::shared_ptr<ui::NavigationController> navigation, std::shared_ptr<ui::ViewController> screen,
                std::optional<std::string> m) {
                EXPECT_TRUE(navigation);
                if (navigation) {
                    EXPECT_EQ(navigation->topViewController(), screen);
                }
                answered = screen;
                message = m;
            });
        EXPECT_FALSE(answered) << "answers on a later turn of the main queue";
        platform::testing::pump();
        EXPECT_FALSE(message);
        nav->pushViewController(answered, false);
        platform::testing::pump();
        return std::dynamic_pointer_cast<SpeedTestViewController>(answered);
    }

    std::shared_ptr<ui::Window> window = ui::Window::create(ui::Rect{0, 0, 375, 667});
    std::shared_ptr<ui::NavigationController> nav = ui::NavigationController::create(ui::ViewController::create());
    platform::testing::UiDriver driver{window};
};

TEST_F(SpeedTestScreenTest, ButtonsReachTheHostWhileItLivesAndTheMenuFollowsTheConfiguration) {
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    auto host = std::make_shared<Host>();
    BrindleManager::sharedInstance()->setUserLogDelegate(host);
    BrindleManager::sharedInstance()->setShowMenuDelegte(host);
    BrindleConfiguration::sharedInstance()->setLocalizationDetails({{"SendReportToHalvex", "Send it"}});

    for (bool menu : {false, true}) {
        SCOPED_TRACE(menu ? "menu shown" : "menu hidden");
        host->calls.clear();
        BrindleConfiguration::sharedInstance()->setShowMenuButton(menu);
        auto screen = show();
        ASSERT_TRUE(screen);
        auto menuButton = driver.byId<ui::Button>(SpeedTestViewController::kMenuId);
        auto sendButton = driver.byId<ui::Button>(SpeedTestViewController::kSendReportId);
        ASSERT_TRUE(menuButton && sendButton);
        EXPECT_EQ(sendButton->titleForState(ui::ControlState::Normal), "Send it");
        EXPECT_EQ(menuButton->isHidden(), !menu);
        if (menu) {
            ASSERT_TRUE(driver.tap(menuButton));
        }
        ASSERT_TRUE(driver.tap(sendButton));
        ASSERT_TRUE(driver.tap(driver.byId(SpeedTestViewController::kBackId)));
        platform::testing::pump();
        EXPECT_EQ(nav->viewControllers().size(), 1u) << "back leaves the test";
        std::vector<std::string> expected{"sendReportEmail", "didSelectBack"};
        if (menu) expected.insert(expected.begin(), "showHideSideMenu");
        EXPECT_EQ(host->calls, expected);
    }

    // The host screen is gone: nobody is called, nothing breaks.
    host.reset();
    auto screen = show();
    ASSERT_TRUE(driver.tap(driver.byId(SpeedTestViewController::kSendReportId)));
    EXPECT_FALSE(BrindleManager::sharedInstance()->userLogDelegate());
}

}  // namespace speed_test_screen_test
