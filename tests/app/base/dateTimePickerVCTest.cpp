// The date-and-time picker on a window: fields from the time text, the 12/24-hour keystroke
// rules, the result handed to the host, and the DATE panel.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/base/dateTimePickerVC.h"
#include "app/core/support/LocalizeManager.h"
#include "app/shell/AppDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoop.h"
#include "tests/support/TestCase.h"

namespace date_time_picker_test {

using corvanta::AppDelegate;
using corvanta::dateTimePickerVC;
using platform::Value;
namespace ui = platform::ui;

struct Host : corvanta::DateTimePickerDelegate {
    std::vector<std::string> values;
    int cancels = 0;
    void setNewDateTimeValue(const std::string& value, bool hide) override {
        EXPECT_TRUE(hide);
        values.push_back(value);
    }
    void cancelDateTimePicker(bool hide) override {
        EXPECT_TRUE(hide);
        ++cancels;
    }
};

class DateTimePickerTest : public platform::testing::TestCase {
protected:
    std::shared_ptr<dateTimePickerVC> open(const std::string& format, std::optional<std::string> time,
                                           const std::string& screen = "") {
        AppDelegate::shared()->settings->dict()["DisplayDateTimeFormat"] = Value(format);
        ui::DeviceTraits traits;
        traits.bounds = {0, 0, 375, 667};
        ui::Screen::setTraits(traits);
        window = ui::Window::create(ui::Rect{0, 0, 375, 667});
        AppDelegate::shared()->window = window;
        auto picker = dateTimePickerVC::create();
        picker->setDateText("05-Jan-2025");
        picker->setTimeText(std::move(time));
        picker->setScreen(screen);
        picker->setDateTimePicekerDelegate(host);
        window->setRootViewController(picker);
        window->makeKeyAndVisible();
        platform::testing::pump();
        return picker;
    }
    // Types into the field (focusing it first) and says how many keys were refused.
    static int type(const std::shared_ptr<ui::TextField>& field, const std::string& keys) {
        return ui::Interaction::type(field, keys).rejected;
    }
    static void leave(const std::shared_ptr<ui::TextField>& field) { field->resignFirstResponder(); }

