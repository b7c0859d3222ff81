#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/base/Common.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/support/AnalyticsHandler.h"
#include "app/core/support/Version.h"
#include "app/shell/AppDelegate.h"
#include "platform/FileManager.h"
#include "platform/Json.h"
#include "platform/Text.h"
#include "platform/device/Analytics.h"
#include "tests/support/TestCase.h"

namespace {

using corvanta::AnalyticsHandler;
using corvanta::AppDelegate;
using corvanta::Common;
using platform::Value;
using platform::device::Analytics;

class AnalyticsEvents : public platform::testing::TestCase {
protected:
    AnalyticsEvents() {
        AppDelegate::shared()->emp->setDict(
            {{"Company", Value("C1")}, {"EmployeeNo", Value("E7")}, {"ERPDataLang", Value("en")}});
        enable("true");
    }
    void enable(const char* flag) {
        AppDelegate::shared()->settings->setDict({{"EnableGAForIOS", Value(flag)},
                                                  {"DealerCode", Value("D9")},
                                                  {"EnvironmentCode", Value("PROD")}});
    }
    static std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const auto& e : Analytics::shared()->loggedEvents()) out.push_back(e.name);
        return out;
    }
};

// The company switch is read on every event.
TEST_F(AnalyticsEvents, OnlyWhenTheCompanyEnablesThem) {
    struct Case {
        const char* flag;
        bool logs;
    };
    for (const Case c : {Case{"true", true}, Case{"1", true}, Case{"Yes", true}, Case{"false", false},
                         Case{"0", false}, Case{"", false}}) {
        SCOPED_TRACE(c.flag);
        Analytics::shared()->clear();
        enable(c.flag);
        AnalyticsHandler::logScreenViewEvent("PartsList", "PartsListVC");
        AnalyticsHandler::logCustomEvent("NoClick", "PartsList", "PartsListVC");
        EXPECT_EQ(Analytics::shared()->loggedEvents().size(), c.logs ? 2u : 0u);
    }
    AppDelegate::shared()->settings->setDict({});
    Analytics::shared()->clear();
    AnalyticsHandler::logCustomEvent("NoClick", "PartsList", "");
    EXPECT_TRUE(Analytics::shared()->loggedEvents().empty());
}

TEST_F(AnalyticsEvents, EventsCarryScreenAndBasicParameters) {
    AnalyticsHandler::logCustomEvent("NoClick", "FormsList", "FormsListVC");
    const auto events = Analytics::shared()->loggedEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "NoClick");
    const Value::Dictionary expected = {
        {"screen_class", Value("FormsListVC")}, {"screen_name", Value("FormsList")},
        {"page_title", Value("FormsList")},     {"company", Value("C1")},
        {"employee_id", Value("E7")},           {"user_lang", Value("en")},
        {"app_version", Value(corvanta::appVersion())},
        {"dealer_code", Value("D9")},           {"env_code", Value("PROD")},
    };
    EXPECT_EQ(Value(events[0].parameters), Value(expected));

    // The same event as one JSON line of the events file.
    auto text = platform::FileManager::contentsAsText(Analytics::eventsFile());
    ASSERT_TRUE(text);
    const auto lines = platform::text::split(*text, '\n');
    ASSERT_GE(lines.size(), 1u);
    auto line = platform::json::read(lines[0]);
    ASSERT_TRUE(line);
    EXPECT_EQ((*line)["name"].stringValue(), "NoClick");
    EXPECT_EQ((*line)["parameters"], Value(expected));
}

TEST_F(AnalyticsEvents, MissingValuesBecomeNotAvailable) {
    corvanta::CoreDataHelper::makeAndSaveSetting_IfNotDone();
    ASSERT_TRUE(corvanta::CoreDataHelper::savesettingforAppEnvironment("QA"));
    AppDelegate::shared()->emp->setDict({});
    AppDelegate::shared()->settings->setDict({{"EnableGAForIOS", Value("true")}});
    const auto params = AnalyticsHandler::addBasicParam({});
    EXPECT_EQ(params.at("company"), Value("N/A"));
    EXPECT_EQ(params.at("employee_id"), Value("N/A"));
    EXPECT_EQ(params.at("user_lang"), Value("N/A"));
    EXPECT_EQ(params.at("dealer_code"), Value("N/A"));
    // Without the company's environment, the locally stored one.
    EXPECT_EQ(params.at("env_code"), Value("QA"));
}

TEST_F(AnalyticsEvents, ScreenViewOfTheBaseScreenAndBackEvents) {
    Common::logScreenViewEvent("PartsList", "PartsListViewController");
    Common::logCustomEvent("BackClick", "PartsList", "PartsListViewController");
    const auto events = Analytics::shared()->loggedEvents();
    EXPECT_EQ(names(), (std::vector<std::string>{"screen_view", "PartsListView", "PartsListBackClick"}));
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].parameters.at("screen_class"), Value("PartsList"));
    EXPECT_EQ(events[1].parameters.at("screen_class"), Value(""));
    EXPECT_EQ(events[2].parameters.at("screen_class"), Value(""));

    // Views while switched off leave the last screen as it was.
    enable("false");
    Common::logScreenViewEvent("FormsList", "FormsListViewController");
    enable("true");
    Analytics::shared()->clear();
    Common::logCustomEvent("BackClick", "FormsList", "");
    EXPECT_EQ(names(), (std::vector<std::string>{"PartsListBackClick"}));
}

}  // namespace
