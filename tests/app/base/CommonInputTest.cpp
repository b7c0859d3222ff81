#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/base/Common.h"
#include "app/core/support/TracerManager.h"
#include "app/shell/AppDelegate.h"
#include "platform/DateFormatter.h"
#include "platform/Locale.h"
#include "platform/NotificationCenter.h"
#include "platform/TimeZone.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "tests/support/TestCase.h"

namespace {

using corvanta::Common;
using platform::Value;

class CommonInput : public platform::testing::TestCase {};

TEST_F(CommonInput, TextCleaning) {
    struct Case {
        const char* name;
        std::function<std::string(const std::string&)> op;
        std::string in, out;
    };
    const auto trim = Common::stringByRemovingLeadingAndTrailingWhiteSpaces;
    const auto single = Common::removeAllSpacesWithSingleSpace;
    const std::vector<Case> cases = {
        {"spaces around", trim, "  ab ", "ab"},
        {"blanks only", trim, "   ", ""},
        {"tab at the end stays", trim, " ab\t", "ab\t"},
        {"inner text untouched", trim, " 東京  駅 ", "東京  駅"},
        {"no space", trim, "\tab\n", "\tab\n"},
        {"three blanks between words", single, "a   b", "a b"},
        {"line break at the end", single, " a  b\n", "a b"},
        {"tabs inside stay", single, "a\t\tb", "a\t\tb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.op(c.in), c.out);
    }
}

TEST_F(CommonInput, KeystrokeChecksOfNumberFields) {
    struct Case {
        const char* check;
        std::string text;
        bool expected;
    };
    const auto qty = [](const std::string& t) { return Common::qtyValidation(t); };
    const auto digits = [](const std::string& t) { return Common::digitValidation(t, 2); };
    const auto decimal = [](const std::string& t) { return Common::decimalValidation(t, 5, 2); };
    const std::vector<std::pair<std::function<bool(const std::string&)>, std::vector<Case>>> groups = {
        {qty, {{"qty", "", true}, {"qty", "1", true}, {"qty", "9999", true}, {"qty", "0012", true},
               {"qty", "0", false}, {"qty", "10000", false}, {"qty", "1.5", false}, {"qty", "-1", false},
               {"qty", "12a", false}, {"qty", "1\n", false}}},
        {digits, {{"digits", "", true}, {"digits", "7", true}, {"digits", "42", true}, {"digits", "123", false},
                  {"digits", "4x", false}, {"digits", "\n", false}}},
        {decimal, {{"decimal", "", true}, {"decimal", "99999.99", true}, {"decimal", ".5", true},
                   {"decimal", "12.", true}, {"decimal", "100000", false}, {"decimal", "1.999", false},
                   {"decimal", "1.2.3", false}, {"decimal", "1,5", false}}},
    };
    for (const auto& [check, cases] : groups) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.check) + " '" + c.text + "'");
            EXPECT_EQ(check(c.text), c.expected);
        }
    }
}

TEST_F(CommonInput, NumbersAndHourTexts) {
    EXPECT_EQ(Common::roundedDecimalValue(""), "0.00");
    EXPECT_EQ(Common::roundedDecimalValue("2.5"), "2.50");
    EXPECT_EQ(Common::roundedDecimalValue("abc"), "0.00");
    for (auto [seconds, minutes] : std::vector<std::pair<int, int>>{{90, 1}, {91, 2}, {150, 2}, {151, 3}}) {
        EXPECT_EQ(Common::roundMintues(seconds), minutes) << seconds;
    }
    EXPECT_EQ(Common::hrsFromTime("2", "45"), "2.75");
    EXPECT_EQ(Common::hrsFromTime("1", "30"), "1.50");
    EXPECT_EQ(Common::secondsFromHrs("2", "5"), 7500);
    EXPECT_EQ(Common::hrsMinsSecsText("1.5"), "01 h 30 m");
    EXPECT_EQ(Common::hrsMinsSecsText("0.25"), "00 h 15 m");
    EXPECT_EQ(Common::hrsMinsSecsText(""), "00 h 00 m");
}

