#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/base/Common.h"
#include "app/core/support/LocalizeManager.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoop.h"
#include "tests/support/TestCase.h"

namespace {

using corvanta::Common;
using platform::ui::AlertController;

// A screen recording the hooks its alerts send.
class RecordingScreen : public Common {
public:
    std::vector<std::string> hooks;
    void jumptoAssigned() override { hooks.push_back("jumptoAssigned"); }
    void checkTaskSegment(const std::string& action) override { hooks.push_back("checkTaskSegment:" + action); }
    void endMealStartTask() override { hooks.push_back("endMealStartTask"); }
    void endMealCall(const std::string& m) override { hooks.push_back("endMealCall:" + m); }
    void saveemployeeservicecall(const std::string& a, const std::string& m) override {
        hooks.push_back("saveemployeeservicecall:" + a + "," + m);
    }
    void marksegmentcall(const std::string& a, const std::string& m) override {
        hooks.push_back("marksegmentcall:" + a + "," + m);
    }
    void newdata() override { hooks.push_back("newdata"); }
    void continuedata() override { hooks.push_back("continuedata"); }
    void noswitchchange() override { hooks.push_back("noswitchchange"); }
    void gooffline() override { hooks.push_back("gooffline"); }
    void isSQRForSelectedSO(bool yes) override { hooks.push_back(yes ? "isSQR:YES" : "isSQR:NO"); }
    void equipmentAddedSuccess(bool yes) override { hooks.push_back(yes ? "equipment:YES" : "equipment:NO"); }
    void tasksDoesNotExist() override { hooks.push_back("tasksDoesNotExist"); }
    void goBack() override { hooks.push_back("goBack"); }
    void turnOnCalendarAccess() override { hooks.push_back("turnOnCalendarAccess"); }
};

class CommonAlertTest : public platform::testing::TestCase {
protected:
    CommonAlertTest() {
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        platform::testing::pump();
    }

    std::shared_ptr<AlertController> shownAlert() const {
        return std::dynamic_pointer_cast<AlertController>(window->topPresentedViewController());
    }

    // Taps the alert's button at `index` and lets its handler run.
    void tapButton(std::size_t index) {
        auto alert = shownAlert();
        ASSERT_TRUE(alert);
        ASSERT_LT(index, alert->actions().size());
        ASSERT_TRUE(alert->chooseAction(alert->actions()[index]));
        platform::testing::pump();
    }

    std::shared_ptr<platform::ui::Window> window = platform::ui::Window::create();
    std::shared_ptr<platform::ui::ViewController> root = platform::ui::ViewController::create();
    std::shared_ptr<RecordingScreen> screen = std::make_shared<RecordingScreen>();
};

TEST_F(CommonAlertTest, ButtonsSendTheHookOfTheirTag) {
    struct Case {
        int tag;
        std::size_t button;
        std::vector<std::string> hooks;
    };
    const Case cases[] = {
        {900, 0, {"jumptoAssigned"}},
        {1003, 0, {"checkTaskSegment:ClockOut"}},
        {1005, 0, {"endMealStartTask"}},
        {1005, 1, {"endMealCall:EndMeal"}},
        {1009, 0, {"goBack"}},
        {1011, 0, {"saveemployeeservicecall:Rejected,RejectSuccess"}},
        {2032, 0, {"marksegmentcall:Completed,CompleteSuccess"}},
        {2012, 0, {"checkTaskSegment:StartTravel"}},
        {1027, 0, {"gooffline"}},
        {1027, 1, {"noswitchchange"}},
        {1042, 1, {"turnOnCalendarAccess"}},
        {2030, 0, {"continuedata"}},
        {2030, 1, {"newdata"}},
        {2031, 1, {"newdata"}},
        {2033, 0, {"isSQR:YES"}},
        {2033, 1, {"isSQR:NO"}},
        {2043, 0, {"equipment:YES"}},
        {2043, 1, {"equipment:NO"}},
        // Tags without a hook for the button only close the alert.
        {1001, 0, {}},
        {1003, 1, {}},
        {4242, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tag) + " button " + std::to_string(c.button));
        screen->hooks.clear();
        screen->showAlert("Title", "Message", screen, "First", "Second", c.tag, false);
        platform::testing::pump();
        EXPECT_TRUE(screen->alertVC());
        tapButton(c.button);
        EXPECT_EQ(screen->hooks, c.hooks);
        EXPECT_FALSE(screen->alertVC());
        EXPECT_FALSE(shownAlert());
    }
}

