#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/NotificationCenter.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/KeyboardControls.h"
#include "platform/ui/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/TestCase.h"
#include "tests/support/UiDriver.h"

namespace ui_controls_test {

using namespace platform::ui;

class Bar : public KeyboardControlsDelegate {
public:
    void keyboardControls(KeyboardControls&, View& field, Direction d) override {
        events.push_back((d == Direction::Next ? "next " : "previous ") + std::to_string(field.tag()));
    }
    void keyboardControlsDonePressed(KeyboardControls& controls) override {
        events.push_back("done");
        if (auto f = controls.activeField()) f->endEditing(true);
        controls.setActiveField(nullptr);
    }
    std::vector<std::string> events;
};

class UiControlsTest : public platform::testing::TestCase {
protected:
    UiControlsTest() {
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        ui.settle();
    }
    std::shared_ptr<Window> window = Window::create();
    std::shared_ptr<ViewController> screen = ViewController::create();
    platform::testing::UiDriver ui;
};

TEST_F(UiControlsTest, KeyboardControlsWalkTheFieldsAndTheKeyboardComesAndGoes) {
    std::vector<std::shared_ptr<View>> fields;
    for (int i = 1; i <= 3; ++i) {
        auto f = TextField::create({10, 40.0 * i, 200, 30});
        f->setTag(i);
        screen->view()->addSubview(f);
        fields.push_back(f);
    }
    auto bar = std::make_shared<Bar>();
    auto controls = KeyboardControls::create(fields);
    controls->setDelegate(bar);
    EXPECT_EQ(std::static_pointer_cast<TextField>(fields[2])->inputAccessoryView(), controls);

    std::vector<std::string> seen;
    std::vector<double> heights;
    for (const char* name : {Keyboard::kWillShowNotification, Keyboard::kDidShowNotification,
                             Keyboard::kWillHideNotification, Keyboard::kDidHideNotification})
        platform::NotificationCenter::defaultCenter().addObserver(name, [&](const platform::Notification& n) {
            seen.push_back(n.name);
            heights.push_back(Keyboard::frameFromUserInfo(n.userInfo).value_or(Rect{}).height());
        });

    ui.tap(fields[0]);
    controls->setActiveField(fields[0]);
    EXPECT_FALSE(controls->isPreviousEnabled());
    EXPECT_TRUE(ui.keyboardNext(controls));
    EXPECT_TRUE(ui.keyboardNext(controls));
    EXPECT_FALSE(controls->next()) << "no field after the last";
    EXPECT_TRUE(fields[2]->isFirstResponder());
    EXPECT_TRUE(ui.keyboardPrevious(controls));
    EXPECT_TRUE(fields[1]->isFirstResponder());
    ui.settle();
    EXPECT_TRUE(ui.keyboardDone(controls));
    ui.settle();

    EXPECT_EQ(bar->events, (std::vector<std::string>{"next 2", "next 3", "previous 2", "done"}));
    EXPECT_EQ(controls->activeField(), nullptr);
    EXPECT_FALSE(fields[1]->isFirstResponder());
    EXPECT_FALSE(Keyboard::isVisible());
    // Four fields became first responder: four shows and no hide until done.
    const std::vector<std::string> expected = {
        Keyboard::kWillShowNotification, Keyboard::kWillShowNotification, Keyboard::kWillShowNotification,
        Keyboard::kWillShowNotification, Keyboard::kDidShowNotification,  Keyboard::kDidShowNotification,
        Keyboard::kDidShowNotification,  Keyboard::kDidShowNotification,  Keyboard::kWillHideNotification,
        Keyboard::kDidHideNotification};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(heights.front(), 216 + 44) << "the keyboard and the bar above it";
}

TEST_F(UiControlsTest, TapRecognisersFireOnLabelsButNotOverAButton) {
    auto label = Label::create({10, 100, 200, 30});
    label->setText("Show details");
    auto button = Button::create(Button::Type::System, {0, 0, 50, 20});
    auto panel = View::create({0, 300, 300, 100});
    panel->addSubview(button);
    screen->view()->addSubview(label);
    screen->view()->addSubview(panel);
    int labelTaps = 0, panelTaps = 0, buttonTaps = 0;
    auto onLabel = TapGestureRecognizer::create();
    onLabel->addTarget(nullptr, [&](GestureRecognizer& g) {
        ++labelTaps;
        EXPECT_EQ(g.state(), GestureRecognizer::State::Ended);
        EXPECT_EQ(g.location(), (Point{100, 15}));
    });
    label->addGestureRecognizer(onLabel);
    auto onPanel = TapGestureRecognizer::create();
    onPanel->addTarget(nullptr, [&](GestureRecognizer&) { ++panelTaps; });
    panel->addGestureRecognizer(onPanel);
    button->addTarget(nullptr, [&](Control&) { ++buttonTaps; }, ControlEvent::TouchUpInside);

    EXPECT_EQ(ui.tapRefused(label), "not interactive") << "labels take no touches until told";
    label->setUserInteractionEnabled(true);
    EXPECT_TRUE(ui.tap(label));
    EXPECT_TRUE(ui.tap(button));
    EXPECT_TRUE(ui.tap(panel));
    EXPECT_EQ(labelTaps, 1);
    EXPECT_EQ(buttonTaps, 1) << "a control keeps its tap from its ancestor's recogniser";
    EXPECT_EQ(panelTaps, 1);

    auto pan = PanGestureRecognizer::create();
    std::vector<std::pair<GestureRecognizer::State, double>> states;
    pan->addTarget(nullptr, [&](GestureRecognizer& g) {
        states.emplace_back(g.state(), static_cast<PanGestureRecognizer&>(g).translation().x);
    });
    panel->addGestureRecognizer(pan);
    EXPECT_TRUE(pan->performPan({10, 10}, {120, 0}, {300, 0}));
    EXPECT_EQ(states, (std::vector<std::pair<GestureRecognizer::State, double>>{
                          {GestureRecognizer::State::Began, 0},
                          {GestureRecognizer::State::Changed, 120},
                          {GestureRecognizer::State::Ended, 120}}));
    auto swipe = SwipeGestureRecognizer::create();
    swipe->setDirection(SwipeGestureRecognizer::Left);
    panel->addGestureRecognizer(swipe);
    EXPECT_FALSE(swipe->performSwipe({}, SwipeGestureRecognizer::Right));
}

TEST_F(UiControlsTest, SegmentedChoiceSendsOnlyOnChange) {
    auto segments = SegmentedControl::create({"Date", "Time"});
    screen->view()->addSubview(segments);
    std::vector<int> changes;
    segments->addTarget(nullptr, [&](Control& c) { changes.push_back(static_cast<SegmentedControl&>(c).selectedSegmentIndex()); },
                        ControlEvent::ValueChanged);
    segments->setSelectedSegmentIndex(0);
    EXPECT_TRUE(segments->chooseSegment(1));
    EXPECT_TRUE(segments->chooseSegment(1));
    segments->setEnabled(false, 0);
    EXPECT_FALSE(segments->chooseSegment(0));
    EXPECT_EQ(changes, (std::vector<int>{1}));
    EXPECT_NE(ui.describe().find("SegmentedControl segments=[\"Date\",\"Time\"] selected=1"), std::string::npos);
}

}  // namespace ui_controls_test