TEST_F(CommonInput, StyledHourTextMarksOnlyTheUnitLetters) {
    const auto styled = Common::hrsMinsSecsAttributedText("1.5");
    EXPECT_EQ(styled.string(), "01 h 30 m");
    const auto unit = styled.attributesAt(3);
    ASSERT_TRUE(unit.font.has_value());
    EXPECT_EQ(unit.font->fontName(), "HelveticaNeueLTCom-Roman");
    EXPECT_EQ(unit.foregroundColor, platform::ui::Color::rgb255(133, 126, 126));
    EXPECT_TRUE(styled.attributesAt(0).empty());  // digits carry no style
    EXPECT_TRUE(styled.attributesAt(8).font.has_value());
    EXPECT_TRUE(styled.attributesAt(5).empty());

    const auto none = Common::hrsMinsSecsAttributedText("");
    EXPECT_EQ(none.string(), "--");
    EXPECT_TRUE(none.attributesAt(0).font.has_value());
}

TEST_F(CommonInput, OrderTests) {
    platform::DateFormatter server;
    server.setLocale(platform::Locale::posix());
    server.setTimeZone(platform::TimeZone::current());
    server.setDateFormat("yyyy-MM-dd'T'HH:mm:ss");
    const auto at = [&](const char* text) { return server.date(text); };
    EXPECT_TRUE(Common::isAssignedOrderUsingDate(at("2024-03-01T08:00:00"), at("2024-03-02T08:00:00")));
    EXPECT_FALSE(Common::isAssignedOrderUsingDate(at("1970-01-01T00:00:00"), at("2024-03-02T08:00:00")));
    EXPECT_FALSE(Common::isAssignedOrderUsingDate(at("2024-03-01T08:00:00"), at("1970-01-02T00:00:00")));
    EXPECT_FALSE(Common::isAssignedOrderUsingDate(std::nullopt, at("2024-03-02T08:00:00")));

    EXPECT_TRUE(Common::isOpenOrder("oPeN"));
    EXPECT_FALSE(Common::isOpenOrder("opened"));
    for (const char* yes : {"true", "Y", "1"}) EXPECT_TRUE(Common::isOldOrder(yes)) << yes;
    for (const char* no : {"", "false", "0"}) EXPECT_FALSE(Common::isOldOrder(no)) << no;
}

TEST_F(CommonInput, SortingLists) {
    const auto record = [](const char* id, const char* date) {
        return Value::dictionary({{"id", Value(id)}, {"when", Value(date)}});
    };
    Value::List records = {record("a", "2024-01-01T10:00:00.500"), record("bad", "yesterday"),
                           record("b", "2024-01-02T09:00:00"), record("c", "2023-12-31T23:59:59")};
    Common::sortArrayByDate(records, "when");
    std::vector<std::string> order;
    for (const auto& r : records) order.push_back(r["id"].stringValue());
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "c", "bad"}));

    Value::List one = {record("x", "nonsense")};
    Common::sortArrayByDate(one, "when");
    EXPECT_EQ(one[0]["id"].stringValue(), "x");

    const Value::List input = {Value::dictionary({{"n", Value(10)}}), Value::dictionary({{"n", Value(9)}})};
    const auto sorted = Common::getSortedList(input, "n");
    EXPECT_EQ(sorted[0]["n"].intValue(), 9);
    EXPECT_EQ(input[0]["n"].intValue(), 10);  // the input is left alone

    EXPECT_TRUE(Common::copyArray(Value()).empty());
    EXPECT_EQ(Common::copyArray(Value(input)), input);
}

TEST_F(CommonInput, MergingAndFlatteningReplyRecords) {
    const Value merged = Common::createdictionarywithdata(Value::list({
        Value::dictionary({{"Name", Value("  Big   Pump ")}}),
        Value::dictionary({{"Name", Value("Second")}, {"Empty", Value("   ")}}),
        Value::dictionary({{"WorksiteAddress", Value::list({Value::dictionary({{"City", Value(" Oslo  Nord ")}})})}}),
    }));
    EXPECT_EQ(merged["Name"].stringValue(), "Second");
    EXPECT_EQ(merged["Empty"].stringValue(), "");
    EXPECT_EQ(merged["WorksiteAddress"]["City"].stringValue(), "Oslo Nord");

    const Value flat = Common::createonelevelarraywithdict(Value::dictionary({
        {"b", Value("2")},
        {"a", Value("")},
        {"travelinfo", Value::dictionary({{"z", Value("9")}, {"y", Value("8")}})},
    }));
    ASSERT_EQ(flat.size(), 3u);
    EXPECT_EQ(flat[0], Value::dictionary({{"a", Value("")}}));
    EXPECT_EQ(flat[1], Value::dictionary({{"b", Value("2")}}));
    EXPECT_EQ(flat[2]["travelinfo"], Value::list({Value::dictionary({{"y", Value("8")}}),
                                                  Value::dictionary({{"z", Value("9")}})}));
}

