#include <ctime>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/core/base/Common.h"
#include "app/core/session/Employee.h"
#include "app/core/session/SettingsBO.h"
#include "app/shell/AppDelegate.h"
#include "platform/Clock.h"
#include "platform/TimeZone.h"
#include "platform/UserDefaults.h"
#include "tests/support/TestCase.h"

namespace {

using corvanta::AppDelegate;
using corvanta::Common;
using platform::Date;
using platform::Value;

Date utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return Date::fromTimeIntervalSince1970(static_cast<double>(timegm(&t)));
}

class CommonDatesTest : public platform::testing::TestCase {
protected:
    CommonDatesTest() { AppDelegate::shared()->settings = corvanta::SettingsBO::create(); }

    static void setting(const std::string& key, const std::string& value) {
        AppDelegate::shared()->settings->dict()[key] = Value(value);
    }
    // The record's value and the stored copy, as sign-in writes them.
    static void employeeOffset(double seconds) {
        AppDelegate::shared()->emp = corvanta::Employee::create({{"TimeZoneOffset", Value(std::to_string(seconds))}});
        platform::UserDefaults::standard()->set("emp_TimeZoneOffset", Value(seconds));
    }
};

TEST_F(CommonDatesTest, FormatKindsFollowTheTimeStyleSettingAtEachCall) {
    struct Case {
        const char* displayFormat;
        int kind;
        const char* pattern;
    };
    const Case cases[] = {
        {"", 0, "dd-MMM-yyyy | hh:mm a"},
        {"HH:mm", 0, "dd-MMM-yyyy | HH:mm"},
        {"12 hours", 2, "hh:mm a"},
        {"HH:mm", 2, "HH:mm"},
        {"HH:mm", 4, "EEE, dd-MMM-yyyy | HH:mm"},
        {"", 3, ""},
        {"", -1, ""},
        {"", 10, ""},
        {"HH:mm", 8, "yyyy-MM-dd'T'HH:mm:ssXXX"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.displayFormat) + " kind " + std::to_string(c.kind));
        setting("DisplayDateTimeFormat", c.displayFormat);
        EXPECT_EQ(Common::dateFormat(c.kind), c.pattern);
    }
    // A setting changed between two conversions shows in the second one.
    const Date at = utc(2024, 3, 10, 14, 5);
    setting("DisplayDateTimeFormat", "");
    EXPECT_EQ(Common::stringFromDate(at, Common::DateFormatKindTime), "02:05 PM");
    setting("DisplayDateTimeFormat", "HH:mm");
    EXPECT_EQ(Common::stringFromDate(at, Common::DateFormatKindTime), "14:05");
}

TEST_F(CommonDatesTest, DisplayPatternTakesTheCompanyDateFormat) {
    setting("DateFormat", "MM/dd/yyyy");
    setting("DisplayDateTimeFormat", "HH:mm");
    EXPECT_EQ(Common::getDateFormatter("dd-MMM-yyyy", true, true, false, 4), "EEE, MM/dd/yyyy | HH:mm");
    EXPECT_EQ(Common::displayDateFromDate(utc(2024, 3, 10, 9, 30), Common::DateFormatKindDateTime), "03/10/2024 | 09:30");
    setting("DateFormat", "");
    setting("DisplayDateTimeFormat", "");
    EXPECT_EQ(Common::getDateFormatter("dd-MMM-yyyy", true, true, false, 4), "EEE, dd-MMM-yyyy | hh:mm a");
    EXPECT_EQ(Common::getDateFormatter("x", false, false, true, Common::DateFormatKindServer), "yyyy-MM-dd'T'HH:mm:ss");
}

