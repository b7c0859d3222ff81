#include <string>

#include <gtest/gtest.h>

#include "Brindle/BrindleConfiguration.h"
#include "Brindle/BrindleManager.h"
#include "Brindle/Extensions.h"
#include "Brindle/LogManager/Logging/CommonParameters.h"
#include "Brindle/LogManager/Logging/LogTypes.h"
#include "Brindle/Utility/Utility.h"
#include "platform/Clock.h"
#include "platform/Locale.h"
#include "platform/TimeZone.h"
#include "tests/support/TestCase.h"

namespace brindle_utility_test {

using namespace brindle;
using platform::Clock;

class BrindleUtility : public platform::testing::TestCase {};

TEST_F(BrindleUtility, DisplayTimesUseDeviceZoneAndLocaleWhereSaid) {
    platform::TimeZone::setCurrent(*platform::TimeZone::named("Asia/Kolkata"));
    Clock::set(platform::Date::fromTimeIntervalSince1970(1709627602));  // 2024-03-05 08:33:22 UTC
    EXPECT_EQ(Utility::getFormattedTime(true), "2024-Mar-05 14:03:22 +0530 Asia/Kolkata");
    EXPECT_EQ(Utility::getFormattedTime(false), "2024-Mar-05 14:03:22 +0530");

    const std::string server = "yyyy-MM-dd'T'HH:mm:ss.SSSSSSS'Z'";
    platform::Locale::setCurrent("de_DE");
    EXPECT_EQ(Utility::getFormattedTime(false), "2024-März-05 14:03:22 +0530");
    EXPECT_EQ(Utility::getDateAsString("2024-03-05T08:33:22.1234567Z", server),
              "2024-Mar-05 14:03:22 +0530 Asia/Kolkata");
    EXPECT_EQ(Utility::getDateAsString("2024-03-05T08:33:22Z", server), "");
    EXPECT_EQ(Utility::getDateAsString("", server), "");
}

TEST_F(BrindleUtility, RoundingAndMilliseconds) {
    struct Case {
        double value;
        std::int64_t places;
        double expected;
    };
    for (const auto& c : {Case{2.125, 2, 2.13}, Case{-2.125, 2, -2.13}, Case{1.9995, 1, 2.0}, Case{0.5, 0, 1.0}}) {
        EXPECT_DOUBLE_EQ(Double::rounded(c.value, c.places), c.expected) << c.value;
    }
    EXPECT_EQ(brindle::Date::fromMilliseconds(1500).timeIntervalSince1970(), 1.5);
    EXPECT_EQ(brindle::Date::millisecondsSince1970(brindle::Date::fromMilliseconds(1500)), 1500);
    EXPECT_EQ(brindle::Date::millisecondsSince1970(platform::Date::fromTimeIntervalSince1970(0.0014)), 1);
    EXPECT_EQ(brindle::Date::millisecondsSince1970(platform::Date::fromTimeIntervalSince1970(-0.0016)), -2);
}

TEST_F(BrindleUtility, VocabularyRawValuesAndTexts) {
    EXPECT_EQ(fromRawValue<LOG_TRACE_TYPE>(3), std::nullopt);
    EXPECT_EQ(fromRawValue<SEVERITY_TYPE>(4), std::nullopt);
    EXPECT_EQ(fromRawValue<ERROR_MESSAGE>(2), std::nullopt);
    EXPECT_EQ(fromRawValue<SEVERITY_TYPE>(-1), std::nullopt);
    EXPECT_EQ(severityString(*fromRawValue<SEVERITY_TYPE>(3)), "CRITICAL");
    EXPECT_EQ(traceTypeString(*fromRawValue<LOG_TRACE_TYPE>(2)), "Exception");
    EXPECT_EQ(productNameFromRawValue("Corvanta"), std::nullopt);
    EXPECT_EQ(productNameFromRawValue("corvanta"), ProductName::Corvanta);
    EXPECT_EQ(productNameFromRawValue("stellin"), std::nullopt);
    EXPECT_EQ(rawValue(ProductName::Stellin), "Stellin");
    EXPECT_FALSE(BrindleConfiguration::sharedInstance()->productName());
}

TEST_F(BrindleUtility, SettersCopyIntoModuleVariables) {
    auto params = CommonParameters::sharedInstance();
    EXPECT_EQ(LOG_TXT_FILE_PREFIX().get(), "Corvanta");
    EXPECT_EQ(params->logTxtFilePrefix(), "");
    params->setLogTxtFilePrefix("X");
    EXPECT_EQ(LOG_TXT_FILE_PREFIX().get(), "X");
    MOBILE_VIEW().set(true);
    params->setMobileView(false);
    params->setMobileView(false);
    EXPECT_FALSE(MOBILE_VIEW().get());
    LOG_FILE_NAME().set("RequestLog");
    EXPECT_EQ(CommonParameters().fileName(), "RequestLog");
}

TEST_F(BrindleUtility, TextPrintFollowsTheSwitch) {
    ::testing::internal::CaptureStdout();
    Utility::textPrint("shown");
    BrindleManager::sharedInstance()->setPrintLog(false);
    Utility::textPrint("hidden");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "shown\n");
}

}  // namespace brindle_utility_test