TEST_F(CommonInput, FlatteningAValueOfAnotherKindIsTracedNotThrown) {
    corvanta::AppDelegate::shared()->emp->setDict({{"TraceModule", Value("RR")}});
    std::vector<corvanta::TraceEntry> traced;
    corvanta::TracerManager::setSink([&](const corvanta::TraceEntry& entry) { traced.push_back(entry); });
    Value flat;
    EXPECT_NO_THROW(flat = Common::createonelevelarraywithdict(Value::dictionary({{"qty", Value(3)}})));
    EXPECT_TRUE(flat.empty());
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_EQ(traced[0].type, "Exception");
    EXPECT_EQ(traced[0].severity, "MEDIUM");
    EXPECT_EQ(traced[0].content, "While creating one level array from Dict");
    EXPECT_EQ(traced[0].module, "EX");
    EXPECT_EQ(traced[0].kind, "ERROR");
}

TEST_F(CommonInput, BaseSixtyFourInLinesOfSixtyFour) {
    EXPECT_EQ(Common::base64StringFromData(std::nullopt), "");
    const std::string text = Common::base64StringFromData(Value::Bytes(49, 0x41));
    ASSERT_GT(text.size(), 66u);
    EXPECT_EQ(text.substr(64, 2), "\r\n");
    EXPECT_EQ(Common::base64StringFromData(Value::Bytes(48, 0x41)).find('\r'), std::string::npos);
}

TEST_F(CommonInput, KeyboardMakesRoomAndBringsTheFieldIntoView) {
    auto scroll = platform::ui::ScrollView::create({{0, 0}, {320, 500}});
    scroll->setContentSize({320, 1200});
    platform::Notification shown{platform::ui::Keyboard::kWillShowNotification, nullptr,
                                 Value::dictionary({{platform::ui::Keyboard::kFrameEndUserInfoKey,
                                                     platform::ui::Keyboard::rectValue({{0, 284}, {320, 216}})}})};
    Common::scrollToUp(*scroll, {{20, 600}, {200, 40}}, shown);
    EXPECT_EQ(scroll->contentInset().bottom, 216);
    EXPECT_EQ(scroll->scrollIndicatorInsets().bottom, 216);
    // The field's bottom edge meets the keyboard's top.
    EXPECT_EQ(scroll->contentOffset().y, 640 - (500 - 216));

    Common::scrollToBottom(*scroll);
    EXPECT_EQ(scroll->contentInset().bottom, 0);
    EXPECT_EQ(scroll->scrollIndicatorInsets().bottom, 0);
}

TEST_F(CommonInput, DesignSizesScaleWithTheScreen) {
    auto traits = platform::ui::Screen::traits();
    traits.bounds = {{0, 0}, {414, 896}};
    traits.idiom = platform::ui::UserInterfaceIdiom::Phone;
    platform::ui::Screen::setTraits(traits);
    auto size = Common::getnewsizewithwidth(100, 50);
    EXPECT_NEAR(size.width, 110.4, 1e-9);
    EXPECT_NEAR(size.height, 55.2, 1e-9);

    traits.bounds = {{0, 0}, {768, 1024}};
    traits.idiom = platform::ui::UserInterfaceIdiom::Pad;
    platform::ui::Screen::setTraits(traits);
    size = Common::getnewsizewithwidth(100, 50);
    EXPECT_NEAR(size.width, 104.096, 1e-3);
    EXPECT_NEAR(size.height, 52.048, 1e-3);
}

}  // namespace
