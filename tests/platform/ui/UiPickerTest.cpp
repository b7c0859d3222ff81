#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Date.h"
#include "platform/TimeZone.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/DropDownCell.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/TestCase.h"
#include "tests/support/UiDriver.h"

namespace ui_picker_test {

using namespace platform::ui;

// Hours and am/pm wheels, as the time panel has them.
class TimeWheels : public PickerViewDataSource, public PickerViewDelegate {
public:
    int numberOfComponents(PickerView&) override { return 2; }
    int numberOfRowsInComponent(PickerView&, int c) override { return c == 0 ? hours : 2; }
    std::optional<std::string> titleForRow(PickerView&, int row, int c) override {
        return c == 0 ? std::to_string(row + 1) : std::string(row == 0 ? "AM" : "PM");
    }
    void didSelectRow(PickerView&, int row, int c) override { picked.emplace_back(row, c); }
    int hours = 12;
    std::vector<std::pair<int, int>> picked;
};

class UiPickerTest : public platform::testing::TestCase {
protected:
    UiPickerTest() {
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        ui.settle();
    }
    std::shared_ptr<Window> window = Window::create();
    std::shared_ptr<ViewController> screen = ViewController::create();
    platform::testing::UiDriver ui;
};

TEST_F(UiPickerTest, PickerSelectsQuietlyOrThroughTheDelegateAndKeepsRowsAfterReload) {
    auto wheels = std::make_shared<TimeWheels>();
    auto picker = PickerView::create();
    picker->setDataSource(wheels);
    picker->setDelegate(wheels);
    screen->view()->addSubview(picker);

    picker->selectRow(9, 0, false);
    EXPECT_TRUE(wheels->picked.empty()) << "selectRow tells nobody";
    EXPECT_TRUE(ui.pick(picker, 1, 1));
    EXPECT_EQ(wheels->picked, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(picker->selectedRow(0), 9);
    EXPECT_EQ(picker->selectedRow(1), 1);
    EXPECT_NE(ui.describe().find("PickerView selected=[9:\"10\",1:\"PM\"]"), std::string::npos) << ui.describe();

    wheels->hours = 6;  // fewer rows: the wheel moves to the last
    picker->reloadAllComponents();
    EXPECT_EQ(picker->selectedRow(0), 5);
    EXPECT_FALSE(platform::ui::Interaction::pick(picker, 6, 0).ok);
}

TEST_F(UiPickerTest, DatePickerClampsToItsRangeAndRoundsPicksToTheInterval) {
    auto picker = DatePicker::create();
    screen->view()->addSubview(picker);
    int changes = 0;
    picker->addTarget(nullptr, [&](Control&) { ++changes; }, ControlEvent::ValueChanged);
    const platform::Date now = platform::Date::now();  // 2025-06-15 10:00 UTC
    EXPECT_EQ(picker->date(), now);

    picker->setMinimumDate(now.addingTimeInterval(3600));
    EXPECT_EQ(picker->date(), now.addingTimeInterval(3600)) << "a new minimum moves the date in";
    picker->setMaximumDate(now.addingTimeInterval(86400));
    picker->setMinuteInterval(15);
    picker->setTimeZone(platform::TimeZone::named("Asia/Kolkata"));  // +5:30 keeps the quarter hours honest

    struct Case {
        double offset;    // from now, seconds
        double expected;  // from now, seconds
    };
    const std::vector<Case> cases = {
        {2 * 3600 + 7 * 60, 2 * 3600},  // 17:37 local rounds down to 17:30 local
        {-86400, 3600},                 // before the minimum
        {3 * 86400, 86400},             // after the maximum
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(ui.pickDate(picker, now.addingTimeInterval(c.offset)));
        EXPECT_EQ(picker->date(), now.addingTimeInterval(c.expected)) << c.offset;
    }
    EXPECT_EQ(changes, 3);
    picker->setDate(now);
    EXPECT_EQ(picker->date(), now.addingTimeInterval(3600)) << "setDate clamps too";
    EXPECT_EQ(changes, 3) << "setDate sends nothing";
    picker->setDatePickerMode(DatePicker::Mode::Date);
    EXPECT_NE(ui.describe().find("DatePicker mode=date value=2025-06-15"), std::string::npos);
}

TEST_F(UiPickerTest, DropDownChoiceReachesItsActionsAndHides) {
    auto field = TextField::create({20, 100, 200, 30});
    screen->view()->addSubview(field);
    auto list = DropDown::create();
    list->setAnchorView(field);
    list->setBottomOffset({0, 30});
    list->setDataSource({"Open", "Released", "Closed"});
    list->setCustomCellConfiguration([](int index, const std::string&, DropDownCell& cell) {
        cell.setTag(500 + index);
    });
    std::vector<std::string> chosen;
    int cancels = 0;
    list->setSelectionAction([&](int index, const std::string& item) {
        chosen.push_back(std::to_string(index) + ":" + item);
        field->setText(item);
    });
    list->setCancelAction([&] { ++cancels; });

    EXPECT_FALSE(platform::ui::Interaction::chooseDropDown(list, 1).ok) << "not showing yet";
    list->selectRow(0);
    auto [fits, offscreen] = list->show();
    EXPECT_TRUE(fits);
    EXPECT_EQ(offscreen, 0);
    EXPECT_EQ(list->frame(), (Rect{20, 130, 200, 132}));
    EXPECT_EQ(window->overlays().back(), list);
    EXPECT_NE(ui.byTag(502), nullptr) << "rows are configured by the custom configuration";
    EXPECT_NE(ui.describe().find("DropDown entries=[\"Open\",\"Released\",\"Closed\"] selectedIndex=0"), std::string::npos);

    EXPECT_TRUE(ui.chooseDropDown(list, 2));
    EXPECT_EQ(chosen, (std::vector<std::string>{"2:Closed"}));
    EXPECT_EQ(field->text(), "Closed");
    EXPECT_EQ(list->selectedItem(), "Closed");
    EXPECT_FALSE(list->isShowing()) << "a single choice hides the list";

    list->show();
    list->cancel();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(chosen.size(), 1u);
}

}  // namespace ui_picker_test
