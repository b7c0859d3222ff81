#include "platform/ui/DatePicker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/DateFormatter.h"
#include "platform/Locale.h"

namespace platform::ui {

std::shared_ptr<DatePicker> DatePicker::create(Rect frame) {
    if (frame.isEmpty()) frame = {0, 0, 320, 216};
    return std::make_shared<DatePicker>(frame);
}

DatePicker::DatePicker(Rect frame) : Control(frame), date_(platform::Date::now()) {}

platform::Date DatePicker::clamped(platform::Date d) const {
    if (min_ && d < *min_) d = *min_;
    if (max_ && d > *max_) d = *max_;
    return d;
}

void DatePicker::setDate(platform::Date date, bool) { date_ = clamped(date); }

void DatePicker::setMinimumDate(std::optional<platform::Date> d) {
    min_ = d;
    date_ = clamped(date_);
}

void DatePicker::setMaximumDate(std::optional<platform::Date> d) {
    max_ = d;
    date_ = clamped(date_);
}

void DatePicker::setMinuteInterval(int m) {
    if (m >= 1 && m <= 30 && 60 % m == 0) minuteInterval_ = m;
}

void DatePicker::setCountDownDuration(double seconds) {
    // Whole minutes, at most 23:59.
    countDown_ = std::clamp(std::floor(seconds / 60) * 60, 0.0, 23 * 3600.0 + 59 * 60);
}

bool DatePicker::pick(platform::Date date) {
    if (!isEnabled()) return false;
    // The wheels offer whole minutes on the interval (minutes counted in the picker's zone).
    TimeZone zone = timeZone_.value_or(TimeZone::current());
    double t = date.timeIntervalSinceReferenceDate();
    double local = t + zone.secondsFromGMT(date);
    double step = 60.0 * minuteInterval_;
    double rounded = std::floor(local / step) * step;
    date_ = clamped(platform::Date(t - (local - rounded)));
    sendActions(ControlEvent::ValueChanged);
    return true;
}

bool DatePicker::pickDuration(double seconds) {
    if (!isEnabled()) return false;
    setCountDownDuration(seconds);
    sendActions(ControlEvent::ValueChanged);
    return true;
}

std::string DatePicker::displayedValue() const {
    if (mode_ == Mode::CountDownTimer) {
        char buf[32];
        int minutes = static_cast<int>(countDown_ / 60);
        std::snprintf(buf, sizeof buf, "%d:%02d", minutes / 60, minutes % 60);
        return buf;
    }
    DateFormatter f;
    f.setLocale(Locale::posix());
    f.setTimeZone(timeZone_.value_or(TimeZone::current()));
    f.setDateFormat(mode_ == Mode::Date ? "yyyy-MM-dd" : mode_ == Mode::Time ? "HH:mm" : "yyyy-MM-dd HH:mm");
    return f.string(date_);
}

void DatePicker::describeProperties(std::vector<std::string>& out) const {
    static const char* modes[] = {"time", "date", "dateAndTime", "countDown"};
    out.push_back(std::string("mode=") + modes[static_cast<int>(mode_)]);
    out.push_back("value=" + displayedValue());
    Control::describeProperties(out);
}

}  // namespace platform::ui
