// Display texts of record fields and the server date-time readings, on the fixed POSIX locale.

#include <gtest/gtest.h>

#include <string>

#include "app/core/base/NewCommon.h"
#include "platform/DateFormatter.h"
#include "platform/Locale.h"
#include "platform/TimeZone.h"
#include "tests/support/TestCase.h"

namespace new_common_test {

using corvanta::NewCommon;
using platform::Date;
using platform::Value;

class RecordTextsTest : public platform::testing::TestCase {
protected:
    ~RecordTextsTest() override {
        platform::Locale::resetToDefaults();
        platform::TimeZone::resetToDefault();
    }
    static Date utc(const std::string& text) {
        platform::DateFormatter f;
        f.setLocale(platform::Locale::posix());
        f.setTimeZone(platform::TimeZone::utc());
        f.setDateFormat("yyyy-MM-dd HH:mm:ss");
        return f.date(text).value();
    }
};

TEST_F(RecordTextsTest, DictionaryValuesFormattedByKey) {
    // A German device still gets English month names and markers.
    platform::Locale::setCurrent("de_DE");
    const Value record = Value::dictionary({
        {"Spaces", Value("   ")},
        {"Wide", Value("\xC2\xA0\xE2\x80\x83 ")},  // no-break, em and plain spaces only
        {"Words", Value("  Pump   repair ")},
        {"Lines", Value("Line one \n  line two")},
        {"PromiseDate", Value("03/07/2024")},
        {"EstimatedStartTimeString", Value("03/07/2024 02:05:09 PM")},
        {"EstimatedEndTimeString", Value("12/31/2024 12:00:00 AM")},
        {"EstStartTime", Value("1970-01-01T00:00:00")},
        {"EstEndTime", Value("12/31/1969 06:00:00 PM")},
        {"Later", Value("2024-01-05T10:00:00")},
    });
    struct Case {
        const char* key;
        bool desc;
        bool lineBreak;
        const char* expected;
    };
    const Case cases[] = {
        {"Missing", false, false, "N/A"},
        {"Missing", true, false, " (N/A)"},
        {"Missing", true, true, "\n (N/A)"},
        {"Spaces", false, true, "\nN/A"},
        {"Wide", false, false, "N/A"},
        {"Words", true, false, " (Pump repair)"},
        {"Lines", false, false, "Line one \n line two"},
        {"PromiseDate", false, true, "\n07-Mar-2024"},
        {"EstimatedStartTimeString", false, false, "07-Mar-2024 | 14:05"},
        {"EstimatedEndTimeString", false, false, "31-Dec-2024 | 00:00"},
        {"EstStartTime", false, true, "N/A"},
        {"EstEndTime", true, true, " (N/A)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(NewCommon::getValueFromDictionaryforKey(c.key, 3, c.desc, c.lineBreak, record), c.expected);
    }
    // Only the known date keys are read as dates.
    const Value later = Value::dictionary({{"EstStartTime", Value("2024-01-05T10:00:00")}});
    EXPECT_EQ(NewCommon::getValueFromDictionaryforKey("EstStartTime", 0, false, false, later), "2024-01-05T10:00:00");
    const Value epoch = Value::dictionary({{"PromiseDate", Value("1/1/1970")}});
    EXPECT_EQ(NewCommon::getValueFromDictionaryforKey("PromiseDate", 0, false, true, epoch), "N/A");
    EXPECT_EQ(NewCommon::stringtodatetimestring("2024-03-07 14:05"), "");
}

TEST_F(RecordTextsTest, RemoveWhitespaceKeepsLineBreaks) {
    const std::pair<std::string, std::string> cases[] = {
        {"  two   words ", "two words"},
        {"a\tb", "a b"},
        {"first\nsecond", "first\nsecond"},
        {"\xE3\x80\x80" "ideographic\xE2\x80\xAF" "gap", "ideographic gap"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) {
        SCOPED_TRACE(in);
        EXPECT_EQ(NewCommon::removewhitespace(in), out);
    }
}

TEST_F(RecordTextsTest, ServerTimesDropTheirSeconds) {
    platform::TimeZone::setCurrent(*platform::TimeZone::withSecondsFromGMT(3600));
    struct Case {
        const char* name;
        std::string text;
        std::string zone;
        std::string format;
        std::optional<std::string> expectedUtc;
    };
    const Case cases[] = {
        {"utc", "2024-01-05T10:20:30", "UTC", "yyyy-MM-dd'T'HH:mm:ss", "2024-01-05 10:20:00"},
        {"unknown zone is the device's", "2024-01-05T10:20:30", "NOPE", "yyyy-MM-dd'T'HH:mm:ss", "2024-01-05 09:20:00"},
        {"unreadable", "05/01/2024", "UTC", "yyyy-MM-dd'T'HH:mm:ss", std::nullopt},
        {"short text kept as read", "2024-01-05 10:20", "UTC", "yyyy-MM-dd HH:mm", "2024-01-05 10:20:00"},
        {"characters 18-19 whatever they hold", "05-Jan-2024 | 10:20", "UTC", "dd-MMM-yyyy | HH:mm",
         "2024-01-05 10:19:40"},
        {"seconds field missing counts 0", "2024-01-05T10:20 h", "UTC", "yyyy-MM-dd'T'HH:mm' h'",
         "2024-01-05 10:20:00"},
        {"one seconds digit", "2024-01-05 10:20:7", "UTC", "yyyy-MM-dd HH:mm:s", "2024-01-05 10:20:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = NewCommon::datefromstring2(c.text, c.zone, c.format);
        if (!c.expectedUtc) {
            EXPECT_FALSE(got);
            continue;
        }
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, utc(*c.expectedUtc));
    }
    EXPECT_EQ(NewCommon::datefromstring1("2024-01-05T10:20:30", "UTC"), utc("2024-01-05 10:20:00"));
}

}  // namespace new_common_test
