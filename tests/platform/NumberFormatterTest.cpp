#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ByteCountFormatter.h"
#include "platform/Locale.h"
#include "platform/NumberFormatter.h"
#include "tests/support/TestCase.h"

namespace number_formatter_test {

using platform::ByteCountFormatter;
using platform::Locale;
using platform::NumberFormatter;
using Style = NumberFormatter::Style;

struct Settings {
    const char* locale = "en_US";
    Style style = Style::decimal;
    std::optional<int> minFraction;
    std::optional<int> maxFraction;
    std::optional<bool> grouping;
    const char* currency = nullptr;

    Settings in(const char* id) const { auto s = *this; s.locale = id; return s; }
    Settings as(Style st) const { auto s = *this; s.style = st; return s; }
    Settings fraction(std::optional<int> min, std::optional<int> max) const {
        auto s = *this;
        s.minFraction = min;
        s.maxFraction = max;
        return s;
    }
    Settings grouped(bool on) const { auto s = *this; s.grouping = on; return s; }
    Settings money(const char* code) const { auto s = *this; s.style = Style::currency; s.currency = code; return s; }
};

const Settings decimal{};

NumberFormatter make(const Settings& s) {
    NumberFormatter f;
    f.setNumberStyle(s.style);
    f.setLocale(Locale(s.locale));
    if (s.minFraction) f.setMinimumFractionDigits(*s.minFraction);
    if (s.maxFraction) f.setMaximumFractionDigits(*s.maxFraction);
    if (s.grouping) f.setUsesGroupingSeparator(*s.grouping);
    if (s.currency) f.setCurrencyCode(s.currency);
    return f;
}

class NumberFormatterTest : public platform::testing::TestCase {};

TEST_F(NumberFormatterTest, FormatsByStyleAndLocale) {
    struct FormatCase {
        Settings settings;
        double value;
        const char* text;
    };
    const FormatCase cases[] = {
        {decimal, 1234567.891, "1,234,567.891"},
        {decimal, 0.12345, "0.123"},
        {decimal.fraction(2, 2), 1234.5, "1,234.50"},
        {decimal.fraction(std::nullopt, 1), 0.25, "0.2"},  // half-even
        {decimal.fraction(std::nullopt, 1), 0.35, "0.4"},
        {decimal.grouped(false), 1234567, "1234567"},
        {decimal.in("de_DE"), 1234.5, "1.234,5"},
        {decimal.as(Style::none), 1234.5, "1234"},
        {decimal.as(Style::none), 1235.5, "1236"},
        {decimal.as(Style::none).fraction(std::nullopt, 2), 3.14159, "3.14"},
        {decimal.money("USD"), 1234.5, "$1,234.50"},
        {decimal.money("EUR"), 1234.5, "€1,234.50"},
        {decimal.in("de_DE").money("EUR"), 1234.5, "1.234,50\u00a0€"},
        {decimal.money("JPY"), 1234.5, "¥1,234"},
        {decimal.in("de_DE").as(Style::currency), -5, "-5,00\u00a0€"},
        {decimal.as(Style::percent), 0.256, "26%"},
        {decimal.as(Style::percent).fraction(1, std::nullopt), 0.256, "25.6%"},
        {decimal.in("de_DE").as(Style::percent), 0.256, "26\u00a0%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(make(c.settings).string(c.value), c.text);
    }
}

TEST_F(NumberFormatterTest, ParsesWholeTextsOnly) {
    struct ParseCase {
        Settings settings;
        const char* text;
        std::optional<double> number;
    };
    const ParseCase cases[] = {
        {decimal, "1,234.5", 1234.5},
        {decimal, "-3.5", -3.5},
        {decimal, "1234", 1234},
        {decimal.in("de_DE"), "1.234,5", 1234.5},
        {decimal.money("USD"), "$1,234.50", 1234.5},
        {decimal.as(Style::percent), "26%", 0.26},
        {decimal, "abc", std::nullopt},
        {decimal, "12abc", std::nullopt},
        {decimal, "", std::nullopt},
        {decimal, "1.5 ", std::nullopt},
        {decimal.money("USD"), "1,234.50", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(make(c.settings).number(c.text), c.number);
    }
}

TEST_F(NumberFormatterTest, LocaleFollowsTheDeviceUntilSet) {
    NumberFormatter f;
    f.setNumberStyle(Style::decimal);
    EXPECT_EQ(f.string(1234.5), "1,234.5");
    Locale::setCurrent("de_DE");
    EXPECT_EQ(f.string(1234.5), "1.234,5");
    EXPECT_EQ(f.number("1.234,5"), 1234.5);
    f.setLocale(Locale("en_US"));
    EXPECT_EQ(f.string(1234.5), "1,234.5");
    EXPECT_EQ(NumberFormatter::localizedString(0.5, Style::percent), "50\u00a0%");
}

TEST_F(NumberFormatterTest, NewStyleDropsEarlierDigitSettings) {
    NumberFormatter f;
    f.setLocale(Locale("en_US"));
    f.setMaximumFractionDigits(5);
    f.setNumberStyle(Style::decimal);
    EXPECT_EQ(f.string(1.123456), "1.123");
}

class ByteCountFormatterTest : public platform::testing::TestCase {};

TEST_F(ByteCountFormatterTest, FileAndMemoryStyles) {
    struct CountCase {
        ByteCountFormatter::CountStyle style;
        std::int64_t bytes;
        const char* text;
    };
    using CS = ByteCountFormatter::CountStyle;
    const CountCase cases[] = {
        {CS::file, 0, "Zero KB"},
        {CS::file, 1, "1 byte"},
        {CS::file, 512, "512 bytes"},
        {CS::file, 999, "999 bytes"},
        {CS::file, 1000, "1 KB"},
        {CS::file, 1499, "1 KB"},
        {CS::file, 512000, "512 KB"},
        {CS::file, 999999, "1 MB"},  // not "1,000 KB"
        {CS::file, 1500000, "1.5 MB"},
        {CS::file, 2100000, "2.1 MB"},
        {CS::file, 2000000, "2 MB"},
        {CS::file, 1234567890, "1.23 GB"},
        {CS::file, 5000000000000, "5 TB"},
        {CS::file, -1500000, "-1.5 MB"},
        {CS::decimal, 1500000, "1.5 MB"},
        {CS::memory, 0, "Zero KB"},
        {CS::memory, 1000, "1,000 bytes"},
        {CS::memory, 1024, "1 KB"},
        {CS::memory, 524288, "512 KB"},
        {CS::memory, 1572864, "1.5 MB"},
        {CS::memory, 1073741824, "1 GB"},
        {CS::binary, 2202009, "2.1 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ByteCountFormatter::string(c.bytes, c.style), c.text);
    }
}

TEST_F(ByteCountFormatterTest, UnitsAndOptions) {
    // Megabytes only, no unit: how the memory screen prints a disk figure.
    ByteCountFormatter mb;
    mb.setAllowedUnits(ByteCountFormatter::useMB);
    mb.setCountStyle(ByteCountFormatter::CountStyle::decimal);
    mb.setIncludesUnit(false);
    EXPECT_EQ(mb.string(1234567), "1.2");
    EXPECT_EQ(mb.string(64000000000), "64,000");
    EXPECT_EQ(mb.string(0), "0");
    EXPECT_EQ(mb.string(40000), "0");

    ByteCountFormatter f;
    f.setAllowedUnits(ByteCountFormatter::useBytes);
    EXPECT_EQ(f.string(1500), "1,500 bytes");
    EXPECT_EQ(f.string(0), "Zero bytes");
    f.setAllowedUnits(ByteCountFormatter::useKB | ByteCountFormatter::useMB);
    EXPECT_EQ(f.string(10), "0 KB");
    EXPECT_EQ(f.string(5000000000), "5,000 MB");
    f.setAllowedUnits(ByteCountFormatter::useAll);
    f.setZeroPadsFractionDigits(true);
    EXPECT_EQ(f.string(2000000), "2.0 MB");
    f.setAllowsNonnumericFormatting(false);
    EXPECT_EQ(f.string(0), "0 bytes");
    f.setIncludesCount(false);
    EXPECT_EQ(f.string(2000000), "MB");
}

TEST_F(ByteCountFormatterTest, NumberFollowsTheDeviceLocale) {
    Locale::setCurrent("de_DE");
    EXPECT_EQ(ByteCountFormatter::string(1500000, ByteCountFormatter::CountStyle::file), "1,5 MB");
    EXPECT_EQ(ByteCountFormatter::string(1234567890, ByteCountFormatter::CountStyle::file), "1,23 GB");
}

}  // namespace number_formatter_test
