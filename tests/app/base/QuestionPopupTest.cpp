#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/base/ConfirmationView.h"
#include "app/core/base/NewUpdateView.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/AppScenes.h"
#include "platform/RunLoop.h"
#include "platform/Value.h"
#include "platform/device/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoop.h"
#include "tests/support/TestCase.h"
#include "tests/support/UiDriver.h"

namespace question_popup_test {

using corvanta::ConfirmationView;
using corvanta::NewUpdateView;
using platform::Value;
using platform::device::Analytics;
namespace ui = platform::ui;

class QuestionPopup : public platform::testing::TestCase {
protected:
    QuestionPopup() {
        corvanta::AppScenes::registerAll();
        corvanta::AppDelegate::shared()->settings->setDict({{"EnableGAForIOS", Value("true")}});
        window->makeKeyAndVisible();
    }
    ~QuestionPopup() override {
        ui::Storyboard::removeAll();
        ui::Nib::removeAll();
    }

    // As the callers do: the window's frame, translucent black, on the window.
    template <class V>
    std::shared_ptr<V> shown(std::shared_ptr<V> popup) {
        popup->setBackgroundColor(ui::Color(0, 0, 0, 0.7));
        window->addSubview(popup);
        return popup;
    }
    static std::vector<std::string> events() {
        std::vector<std::string> out;
        for (const auto& e : Analytics::shared()->loggedEvents()) out.push_back(e.name);
        return out;
    }

