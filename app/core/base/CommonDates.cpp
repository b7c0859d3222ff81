#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <tuple>

#include "app/core/base/Common.h"
#include "app/core/base/NewCommon.h"
#include "app/core/session/Employee.h"
#include "app/core/session/SettingsBO.h"
#include "app/shell/AppDelegate.h"
#include "platform/Calendar.h"
#include "platform/DateFormatter.h"
#include "platform/DebugLog.h"
#include "platform/Locale.h"
#include "platform/TimeZone.h"
#include "platform/UserDefaults.h"
#include "platform/ui/DatePicker.h"

namespace corvanta {

namespace {

using platform::Date;
using platform::Value;

constexpr const char* kServer = "yyyy-MM-dd'T'HH:mm:ss";
constexpr const char* kDayPattern = "dd-MMM-yyyy";

// Lists convert several dates per row, and building an ICU formatter costs far more than
// using one; formatters are kept by pattern, locale and zone. Only the formatter is kept:
// settings and offsets are read on every call.
std::shared_ptr<const platform::DateFormatter> formatter(const std::string& pattern, const platform::Locale& locale,
                                                         const platform::TimeZone& zone) {
    using Key = std::tuple<std::string, std::string, std::string>;
    static std::mutex mutex;
    static std::map<Key, std::shared_ptr<const platform::DateFormatter>> cache;
    Key key{pattern, locale.identifier(), zone.identifier()};
    std::lock_guard lock(mutex);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    // Patterns come from company settings; a bound keeps a stream of odd ones from growing it.
    if (cache.size() >= 128) cache.clear();
    auto made = std::make_shared<platform::DateFormatter>();
    made->setLocale(locale);
    made->setTimeZone(zone);
    made->setDateFormat(pattern);
    cache.emplace(std::move(key), made);
    return made;
}

std::optional<Date> parse(const std::string& text, const std::string& pattern, const platform::TimeZone& zone,
                          const platform::Locale& locale = platform::Locale::posix()) {
    if (text.empty() || pattern.empty()) return std::nullopt;
    return formatter(pattern, locale, zone)->date(text);
}

std::string format(Date date, const std::string& pattern, const platform::TimeZone& zone,
                   const platform::Locale& locale = platform::Locale::posix()) {
    if (pattern.empty()) return "";
    return formatter(pattern, locale, zone)->string(date);
}

std::optional<Date> parseUtc(const std::string& text, const std::string& pattern) {
    return parse(text, pattern, platform::TimeZone::utc());
}
std::string formatUtc(Date date, const std::string& pattern) { return format(date, pattern, platform::TimeZone::utc()); }
std::optional<Date> parseDevice(const std::string& text, const std::string& pattern) {
    return parse(text, pattern, platform::TimeZone::current());
}
std::string formatDevice(Date date, const std::string& pattern) {
    return format(date, pattern, platform::TimeZone::current());
}

std::string setting(std::string_view key) {
    const auto& settings = AppDelegate::shared()->settings;
    return settings ? settings->text(key) : std::string();
}

std::string employeeText(std::string_view key) {
    const auto& emp = AppDelegate::shared()->emp;
    return emp ? emp->text(key) : std::string();
}

// A text in the server format or a date.
std::optional<Date> utcInstant(const Value& v) {
    if (v.isDate()) return v.asDate();
    const std::string* s = v.stringPtr();
    return s ? parseUtc(*s, kServer) : std::nullopt;
}

std::string hoursText(double seconds, double* hoursOut = nullptr) {
    const double hours = seconds / 3600.0;
    if (hoursOut) *hoursOut = hours;
    if (!(hours >= 0)) return "0";
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.02f", hours);
    std::string text = buffer;
    return text == "0.00" ? "0" : text;
}

// "%@" of a date as the console shows it.
std::string describeUtc(Date date) { return formatUtc(date, "yyyy-MM-dd HH:mm:ss") + " +0000"; }

}  // namespace

std::string Common::dateFormat(int kind) {
    switch (kind) {
    case DateFormatKindDateTime: return is12HrsTimeFormat() ? "dd-MMM-yyyy | hh:mm a" : "dd-MMM-yyyy | HH:mm";
    case DateFormatKindDate: return kDayPattern;
    case DateFormatKindTime: return is12HrsTimeFormat() ? "hh:mm a" : "HH:mm";
    case DateFormatKindDayDateTime:
        return is12HrsTimeFormat() ? "EEE, dd-MMM-yyyy | hh:mm a" : "EEE, dd-MMM-yyyy | HH:mm";
    case DateFormatKindDayDate: return "EEE, dd-MMM-yyyy";
    case DateFormatKindServer: return kServer;
    case DateFormatKindServerMillis: return "yyyy-MM-dd'T'HH:mm:ss.SSS";
    case DateFormatKindServerZone: return "yyyy-MM-dd'T'HH:mm:ssXXX";
    case DateFormatKindSlashDate: return "dd/MM/yyyy";
    default: return "";
    }
}

bool Common::is12HrsTimeFormat() {
    const std::string value = setting("DisplayDateTimeFormat");
    return value.empty() || value.find("12") != std::string::npos;
}

std::string Common::getDateFormatter(const std::string& fallback, bool isTimeRequire, bool isDayRequire, bool exist,
                                     int type) {
    if (exist) return dateFormat(type);
    std::string date = setting("DateFormat");
    if (date.empty()) date = fallback;
    const std::string time = is12HrsTimeFormat() ? "hh:mm a" : "HH:mm";
    if (isTimeRequire && isDayRequire) return "EEE, " + date + " | " + time;
    if (isTimeRequire) return date + " | " + time;
    if (isDayRequire) return "EEE, " + date;
    return date;
}

std::string Common::getDisplayDateFormatFromInputFormat(int kind) {
    if (kind == DateFormatKindDateTime) return getDateFormatter(kDayPattern, true, false, false, kind);
    if (kind == DateFormatKindDate) return getDateFormatter(kDayPattern, false, false, false, kind);
    return getDateFormatter(kDayPattern, true, false, true, DateFormatKindTime);
}

void Common::setDatepickerLocale(const std::shared_ptr<platform::ui::DatePicker>& picker) {
    if (!picker) return;
    picker->setLocale(is12HrsTimeFormat() ? "en_US" : "en_GB");
}

void Common::setDatepickerMinuteInterval(const std::shared_ptr<platform::ui::DatePicker>& picker) { (void)picker; }

double Common::employeeTimeZoneOffset() {
    const auto& emp = AppDelegate::shared()->emp;
    if (!emp) return 0;
    auto it = emp->dict().find("TimeZoneOffset");
    return it == emp->dict().end() ? 0 : it->second.doubleValue();
}

double Common::storedEmployeeTimeZoneOffset() {
    // The copy is written at sign-in; until a sign-in path has written it the record holds the
    // same value.
    Value stored = platform::UserDefaults::standard()->object("emp_TimeZoneOffset");
    if (stored.isNull()) return employeeTimeZoneOffset();
    return stored.doubleValue();
}

Date Common::addEmployeeZoneOffset(Date date) { return date.addingTimeInterval(storedEmployeeTimeZoneOffset()); }

Date Common::getdisplaydatefromstring(Date date) { return addEmployeeZoneOffset(date); }

std::string Common::utcdatestrToEmpDatestr(const std::string& text, const std::string& inputformat,
                                           const std::string& outputformat) {
    auto parsed = parseUtc(text, inputformat.empty() ? std::string(kServer) : inputformat);
    if (!parsed) return "";
    return formatUtc(addEmployeeZoneOffset(*parsed), outputformat);
}

std::string Common::utcdatestrToEmpDayAndDatestr1(const std::string& text) {
    return utcdatestrToEmpDatestr(text, dateFormat(DateFormatKindServerMillis),
                                  getDateFormatter(kDayPattern, true, true, false, DateFormatKindDayDateTime));
}

std::string Common::SignoffutcdatestrToEmpDayAndDatestr1(const std::string& text) {
    return utcdatestrToEmpDatestr(text, dateFormat(DateFormatKindServerZone),
                                  getDateFormatter(kDayPattern, true, true, false, DateFormatKindDayDateTime));
}

std::string Common::SignoffutcdatestrToEmpDayAndDatestr2(const std::string& text) {
    return utcdatestrToEmpDatestr(text, dateFormat(DateFormatKindServer),
                                  getDateFormatter(kDayPattern, true, true, false, DateFormatKindDayDateTime));
}

std::optional<Date> Common::getUTCdatefromstring(const Value& text) {
    if (text.isDate()) return text.asDate();
    const std::string* s = text.stringPtr();
    if (!s) return std::nullopt;
    auto parsed = datefromstring1(*s, "UTC");
    if (!parsed) return std::nullopt;
    return parsed->addingTimeInterval(-employeeTimeZoneOffset());
}

std::optional<Date> Common::datefromstring1(const std::string& text, const std::string& zone) {
    return NewCommon::datefromstring1(text, zone);
}

std::optional<Date> Common::datefromstringwithTimeZone(const std::string& text) {
    auto parsed = parseUtc(text, kDayPattern);
    if (!parsed) return std::nullopt;
    return parsed->addingTimeInterval(-employeeTimeZoneOffset());
}

std::optional<Date> Common::utcdateByRemovingEmpDatestr(const std::string& text, int inputformat, int outputformat) {
    (void)outputformat;
    auto parsed = parseUtc(text, dateFormat(inputformat));
    if (!parsed) return std::nullopt;
    return parsed->addingTimeInterval(-employeeTimeZoneOffset());
}

std::string Common::utcdatestrByRemovingEmpDatestr(const std::string& text, int inputformat, int outputformat) {
    auto instant = utcdateByRemovingEmpDatestr(text, inputformat, outputformat);
    if (!instant) return "";
    return formatUtc(*instant, dateFormat(outputformat));
}

std::optional<Date> Common::datefromstring(const std::string& text) { return parseUtc(text, kDayPattern); }

std::optional<Date> Common::convertUTCDateStrToDate(const Value& text) { return utcInstant(text); }

std::string Common::datetostring(Date date) { return formatUtc(date, kServer); }

std::string Common::utcDateTimeDisplayToStringDateTime(const std::string& text) {
    auto parsed = parseUtc(text, dateFormat(DateFormatKindDateTime));
    return parsed ? formatUtc(*parsed, kServer) : "";
}

std::optional<Date> Common::stringtodatewithoututc(const Value& text) {
    if (text.isDate()) return text.asDate();
    const std::string* s = text.stringPtr();
    return s ? parseDevice(*s, kServer) : std::nullopt;
}

std::string Common::datetostringwithoututc(Date date) { return formatDevice(date, kServer); }

std::optional<Date> Common::dateFromString(const std::string& text, int inputFormat) {
    return parseDevice(text, dateFormat(inputFormat));
}

std::string Common::stringFromDate(Date date, int outputFormat) { return formatDevice(date, dateFormat(outputFormat)); }

std::optional<Date> Common::onlyDateFromDate(Date date) { return parseDevice(formatDevice(date, kDayPattern), kDayPattern); }

std::optional<Date> Common::stringtodate1(const std::string& text) { return parseDevice(text, kDayPattern); }

std::optional<std::string> Common::stringtodatestring1(const std::string& text) {
    auto day = stringtodate1(text);
    if (!day) return std::nullopt;
    return formatDevice(*day, kServer);
}

std::optional<std::string> Common::stringtodatestring6(const std::string& text) {
    auto parsed = parseDevice(text, getDateFormatter(kDayPattern, false, false, false, DateFormatKindDate));
    if (!parsed) return std::nullopt;
    return formatDevice(*parsed, kDayPattern);
}

namespace {

std::optional<std::string> reformatDevice(const std::string& text, const std::string& from, const std::string& to) {
    auto parsed = parseDevice(text, from);
    if (!parsed) return std::nullopt;
    return formatDevice(*parsed, to);
}

}  // namespace

std::optional<std::string> Common::stringtodatestring2(const std::string& text) {
    return reformatDevice(text, kServer, getDateFormatter(kDayPattern, false, false, false, DateFormatKindDate));
}

std::optional<std::string> Common::stringtodatestring3(const std::string& text) {
    return reformatDevice(text, "yyyy-MM-dd", getDateFormatter(kDayPattern, false, false, false, DateFormatKindDate));
}

std::optional<std::string> Common::stringtodatetimestring1(const std::string& text) {
    return reformatDevice(text, kServer, getDateFormatter(kDayPattern, true, false, false, DateFormatKindDateTime));
}

std::optional<std::string> Common::stringtotimestring(const std::string& text) {
    return reformatDevice(text, kServer, getDateFormatter(kDayPattern, true, false, true, DateFormatKindTime));
}

std::optional<std::string> Common::displayTimeStrFromDateTimeString(const std::string& text) {
    auto parsed = stringtodatewithoututc(Value(text));
    if (!parsed) return std::nullopt;
    std::string out = formatDevice(*parsed, getDateFormatter(kDayPattern, true, false, true, DateFormatKindTime));
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

std::string Common::displayDateFromDate(Date date, int outputFormat) {
    return formatDevice(date, getDisplayDateFormatFromInputFormat(outputFormat));
}

std::optional<Date> Common::dateFromDisplayDate(const std::string& text, int inputFormat) {
    return parseDevice(text, getDisplayDateFormatFromInputFormat(inputFormat));
}

std::string Common::cultureLocaleIdentifier(const std::string& cultureId) {
    if (cultureId == "2") return "fr-CA";
    if (cultureId == "3" || cultureId == "4") return "de-DE";
    if (cultureId == "5") return "ja-JP";
    return "en-US";
}

namespace {

std::optional<std::string> displayInLocale(const std::string& text, int kind, const platform::Locale& locale) {
    const std::string fixed = Common::dateFormat(kind);
    auto parsed = parse(text, fixed, platform::TimeZone::current(), locale);
    if (!parsed) return std::nullopt;
    return format(*parsed, Common::getDateFormatter(fixed, false, false, false, kind), platform::TimeZone::current(),
                  locale);
}

}  // namespace

std::optional<std::string> Common::getDisplayStringFromDateString(const std::string& text, int outputFormat) {
    return displayInLocale(text, outputFormat, platform::Locale(cultureLocaleIdentifier(employeeText("CultureID"))));
}

std::optional<std::string> Common::getDisplayStringFromDateString2(const std::string& text, int outputFormat) {
    return displayInLocale(text, outputFormat, platform::Locale("en-US"));
}

std::string Common::getCurrentUTCDateTimeString() { return formatUtc(Date::now(), kServer); }

std::string Common::getCurrentUTCDateTimeStringWithMilliSeconds() {
    return formatUtc(Date::now(), dateFormat(DateFormatKindServerMillis));
}

std::string Common::getCurrentUTCDateTimesignoffreport() {
    return formatUtc(Date::now(), dateFormat(DateFormatKindServerZone));
}

std::string Common::getCurrentDateTimeFromString() {
    return formatUtc(addEmployeeZoneOffset(removesecondsfromdate(Date::now())), kServer);
}

Date Common::getCurrentDateTime() {
    const std::string text = getCurrentDateTimeFromString();
    return parseDevice(text, kServer).value_or(Date(std::floor(Date::now().timeIntervalSinceReferenceDate())));
}

Date Common::getCurrentDateTimeWithSecondTime() {
    const Date now = addEmployeeZoneOffset(Date::now());
    return parseDevice(formatUtc(now, kServer), kServer).value_or(now);
}

Date Common::getCurrentDate() {
    const Date now = Date::now();
    return parseUtc(formatUtc(now, kServer), kServer).value_or(now);
}

std::string Common::getCurrentDates() {
    platform::DateFormatter plain;
    plain.setDateFormat("ddMMyyyy");
    std::string text = plain.string(Date::now());
    platform::debugLog("date: " + text);
    return text;
}

Date Common::removesecondsfromdate(Date date) {
    const std::string text = formatUtc(date, kServer);
    if (text.size() < 19) return date;
    const int seconds = (text[17] - '0') * 10 + (text[18] - '0');
    return date.addingTimeInterval(-seconds);
}

std::string Common::getTimeSpentwithStartTime(const Value& start, const Value& end) {
    auto from = utcInstant(start);
    if (!from) return "0";
    std::optional<Date> to = end.isNull() ? std::optional<Date>(Date::now()) : utcInstant(end);
    if (!to) return "0";
    const Date shiftedEnd = addEmployeeZoneOffset(removesecondsfromdate(*to));
    return hoursText(shiftedEnd.timeIntervalSince(removesecondsfromdate(*from)));
}

std::string Common::getTimeSpentWithoutEmployeeZoneOffset(const Value& start, const Value& end) {
    auto from = utcInstant(start);
    if (!from) return "0";
    // Callers with a running task pass no end: it runs until now.
    std::optional<Date> to = end.isNull() ? std::optional<Date>(Date::now()) : utcInstant(end);
    if (!to) return "0";
    const Date a = removesecondsfromdate(*from);
    const Date b = removesecondsfromdate(*to);
    double hours = 0;
    std::string text = hoursText(b.timeIntervalSince(a), &hours);
    char line[64];
    std::snprintf(line, sizeof line, "%f", hours);
    platform::debugLog("startdate " + describeUtc(a) + " enddate " + describeUtc(b) + " hoursBetweenDates " + line);
    return text;
}

Date Common::addDays(int days, Date date) {
    return platform::Calendar().addingDays(days, date).value_or(date);
}

Date Common::minusDays(int days, Date date) { return addDays(-days, date); }

bool Common::dateComparision(Date date1, Date date2) { return date1 >= date2; }

}  // namespace corvanta
