#include "app/core/base/dateTimePickerVC.h"

#include <cctype>

#include "app/core/support/LocalizeManager.h"
#include "app/shell/AppDelegate.h"
#include "platform/DebugLog.h"
#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Utf16.h"
#include "platform/ui/View.h"

namespace corvanta {

namespace ui = platform::ui;

namespace {

constexpr const char* kHideKeyboardNotification = "HideKeyboardinParts";

std::string L(std::string_view key) { return LocalizeManager::localizedStringForKey(key); }
double s(double x) { return Common::scaledSize(x); }

// Characters at fixed positions of the time text ("hh:mm a"); a text too short for the field
// gives an empty one rather than reading past its end.
std::string fixedField(const std::optional<std::string>& text, std::size_t position, std::size_t length) {
    if (!text || text->size() < position + length) return "";
    return text->substr(position, length);
}

// The integer value of the leading digits; 0 when there are none.
long leadingValue(const std::string& text) {
    long value = 0;
    for (std::size_t i = 0; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && value < 1000; ++i) {
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool shortDigitsOnly(const std::string& text) {
    if (text.size() > 2) return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

const ui::Color kActionRed = ui::Color::rgb255(237, 27, 36);
const ui::Color kBorderRed = ui::Color::rgb255(207, 11, 42);

}  // namespace

void dateTimePickerVC::registerScene() {
    ui::Storyboard::registerScene(kStoryboard, kSceneIdentifier, [](ui::SceneBuilder&) { return create(); });
}

void dateTimePickerVC::viewContentSizeInMainviewHeight(double height, const std::function<void(double)>& completion) {
    (void)height;
    if (completion) completion(350);
}

bool dateTimePickerVC::is12HrsTimeFormat() { return Common::is12HrsTimeFormat(); }

void dateTimePickerVC::viewDidLoad() {
    Common::viewDidLoad();
    auto root = view();
    const double width = root->bounds().width() > 0 ? root->bounds().width() : 320;
    std::weak_ptr<dateTimePickerVC> weak = std::static_pointer_cast<dateTimePickerVC>(shared_from_this());
    auto act = [weak](void (dateTimePickerVC::*method)()) {
        return [weak, method](ui::Control&) {
            if (auto self = weak.lock()) ((*self).*method)();
        };
    };

    segment_ = ui::SegmentedControl::create({"DATE", "TIME"}, {10, 10, width - 20, 32});
    segment_->addTarget(nullptr, act(&dateTimePickerVC::dateTimeSegmentChange), ui::ControlEvent::ValueChanged);
    root->addSubview(segment_);

    datePicker_ = ui::DatePicker::create({10, 50, width - 20, 216});
    datePicker_->addTarget(nullptr, act(&dateTimePickerVC::setSelectedDate), ui::ControlEvent::ValueChanged);
    root->addSubview(datePicker_);

    timeView_ = ui::View::create({10, 50, width - 20, 216});
    root->addSubview(timeView_);
    const double fieldWidth = (width - 20) / 4;
    hourText_ = ui::TextField::create({0, 80, fieldWidth, 40});
    hourText_->setTag(kHourTag);
    minuteText_ = ui::TextField::create({fieldWidth + 10, 80, fieldWidth, 40});
    minuteText_->setTag(kMinuteTag);
    ampmText_ = ui::TextField::create({2 * fieldWidth + 40, 80, fieldWidth, 40});
    ampmText_->setTag(kAmPmTag);
    mnlbl_ = ui::Label::create({2 * fieldWidth + 20, 80, 20, 40});
    dropdownImg_ = ui::ImageView::create(ui::Image::named("dropdown"));
    for (const auto& v : std::vector<std::shared_ptr<ui::View>>{hourText_, minuteText_, mnlbl_, ampmText_, dropdownImg_}) {
        timeView_->addSubview(v);
    }

    setButton_ = ui::Button::create(ui::Button::Type::Custom, {10, 280, (width - 30) / 2, 40});
    setButton_->addTarget(nullptr, act(&dateTimePickerVC::setButtonAction), ui::ControlEvent::TouchUpInside);
    cancelButton_ = ui::Button::create(ui::Button::Type::Custom, {20 + (width - 30) / 2, 280, (width - 30) / 2, 40});
    cancelButton_->addTarget(nullptr, act(&dateTimePickerVC::cancelButtonAction), ui::ControlEvent::TouchUpInside);
    root->addSubview(setButton_);
    root->addSubview(cancelButton_);
}

void dateTimePickerVC::viewWillAppear(bool animated) {
    Common::viewWillAppear(animated);
    (void)view();
    std::weak_ptr<dateTimePickerVC> weak = std::static_pointer_cast<dateTimePickerVC>(shared_from_this());
    auto& center = platform::NotificationCenter::defaultCenter();
    center.removeObservers(this);
    center.addObserver(std::weak_ptr<void>(weak), kHideKeyboardNotification, [weak](const platform::Notification&) {
        platform::DispatchQueue::main()->async([weak] {
            auto self = weak.lock();
            if (!self) return;
            if (auto v = self->viewIfLoaded()) v->endEditing(true);
            if (self->keyboardControls_) self->keyboardControls_->setActiveField(nullptr);
        });
    });

    const bool twelve = is12HrsTimeFormat();
    std::weak_ptr<ui::TextFieldDelegate> fieldDelegate = weak.lock();
    for (const auto& field : {hourText_, minuteText_, ampmText_}) field->setDelegate(fieldDelegate);
    timePickerData_ = {L("am"), L("pm")};

    pv1_ = ui::PickerView::create();
    auto self = weak.lock();
    pv1_->setDataSource(std::weak_ptr<ui::PickerViewDataSource>(self));
    pv1_->setDelegate(std::weak_ptr<ui::PickerViewDelegate>(self));
    pv1_->setTag(0);

    segment_->setSelectedSegmentIndex(1);
    segment_->setEnabled(editlaborscreen_.empty(), 0);
    ampmText_->setInputView(pv1_);
    for (const auto& field : {hourText_, minuteText_, ampmText_}) styleField(*field);

    hourText_->setText(fixedField(timeText_, 0, 2));
    minuteText_->setText(fixedField(timeText_, 3, 2));
    timevalue_ = timeText_;

    if (twelve) {
        const bool noMarker = timeText_ && timeText_->find('M') == std::string::npos;
        mnlbl_->setHidden(noMarker);
        ampmText_->setHidden(noMarker);
        dropdownImg_->setHidden(noMarker);
        if (!noMarker) ampmText_->setText(fixedField(timeText_, 6, 2));
    }

    setButton_->setTitle(L("SET"));
    cancelButton_->setTitle(L("Cancel"));
    segment_->setTitle(L("DATE"), 0);
    segment_->setTitle(L("TIME"), 1);
    segment_->setTintColor(kActionRed);
    styleButton(*setButton_);
    styleButton(*cancelButton_);

    keyboardControls_ = ui::KeyboardControls::create({hourText_, minuteText_, ampmText_});
    keyboardControls_->setDelegate(std::weak_ptr<ui::KeyboardControlsDelegate>(self));

    if (twentyFourHourOnClockScreen()) timePickerData_.clear();
    showTimePanel();
    if (!twelve) {
        mnlbl_->setHidden(true);
        ampmText_->setHidden(true);
        dropdownImg_->setHidden(true);
    }
}

void dateTimePickerVC::showTimePanel() {
    datePicker_->setHidden(true);
    timeView_->setHidden(false);
}

void dateTimePickerVC::styleField(ui::TextField& field) const {
    field.setFont(ui::Font::named("HelveticaNeueLTCom-Roman", s(16)));
    field.setBackgroundColor(ui::Color::rgb255(231, 231, 231));
    field.setTextColor(ui::Color::black());
    field.setCornerRadius(5);
    field.setLeftView(ui::View::create({0, 0, 7, 5}));
    field.setLeftViewMode(ui::TextField::ViewMode::Always);
    field.setRightViewMode(ui::TextField::ViewMode::Always);
    field.setBorderColor(kBorderRed);
    field.setBorderWidth(0);
    field.setKeyboardType(ui::KeyboardType::NumberPad);
    field.setTintColor(ui::Color::clear());
}

void dateTimePickerVC::styleButton(ui::Button& button) const {
    button.setCornerRadius(5);
    button.titleLabel().setFont(ui::Font::named("Helvetica-CondensedBold", s(18)));
    button.setTitleColor(ui::Color::white(1.0));
    button.setBackgroundColor(kActionRed);
    button.setContentEdgeInsets({10, 10, 10, 10});
    auto frame = button.frame();
    frame.size.height = s(40);
    button.setFrame(frame);
}

void dateTimePickerVC::dateTimeSegmentChange() {
    switch (segment_->selectedSegmentIndex()) {
    case 0: {
        view()->endEditing(true);
        if (keyboardControls_) keyboardControls_->setActiveField(nullptr);
        timeView_->setHidden(true);
        datePicker_->setHidden(false);
        datePicker_->setDatePickerMode(ui::DatePicker::Mode::Date);
        datePicker_->setPreferredDatePickerStyle(ui::DatePicker::Style::Wheels);
        dateText_ = Common::displayDateFromDate(datePicker_->date(), 1);
        datePicker_->setMaximumDate(Common::getCurrentDateTime());
        Common::setDatepickerLocale(datePicker_);
        const std::string culture = AppDelegate::shared()->emp ? AppDelegate::shared()->emp->text("CultureID") : "";
        if (culture == "1") datePicker_->setLocale("en");
        if (culture == "4") datePicker_->setLocale("ja");
        if (culture == "5") datePicker_->setLocale("es");
        break;
    }
    case 1: showTimePanel(); break;
    default: platform::debugLog("Invalid segment controller"); break;
    }
}

void dateTimePickerVC::setSelectedDate() { dateText_ = Common::displayDateFromDate(datePicker_->date(), 1); }

void dateTimePickerVC::setButtonAction() {
    std::string hour = hourText_->text();
    std::string minute = minuteText_->text();
    if (hour.empty()) hour = fixedField(timevalue_, 0, 2);
    if (minute.empty()) minute = fixedField(timevalue_, 3, 2);
    if (minute.size() == 1) minute = "0" + minute;
    if (hour.size() == 1) hour = "0" + hour;
    timeText_ = hour + ":" + minute + " " + ampmText_->text();
    const std::string result = dateText_ + " | " + *timeText_;
    if (auto d = delegate_.lock()) d->setNewDateTimeValue(result, true);
}

void dateTimePickerVC::cancelButtonAction() {
    if (auto d = delegate_.lock()) d->cancelDateTimePicker(true);
}

void dateTimePickerVC::dismissKeyboard() {
    if (keyboardControls_) keyboardControlsDonePressed(*keyboardControls_);
}

bool dateTimePickerVC::textFieldShouldBeginEditing(ui::TextField& field) {
    const bool timeField = field.tag() == kHourTag || field.tag() == kMinuteTag;
    if (timeField && field.text().empty() && !twentyFourHourOnClockScreen()) field.setText("00");
    if (field.tag() == kMinuteTag && hourText_->text() == "24") field.setText("00");
    return true;
}

void dateTimePickerVC::textFieldDidBeginEditing(ui::TextField& field) {
    clearField_ = true;
    field.setBorderWidth(1);
    if (keyboardControls_) keyboardControls_->setActiveField(std::static_pointer_cast<ui::View>(field.shared_from_this()));
}

void dateTimePickerVC::textFieldDidEndEditing(ui::TextField& field) {
    clearField_ = false;
    field.setBorderWidth(0);
    if (keyboardControls_) keyboardControls_->setActiveField(nullptr);
}

bool dateTimePickerVC::textFieldShouldReturn(ui::TextField& field) {
    clearField_ = false;
    field.resignFirstResponder();
    return true;
}

bool dateTimePickerVC::shouldChangeCharactersInRange(ui::TextField& field, ui::TextRange range,
                                                     const std::string& replacement) {
    std::string candidate;
    if (clearField_) {
        // The first keystroke after focusing replaces what the field showed.
        field.setText("");
        clearField_ = false;
        candidate = replacement;
    } else {
        candidate = ui::utf16::replace(field.text(), range, replacement);
    }
    const bool twelve = is12HrsTimeFormat();
    const long value = leadingValue(candidate);
    if (field.tag() == kHourTag) {
        if (value >= (twelve ? 13 : 25)) return false;
        return shortDigitsOnly(candidate);
    }
    if (field.tag() == kMinuteTag) {
        if (value >= 60) return false;
        if (!twelve && hourText_->text() == "24") {
            return candidate.size() <= 2 && candidate.find_first_not_of('0') == std::string::npos;
        }
        return shortDigitsOnly(candidate);
    }
    return false;
}

int dateTimePickerVC::numberOfRowsInComponent(ui::PickerView&, int) { return static_cast<int>(timePickerData_.size()); }

std::optional<std::string> dateTimePickerVC::titleForRow(ui::PickerView&, int row, int) {
    if (row < 0 || row >= static_cast<int>(timePickerData_.size())) return std::nullopt;
    return timePickerData_[static_cast<std::size_t>(row)];
}

void dateTimePickerVC::didSelectRow(ui::PickerView&, int row, int) {
    if (row < 0 || row >= static_cast<int>(timePickerData_.size())) return;
    ampmText_->setText(timePickerData_[static_cast<std::size_t>(row)]);
}

void dateTimePickerVC::keyboardControlsDonePressed(ui::KeyboardControls& controls) {
    view()->endEditing(true);
    controls.setActiveField(nullptr);
}

}  // namespace corvanta
