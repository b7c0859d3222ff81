#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/core/base/Common.h"
#include "app/core/session/Employee.h"
#include "app/core/session/SettingsBO.h"
#include "app/core/soap/google/GoogleBaseDO.h"
#include "app/core/support/ExtensionHelper.h"
#include "app/core/support/LocalizeManager.h"
#include "app/shell/AppDelegate.h"
#include "app/travel/GoogleMapAPICommon.h"
#include "app/travel/GoogleMapAPIHelper.h"
#include "platform/UserDefaults.h"
#include "tests/support/FakeJsonService.h"
#include "tests/support/MainLoop.h"
#include "tests/support/TestCase.h"

namespace {

using corvanta::AppDelegate;
using corvanta::Common;
using corvanta::ExtensionHelper;
using corvanta::GoogleMapAPICommon;
using corvanta::GoogleMapAPIHelper;
using corvanta::LocalizeManager;
using platform::Value;

// Language folders "en" and "fr-CA" only.
class EmployeeLanguageTest : public platform::testing::TestCase {
protected:
    EmployeeLanguageTest() {
        if (const char* old = std::getenv("CORVANTA_RESOURCES")) previous_ = old;
        setenv("CORVANTA_RESOURCES", (std::string(CORVANTA_FIXTURES_DIR) + "/app/languages").c_str(), 1);
        AppDelegate::shared()->settings = corvanta::SettingsBO::create();
    }
    ~EmployeeLanguageTest() override {
        if (previous_) {
            setenv("CORVANTA_RESOURCES", previous_->c_str(), 1);
        } else {
            unsetenv("CORVANTA_RESOURCES");
        }
    }

private:
    std::optional<std::string> previous_;
};

TEST_F(EmployeeLanguageTest, CultureChoosesTheAppAndMapLanguage) {
    struct Case {
        const char* culture;
        const char* code;
        const char* language;
    };
    const Case cases[] = {
        {"2", "fr-CA", "fr"}, {"4", "ja", "ja"}, {"5", "es-MX", "es"},
        {"3", "en", "en"},    {"1", "en", "en"}, {"", "en", "en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.culture);
        EXPECT_EQ(Common::languageCodeFromCultureId(c.culture), c.code);
        Common::changeAppLanguageToCultureId(c.culture);
        EXPECT_EQ(LocalizeManager::sharedInstance()->getLocale(), c.language);
        EXPECT_EQ(ExtensionHelper::localeCode(), std::optional<std::string>(c.code));
        EXPECT_EQ(GoogleMapAPICommon::language(), c.language);
    }
    Common::changeAppLanguageToCultureId("2");
    EXPECT_EQ(LocalizeManager::localizedStringForKey("TryAgain"), "Veuillez réessayer.");
    Common::resetAppLanguage();
    EXPECT_EQ(LocalizeManager::localizedStringForKey("TryAgain"), "Please try again.");
    EXPECT_EQ(GoogleMapAPICommon::language(), "en");
}

TEST_F(EmployeeLanguageTest, TimeSettingsArePublishedAndCleared) {
    AppDelegate::shared()->emp = nullptr;
    Common::updateDateTimeZone();
    EXPECT_TRUE(ExtensionHelper::timeZoneOffset().isNull());

    AppDelegate::shared()->emp = corvanta::Employee::create({{"TimeZoneOffset", Value("19800")}});
    AppDelegate::shared()->settings->dict()["DisplayDateTimeFormat"] = Value("HH:mm");
    Common::updateDateTimeZone();
    EXPECT_EQ(ExtensionHelper::timeZoneOffset(), Value("19800"));
    EXPECT_EQ(ExtensionHelper::serverDateFormat(), std::optional<std::string>("yyyy-MM-dd'T'HH:mm:ss"));
    EXPECT_EQ(ExtensionHelper::userDateFormat(), std::optional<std::string>("dd-MMM-yyyy | HH:mm"));
    EXPECT_EQ(ExtensionHelper::technicianDateStringFromUTC("2024-03-10T23:45:10"), "11-Mar-2024 | 05:15");

    // Without an employee the published values stay.
    AppDelegate::shared()->emp = nullptr;
    Common::updateDateTimeZone();
    EXPECT_EQ(ExtensionHelper::timeZoneOffset(), Value("19800"));

    Common::resetDateTimeZone();
    EXPECT_EQ(ExtensionHelper::timeZoneOffset(), Value(""));
    EXPECT_EQ(ExtensionHelper::serverDateFormat(), std::optional<std::string>(""));
    EXPECT_EQ(ExtensionHelper::userDateFormat(), std::optional<std::string>(""));
    EXPECT_EQ(ExtensionHelper::technicianDateStringFromUTC("2024-03-10T23:45:10"), "");
}

class DistanceTest : public platform::testing::TestCase {
protected:
    DistanceTest() {
        platform::UserDefaults::standard()->set(corvanta::GoogleBaseDO::kBaseURLSetting, Value(service.baseUrl() + "/"));
        GoogleMapAPIHelper::initGoogleMapAPIService("map-key");
        GoogleMapAPIHelper::setLanguageCode("fr");
    }

    struct Answer {
        bool called = false;
        std::optional<Value> result;
        std::optional<std::string> error;
    };
    Answer ask() {
        Answer answer;
        GoogleMapAPIHelper::getDistance(48.5f, 9.25f, 48.75f, 9.0f, [&](const auto& result, const auto& error) {
            answer = {true, result, error};
        });
        EXPECT_TRUE(platform::testing::pumpUntil([&] { return answer.called; }, 5, "distance"));
        return answer;
    }

    platform::testing::FakeJsonService service;
};

TEST_F(DistanceTest, ElementsAnswerOrFail) {
    service.reply("/distancematrix/json", 200,
                  R"({"status":"OK","rows":[{"elements":[{"status":"OK","distance":{"value":31250,"text":"31,3 km"},)"
                  R"("duration":{"value":1820,"text":"30 min"}}]}]})");
    Answer ok = ask();
    ASSERT_TRUE(ok.result);
    EXPECT_EQ(ok.error, std::nullopt);
    EXPECT_EQ((*ok.result)["distance"].intValue(), 31250);
    EXPECT_EQ((*ok.result)["duration"].intValue(), 1820);
    EXPECT_EQ((*ok.result)["distanceText"], Value("31,3 km"));
    EXPECT_EQ((*ok.result)["durationText"], Value("30 min"));
    const auto requests = service.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].query,
              "origins=48.500000,9.250000&destinations=48.750000,9.000000&units=metric&key=map-key&language=fr");

    for (const char* body : {R"({"status":"OK","rows":[{"elements":[{"status":"ZERO_RESULTS"}]}]})",
                             R"({"status":"REQUEST_DENIED","rows":[]})", "not json"}) {
        SCOPED_TRACE(body);
        service.reply("/distancematrix/json", 200, body);
        Answer failed = ask();
        EXPECT_EQ(failed.result, std::nullopt);
        ASSERT_TRUE(failed.error);
        EXPECT_FALSE(failed.error->empty());
    }
}

}  // namespace