    std::shared_ptr<Host> host = std::make_shared<Host>();
    std::shared_ptr<ui::Window> window;
};

TEST_F(DateTimePickerTest, FieldsFromTimeTextAndResultPerMode) {
    struct Case {
        const char* name;
        const char* format;
        std::optional<std::string> time;
        const char* hour;
        const char* minute;
        const char* ampm;
        bool ampmHidden;
        const char* result;
    };
    const Case cases[] = {
        {"12-hour with marker", "12 Hrs", "09:30 PM", "09", "30", "PM", false, "05-Jan-2025 | 09:30 PM"},
        {"empty setting is 12-hour", "", "11:05 AM", "11", "05", "AM", false, "05-Jan-2025 | 11:05 AM"},
        {"12-hour without marker", "12", "09:30", "09", "30", "", true, "05-Jan-2025 | 09:30 "},
        {"24-hour", "24 Hrs", "21:30", "21", "30", "", true, "05-Jan-2025 | 21:30 "},
        // A text too short for the fixed positions opens empty fields instead of reading on.
        {"short text", "12 Hrs", "09:3", "09", "", "", true, "05-Jan-2025 | 09: "},
        {"no time text", "12 Hrs", std::nullopt, "", "", "", false, "05-Jan-2025 | : "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host->values.clear();
        auto picker = open(c.format, c.time);
        EXPECT_EQ(picker->hourText()->text(), c.hour);
        EXPECT_EQ(picker->minuteText()->text(), c.minute);
        EXPECT_EQ(picker->ampmText()->text(), c.ampm);
        EXPECT_EQ(picker->ampmText()->isHidden(), c.ampmHidden);
        EXPECT_EQ(picker->mnlbl()->isHidden(), c.ampmHidden);
        EXPECT_EQ(picker->dropdownImg()->isHidden(), c.ampmHidden);
        EXPECT_EQ(picker->dateTimeSegmentControl()->selectedSegmentIndex(), 1);
        EXPECT_TRUE(picker->datePickerView()->isHidden());
        ASSERT_TRUE(ui::Interaction::tap(picker->setButton()));
        EXPECT_EQ(host->values, std::vector<std::string>{c.result});
    }
}

TEST_F(DateTimePickerTest, KeystrokesMakingImpossibleTimesAreRefused) {
    struct Case {
        const char* name;
        const char* format;
        int tag;
        const char* keys;
        int refused;
        const char* left;
    };
    const Case cases[] = {
        {"12h hour 13", "12 Hrs", dateTimePickerVC::kHourTag, "13", 1, "1"},
        {"12h hour 12", "12 Hrs", dateTimePickerVC::kHourTag, "12", 0, "12"},
        {"12h hour 00", "12 Hrs", dateTimePickerVC::kHourTag, "00", 0, "00"},
        {"24h hour 24", "24 Hrs", dateTimePickerVC::kHourTag, "24", 0, "24"},
        {"24h hour 25", "24 Hrs", dateTimePickerVC::kHourTag, "25", 1, "2"},
        {"minute 59", "12 Hrs", dateTimePickerVC::kMinuteTag, "59", 0, "59"},
        {"minute 60", "12 Hrs", dateTimePickerVC::kMinuteTag, "60", 1, "6"},
        {"letters", "12 Hrs", dateTimePickerVC::kMinuteTag, "5a", 1, "5"},
        {"third digit", "24 Hrs", dateTimePickerVC::kMinuteTag, "123", 1, "12"},
        {"first key replaces", "12 Hrs", dateTimePickerVC::kMinuteTag, "7", 0, "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto picker = open(c.format, "10:45 AM");
        auto field = c.tag == dateTimePickerVC::kHourTag ? picker->hourText() : picker->minuteText();
        EXPECT_EQ(type(field, c.keys), c.refused);
        EXPECT_EQ(field->text(), c.left);
        leave(field);
    }
    // The am/pm field takes its text from the wheel only.
    auto picker = open("12 Hrs", std::nullopt);
    EXPECT_EQ(type(picker->ampmText(), "x"), 1);
    ASSERT_TRUE(picker->pv1()->pick(1, 0));
    EXPECT_EQ(picker->ampmText()->text(), corvanta::LocalizeManager::localizedStringForKey("pm"));
}

TEST_F(DateTimePickerTest, TwentyFourOnlyWithZeroMinutes) {
    auto picker = open("24 Hrs", "08:15");
    type(picker->hourText(), "24");
    leave(picker->hourText());
    // Focusing the minutes after hour 24 sets "00"; only zeros are taken.
    ASSERT_TRUE(picker->minuteText()->becomeFirstResponder());
    EXPECT_EQ(picker->minuteText()->text(), "00");
    EXPECT_EQ(type(picker->minuteText(), "0") + type(picker->minuteText(), "5"), 1);
    EXPECT_EQ(picker->minuteText()->text(), "0");
    leave(picker->minuteText());
    ASSERT_TRUE(ui::Interaction::tap(picker->setButton()));
    EXPECT_EQ(host->values.back(), "05-Jan-2025 | 24:00 ");
}

TEST_F(DateTimePickerTest, FocusFillsEmptyFieldsAndSetPadsOrRefills) {
    auto picker = open("12 Hrs", "09:30 PM");
    // Emptied fields come back from the time text the picker opened with.
    picker->hourText()->setText("");
    ASSERT_TRUE(ui::Interaction::tap(picker->setButton()));
    EXPECT_EQ(host->values.back(), "05-Jan-2025 | 09:30 PM");

    type(picker->hourText(), "7");
    leave(picker->hourText());
    type(picker->minuteText(), "5");
    leave(picker->minuteText());
    ASSERT_TRUE(ui::Interaction::tap(picker->setButton()));
    EXPECT_EQ(host->values.back(), "05-Jan-2025 | 07:05 PM");

    auto empty = open("12 Hrs", std::nullopt);
    ASSERT_TRUE(empty->hourText()->becomeFirstResponder());
    EXPECT_EQ(empty->hourText()->text(), "00");
    // On the clock-in screen in 24-hour mode an empty field stays empty and there is no am/pm.
    auto clock = open("24 Hrs", std::nullopt, "addclockmeal");
    ASSERT_TRUE(clock->hourText()->becomeFirstResponder());
    EXPECT_EQ(clock->hourText()->text(), "");
    EXPECT_TRUE(clock->timePickerData().empty());

    ASSERT_TRUE(ui::Interaction::tap(clock->cancelButton()));
    EXPECT_EQ(host->cancels, 1);
}

TEST_F(DateTimePickerTest, DatePanelStopsAtTodayAndFollowsCulture) {
    AppDelegate::shared()->emp->dict()["CultureID"] = Value("4");
    auto picker = open("24 Hrs", "08:15");
    ASSERT_TRUE(picker->dateTimeSegmentControl()->chooseSegment(0));
    EXPECT_FALSE(picker->datePickerView()->isHidden());
    EXPECT_TRUE(picker->timeView()->isHidden());
    EXPECT_EQ(picker->datePickerView()->locale(), "ja");
    EXPECT_TRUE(picker->datePickerView()->maximumDate());
    EXPECT_EQ(picker->dateText(), corvanta::Common::displayDateFromDate(picker->datePickerView()->date(), 1));

    AppDelegate::shared()->emp->dict()["CultureID"] = Value("2");
    auto english = open("24 Hrs", "08:15");
    ASSERT_TRUE(english->dateTimeSegmentControl()->chooseSegment(0));
    EXPECT_EQ(english->datePickerView()->locale(), "en_GB");

    auto edit = open("24 Hrs", "08:15");
    edit->setEditlaborscreen("yes");
    edit->viewWillAppear(false);
    EXPECT_FALSE(edit->dateTimeSegmentControl()->isEnabledForSegment(0));
}

}  // namespace date_time_picker_test
