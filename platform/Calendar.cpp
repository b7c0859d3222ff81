#include "platform/Calendar.h"

#include <cmath>

#include <unicode/gregocal.h>

#include "platform/Clock.h"
#include "platform/IcuSupport.h"

namespace platform {

namespace icu_support {

std::unique_ptr<icu::Calendar> gregorianCalendar(const TimeZone& zone, const Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    auto calendar = std::make_unique<icu::GregorianCalendar>(icuTimeZone(zone).release(), icuLocale(locale), status);
    if (U_FAILURE(status)) return nullptr;
    return calendar;
}

}  // namespace icu_support

namespace {

using icu_support::fromUDate;
using icu_support::toUDate;

std::optional<UCalendarDateFields> icuField(Calendar::Component component) {
    switch (component) {
        case Calendar::Component::era: return UCAL_ERA;
        case Calendar::Component::year: return UCAL_YEAR;
        case Calendar::Component::month: return UCAL_MONTH;
        case Calendar::Component::day: return UCAL_DATE;
        case Calendar::Component::hour: return UCAL_HOUR_OF_DAY;
        case Calendar::Component::minute: return UCAL_MINUTE;
        case Calendar::Component::second: return UCAL_SECOND;
        case Calendar::Component::weekday: return UCAL_DAY_OF_WEEK;
        case Calendar::Component::weekOfYear: return UCAL_WEEK_OF_YEAR;
        case Calendar::Component::yearForWeekOfYear: return UCAL_YEAR_WOY;
        case Calendar::Component::nanosecond: return std::nullopt;
    }
    return std::nullopt;
}

// Nanoseconds of the second, from the Date itself: ICU keeps only milliseconds.
int nanosecondOf(Date date) {
    const double seconds = date.timeIntervalSinceReferenceDate();
    const double nanos = std::round((seconds - std::floor(seconds)) * 1e9);
    return nanos >= 1e9 ? 999999999 : static_cast<int>(nanos);
}

// ICU drops what lies below the millisecond; the phone keeps it through calendar arithmetic.
double subMillisecond(Date date) {
    const double ms = toUDate(date);
    return ms - std::floor(ms);
}

}  // namespace

TimeZone Calendar::timeZone() const { return timeZone_ ? *timeZone_ : TimeZone::current(); }

Locale Calendar::locale() const { return locale_ ? *locale_ : Locale::current(); }

namespace {

// A fresh ICU calendar for each call: ICU calendars are not safe to share between threads.
std::unique_ptr<icu::Calendar> makeCalendar(const Calendar& calendar) {
    return icu_support::gregorianCalendar(calendar.timeZone(), calendar.locale());
}

}  // namespace

int Calendar::firstWeekday() const {
    if (firstWeekday_) return *firstWeekday_;
    auto cal = makeCalendar(*this);
    return cal ? static_cast<int>(cal->getFirstDayOfWeek()) : 1;
}

int Calendar::minimumDaysInFirstWeek() const {
    if (minimumDaysInFirstWeek_) return *minimumDaysInFirstWeek_;
    auto cal = makeCalendar(*this);
    return cal ? cal->getMinimalDaysInFirstWeek() : 1;
}

namespace {

std::unique_ptr<icu::Calendar> configured(const Calendar& calendar, std::optional<int> firstWeekday,
                                          std::optional<int> minimumDays) {
    auto cal = makeCalendar(calendar);
    if (!cal) return nullptr;
    if (firstWeekday) cal->setFirstDayOfWeek(static_cast<UCalendarDaysOfWeek>(*firstWeekday));
    if (minimumDays) cal->setMinimalDaysInFirstWeek(static_cast<uint8_t>(*minimumDays));
    return cal;
}

}  // namespace

DateComponents Calendar::components(Date date) const {
    DateComponents result;
    auto cal = configured(*this, firstWeekday_, minimumDaysInFirstWeek_);
    if (!cal) return result;
    UErrorCode status = U_ZERO_ERROR;
    cal->setTime(toUDate(date), status);
    auto get = [&](UCalendarDateFields field) { return cal->get(field, status); };
    result.era = get(UCAL_ERA);
    result.year = get(UCAL_YEAR);
    result.month = get(UCAL_MONTH) + 1;
    result.day = get(UCAL_DATE);
    result.hour = get(UCAL_HOUR_OF_DAY);
    result.minute = get(UCAL_MINUTE);
    result.second = get(UCAL_SECOND);
    result.nanosecond = nanosecondOf(date);
    result.weekday = get(UCAL_DAY_OF_WEEK);
    result.weekOfYear = get(UCAL_WEEK_OF_YEAR);
    result.yearForWeekOfYear = get(UCAL_YEAR_WOY);
    if (U_FAILURE(status)) return DateComponents{};
    return result;
}

int Calendar::component(Component component, Date date) const {
    if (component == Component::nanosecond) return nanosecondOf(date);
    auto cal = configured(*this, firstWeekday_, minimumDaysInFirstWeek_);
    if (!cal) return 0;
    UErrorCode status = U_ZERO_ERROR;
    cal->setTime(toUDate(date), status);
    const auto field = *icuField(component);
    int value = cal->get(field, status);
    if (U_FAILURE(status)) return 0;
    return component == Component::month ? value + 1 : value;
}

std::optional<Date> Calendar::date(const DateComponents& c) const {
    auto cal = configured(*this, firstWeekday_, minimumDaysInFirstWeek_);
    if (!cal) return std::nullopt;
    cal->clear();
    cal->setLenient(true);
    if (c.era) cal->set(UCAL_ERA, *c.era);
    if (c.year) {
        cal->set(UCAL_YEAR, *c.year);
    } else if (!c.yearForWeekOfYear) {
        cal->set(UCAL_YEAR, 1);
    }
    if (c.yearForWeekOfYear) cal->set(UCAL_YEAR_WOY, *c.yearForWeekOfYear);
    if (c.weekOfYear) cal->set(UCAL_WEEK_OF_YEAR, *c.weekOfYear);
    if (c.weekday) cal->set(UCAL_DAY_OF_WEEK, *c.weekday);
    if (c.month) cal->set(UCAL_MONTH, *c.month - 1);
    if (c.day) cal->set(UCAL_DATE, *c.day);
    if (c.hour) cal->set(UCAL_HOUR_OF_DAY, *c.hour);
    if (c.minute) cal->set(UCAL_MINUTE, *c.minute);
    if (c.second) cal->set(UCAL_SECOND, *c.second);
    UErrorCode status = U_ZERO_ERROR;
    const UDate udate = cal->getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    Date result = fromUDate(udate);
    if (c.nanosecond) result = result.addingTimeInterval(*c.nanosecond / 1e9);
    return result;
}

Date Calendar::startOfDay(Date date) const {
    auto cal = configured(*this, firstWeekday_, minimumDaysInFirstWeek_);
    if (!cal) return date;
    UErrorCode status = U_ZERO_ERROR;
    cal->setTime(toUDate(date), status);
    cal->set(UCAL_HOUR_OF_DAY, 0);
    cal->set(UCAL_MINUTE, 0);
    cal->set(UCAL_SECOND, 0);
    cal->set(UCAL_MILLISECOND, 0);
    const UDate udate = cal->getTime(status);
    return U_SUCCESS(status) ? fromUDate(udate) : date;
}

std::optional<Date> Calendar::adding(Component component, int value, Date date) const {
    if (component == Component::nanosecond) return date.addingTimeInterval(value / 1e9);
    auto cal = configured(*this, firstWeekday_, minimumDaysInFirstWeek_);
    if (!cal) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    cal->setTime(toUDate(date), status);
    const auto field = *icuField(component);
    // Adding weekdays means adding days; ICU would refuse DAY_OF_WEEK here.
    cal->add(field == UCAL_DAY_OF_WEEK ? UCAL_DATE : field, value, status);
    const UDate udate = cal->getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    return fromUDate(udate + subMillisecond(date));
}

std::optional<Date> Calendar::settingTime(int hour, int minute, int second, Date date) const {
    auto cal = configured(*this, firstWeekday_, minimumDaysInFirstWeek_);
    if (!cal) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    cal->setTime(toUDate(date), status);
    cal->set(UCAL_HOUR_OF_DAY, hour);
    cal->set(UCAL_MINUTE, minute);
    cal->set(UCAL_SECOND, second);
    cal->set(UCAL_MILLISECOND, 0);
    const UDate udate = cal->getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    return fromUDate(udate);
}

int Calendar::difference(Component component, Date from, Date to) const {
    if (component == Component::nanosecond) {
        return static_cast<int>(std::trunc(to.timeIntervalSince(from) * 1e9));
    }
    auto cal = configured(*this, firstWeekday_, minimumDaysInFirstWeek_);
    if (!cal) return 0;
    UErrorCode status = U_ZERO_ERROR;
    cal->setTime(toUDate(from), status);
    const auto field = *icuField(component);
    const int result = cal->fieldDifference(toUDate(to), field == UCAL_DAY_OF_WEEK ? UCAL_DATE : field, status);
    return U_SUCCESS(status) ? result : 0;
}

bool Calendar::isDateInSameDay(Date a, Date b) const { return startOfDay(a) == startOfDay(b); }

bool Calendar::isDateInToday(Date date) const { return isDateInSameDay(date, Clock::now()); }

}  // namespace platform
