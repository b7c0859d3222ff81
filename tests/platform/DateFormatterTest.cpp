#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Calendar.h"
#include "platform/Clock.h"
#include "platform/DateFormatter.h"
#include "platform/Locale.h"
#include "platform/TimeZone.h"
#include "tests/support/TestCase.h"

namespace date_formatter_test {

using platform::Calendar;
using platform::Date;
using platform::DateComponents;
using platform::DateFormatter;
using platform::Locale;
using platform::TimeZone;

Date fromUnix(double seconds) { return Date::fromTimeIntervalSince1970(seconds); }

TimeZone zone(const char* identifier) { return *TimeZone::named(identifier); }

DateFormatter formatter(const std::string& pattern, const char* zoneId, const char* localeId = "en_US") {
    DateFormatter f;
    f.setDateFormat(pattern);
    f.setTimeZone(zone(zoneId));
    f.setLocale(Locale(localeId));
    return f;
}

// 2025-12-29 18:05:09 UTC, a Monday in the first week of 2026.
constexpr double kMonday = 1767031509;
// 2025-07-04 09:15:00 UTC, summer time in Chicago.
constexpr double kSummer = 1751620500;
// 2026-01-01 02:00:00 UTC, still 2025 in Chicago.
constexpr double kNewYear = 1767232800;

class DateFormatterTest : public platform::testing::TestCase {};

struct PatternCase {
    const char* pattern;
    const char* zone;
    double date;
    const char* text;
    double parsed;  // what the text reads back as
};

TEST_F(DateFormatterTest, PatternsFormatAndParseInTwoZones) {
    // "YYYY" is the week-based year: 29 December 2025 lies in week 1 of 2026. Read back without
    // a week number, it lands on a Sunday in the December before, as on the phone.
    const PatternCase cases[] = {
        {"d-MMM-YYYY", "UTC", kMonday, "29-Dec-2026", 1766275200 /* 2025-12-21 00:00 UTC */},
        {"d-MMM-YYYY", "UTC", kSummer, "4-Jul-2025", 1734825600 /* 2024-12-22 00:00 UTC */},
        {"d-MMM-YYYY", "UTC", kNewYear, "1-Jan-2026", 1766275200},
        {"d-MMM-YYYY", "America/Chicago", kMonday, "29-Dec-2026", 1766296800 /* 2025-12-21 00:00 CST */},
        {"d-MMM-YYYY", "America/Chicago", kSummer, "4-Jul-2025", 1734847200},
        {"d-MMM-YYYY", "America/Chicago", kNewYear, "31-Dec-2026", 1766296800},
        {"yyyy-MM-dd'T'HH:mm:ss", "UTC", kMonday, "2025-12-29T18:05:09", kMonday},
        {"yyyy-MM-dd'T'HH:mm:ss", "UTC", kSummer, "2025-07-04T09:15:00", kSummer},
        {"yyyy-MM-dd'T'HH:mm:ss", "UTC", kNewYear, "2026-01-01T02:00:00", kNewYear},
        {"yyyy-MM-dd'T'HH:mm:ss", "America/Chicago", kMonday, "2025-12-29T12:05:09", kMonday},
        {"yyyy-MM-dd'T'HH:mm:ss", "America/Chicago", kSummer, "2025-07-04T04:15:00", kSummer},
        {"yyyy-MM-dd'T'HH:mm:ss", "America/Chicago", kNewYear, "2025-12-31T20:00:00", kNewYear},
        {"yyyy-MMM-dd HH:mm:ss ZZZ", "UTC", kMonday, "2025-Dec-29 18:05:09 +0000", kMonday},
        {"yyyy-MMM-dd HH:mm:ss ZZZ", "UTC", kSummer, "2025-Jul-04 09:15:00 +0000", kSummer},
        {"yyyy-MMM-dd HH:mm:ss ZZZ", "America/Chicago", kMonday, "2025-Dec-29 12:05:09 -0600", kMonday},
        {"yyyy-MMM-dd HH:mm:ss ZZZ", "America/Chicago", kSummer, "2025-Jul-04 04:15:00 -0500", kSummer},
        {"yyyy-MMM-dd HH:mm:ss ZZZ", "America/Chicago", kNewYear, "2025-Dec-31 20:00:00 -0600", kNewYear},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " in " + c.zone + ": " + c.text);
        const DateFormatter f = formatter(c.pattern, c.zone);
        EXPECT_EQ(f.string(fromUnix(c.date)), c.text);
        EXPECT_EQ(f.date(c.text), fromUnix(c.parsed));
    }
}