    std::shared_ptr<ui::Window> window = ui::Window::create(ui::Rect{0, 0, 375, 667});
    platform::testing::UiDriver driver{window};
};

// Each button runs only its own callback, which takes the view off the window; every tap is
// logged first.
TEST_F(QuestionPopup, ConfirmationButtonsRunTheirOwnCallbackAfterLogging) {
    struct Case {
        const char* button;
        const char* event;
    };
    for (const Case c : {Case{"buttonYes", "YesClick"}, Case{"buttonNo", "NoClick"}, Case{"buttonClose", "CloseClick"}}) {
        SCOPED_TRACE(c.button);
        Analytics::shared()->clear();
        std::vector<std::string> ran;
        std::weak_ptr<ConfirmationView> weak;
        {
            auto popup = shown(ConfirmationView::create(window->frame()));
            weak = popup;
            popup->setCustomPopView("Show the truck route?", "Route", "No", "Yes");
            const auto record = [&ran, weak](const char* name) {
                return [&ran, weak, name] {
                    ran.emplace_back(name);
                    // Analytics must already hold the tap when the callback runs.
                    ran.emplace_back(Analytics::shared()->loggedEvents().back().name);
                    if (auto view = weak.lock()) view->removeFromSuperview();
                };
            };
            popup->setYesButtonPressed(record("yes"));
            popup->setNoButtonPressed(record("no"));
            popup->setCloseButtonPressed(record("close"));
        }
        ASSERT_FALSE(weak.expired());
        ASSERT_TRUE(driver.tap(driver.byId(c.button)));
        const std::string which = std::string(c.button) == "buttonYes"  ? "yes"
                                  : std::string(c.button) == "buttonNo" ? "no"
                                                                        : "close";
        EXPECT_EQ(ran, (std::vector<std::string>{which, c.event}));
        EXPECT_EQ(events(), (std::vector<std::string>{"screen_view", c.event}));
        EXPECT_EQ(window->overlays().size(), 0u);
        // The run loop keeps a removed view to the end of a turn.
        platform::RunLoop::main().post([] {});
        platform::testing::pump();
        EXPECT_TRUE(weak.expired()) << "the callback removed the only owner";
    }
}

TEST_F(QuestionPopup, ATapWithoutItsCallbackOnlyLogs) {
    auto popup = shown(ConfirmationView::create(window->frame()));
    int yes = 0;
    popup->setYesButtonPressed([&] { ++yes; });
    Analytics::shared()->clear();
    ASSERT_TRUE(driver.tap(popup->buttonNo()));
    ASSERT_TRUE(driver.tap(popup->buttonClose()));
    EXPECT_EQ(yes, 0);
    EXPECT_EQ(events(), (std::vector<std::string>{"NoClick", "CloseClick"}));
    EXPECT_EQ(popup->superview(), window) << "the view never removes itself";
}

// Texts, fonts and two-line tail-cut button titles; sizes follow the screen and the idiom.
TEST_F(QuestionPopup, TextsAndFontsScaleWithTheScreen) {
    struct Case {
        ui::UserInterfaceIdiom idiom;
        double width;
        double fontSize;
    };
    const std::string longTitle = "Download the new version now and restart the app afterwards";
    for (const Case c : {Case{ui::UserInterfaceIdiom::Phone, 375, 18}, Case{ui::UserInterfaceIdiom::Phone, 414, 19.872},
                         Case{ui::UserInterfaceIdiom::Pad, 768, 22.096}}) {
        SCOPED_TRACE(c.width);
        auto traits = ui::Screen::traits();
        traits.idiom = c.idiom;
        traits.bounds = {0, 0, c.width, 1024};
        ui::Screen::setTraits(traits);
        auto route = ConfirmationView::create(window->frame());
        auto update = NewUpdateView::create(window->frame());
        route->setCustomPopView("The message", "The title", "Not now", longTitle);
        update->setCustomPopView("The message", "The title", "Not now", longTitle);
        for (corvanta::PopupQuestionView* popup : {static_cast<corvanta::PopupQuestionView*>(route.get()),
                                                   static_cast<corvanta::PopupQuestionView*>(update.get())}) {
            EXPECT_EQ(popup->labelConfirmationTitle()->text(), "The title");
            EXPECT_EQ(popup->labelConfirmationMessage()->text(), "The message");
            EXPECT_EQ(popup->labelConfirmationTitle()->font().fontName(), "HelveticaNeueLTStd-Md");
            EXPECT_EQ(popup->labelConfirmationMessage()->font().fontName(), "HelveticaNeue");
            EXPECT_NEAR(popup->labelConfirmationTitle()->font().pointSize(), c.fontSize, 1e-9);
            EXPECT_NEAR(popup->labelConfirmationMessage()->font().pointSize(), c.fontSize, 1e-9);
            const auto& yes = popup->buttonYes()->titleLabel();
            EXPECT_EQ(yes.text(), longTitle);
            EXPECT_EQ(yes.numberOfLines(), 2);
            EXPECT_EQ(yes.lineBreakMode(), ui::LineBreakMode::ByTruncatingTail);
            EXPECT_DOUBLE_EQ(popup->mainPopupView()->cornerRadius(), 7);
        }
        EXPECT_EQ(route->buttonNo()->titleLabel().text(), "Not now");
        EXPECT_EQ(route->buttonNo()->titleLabel().numberOfLines(), 2);
        EXPECT_EQ(update->buttonNo()->titleLabel().text(), "") << "the update prompt ignores the no title";
    }
}

// Forced update: the yes button alone over the whole row. Optional: two columns of half the
// dialog less one point and a one-point separator.
TEST_F(QuestionPopup, UpdatePromptShowsTheSecondButtonOnlyWhenAsked) {
    for (const bool optional : {false, true}) {
        SCOPED_TRACE(optional);
        Analytics::shared()->clear();
        auto popup = shown(NewUpdateView::create(window->frame()));
        int yes = 0, no = 0;
        popup->setYesButtonPressed([&] { ++yes; });
        popup->setNoButtonPressed([&] { ++no; });
        popup->setCustomPopView("A new version is available.", "Update", "Not now", "Update");
        if (optional) popup->showNotNowOption();

        const double dialogWidth = popup->mainPopupView()->frame().width();
        const double rowWidth = popup->confirmationButtonsView()->frame().width();
        ASSERT_GT(dialogWidth, 100);
        EXPECT_DOUBLE_EQ(popup->notNowWidthLayoutConstraint()->constant(), optional ? dialogWidth / 2 - 1 : 0);
        EXPECT_DOUBLE_EQ(popup->separatorViewWidthLayoutConstraint()->constant(), optional ? 1 : 0);
        EXPECT_DOUBLE_EQ(popup->buttonYes()->frame().width(), optional ? rowWidth - dialogWidth / 2 : rowWidth);
        if (optional) {
            EXPECT_TRUE(driver.tap(popup->buttonNo()));
        } else {
            EXPECT_NE(driver.tapRefused(popup->buttonNo()), "");
        }
        EXPECT_TRUE(driver.tap(popup->buttonYes()));
        EXPECT_EQ(yes, 1);
        EXPECT_EQ(no, optional ? 1 : 0);
        EXPECT_TRUE(events().empty()) << "the update prompt logs nothing";
        popup->removeFromSuperview();
    }
}

class SettingsListener : public corvanta::NewUpdateViewProtocol {
public:
    void PushtoSettingsSuccess() override { ++calls; }
    int calls = 0;
};

TEST_F(QuestionPopup, SettingsLinkTellsTheDelegateWhileItLives) {
    auto popup = shown(NewUpdateView::create(window->frame()));
    popup->setCustomPopView("m", "t", "n", "y");
    auto listener = std::make_shared<SettingsListener>();
    popup->setDelegate(listener);
    ASSERT_TRUE(driver.tap(driver.byId("settingsLink")));
    EXPECT_EQ(listener->calls, 1);
    listener.reset();
    EXPECT_TRUE(driver.tap(driver.byId("settingsLink")));
}

TEST_F(QuestionPopup, TopViewControllerFollowsPresentationsAndNavigationStacks) {
    auto root = ui::ViewController::create();
    window->setRootViewController(root);
    platform::testing::pump();
    EXPECT_EQ(NewUpdateView::topViewController(root), root);
    EXPECT_EQ(NewUpdateView::topViewController(nullptr), nullptr);

    auto first = ui::ViewController::create();
    auto second = ui::ViewController::create();
    auto nav = ui::NavigationController::create(first);
    nav->pushViewController(second, false);
    root->present(nav, false);
    platform::testing::pump();
    EXPECT_EQ(NewUpdateView::topViewController(root), second);

    auto sheet = ui::ViewController::create();
    second->present(sheet, false);
    platform::testing::pump();
    EXPECT_EQ(NewUpdateView::topViewController(root), sheet);
}

}  // namespace question_popup_test