TEST_F(CommonAlertTest, ServerErrorCodesReplaceTextsAndTag) {
    struct Case {
        const char* message;
        std::string title;
        std::string shownTitle, shownMessage;
        std::vector<std::string> hooksOnTap;
    };
    const auto L = [](const char* key) { return corvanta::LocalizeManager::localizedStringForKey(key); };
    std::string failedTitle = L("addequipmentfailed");
    for (char& ch : failedTitle) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    ASSERT_NE(failedTitle, L("addequipmentfailed"));
    const Case cases[] = {
        {"somethingWrong", "Mine", L("Information"), L("TryAgain"), {}},
        {"TaskDoesNotExits", "Mine", L("Information"), L("TaskDoesNotExist"), {"tasksDoesNotExist"}},
        {"genericbdeerror", "Mine", L("Information"), L("GenericBDEError"), {}},
        // The failed-equipment title is kept, in capitals.
        {"CreateManagedConnection failed", L("addequipmentfailed"), failedTitle, L("GenericBDEError"), {}},
        {"Plain words", "Mine", "Mine", "Plain words", {"goBack"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        screen->hooks.clear();
        // The caller's tag 1009 survives only for a message that is not a server code.
        screen->showAlert(c.title, c.message, screen, "Yes", "No", 1009, false);
        platform::testing::pump();
        auto alert = shownAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title(), c.shownTitle);
        EXPECT_EQ(alert->message(), c.shownMessage);
        const bool serverCode = std::string(c.shownMessage) != c.message;
        EXPECT_EQ(alert->actions().size(), serverCode ? 1u : 2u);
        tapButton(0);
        EXPECT_EQ(screen->hooks, c.hooksOnTap);
    }
}

TEST_F(CommonAlertTest, CancelButtonAndLeftAlignedMessage) {
    screen->showAlertWithCancel("T", "M", screen, "One", "", 2043);
    platform::testing::pump();
    auto alert = shownAlert();
    ASSERT_TRUE(alert);
    ASSERT_EQ(alert->actions().size(), 2u);
    EXPECT_EQ(alert->actions()[1]->style(), platform::ui::AlertAction::Style::Cancel);
    ASSERT_TRUE(alert->attributedMessage());
    EXPECT_EQ(alert->attributedMessage()->attributesAt(0).alignment,
              static_cast<int>(platform::ui::TextAlignment::Left));
    tapButton(1);
    EXPECT_TRUE(screen->hooks.empty());
    EXPECT_FALSE(screen->alertVC());
}

TEST_F(CommonAlertTest, AlertOverAPresentedNavigationGoesOnItsFirstScreen) {
    auto first = platform::ui::ViewController::create();
    auto nav = platform::ui::NavigationController::create(first);
    root->present(nav, false);
    platform::testing::pump();
    screen->showAlert("T", "M", screen, "OK", "", 900, false);
    // Shown at once, not on a later turn.
    ASSERT_TRUE(std::dynamic_pointer_cast<AlertController>(first->presentedViewController()));
    tapButton(0);
    EXPECT_EQ(screen->hooks, std::vector<std::string>{"jumptoAssigned"});
    // With a screen pushed over the first, the alert still shows, over the navigation.
    nav->pushViewController(platform::ui::ViewController::create(), false);
    platform::testing::pump();
    screen->showAlert("T", "M", screen, "OK", "", 900, false);
    ASSERT_TRUE(shownAlert());
    tapButton(0);
    EXPECT_EQ(screen->hooks, (std::vector<std::string>{"jumptoAssigned", "jumptoAssigned"}));
}

TEST_F(CommonAlertTest, ScreenThatGoesAwayTakesItsAlertAndNoHookRuns) {
    auto nav = platform::ui::NavigationController::create(screen);
    window->setRootViewController(nav);
    platform::testing::pump();
    screen->showAlert("T", "M", screen, "OK", "", 1009, false);
    platform::testing::pump();
    ASSERT_TRUE(shownAlert());
    screen->viewWillDisappear(true);
    platform::testing::pump();
    EXPECT_FALSE(shownAlert());
    EXPECT_FALSE(screen->alertVC());
    EXPECT_TRUE(screen->hooks.empty());
}

TEST_F(CommonAlertTest, PlainObjectAlertStaysAliveUntilTapped) {
    // The gateway's way: a throw-away object and a delegate screen.
    Common::showAlert("T", "M", std::weak_ptr<corvanta::AlertDelegate>(screen), "OK", "", 900);
    platform::testing::pump();
    tapButton(0);
    EXPECT_EQ(screen->hooks, std::vector<std::string>{"jumptoAssigned"});
    {
        auto plain = Common::create();
        plain->showAlert("T", "M", nullptr, "OK", "", 900, false);
    }
    platform::testing::pump();
    ASSERT_TRUE(shownAlert());
    tapButton(0);
    EXPECT_FALSE(shownAlert());
}

}  // namespace
