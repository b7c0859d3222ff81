#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Date.h"
#include "platform/Locale.h"
#include "platform/Testing.h"
#include "platform/TimeZone.h"
#include "tests/support/TestCase.h"

namespace locale_test {

using platform::Date;
using platform::Locale;
using platform::TimeZone;

Date fromUnix(double seconds) { return Date::fromTimeIntervalSince1970(seconds); }

class LocaleStateTest : public platform::testing::TestCase {};

TEST_F(LocaleStateTest, IdentifierParts) {
    struct PartsCase {
        const char* identifier;
        const char* language;
        std::optional<std::string> region;
        std::optional<std::string> script;
    };
    const PartsCase cases[] = {
        {"en_US", "en", "US", std::nullopt},
        {"de-DE", "de", "DE", std::nullopt},
        {"de", "de", std::nullopt, std::nullopt},
        {"zh_Hant_TW", "zh", "TW", "Hant"},
        {"zh-Hans-CN", "zh", "CN", "Hans"},
        {"en_US_POSIX", "en", "US", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier);
        const Locale locale(c.identifier);
        EXPECT_EQ(locale.identifier(), c.identifier);
        EXPECT_EQ(locale.languageCode(), c.language);
        EXPECT_EQ(locale.regionCode(), c.region);
        EXPECT_EQ(locale.scriptCode(), c.script);
    }
}

TEST_F(LocaleStateTest, StateIsSetExplicitlyAndResetBetweenTests) {
    Locale::setCurrent("de_DE");
    Locale::setPreferredLanguages({"de-DE", "en"});
    TimeZone::setCurrent(*TimeZone::named("Europe/Berlin"));
    EXPECT_EQ(Locale::current().identifier(), "de_DE");
    EXPECT_EQ(Locale::current().regionCode(), "DE");
    EXPECT_EQ(Locale::preferredLanguages(), (std::vector<std::string>{"de-DE", "en"}));
    EXPECT_EQ(TimeZone::current().identifier(), "Europe/Berlin");

    platform::testing::resetProcess();
    EXPECT_EQ(Locale::current().identifier(), "en_US");
    EXPECT_EQ(Locale::preferredLanguages(), std::vector<std::string>{"en"});
    EXPECT_EQ(TimeZone::current().identifier(), "UTC");
}

TEST_F(LocaleStateTest, ReadersSeeWholeValuesWhileWritersChangeThem) {
    const std::vector<std::string> german{"de-DE", "en"};
    const std::vector<std::string> french{"fr-FR", "fr", "en"};
    std::thread writer([&] {
        for (int i = 0; i < 500; ++i) {
            Locale::setCurrent(i % 2 ? "de_DE" : "fr_FR");
            Locale::setPreferredLanguages(i % 2 ? german : french);
        }
    });
    int torn = 0;
    for (int i = 0; i < 500; ++i) {
        const std::string id = Locale::current().identifier();
        const auto languages = Locale::preferredLanguages();
        if (id != "en_US" && id != "de_DE" && id != "fr_FR") ++torn;
        if (languages != german && languages != french && languages != std::vector<std::string>{"en"}) ++torn;
    }
    writer.join();
    EXPECT_EQ(torn, 0);
}

class TimeZoneTest : public platform::testing::TestCase {};

TEST_F(TimeZoneTest, KnownAndUnknownIdentifiers) {
    for (const char* known : {"UTC", "GMT", "Europe/Berlin", "America/Chicago", "Asia/Kolkata"}) {
        const auto zone = TimeZone::named(known);
        ASSERT_TRUE(zone) << known;
        EXPECT_EQ(zone->identifier(), known);
    }
    for (const char* unknown : {"", "Nowhere/Town", "Europe/Berlinn", "Etc/Unknown"}) {
        EXPECT_EQ(TimeZone::named(unknown), std::nullopt) << unknown;
    }
    const auto all = TimeZone::knownTimeZoneIdentifiers();
    EXPECT_NE(std::find(all.begin(), all.end(), "America/Chicago"), all.end());
}

TEST_F(TimeZoneTest, OffsetsAcrossDaylightSavingChanges) {
    struct OffsetCase {
        const char* zone;
        double date;
        int secondsFromGMT;
        bool daylight;
        const char* abbreviation;
    };
    const OffsetCase cases[] = {
        // Chicago springs forward at 2025-03-09 08:00 UTC and falls back at 2025-11-02 07:00 UTC.
        {"America/Chicago", 1741507199, -21600, false, "CST"},
        {"America/Chicago", 1741507200, -18000, true, "CDT"},
        {"America/Chicago", 1762066799, -18000, true, "CDT"},
        {"America/Chicago", 1762066800, -21600, false, "CST"},
        // Berlin springs forward at 2025-03-30 01:00 UTC.
        {"Europe/Berlin", 1743296399, 3600, false, "GMT+1"},
        {"Europe/Berlin", 1743296400, 7200, true, "GMT+2"},
        {"Asia/Kolkata", 1743296400, 19800, false, "GMT+5:30"},
        {"UTC", 1743296400, 0, false, "UTC"},
        {"GMT", 1743296400, 0, false, "GMT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " at " + std::to_string(c.date));
        const TimeZone zone = *TimeZone::named(c.zone);
        EXPECT_EQ(zone.secondsFromGMT(fromUnix(c.date)), c.secondsFromGMT);
        EXPECT_EQ(zone.isDaylightSavingTime(fromUnix(c.date)), c.daylight);
        EXPECT_EQ(zone.daylightSavingTimeOffset(fromUnix(c.date)), c.daylight ? 3600 : 0);
        EXPECT_EQ(zone.abbreviation(fromUnix(c.date)), c.abbreviation);
    }
}

TEST_F(TimeZoneTest, FixedOffsets) {
    struct FixedCase {
        int seconds;
        const char* identifier;
        const char* abbreviation;
    };
    const FixedCase cases[] = {
        {0, "GMT", "GMT"},
        {3600, "GMT+0100", "GMT+1"},
        {-19800, "GMT-0530", "GMT-5:30"},
        {18 * 3600, "GMT+1800", "GMT+18"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier);
        const auto zone = TimeZone::withSecondsFromGMT(c.seconds);
        ASSERT_TRUE(zone);
        EXPECT_EQ(zone->identifier(), c.identifier);
        EXPECT_EQ(zone->secondsFromGMT(fromUnix(1751620500)), c.seconds);
        EXPECT_EQ(zone->abbreviation(fromUnix(1751620500)), c.abbreviation);
        EXPECT_FALSE(zone->isDaylightSavingTime(fromUnix(1751620500)));
        // The identifier names the same zone again.
        ASSERT_TRUE(TimeZone::named(c.identifier));
        EXPECT_EQ(TimeZone::named(c.identifier)->secondsFromGMT(fromUnix(0)), c.seconds);
    }
    EXPECT_EQ(TimeZone::withSecondsFromGMT(18 * 3600 + 1), std::nullopt);
    EXPECT_EQ(TimeZone::withSecondsFromGMT(-18 * 3600 - 1), std::nullopt);
}

TEST_F(TimeZoneTest, CurrentZoneIsDeviceState) {
    EXPECT_EQ(TimeZone::current().identifier(), "UTC");
    EXPECT_EQ(TimeZone::current().secondsFromGMT(), 0);
    TimeZone::setCurrent(*TimeZone::named("America/Chicago"));
    // The fixture's clock stands in June: daylight time.
    EXPECT_EQ(TimeZone::current().secondsFromGMT(), -18000);
    TimeZone::resetToDefault();
    EXPECT_EQ(TimeZone::current(), TimeZone::utc());
    EXPECT_EQ(TimeZone(), TimeZone::gmt());
}

}  // namespace locale_test
