#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SideMenuContainer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/support/TestCase.h"
#include "tests/support/UiDriver.h"

namespace ui_interaction_test {

using namespace platform::ui;

std::shared_ptr<Button> button(int tag, Rect frame = {10, 100, 100, 40}) {
    auto b = Button::create(Button::Type::System, frame);
    b->setTag(tag);
    b->setTitle("B" + std::to_string(tag));
    return b;
}

// Accepts digits only and at most four characters, as quantity fields do.
class DigitsOnly : public TextFieldDelegate {
public:
    bool shouldChangeCharactersInRange(TextField& field, TextRange range, const std::string& text) override {
        ranges.push_back(range);
        bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
        return digits && utf16::length(field.text()) + utf16::length(text) - range.length <= 4;
    }
    std::vector<TextRange> ranges;
};

// Records what the field asks its delegate and accepts everything.
class Recording : public TextFieldDelegate {
public:
    bool shouldChangeCharactersInRange(TextField&, TextRange range, const std::string& text) override {
        ranges.push_back(range);
        texts.push_back(text);
        return true;
    }
    std::vector<TextRange> ranges;
    std::vector<std::string> texts;
};

class UiInteractionTest : public platform::testing::TestCase {
protected:
    UiInteractionTest() {
        auto root = screen->view();
        root->addSubview(plain);
        auto hidden = button(2);
        hidden->setHidden(true);
        root->addSubview(hidden);
        auto box = View::create({0, 200, 300, 100});
        box->setHidden(true);
        box->addSubview(button(3, {0, 0, 50, 20}));
        root->addSubview(box);
        auto disabled = button(4);
        disabled->setEnabled(false);
        root->addSubview(disabled);
        auto inert = View::create({0, 400, 300, 100});
        inert->setUserInteractionEnabled(false);
        inert->addSubview(button(5, {0, 0, 50, 20}));
        root->addSubview(inert);
        auto off = std::make_shared<Control>(Rect{0, 520, 300, 60});
        off->setEnabled(false);
        off->addSubview(button(7, {0, 0, 50, 20}));
        root->addSubview(off);
        plain->addTarget(nullptr, [this](Control&) { ++taps; }, ControlEvent::TouchUpInside);
        nav = NavigationController::create(screen);
        menu = SideMenuContainer::create(nav, ViewController::create(), nullptr);
        window->setRootViewController(menu);
        window->makeKeyAndVisible();
        ui.settle();
    }

