#pragma once

#include <optional>
#include <utility>

#include "platform/Date.h"
#include "platform/Locale.h"
#include "platform/TimeZone.h"

namespace platform {

// Fields of a date in a calendar. Absent fields are not set (for date(from:)) or were not
// asked for.
struct DateComponents {
    std::optional<int> era;
    std::optional<int> year;
    std::optional<int> month;       // 1...12
    std::optional<int> day;         // 1...31
    std::optional<int> hour;        // 0...23
    std::optional<int> minute;
    std::optional<int> second;
    std::optional<int> nanosecond;
    std::optional<int> weekday;     // 1 = Sunday ... 7 = Saturday
    std::optional<int> weekOfYear;
    std::optional<int> yearForWeekOfYear;

    friend bool operator==(const DateComponents&, const DateComponents&) = default;
};

// The Gregorian calendar in a time zone, with the week rules (first weekday, minimum days in
// the first week) of a locale. Zone and locale default to the device's current ones, read at
// each call until set.
class Calendar {
public:
    enum class Component { era, year, month, day, hour, minute, second, nanosecond, weekday, weekOfYear, yearForWeekOfYear };

    Calendar() = default;
    explicit Calendar(TimeZone zone) : timeZone_(std::move(zone)) {}

    TimeZone timeZone() const;
    void setTimeZone(TimeZone zone) { timeZone_ = std::move(zone); }
    Locale locale() const;
    void setLocale(Locale locale) { locale_ = std::move(locale); }
    // 1 = Sunday; the locale's unless set.
    int firstWeekday() const;
    void setFirstWeekday(int weekday) { firstWeekday_ = weekday; }
    int minimumDaysInFirstWeek() const;
    void setMinimumDaysInFirstWeek(int days) { minimumDaysInFirstWeek_ = days; }

    // Every component of `date` (era, year, month, day, hour, minute, second, nanosecond,
    // weekday, weekOfYear, yearForWeekOfYear).
    DateComponents components(Date date) const;
    int component(Component component, Date date) const;
    // Unset fields take their lowest value (year 1, January, day 1, midnight); out-of-range
    // fields carry over (month 13 is January of the next year). Absent if ICU refuses.
    std::optional<Date> date(const DateComponents& components) const;

    Date startOfDay(Date date) const;
    // Wall-clock arithmetic: adding a day keeps the time of day across a daylight-saving
    // change; adding a month to 31 January gives the last day of February.
    std::optional<Date> adding(Component component, int value, Date date) const;
    std::optional<Date> addingDays(int days, Date date) const { return adding(Component::day, days, date); }
    std::optional<Date> addingMonths(int months, Date date) const { return adding(Component::month, months, date); }
    // The same day with the time of day replaced.
    std::optional<Date> settingTime(int hour, int minute, int second, Date date) const;
    // Whole units from `from` to `to` (negative when `to` is earlier), e.g. days between.
    int difference(Component component, Date from, Date to) const;

    bool isDateInSameDay(Date a, Date b) const;
    bool isDateInToday(Date date) const;  // today by Clock::now()

private:
    std::optional<TimeZone> timeZone_;
    std::optional<Locale> locale_;
    std::optional<int> firstWeekday_;
    std::optional<int> minimumDaysInFirstWeek_;
};

}  // namespace platform
