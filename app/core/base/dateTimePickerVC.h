#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/base/Common.h"
#include "platform/ui/KeyboardControls.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TextField.h"

namespace platform::ui {
class Button;
class DatePicker;
class ImageView;
class Label;
class SegmentedControl;
class View;
}  // namespace platform::ui

namespace corvanta {

// The host of the picker; both answers close the popup on the host's side.
class DateTimePickerDelegate {
public:
    virtual ~DateTimePickerDelegate() = default;
    virtual void setNewDateTimeValue(const std::string& value, bool hide) = 0;
    virtual void cancelDateTimePicker(bool hide) = 0;
};

// The date-and-time picker popup: a DATE wheel and a TIME panel of hour, minute and am/pm
// fields, handing back "<date> | <time>". Storyboard "Common", scene "dateTimePicker".
class dateTimePickerVC : public Common,
                         public platform::ui::TextFieldDelegate,
                         public platform::ui::PickerViewDataSource,
                         public platform::ui::PickerViewDelegate,
                         public platform::ui::KeyboardControlsDelegate {
public:
    static constexpr const char* kStoryboard = "Common";
    static constexpr const char* kSceneIdentifier = "dateTimePicker";
    static constexpr int kHourTag = 1101;
    static constexpr int kMinuteTag = 1102;
    static constexpr int kAmPmTag = 1103;

    static std::shared_ptr<dateTimePickerVC> create() { return std::make_shared<dateTimePickerVC>(); }
    static void registerScene();
    // The content is a fixed height whatever room it is given.
    static void viewContentSizeInMainviewHeight(double height, const std::function<void(double)>& completion);

    // --- Set by the host. The time text is "HH:mm" or "hh:mm a"; absent means none. ---
    const std::string& dateText() const { return dateText_; }
    void setDateText(std::string text) { dateText_ = std::move(text); }
    const std::optional<std::string>& timeText() const { return timeText_; }
    void setTimeText(std::optional<std::string> text) { timeText_ = std::move(text); }
    const std::optional<std::string>& timevalue() const { return timevalue_; }
    std::shared_ptr<DateTimePickerDelegate> dateTimePicekerDelegate() const { return delegate_.lock(); }
    void setDateTimePicekerDelegate(std::weak_ptr<DateTimePickerDelegate> d) { delegate_ = std::move(d); }
    // Any non-empty value changes the 24-hour behaviour ("addclockmeal" from the clock-in screen).
    const std::string& screen() const { return screen_; }
    void setScreen(std::string s) { screen_ = std::move(s); }
    // Non-empty disables the DATE segment.
    const std::string& editlaborscreen() const { return editlaborscreen_; }
    void setEditlaborscreen(std::string s) { editlaborscreen_ = std::move(s); }
    bool clearField() const { return clearField_; }
    const std::vector<std::string>& timePickerData() const { return timePickerData_; }

    // --- Views. ---
    std::shared_ptr<platform::ui::SegmentedControl> dateTimeSegmentControl() const { return segment_; }
    std::shared_ptr<platform::ui::View> timeView() const { return timeView_; }
    std::shared_ptr<platform::ui::DatePicker> datePickerView() const { return datePicker_; }
    std::shared_ptr<platform::ui::PickerView> pv1() const { return pv1_; }
    std::shared_ptr<platform::ui::TextField> hourText() const { return hourText_; }
    std::shared_ptr<platform::ui::TextField> minuteText() const { return minuteText_; }
    std::shared_ptr<platform::ui::TextField> ampmText() const { return ampmText_; }
    std::shared_ptr<platform::ui::Button> setButton() const { return setButton_; }
    std::shared_ptr<platform::ui::Button> cancelButton() const { return cancelButton_; }
    std::shared_ptr<platform::ui::Label> mnlbl() const { return mnlbl_; }
    std::shared_ptr<platform::ui::ImageView> dropdownImg() const { return dropdownImg_; }
    std::shared_ptr<platform::ui::KeyboardControls> keyboardControls() const { return keyboardControls_; }

    static bool is12HrsTimeFormat();

    // --- Actions. ---
    void dateTimeSegmentChange();
    void setSelectedDate();
    void setButtonAction();
    void cancelButtonAction();
    void dismissKeyboard();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Text fields.
    bool textFieldShouldBeginEditing(platform::ui::TextField& field) override;
    void textFieldDidBeginEditing(platform::ui::TextField& field) override;
    bool shouldChangeCharactersInRange(platform::ui::TextField& field, platform::ui::TextRange range,
                                       const std::string& replacement) override;
    void textFieldDidEndEditing(platform::ui::TextField& field) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;

    // The am/pm wheel.
    int numberOfComponents(platform::ui::PickerView&) override { return 1; }
    int numberOfRowsInComponent(platform::ui::PickerView&, int component) override;
    std::optional<std::string> titleForRow(platform::ui::PickerView&, int row, int component) override;
    void didSelectRow(platform::ui::PickerView&, int row, int component) override;

    // Keyboard controls.
    void keyboardControlsDonePressed(platform::ui::KeyboardControls& controls) override;
    // A move to the previous or next field needs nothing of the picker.
    void keyboardControls(platform::ui::KeyboardControls&, platform::ui::View&,
                          platform::ui::KeyboardControlsDelegate::Direction) override {}

private:
    bool twentyFourHourOnClockScreen() const { return !is12HrsTimeFormat() && !screen_.empty(); }
    void showTimePanel();
    void styleField(platform::ui::TextField& field) const;
    void styleButton(platform::ui::Button& button) const;

    std::string dateText_;
    std::optional<std::string> timeText_;
    std::optional<std::string> timevalue_;
    std::weak_ptr<DateTimePickerDelegate> delegate_;
    std::string screen_;
    std::string editlaborscreen_;
    bool clearField_ = false;
    std::vector<std::string> timePickerData_;

    std::shared_ptr<platform::ui::SegmentedControl> segment_;
    std::shared_ptr<platform::ui::View> timeView_;
    std::shared_ptr<platform::ui::DatePicker> datePicker_;
    std::shared_ptr<platform::ui::PickerView> pv1_;
    std::shared_ptr<platform::ui::TextField> hourText_, minuteText_, ampmText_;
    std::shared_ptr<platform::ui::Button> setButton_, cancelButton_;
    std::shared_ptr<platform::ui::Label> mnlbl_;
    std::shared_ptr<platform::ui::ImageView> dropdownImg_;
    std::shared_ptr<platform::ui::KeyboardControls> keyboardControls_;
};

}  // namespace corvanta
