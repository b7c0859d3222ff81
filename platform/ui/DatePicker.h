#pragma once

#include <optional>
#include <string>

#include "platform/Date.h"
#include "platform/TimeZone.h"
#include "platform/ui/Control.h"

namespace platform::ui {

// A date picker. The date always lies within the minimum and maximum (setting either moves
// the date inside); setDate() sends nothing, a person's pick is rounded down to the minute
// interval, clamped and sends ValueChanged.
class DatePicker : public Control {
public:
    enum class Mode { Time = 0, Date = 1, DateAndTime = 2, CountDownTimer = 3 };
    enum class Style { Automatic = 0, Wheels, Compact, Inline };

    // The date starts at the app clock's now.
    static std::shared_ptr<DatePicker> create(Rect frame = {});
    explicit DatePicker(Rect frame = {});

    Mode datePickerMode() const { return mode_; }
    void setDatePickerMode(Mode m) { mode_ = m; }
    Style preferredDatePickerStyle() const { return style_; }
    void setPreferredDatePickerStyle(Style s) { style_ = s; }
    platform::Date date() const { return date_; }
    void setDate(platform::Date date, bool animated = false);
    const std::optional<platform::Date>& minimumDate() const { return min_; }
    void setMinimumDate(std::optional<platform::Date> d);
    const std::optional<platform::Date>& maximumDate() const { return max_; }
    void setMaximumDate(std::optional<platform::Date> d);
    int minuteInterval() const { return minuteInterval_; }
    // 1...30 and a divisor of 60, else ignored (as on the phone).
    void setMinuteInterval(int m);
    double countDownDuration() const { return countDown_; }
    void setCountDownDuration(double seconds);
    // Locale identifier; the current locale when absent.
    const std::optional<std::string>& locale() const { return locale_; }
    void setLocale(std::optional<std::string> id) { locale_ = std::move(id); }
    // The current time zone when absent.
    const std::optional<TimeZone>& timeZone() const { return timeZone_; }
    void setTimeZone(std::optional<TimeZone> z) { timeZone_ = std::move(z); }

    // A person's pick of a date (or, in count-down mode, of a duration in seconds).
    bool pick(platform::Date date);
    bool pickDuration(double seconds);

    // The date as the wheels show it ("yyyy-MM-dd", "HH:mm" or both, by mode).
    std::string displayedValue() const;
    void describeProperties(std::vector<std::string>& out) const override;
    bool performTap() override { return false; }

private:
    platform::Date clamped(platform::Date d) const;
    Mode mode_ = Mode::DateAndTime;
    Style style_ = Style::Automatic;
    platform::Date date_;
    std::optional<platform::Date> min_, max_;
    int minuteInterval_ = 1;
    double countDown_ = 0;
    std::optional<std::string> locale_;
    std::optional<TimeZone> timeZone_;
};

}  // namespace platform::ui