TEST_F(CommonDatesTest, EmployeeOffsetShiftsBothWays) {
    employeeOffset(19800);
    EXPECT_EQ(Common::utcdatestrToEmpDatestr("2024-03-10T23:45:10", "", "yyyy-MM-dd'T'HH:mm:ss"), "2024-03-11T05:15:10");
    employeeOffset(-18000);
    EXPECT_EQ(Common::getUTCdatefromstring(Value("2024-03-10T19:00:45")), utc(2024, 3, 11));
    EXPECT_EQ(Common::utcdatestrByRemovingEmpDatestr("2024-03-10T19:00:45", 6, 6), "2024-03-11T00:00:45");
    EXPECT_EQ(Common::datefromstringwithTimeZone("10-Mar-2024"), utc(2024, 3, 10, 5));
    // The stored copy counts for UTC to employee time, the record the other way.
    platform::UserDefaults::standard()->set("emp_TimeZoneOffset", Value("3600"));
    EXPECT_EQ(Common::utcdatestrToEmpDatestr("2024-03-10T23:45:10", "", "HH:mm"), "00:45");
    EXPECT_EQ(Common::getUTCdatefromstring(Value("2024-03-10T19:00:00")), utc(2024, 3, 11));
}

TEST_F(CommonDatesTest, DaylightSavingOfTheRealZoneIsIgnored) {
    // New York moves to daylight time at 07:00 UTC on 2024-03-10; the stored offset does not.
    platform::TimeZone::setCurrent(*platform::TimeZone::named("America/New_York"));
    employeeOffset(-18000);
    EXPECT_EQ(Common::utcdatestrToEmpDatestr("2024-03-10T06:30:00", "", "HH:mm"), "01:30");
    EXPECT_EQ(Common::utcdatestrToEmpDatestr("2024-03-10T08:30:00", "", "HH:mm"), "03:30");
    EXPECT_EQ(Common::utcdatestrToEmpDatestr("2024-07-10T08:30:00", "", "HH:mm"), "03:30");
    EXPECT_EQ(Common::getUTCdatefromstring(Value("2024-07-10T03:30:00")), utc(2024, 7, 10, 8, 30));
}

TEST_F(CommonDatesTest, UnreadableTextsGiveEmptyOrNothing) {
    employeeOffset(3600);
    EXPECT_EQ(Common::utcdatestrToEmpDatestr("not a date", "", "HH:mm"), "");
    EXPECT_EQ(Common::utcdatestrByRemovingEmpDatestr("", 6, 6), "");
    EXPECT_EQ(Common::utcdateByRemovingEmpDatestr("", 6, 6), std::nullopt);
    EXPECT_EQ(Common::utcDateTimeDisplayToStringDateTime("2024-03-10"), "");
    EXPECT_EQ(Common::getUTCdatefromstring(Value("10-Mar-2024")), std::nullopt);
    EXPECT_EQ(Common::getUTCdatefromstring(Value()), std::nullopt);
    EXPECT_EQ(Common::stringtodatestring2("garbage"), std::nullopt);
    EXPECT_EQ(Common::dateFromString("10-Mar-2024", 3), std::nullopt);
}

TEST_F(CommonDatesTest, ZoneDesignatorDecidesTheInstant) {
    employeeOffset(0);
    EXPECT_EQ(Common::SignoffutcdatestrToEmpDayAndDatestr1("2024-03-10T10:00:00+05:30"), "Sun, 10-Mar-2024 | 04:30 AM");
    EXPECT_EQ(Common::SignoffutcdatestrToEmpDayAndDatestr2("2024-03-10T10:00:00"), "Sun, 10-Mar-2024 | 10:00 AM");
    EXPECT_EQ(Common::utcdatestrToEmpDayAndDatestr1("2024-03-10T23:59:00.250"), "Sun, 10-Mar-2024 | 11:59 PM");
}

TEST_F(CommonDatesTest, DisplayLanguageFollowsTheCulture) {
    setting("DateFormat", "dd-MMM-yyyy");
    const std::pair<const char*, const char*> cases[] = {
        {"2", "15-févr.-2024"}, {"1", "15-Feb-2024"}, {"", "15-Feb-2024"}, {"9", "15-Feb-2024"},
    };
    for (const auto& [culture, expected] : cases) {
        SCOPED_TRACE(culture);
        AppDelegate::shared()->emp = corvanta::Employee::create({{"CultureID", Value(culture)}});
        EXPECT_EQ(Common::getDisplayStringFromDateString("2024-02-15T10:00:00", 6), expected);
        EXPECT_EQ(Common::getDisplayStringFromDateString2("2024-02-15T10:00:00", 6), "15-Feb-2024");
    }
}

