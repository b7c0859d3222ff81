// The session records and the small encodings they share.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/session/DataEncoding.h"
#include "app/core/session/Employee.h"
#include "app/shell/AppDelegate.h"
#include "platform/Date.h"
#include "platform/TimeZone.h"
#include "tests/support/TestCase.h"

namespace session_records_test {

using platform::Value;

class SessionRecordsTest : public platform::testing::TestCase {};

Value::Bytes bytes(std::string_view text) {
    return Value::Bytes(text.begin(), text.end());
}

TEST_F(SessionRecordsTest, Base64DecodingIsLenientAsTheAppReadsIt) {
    struct Case {
        const char* what;
        std::optional<std::string> text;
        Value::Bytes decoded;
    };
    const std::vector<Case> cases = {
        {"four characters give three bytes", "TWFu", bytes("Man")},
        {"one '=' closes a group of two bytes", "TWE=", bytes("Ma")},
        {"'==' closes a group of one byte", "TQ==", bytes("M")},
        {"without '=' the unfinished group is dropped", "TWE", {}},
        {"unpadded input loses its last bytes", "TWFuTWE", bytes("Man")},
        {"white space and line breaks are skipped", "TW\r\nF u", bytes("Man")},
        {"non-ASCII before the data does not shorten it", "\xC3\xBCTWFu", bytes("Man")},
        {"'-' and '_' are not in the alphabet", "TW-F_u", bytes("Man")},
        {"the first '=' ends everything", "TQ==TWFu", bytes("M")},
        {"a lone value before '=' gives one byte", "T=", bytes("L")},
        {"'=' at the start of a group adds nothing", "TWFu=TWFu", bytes("Man")},
        {"nothing gives an empty buffer", std::nullopt, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(corvanta::Data::base64DataFromString(c.text), c.decoded) << c.what;
    }
}

TEST_F(SessionRecordsTest, Base64EncodingPadsWithoutLineBreaks) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""}, {"M", "TQ=="}, {"Ma", "TWE="}, {"Man", "TWFu"}, {std::string("\xff\xfe\xfd\x00", 4), "//79AA=="},
    };
    for (const auto& [data, encoded] : cases) EXPECT_EQ(corvanta::Data::base64Encoding(bytes(data)), encoded);
    // Long input stays on one line and reads back whole.
    const std::string text(100, 'a');
    const std::string encoded = corvanta::Data::base64Encoding(bytes(text));
    EXPECT_EQ(encoded.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(corvanta::Data::base64DataFromString(encoded), bytes(text));
}

TEST_F(SessionRecordsTest, ClockedInFlagReadsAsTheAppReadsTexts) {
    const std::vector<std::pair<Value, bool>> cases = {
        {Value("True"), true}, {Value("1"), true},  {Value("yes"), true},  {Value("  +007"), true},
        {Value("false"), false}, {Value(""), false}, {Value("0"), false}, {Value(), false},
    };
    for (const auto& [flag, clockedIn] : cases) {
        auto employee = corvanta::Employee::create();
        if (!flag.isNull()) employee->dict()["IsClockedIn"] = flag;
        EXPECT_EQ(employee->isClockedIn(), clockedIn) << flag.describe();
    }
}

TEST_F(SessionRecordsTest, FixedLocaleFormatterIgnoresTheDeviceRegion) {
    platform::Locale::setCurrent("de_DE");
    auto formatter = corvanta::DateFormatter::initWithLocale();
    formatter.setTimeZone(platform::TimeZone::utc());
    formatter.setDateFormat("dd-MMM-yyyy hh:mm a");
    EXPECT_EQ(formatter.locale().identifier(), "en_US_POSIX");
    const auto date = formatter.date("15-Jun-2025 10:30 PM");
    ASSERT_TRUE(date);
    EXPECT_EQ(formatter.string(*date), "15-Jun-2025 10:30 PM");
    EXPECT_EQ(*date, platform::Date::fromTimeIntervalSince1970(1750026600.0));
}

TEST_F(SessionRecordsTest, KeyValueModelMapsItsTwoMembers) {
    EXPECT_EQ(corvanta::KeyValueModel::fromJSON(Value::dictionary({{"key", "k"}, {"value", "v"}, {"x", "y"}})),
              (corvanta::KeyValueModel{"k", "v"}));
    const auto partial = corvanta::KeyValueModel::fromJSON(Value::dictionary({{"key", "k"}}));
    EXPECT_EQ(partial.value, std::nullopt);
    EXPECT_EQ(partial.toJSON(), Value::dictionary({{"key", "k"}}));
}

TEST_F(SessionRecordsTest, SignOutClearsTheTokenAndTheRecord) {
    auto app = corvanta::AppDelegate::shared();
    app->isloggedin = true;
    auto before = corvanta::Employee::create({{"AccessToken", Value("tok")}, {"EmployeeNo", Value("E7")}});
    app->emp = before;
    int hooks = 0;
    app->setSignOutHook([&] { ++hooks; });
    app->showSplash(true);
    EXPECT_FALSE(app->isloggedin);
    EXPECT_EQ(before->text("AccessToken"), "");
    EXPECT_TRUE(app->emp->dict().empty());
    EXPECT_EQ(hooks, 1);
}

}  // namespace session_records_test