    std::shared_ptr<Window> window = Window::create();
    std::shared_ptr<ViewController> screen = ViewController::create();
    std::shared_ptr<NavigationController> nav;
    std::shared_ptr<SideMenuContainer> menu;
    std::shared_ptr<Button> plain = button(1);
    int taps = 0;
    platform::testing::UiDriver ui;
};

TEST_F(UiInteractionTest, TapsReachOnlyViewsAPersonCouldTouch) {
    struct Case {
        int tag;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {2, "hidden"},
        {3, "hidden ancestor View"},
        {4, "disabled"},
        {5, "not interactive ancestor View"},
        {7, "disabled ancestor Control"},
    };
    for (const auto& c : cases) EXPECT_EQ(ui.tapRefused(ui.byTag(c.tag)), c.reason) << "tag " << c.tag;
    EXPECT_TRUE(ui.tap(plain));
    EXPECT_EQ(taps, 1);
}

TEST_F(UiInteractionTest, OverlaysLocksAndAnOpenMenuStopTaps) {
    int barTaps = 0;
    auto item = BarButtonItem::create("Filter");
    item->setAction({}, [&barTaps](BarButtonItem&) { ++barTaps; });
    screen->navigationItem().setRightBarButtonItem(item);

    auto overlay = View::create(window->bounds());
    overlay->setTag(1002);
    window->addSubview(overlay);
    EXPECT_EQ(ui.tapRefused(plain), "covered by View tag=1002");
    EXPECT_EQ(Interaction::tap(item).reason, "covered by View tag=1002");
    overlay->setUserInteractionEnabled(false);
    EXPECT_TRUE(ui.tap(plain)) << "an overlay that takes no touches lets them through";
    overlay->removeFromSuperview();

    // A sheet below the bar leaves what is above it reachable.
    auto sheet = View::create({0, 64, 375, 603});
    window->addSubview(sheet);
    auto high = button(6, {0, 0, 100, 40});
    screen->view()->addSubview(high);
    EXPECT_TRUE(ui.tap(high));
    EXPECT_EQ(ui.tapRefused(plain), "covered by View");
    EXPECT_TRUE(ui.tap(item)) << "the bar above the sheet stays usable";
    EXPECT_EQ(barTaps, 1);
    sheet->removeFromSuperview();

    Application::shared()->beginIgnoringInteractionEvents();
    EXPECT_EQ(ui.tapRefused(plain), "the window is locked");
    Application::shared()->endIgnoringInteractionEvents();

    ui.toggleSideMenu();
    EXPECT_EQ(ui.tapRefused(plain), "the side menu is open");
    ui.toggleSideMenu();
    EXPECT_TRUE(ui.tap(plain));
    EXPECT_EQ(taps, 2);
}

TEST_F(UiInteractionTest, TypingAsksTheDelegateForEachCharacterWithItsUtf16Range) {
    auto field = TextField::create({10, 300, 200, 30});
    screen->view()->addSubview(field);
    auto delegate = std::make_shared<DigitsOnly>();
    field->setDelegate(delegate);
    int changes = 0;
    field->addTarget(nullptr, [&](Control&) { ++changes; }, ControlEvent::EditingChanged);

    auto result = platform::ui::Interaction::type(field, "1a😀23");
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(result.rejected, 2);
    EXPECT_EQ(field->text(), "123");
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(field->isFirstResponder());
    std::vector<TextRange> ranges = {{0, 0}, {1, 0}, {1, 0}, {1, 0}, {2, 0}};
    EXPECT_EQ(delegate->ranges, ranges);

    // A field with an emoji: the next insertion point counts the emoji as two units.
    field->setText("😀");
    ui.type(field, "5");
    EXPECT_EQ(delegate->ranges.back(), (TextRange{2, 0}));
    EXPECT_EQ(field->text(), "😀5");
    ui.type(field, "678");
    EXPECT_EQ(field->text(), "😀56") << "the length limit holds";
    screen->view()->endEditing(true);
    EXPECT_FALSE(field->isEditing());
}

// A flag, an emoji with a skin tone, a family or an accented letter is one key press and one
// backspace, whatever its count of code points.
TEST_F(UiInteractionTest, KeysTypeAndDeleteWholeCharacters) {
    auto field = TextField::create({10, 300, 200, 30});
    screen->view()->addSubview(field);
    auto delegate = std::make_shared<Recording>();
    field->setDelegate(delegate);
    struct Case {
        std::string typed;
        std::vector<std::string> keys;
        TextRange backspace;
        std::string left;
    };
    const std::vector<Case> cases = {
        {"a🇩🇪", {"a", "🇩🇪"}, {1, 4}, "a"},
        {"👍🏽x👍🏽", {"👍🏽", "x", "👍🏽"}, {5, 4}, "👍🏽x"},
        {"Cafe\u0301", {"C", "a", "f", "e\u0301"}, {3, 2}, "Caf"},
        {"👨\u200d👩\u200d👧", {"👨\u200d👩\u200d👧"}, {0, 8}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        field->setText("");
        delegate->texts.clear();
        ASSERT_TRUE(ui.type(field, c.typed));
        EXPECT_EQ(delegate->texts, c.keys);
        EXPECT_EQ(field->text(), c.typed);
        ASSERT_TRUE(field->deleteBackward());
        EXPECT_EQ(delegate->ranges.back(), c.backspace);
        EXPECT_EQ(field->text(), c.left);
    }
}

TEST_F(UiInteractionTest, AnAlertActionDismissesTheAlertThenRunsItsHandler) {
    std::vector<std::string> log;
    auto alert = AlertController::create("Information", "Saved", AlertController::Style::Alert);
    alert->addAction(AlertAction::create("Cancel", AlertAction::Style::Cancel));
    alert->addAction(AlertAction::create("OK", AlertAction::Style::Default, [&](AlertAction& a) {
        log.push_back("handler " + a.title().value_or("") + " presented=" +
                      (screen->presentedViewController() ? "yes" : "no"));
        // A handler may present the next alert at once.
        screen->present(AlertController::create("Next", std::nullopt, AlertController::Style::Alert), true);
    }));
    screen->present(alert, true, [&] { log.push_back("shown"); });
    ui.settle();
    EXPECT_EQ(ui.tapRefused(plain), "covered by View") << "the alert covers the screen";
    ASSERT_TRUE(ui.chooseAlertAction("OK"));
    EXPECT_EQ(screen->presentedViewController(), nullptr) << "dismissed at once";
    EXPECT_TRUE(log.size() == 1) << "the handler waits for the dismissal";
    ui.settle();
    EXPECT_EQ(log, (std::vector<std::string>{"shown", "handler OK presented=no"}));
    auto next = Interaction::topAlert();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->title(), "Next");
    EXPECT_FALSE(platform::ui::Interaction::chooseAlertAction("Missing").ok);
}

TEST_F(UiInteractionTest, ThePanModeDecidesWhichSwipesMoveTheMenu) {
    struct Case {
        SideMenuPanMode mode;
        bool opensFromCentre;
        bool closesFromMenu;
    };
    const std::vector<Case> cases = {
        {SideMenuPanMode::None, false, false},
        {SideMenuPanMode::CenterViewController, true, false},
        {SideMenuPanMode::SideMenu, false, true},
        {SideMenuPanMode::Default, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        menu->setPanMode(c.mode);
        menu->setMenuState(SideMenuState::Closed);
        EXPECT_EQ(menu->pan(SideMenuState::LeftMenuOpen, false), c.opensFromCentre);
        menu->setMenuState(SideMenuState::LeftMenuOpen);
        EXPECT_EQ(menu->pan(SideMenuState::Closed, true), c.closesFromMenu);
    }
    menu->setMenuState(SideMenuState::Closed);
    menu->setPanMode(SideMenuPanMode::None);
    EXPECT_EQ(ui.swipeSideMenuRefused(SideMenuState::LeftMenuOpen), "the pan mode does not allow it");
    EXPECT_EQ(menu->menuState(), SideMenuState::Closed);
    EXPECT_TRUE(ui.toggleSideMenu()) << "the menu button still works";
    EXPECT_EQ(menu->menuState(), SideMenuState::LeftMenuOpen);
}

TEST_F(UiInteractionTest, MenuStateChangesPostWillEventsAtOnceAndDidEventsNextTurn) {
    std::vector<int> events;
    platform::NotificationCenter::defaultCenter().addObserver(
        SideMenuContainer::kStateNotification,
        [&](const platform::Notification& n) { events.push_back(static_cast<int>(n.userInfo["eventType"].intValue())); });
    bool done = false;
    menu->toggleLeftSideMenu([&] { done = true; });
    EXPECT_EQ(events, (std::vector<int>{0}));
    EXPECT_FALSE(done);
    ui.settle();
    EXPECT_EQ(events, (std::vector<int>{0, 1}));
    EXPECT_TRUE(done);
    EXPECT_EQ(nav->view()->frame().x(), menu->leftMenuWidth()) << "the centre slides aside";
    menu->setMenuState(SideMenuState::Closed);
    ui.settle();
    EXPECT_EQ(events, (std::vector<int>{0, 1, 2, 3}));
}

}  // namespace ui_interaction_test