TEST_F(CommonDatesTest, TimeSpentInHours) {
    employeeOffset(0);
    struct Case {
        const char* start;
        const char* end;
        const char* hours;
    };
    const Case cases[] = {
        {"2024-03-10T10:00:00", "2024-03-10T10:45:00", "0.75"},
        {"2024-03-10T10:00:10", "2024-03-10T11:30:50", "1.50"},
        {"2024-03-10T10:00:05", "2024-03-10T10:00:55", "0"},
        {"2024-03-10T10:00:00", "2024-03-10T10:02:00", "0.03"},
        {"2024-03-10T11:00:00", "2024-03-10T10:00:00", "0"},
        {"unreadable", "2024-03-10T10:00:00", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + c.end);
        EXPECT_EQ(Common::getTimeSpentWithoutEmployeeZoneOffset(Value(c.start), Value(c.end)), c.hours);
        EXPECT_EQ(Common::getTimeSpentwithStartTime(Value(c.start), Value(c.end)), c.hours);
    }
    // A start on the employee's clock and no end measure the real time since that start.
    employeeOffset(19800);
    platform::Clock::set(utc(2024, 3, 10, 10, 30, 40));
    EXPECT_EQ(Common::getTimeSpentwithStartTime(Value("2024-03-10T15:30:00")), "0.50");
}

TEST_F(CommonDatesTest, CurrentTimeTexts) {
    employeeOffset(-18000);
    platform::Clock::set(utc(2024, 3, 10, 7, 41, 37).addingTimeInterval(0.25));
    EXPECT_EQ(Common::getCurrentDateTimeFromString(), "2024-03-10T02:41:00");
    EXPECT_EQ(Common::getCurrentDateTime(), utc(2024, 3, 10, 2, 41));
    EXPECT_EQ(Common::getCurrentDateTimeWithSecondTime(), utc(2024, 3, 10, 2, 41, 37));
    EXPECT_EQ(Common::getCurrentDate(), utc(2024, 3, 10, 7, 41, 37));
    EXPECT_EQ(Common::getCurrentUTCDateTimeString(), "2024-03-10T07:41:37");
    EXPECT_EQ(Common::getCurrentUTCDateTimeStringWithMilliSeconds(), "2024-03-10T07:41:37.250");
    EXPECT_EQ(Common::getCurrentUTCDateTimesignoffreport(), "2024-03-10T07:41:37Z");
    EXPECT_EQ(Common::removesecondsfromdate(utc(2024, 3, 10, 7, 41, 37).addingTimeInterval(0.5)),
              utc(2024, 3, 10, 7, 41).addingTimeInterval(0.5));
}

TEST_F(CommonDatesTest, DeviceZoneConversionsAndDayArithmetic) {
    platform::TimeZone::setCurrent(*platform::TimeZone::named("Europe/Berlin"));
    EXPECT_EQ(Common::stringtodatewithoututc(Value("2024-03-10T10:00:00")), utc(2024, 3, 10, 9));
    EXPECT_EQ(Common::datetostringwithoututc(utc(2024, 7, 10, 9)), "2024-07-10T11:00:00");
    EXPECT_EQ(Common::datetostring(utc(2024, 7, 10, 9)), "2024-07-10T09:00:00");
    EXPECT_EQ(Common::stringtodatestring1("10-Mar-2024"), std::optional<std::string>("2024-03-10T00:00:00"));
    EXPECT_EQ(Common::onlyDateFromDate(utc(2024, 3, 10, 23, 30)), utc(2024, 3, 10, 23));
    // The spring change makes 30 March 2024 one hour short in Berlin.
    const Date start = utc(2024, 3, 30, 11);
    EXPECT_EQ(Common::addDays(1, start), utc(2024, 3, 31, 10));
    EXPECT_EQ(Common::addDays(-2, Common::addDays(1, start)), Common::minusDays(1, start));
    EXPECT_TRUE(Common::dateComparision(start, start));
    EXPECT_FALSE(Common::dateComparision(start, start.addingTimeInterval(1)));
}

}  // namespace
