#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/core/support/LocalizeManager.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/LoginSettingsRequests.h"
#include "tests/app/gateway/GatewayTestSupport.h"

namespace get_settings_test {

using corvanta::GetSettings;
using platform::Value;

constexpr const char* kAction = "ISettings/GetSettings";

class GetSettingsTest : public gateway_test_support::GatewayTest {
protected:
    // Sends a request as the settings screen does and waits for its completion.
    std::shared_ptr<GetSettings> send() {
        auto request = GetSettings::create();
        request->companyName = "C1";
        request->serviceCenter = "SC1";
        request->computerName = "ios";
        bool done = false;
        request->queryTheServer([&](const std::shared_ptr<GetSettings>&) { done = true; });
        EXPECT_TRUE(answered([&] { return done; }));
        return request;
    }
    static corvanta::SettingsBO& settings() { return *corvanta::AppDelegate::shared()->settings; }
};

TEST_F(GetSettingsTest, ReplyBecomesTheAppSettingsAndTheSignInResults) {
    backOffice.reply(kAction,
                     "<EditedReasonCode><string>R1</string><string></string><string>R3</string></EditedReasonCode>"
                     "<EnvironmentCode>PROD</EnvironmentCode>"
                     "<AutoPopulatTechNameOnSignoff>true</AutoPopulatTechNameOnSignoff>"
                     "<ADCheck>azuread</ADCheck>"
                     "<LDAPValidateBy>upn</LDAPValidateBy>"
                     "<HLT><Red> 5 </Red><Green>2</Green></HLT>"
                     "<TimeZones><Zone><Id>IST</Id><Offset> 19800 </Offset></Zone></TimeZones>"
                     "<DateFormat> dd/MM/yyyy </DateFormat>"
                     "<HideCompletedOrders>true</HideCompletedOrders>"
                     "<HideCompletedOrders>false</HideCompletedOrders>"
                     "<AzTenantId></AzTenantId>"
                     "<TechnicianAcrossTheCompanies></TechnicianAcrossTheCompanies>"
                     "<TechnicianAcrossTheCompanies>x</TechnicianAcrossTheCompanies>");
    auto request = send();

    ASSERT_FALSE(request->errorText()) << *request->errorText();
    EXPECT_EQ(request->soapAction(), kAction);
    // Nothing of the caller's travels in the body.
    const std::string body = lastBody(kAction);
    EXPECT_EQ(body.find("C1"), std::string::npos) << body;
    EXPECT_EQ(body.find("ios"), std::string::npos) << body;

    EXPECT_EQ(request->appEnvironment, "PROD");
    EXPECT_EQ(request->autoPopulateName, "true");
    EXPECT_EQ(request->isADUser, "azuread");
    EXPECT_EQ(request->validateBy, "upn");

    const auto& dict = settings().dict();
    for (const char* kept : {"EnvironmentCode", "AutoPopulatTechNameOnSignoff", "ADCheck", "LDAPValidateBy"}) {
        EXPECT_EQ(dict.count(kept), 0u) << kept;
    }
    EXPECT_EQ(dict.at("EditedReasonCode"), Value::list({Value("R1"), Value(""), Value("R3")}));
    EXPECT_EQ(dict.at("HLT"), Value::list({Value::dictionary({{"Red", Value("5")}}),
                                          Value::dictionary({{"Green", Value("2")}})}));
    EXPECT_EQ(dict.at("TimeZones"),
              Value::list({Value::dictionary(
                  {{"Zone", Value::dictionary({{"Id", Value("IST")}, {"Offset", Value("19800")}})}})}));
    EXPECT_EQ(settings().text("DateFormat"), " dd/MM/yyyy ");
    // A repeated setting keeps its first text; an empty one is absent.
    EXPECT_EQ(settings().text("HideCompletedOrders"), "true");
    EXPECT_EQ(dict.count("AzTenantId"), 0u);
    EXPECT_EQ(dict.count("TechnicianAcrossTheCompanies"), 0u);
    EXPECT_EQ(request->technicianbool, "0");
}

TEST_F(GetSettingsTest, DirectoryModeAndTechnicianFlagFollowTheReply) {
    struct Case {
        const char* resultXml;
        const char* isADUser;
        const char* technicianbool;
    };
    const Case cases[] = {
        {"<ADCheck>ad</ADCheck>", "true", "0"},
        {"<ADCheck>localdb</ADCheck>", "false", "0"},
        {"<ADCheck></ADCheck>", "false", "0"},
        {"<ADCheck>azuread</ADCheck>", "azuread", "0"},
        {"<ADCheck>AD</ADCheck>", "", "0"},
        {"<TechnicianAcrossTheCompanies>0</TechnicianAcrossTheCompanies>", "", "1"},
        {"", "", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resultXml);
        backOffice.reply(kAction, c.resultXml);
        auto request = send();
        ASSERT_FALSE(request->errorText());
        EXPECT_EQ(request->isADUser, c.isADUser);
        EXPECT_EQ(request->technicianbool, c.technicianbool);
    }
}

TEST_F(GetSettingsTest, FailureLeavesTheAppSettingsAlone) {
    struct Case {
        const char* name;
        std::function<void(platform::testing::FakeBackOffice&)> answer;
        std::string errorText;
    };
    const Case cases[] = {
        {"fault", [](auto& b) { b.fault(kAction, "Database offline"); }, "Database offline"},
        {"not xml", [](auto& b) { b.rawReply(kAction, 200, "<html>busy</html>"); },
         corvanta::LocalizeManager::localizedStringForKey("AMInvalidError")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto before = corvanta::SettingsBO::create({{"DateFormat", Value("dd-MM-yyyy")}});
        corvanta::AppDelegate::shared()->settings = before;
        c.answer(backOffice);
        auto request = send();
        ASSERT_TRUE(request->errorText());
        EXPECT_EQ(*request->errorText(), c.errorText);
        EXPECT_EQ(corvanta::AppDelegate::shared()->settings, before);
        EXPECT_EQ(before->text("DateFormat"), "dd-MM-yyyy");
        EXPECT_EQ(request->technicianbool, "");
    }
}

}  // namespace get_settings_test