TEST_F(DateFormatterTest, OffsetInTextWinsOverFormatterZone) {
    const DateFormatter utc = formatter("yyyy-MMM-dd HH:mm:ss ZZZ", "UTC");
    EXPECT_EQ(utc.date("2025-Dec-29 12:05:09 -0600"), fromUnix(kMonday));
}

TEST_F(DateFormatterTest, TextThatDoesNotMatchAnswersNothing) {
    struct FailCase {
        const char* pattern;
        const char* text;
    };
    const FailCase cases[] = {
        {"yyyy-MM-dd'T'HH:mm:ss", "2025-12-29"},
        {"yyyy-MM-dd'T'HH:mm:ss", "2025-12-29T18:05:09Z"},  // text left over
        {"yyyy-MM-dd'T'HH:mm:ss", "2025-13-01T00:00:00"},
        {"yyyy-MM-dd'T'HH:mm:ss", "2025-02-30T10:00:00"},
        {"yyyy-MM-dd'T'HH:mm:ss", ""},
        {"yyyy-MM-dd'T'HH:mm:ss", "yesterday"},
        {"d-MMM-YYYY", "29-Foo-2025"},
        {"yyyy-MMM-dd HH:mm:ss ZZZ", "2025-Dec-29 18:05:09"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " / " + c.text);
        EXPECT_EQ(formatter(c.pattern, "UTC").date(c.text), std::nullopt);
    }
}

TEST_F(DateFormatterTest, LenientParsingCarriesOverflowingFields) {
    DateFormatter f = formatter("yyyy-MM-dd'T'HH:mm:ss", "UTC");
    EXPECT_FALSE(f.isLenient());
    f.setLenient(true);
    EXPECT_EQ(f.date("2025-02-30T10:00:00"), fromUnix(1740909600));  // 2 March
}

TEST_F(DateFormatterTest, KeepsMillisecondsAndDropsTheRest) {
    const DateFormatter f = formatter("yyyy-MM-dd HH:mm:ss.SSS", "UTC");
    EXPECT_EQ(f.string(fromUnix(kMonday + 0.1234)), "2025-12-29 18:05:09.123");
    // Truncated, not rounded into the next second.
    EXPECT_EQ(f.string(fromUnix(kMonday + 0.9999)), "2025-12-29 18:05:09.999");
    EXPECT_EQ(f.date("2025-12-29 18:05:09.5"), fromUnix(kMonday + 0.5));
    EXPECT_EQ(f.date("2025-12-29 18:05:09.250"), fromUnix(kMonday + 0.25));
}

TEST_F(DateFormatterTest, MonthNamesFollowTheLocale) {
    const DateFormatter german = formatter("d. MMMM yyyy", "UTC", "de_DE");
    EXPECT_EQ(german.string(fromUnix(kMonday)), "29. Dezember 2025");
    EXPECT_EQ(german.date("4. Juli 2025"), fromUnix(1751587200));
    EXPECT_EQ(german.date("4. July 2025"), std::nullopt);
    EXPECT_EQ(formatter("dd-MMM-yyyy", "UTC", "de_DE").string(fromUnix(kMonday)), "29-Dez.-2025");
    EXPECT_EQ(formatter("EEEE", "UTC", "de_DE").string(fromUnix(kMonday)), "Montag");
}

TEST_F(DateFormatterTest, StylesGiveTheLocalesPatterns) {
    struct StyleCase {
        const char* locale;
        DateFormatter::Style date;
        DateFormatter::Style time;
        const char* text;
    };
    using S = DateFormatter::Style;
    const StyleCase cases[] = {
        {"en_US", S::medium, S::none, "Dec 29, 2025"},
        {"en_US", S::short_, S::short_, "12/29/25, 6:05\u202fPM"},
        {"en_US", S::none, S::medium, "6:05:09\u202fPM"},
        {"en_US", S::long_, S::none, "December 29, 2025"},
        {"de_DE", S::medium, S::none, "29.12.2025"},
        {"de_DE", S::short_, S::short_, "29.12.25, 18:05"},
        {"en_US", S::none, S::none, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        DateFormatter f;
        f.setLocale(Locale(c.locale));
        f.setDateStyle(c.date);
        f.setTimeStyle(c.time);
        EXPECT_EQ(f.string(fromUnix(kMonday)), c.text);
    }
    // A pattern set later replaces the styles, and a style set later replaces the pattern.
    DateFormatter f;
    f.setDateStyle(S::medium);
    f.setDateFormat("yyyy");
    EXPECT_EQ(f.string(fromUnix(kMonday)), "2025");
    f.setDateStyle(S::medium);
    EXPECT_EQ(f.dateFormat(), "MMM d, y");
}

TEST_F(DateFormatterTest, TemplateGivesTheLocalesOrder) {
    DateFormatter f;
    f.setLocale(Locale("de_DE"));
    f.setLocalizedDateFormatFromTemplate("yMMMd");
    EXPECT_EQ(f.string(fromUnix(kMonday)), "29. Dez. 2025");
    f.setLocale(Locale("en_US"));
    f.setLocalizedDateFormatFromTemplate("yMMMd");
    EXPECT_EQ(f.string(fromUnix(kMonday)), "Dec 29, 2025");
}

TEST_F(DateFormatterTest, FollowsDeviceLocaleAndZoneUntilSet) {
    DateFormatter f;
    f.setDateFormat("MMM d HH:mm");
    EXPECT_EQ(f.string(fromUnix(kMonday)), "Dec 29 18:05");
    TimeZone::setCurrent(zone("America/Chicago"));
    Locale::setCurrent("de_DE");
    EXPECT_EQ(f.string(fromUnix(kMonday)), "Dez. 29 12:05");
    f.setTimeZone(zone("Europe/Berlin"));
    TimeZone::setCurrent(zone("UTC"));
    EXPECT_EQ(f.string(fromUnix(kMonday)), "Dez. 29 19:05");
}

TEST_F(DateFormatterTest, TwoDigitYearsFallInTheCenturyFrom1950) {
    const DateFormatter f = formatter("yy-MM-dd", "UTC");
    EXPECT_EQ(f.date("49-12-31"), fromUnix(2524521600));  // 2049
    EXPECT_EQ(f.date("50-01-01"), fromUnix(-631152000));  // 1950
}

TEST_F(DateFormatterTest, DefaultDateFillsMissingFields) {
    DateFormatter f = formatter("HH:mm", "America/Chicago");
    EXPECT_EQ(f.date("10:30"), fromUnix(59400));  // 1970-01-01 10:30 CST
    f.setDefaultDate(fromUnix(kMonday));
    EXPECT_EQ(f.date("10:30"), fromUnix(1767025809));  // 2025-12-29 10:30:09 CST: seconds kept too
}

TEST_F(DateFormatterTest, OneFormatterServesSeveralThreads) {
    const DateFormatter f = formatter("yyyy-MM-dd'T'HH:mm:ss", "America/Chicago");
    std::vector<std::thread> threads;
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                const Date date = fromUnix(kSummer + 86400.0 * (i * 4 + t));
                if (f.date(f.string(date)) != date) ++failures[t];
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

// Calendar arithmetic in time zones.

class DateCalendarTest : public platform::testing::TestCase {};

TEST_F(DateCalendarTest, ComponentsInAZone) {
    struct ComponentCase {
        const char* zone;
        double date;
        int year, month, day, hour, minute, second, weekday;
    };
    const ComponentCase cases[] = {
        {"UTC", kMonday, 2025, 12, 29, 18, 5, 9, 2},
        {"America/Chicago", kMonday, 2025, 12, 29, 12, 5, 9, 2},
        {"America/Chicago", kNewYear, 2025, 12, 31, 20, 0, 0, 4},
        {"Europe/Berlin", kNewYear, 2026, 1, 1, 3, 0, 0, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        const Calendar calendar(zone(c.zone));
        const DateComponents got = calendar.components(fromUnix(c.date));
        EXPECT_EQ(got.year, c.year);
        EXPECT_EQ(got.month, c.month);
        EXPECT_EQ(got.day, c.day);
        EXPECT_EQ(got.hour, c.hour);
        EXPECT_EQ(got.minute, c.minute);
        EXPECT_EQ(got.second, c.second);
        EXPECT_EQ(got.weekday, c.weekday);
        EXPECT_EQ(calendar.date(got), fromUnix(c.date));
    }
}

TEST_F(DateCalendarTest, WeekRulesComeFromTheLocale) {
    // Sunday 28 December 2025: week 1 of 2026 where weeks start on Sunday, week 52 under ISO rules.
    const Date sunday = fromUnix(1766923200);
    Calendar calendar(zone("UTC"));
    calendar.setLocale(Locale("en_US"));
    EXPECT_EQ(calendar.firstWeekday(), 1);
    EXPECT_EQ(calendar.component(Calendar::Component::weekOfYear, sunday), 1);
    EXPECT_EQ(calendar.component(Calendar::Component::yearForWeekOfYear, sunday), 2026);
    calendar.setLocale(Locale("de_DE"));
    EXPECT_EQ(calendar.firstWeekday(), 2);
    EXPECT_EQ(calendar.component(Calendar::Component::weekOfYear, sunday), 52);
    EXPECT_EQ(calendar.component(Calendar::Component::yearForWeekOfYear, sunday), 2025);
}

TEST_F(DateCalendarTest, DateFromComponentsCarriesOver) {
    const Calendar calendar(zone("America/Chicago"));
    DateComponents overflowing;
    overflowing.year = 2025;
    overflowing.month = 13;
    overflowing.day = 1;
    EXPECT_EQ(calendar.date(overflowing), fromUnix(1767247200));  // 2026-01-01 CST
    DateComponents summer;
    summer.year = 2025;
    summer.month = 7;
    summer.day = 4;
    summer.hour = 4;
    summer.minute = 15;
    summer.nanosecond = 500000000;
    EXPECT_EQ(calendar.date(summer), fromUnix(kSummer + 0.5));
    // Without a year: year 1.
    DateComponents timeOnly;
    timeOnly.hour = 10;
    EXPECT_EQ(calendar.component(Calendar::Component::year, *calendar.date(timeOnly)), 1);
}

TEST_F(DateCalendarTest, DayArithmeticKeepsWallClockAcrossDaylightSaving) {
    const Calendar chicago(zone("America/Chicago"));
    const Date saturdayNoon = fromUnix(1741456800);  // 2025-03-08 12:00 CST
    const Date sundayNoon = fromUnix(1741539600);    // 2025-03-09 12:00 CDT, 23 hours later
    EXPECT_EQ(chicago.addingDays(1, saturdayNoon), sundayNoon);
    EXPECT_EQ(chicago.addingDays(-1, sundayNoon), saturdayNoon);
    EXPECT_EQ(chicago.startOfDay(sundayNoon), fromUnix(1741500000));  // 00:00 CST
    EXPECT_EQ(chicago.difference(Calendar::Component::day, saturdayNoon, sundayNoon), 1);
    EXPECT_EQ(chicago.difference(Calendar::Component::hour, saturdayNoon, sundayNoon), 23);
    EXPECT_TRUE(chicago.isDateInSameDay(sundayNoon, fromUnix(1741500000)));
    EXPECT_FALSE(chicago.isDateInSameDay(sundayNoon, fromUnix(1741499999)));
}

TEST_F(DateCalendarTest, MonthArithmeticPinsToTheLastDay) {
    const Calendar utc(zone("UTC"));
    struct MonthCase {
        double from;
        int months;
        double to;
    };
    const MonthCase cases[] = {
        {1738281600, 1, 1740700800},   // 2025-01-31 -> 2025-02-28
        {1706659200, 1, 1709164800},   // 2024-01-31 -> 2024-02-29
        {1767031509, 2, 1772301909},   // 2025-12-29 18:05:09 -> 2026-02-28 18:05:09
        {1738281600, -2, 1732924800},  // 2025-01-31 -> 2024-11-30
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utc.addingMonths(c.months, fromUnix(c.from)), fromUnix(c.to)) << c.from << " + " << c.months;
    }
    EXPECT_EQ(utc.addingDays(1, fromUnix(kMonday + 0.25)), fromUnix(kMonday + 86400.25));
}

TEST_F(DateCalendarTest, TodayIsTheAppClocksDay) {
    // The fixture's clock stands at 2025-06-15 10:00 UTC, which is 05:00 in Chicago.
    Calendar calendar(zone("America/Chicago"));
    EXPECT_TRUE(calendar.isDateInToday(fromUnix(1749963600)));   // 2025-06-15 00:00 CDT
    EXPECT_FALSE(calendar.isDateInToday(fromUnix(1749963599)));  // a second earlier
    platform::Clock::advance(19 * 3600);                      // 2025-06-16 00:00 CDT
    EXPECT_FALSE(calendar.isDateInToday(fromUnix(1749963600)));
}

}  // namespace date_formatter_test
