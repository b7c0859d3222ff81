// The gateway's settings and housekeeping calls against the fake back office and a real store:
// the service-centre choice and its stored lists, the bell counters, sign-out and push
// registration.

#include <optional>
#include <string>
#include <vector>

#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/Entities.h"
#include "tests/app/gateway/GatewayTestSupport.h"

namespace gateway_settings_test {

using corvanta::AppDelegate;
using corvanta::BindedServiceCentersBO;
using corvanta::CoreDataHelper;
using corvanta::ServiceCalls;
using gateway_test_support::element;
using gateway_test_support::GatewayTest;
using platform::Value;

using Centres = std::optional<std::vector<BindedServiceCentersBO>>;

std::string keys(const Centres& centres) {
    if (!centres) return "null";
    std::string out;
    for (const auto& c : *centres) out += (out.empty() ? "" : ",") + c.serviceCenterKey + "=" + c.serviceCenterValue;
    return out;
}

const char* kBound = "IAuthentication/GetServiceCenterwithEmployeeNoandCompany";
const char* kActive = "ISettings/GetActiveServiceCenter";

std::string boundReply(const std::vector<std::pair<std::string, std::string>>& centres) {
    std::string xml;
    for (const auto& [key, value] : centres) {
        xml += "<KeyValueOfstringstring><Key>" + key + "</Key><Value>" + value + "</Value></KeyValueOfstringstring>";
    }
    return xml;
}

std::string activeReply(const std::vector<std::pair<std::string, std::string>>& centres) {
    std::string xml;
    for (const auto& [key, value] : centres) {
        xml += "<ServiceCenter><ServiceCenterCode>" + key + "</ServiceCenterCode><ServiceCenterName>" + value +
               "</ServiceCenterName></ServiceCenter>";
    }
    return xml;
}

class GatewaySettingsTest : public GatewayTest {
protected:
    GatewaySettingsTest() { CoreDataHelper::saveBindedCompanyEntity({"C1"}, "E1"); }

    void showAllServiceCentres(bool on) {
        auto row = CoreDataHelper::makeObject<corvanta::CompanySettings>();
        row->set(corvanta::CompanySettings::company, "C1");
        row->set(corvanta::CompanySettings::settingObj,
                 Value::dictionary({{"ShowAllServiceCenter", Value(on ? "true" : "")}}));
        CoreDataHelper::saveAllCDStuff();
    }

    // "KEY=Name" of a stored list, by key.
    std::string stored(const char* entity) const {
        return fileQuery(std::string("SELECT coalesce(group_concat(k, ','), '') FROM (SELECT \"serviceCenterKey\" || '=' || "
                                     "\"serviceCenterValue\" AS k FROM \"") +
                         entity + "\" ORDER BY k)");
    }

    struct Answer {
        Centres centres;
        std::optional<std::string> error;
        int count = 0;
    };

    ServiceCalls::ServiceCentersCompletion into(Answer& a) {
        return [&a](const Centres& centres, const std::optional<std::string>& error) {
            a.centres = centres;
            a.error = error;
            ++a.count;
        };
    }
};

// A gateway whose active list fails without saying why.
class SilentActiveFailure : public ServiceCalls {
public:
    static std::shared_ptr<SilentActiveFailure> make() {
        return std::shared_ptr<SilentActiveFailure>(new SilentActiveFailure);
    }
    void getActiveServiceCentersForCompany(const std::string&, const std::string&, bool,
                                           ServiceCentersCompletion completion) override {
        completion(std::nullopt, std::string());
    }
};

TEST_F(GatewaySettingsTest, ServiceCentreChoiceFollowsTheSettingAndFallsBackOnlyOnAStatedFailure) {
    struct Case {
        const char* name;
        bool showAll;
        bool activeFails;
        bool saveDB;
        const char* expected;  // handed to the caller
        std::size_t activeCalls, boundCalls;
        const char* storedActive;
        const char* storedBound;
    };
    const Case cases[] = {
        {"setting off", false, false, true, "S1=North,S2=South", 0, 1, "", "S1=North,S2=South"},
        {"setting off, not kept", false, false, false, "S1=North,S2=South", 0, 1, "", ""},
        // The active list is kept whatever saveDB says.
        {"setting on", true, false, false, "S3=East", 1, 0, "S3=East", ""},
        {"active list fails", true, true, true, "S1=North,S2=South", 1, 1, "", "S1=North,S2=South"},
        {"active list fails, not kept", true, true, false, "S1=North,S2=South", 1, 1, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoreDataHelper::deleteCDEntityObjects({"ActiveServiceCenters", "BindedServiceCenters", "CompanySettings"},
                                              platform::store::Predicate::all());
        showAllServiceCentres(c.showAll);
        backOffice.reply(kBound, boundReply({{"S2", "South"}, {"S1", "North"}}));
        if (c.activeFails) {
            backOffice.fault(kActive, "Settings down");
        } else {
            backOffice.reply(kActive, activeReply({{"S3", "East"}}));
        }
        const auto active = backOffice.callCount(kActive), bound = backOffice.callCount(kBound);
        Answer a;
        ServiceCalls::create()->getServiceCentersForCompany("C1", "E1", c.saveDB, into(a));
        ASSERT_TRUE(answered([&] { return a.count > 0; }));
        EXPECT_EQ(a.count, 1);
        EXPECT_EQ(keys(a.centres), c.expected);
        EXPECT_FALSE(a.error);
        EXPECT_EQ(backOffice.callCount(kActive) - active, c.activeCalls);
        EXPECT_EQ(backOffice.callCount(kBound) - bound, c.boundCalls);
        EXPECT_EQ(stored("ActiveServiceCenters"), c.storedActive);
        EXPECT_EQ(stored("BindedServiceCenters"), c.storedBound);
        EXPECT_TRUE(presenter->alerts.empty());
    }
}

TEST_F(GatewaySettingsTest, ActiveFailureWithoutTextReachesTheCallerAsIs) {
    showAllServiceCentres(true);
    Answer a;
    SilentActiveFailure::make()->getServiceCentersForCompany("C1", "E1", true, into(a));
    platform::testing::pump();
    EXPECT_EQ(a.count, 1);
    EXPECT_EQ(keys(a.centres), "null");
    EXPECT_EQ(a.error, std::optional<std::string>(""));
    EXPECT_EQ(backOffice.callCount(kBound), 0u);
}

TEST_F(GatewaySettingsTest, ListsAreKeptUnderTheDirectoryAccountsOwnNumber) {
    struct Case {
        const char* directory;
        const char* stored;
    };
    // No user "E9" is stored: a list kept under the number passed in is kept nowhere.
    for (const Case& c : {Case{"true", "S1=North"}, Case{"false", ""}}) {
        SCOPED_TRACE(c.directory);
        CoreDataHelper::deleteCDEntityObjects({"BindedServiceCenters"}, platform::store::Predicate::all());
        AppDelegate::shared()->isADUser = c.directory;
        backOffice.reply(kBound, boundReply({{"S1", "North"}}));
        Answer a;
        ServiceCalls::create()->getBindedServiceCentersForCompany("C1", "E9", true, into(a));
        ASSERT_TRUE(answered([&] { return a.count > 0; }));
        EXPECT_EQ(stored("BindedServiceCenters"), c.stored);
        const std::string body = lastBody(kBound);
        EXPECT_NE(body.find(element("ADEnabled", std::string(c.directory) == "true" ? "ad" : "localdb")),
                  std::string::npos);
        EXPECT_NE(body.find(element("EmployeeNo", "E9")), std::string::npos);
    }
}

TEST_F(GatewaySettingsTest, RepeatedFetchesKeepEachCentreOnceUnderItsLatestName) {
    struct Fetch {
        std::vector<std::pair<std::string, std::string>> centres;
        const char* stored;
    };
    const Fetch fetches[] = {
        {{{"S1", "North"}, {"S2", "South"}}, "S1=North,S2=South"},
        {{{"S1", "North"}, {"S2", "South"}}, "S1=North,S2=South"},
        {{{"S1", "North Yard"}, {"S3", "East"}}, "S1=North Yard,S2=South,S3=East"},
    };
    for (const bool activeList : {false, true}) {
        SCOPED_TRACE(activeList ? "active" : "bound");
        for (const auto& f : fetches) {
            Answer a;
            if (activeList) {
                backOffice.reply(kActive, activeReply(f.centres));
                ServiceCalls::create()->getActiveServiceCentersForCompany("C1", "E1", true, into(a));
            } else {
                backOffice.reply(kBound, boundReply(f.centres));
                ServiceCalls::create()->getBindedServiceCentersForCompany("C1", "E1", true, into(a));
            }
            ASSERT_TRUE(answered([&] { return a.count > 0; }));
            EXPECT_EQ(stored(activeList ? "ActiveServiceCenters" : "BindedServiceCenters"), f.stored);
        }
    }
    // The pickers read them back once each.
    auto groups = CoreDataHelper::retrieve_bindedservicecenterswithcompanyName("C1", "E1");
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].size(), 3u);
}

// ===== Bell counters =====

class CounterScreen : public corvanta::ServiceCallsDelegate {
public:
    std::vector<std::string> calls;
    platform::Date clockIn;
    void loadorders() override { calls.push_back("loadorders"); }
    void loadordersAt(platform::Date at) override {
        clockIn = at;
        calls.push_back("loadordersAt");
    }
};

TEST_F(GatewaySettingsTest, UnactionedCounterSetsTheBellAndReloads) {
    struct Case {
        const char* name;
        const char* rows;  // null: a fault
        const char* page;
        const char* bell;
        const char* reload;
    };
    const Case cases[] = {
        {"padded", "<Order><TotalRecords> 12 </TotalRecords></Order>", "Menu", "12", "loadorders"},
        {"negative", "<Order><TotalRecords>-3</TotalRecords></Order>", "Menu", "0", "loadorders"},
        {"no rows", "", "Login", "0", "loadordersAt"},
        {"fault", nullptr, "Login", "0", "loadordersAt"},
    };
    AppDelegate::shared()->emp->dict()["ClockInTime"] = Value("2025-06-15T08:30:00");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppDelegate::shared()->bellcounter = "99";
        if (c.rows) {
            backOffice.reply("IServiceOrder/GetPagedAssignedServiceOrders", c.rows);
        } else {
            backOffice.fault("IServiceOrder/GetPagedAssignedServiceOrders", "Down");
        }
        auto screen = std::make_shared<CounterScreen>();
        ServiceCalls::create()->getUnactionedCounter(screen, "X", "Y", "SC1", c.page);
        ASSERT_TRUE(answered([&] { return !screen->calls.empty(); }));
        EXPECT_EQ(AppDelegate::shared()->bellcounter, c.bell);
        EXPECT_EQ(screen->calls, std::vector<std::string>{c.reload});
        if (std::string(c.reload) == "loadordersAt") {
            EXPECT_EQ(screen->clockIn, platform::Date::fromTimeIntervalSince1970(1749976200.0));
        }
        const std::string body = lastBody("IServiceOrder/GetPagedAssignedServiceOrders");
        EXPECT_NE(body.find(element("action", "10")), std::string::npos);
        EXPECT_NE(body.find(element("pageSize", "1")), std::string::npos);
        EXPECT_NE(body.find(element("companyName", "C1")), std::string::npos);
        EXPECT_TRUE(presenter->alerts.empty());
    }
}

TEST_F(GatewaySettingsTest, UnactionedCountForTheBellUpdateCountsAFailureAsZero) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "fault" : "reply");
        traces.clear();
        if (fails) {
            backOffice.fault("IServiceOrder/GetPagedAssignedServiceOrders", "Down");
        } else {
            backOffice.reply("IServiceOrder/GetPagedAssignedServiceOrders", "<Order><TotalRecords>5</TotalRecords></Order>");
        }
        std::optional<std::int64_t> count;
        ServiceCalls::create()->getUnactionedCounter("X", "Y", "SC1", [&](std::int64_t n) { count = n; });
        ASSERT_TRUE(answered([&] { return count.has_value(); }));
        EXPECT_EQ(*count, fails ? 0 : 5);
        EXPECT_TRUE(traced("SUCCESS : GetPagedAssignedSO API|LOW"));
        EXPECT_FALSE(traced("END : GetPagedAssignedSO API|HIGH"));
    }
}

TEST_F(GatewaySettingsTest, NotificationCountStoresBothCountsAndTheirSum) {
    struct Case {
        const char* name;
        const char* reply;  // null: a fault
        std::int64_t documents, unactioned;
        const char* bell;
    };
    const Case cases[] = {
        {"both",
         "<KeyValuePair><Key>ZvkUploadedCount</Key><Value>3</Value></KeyValuePair>"
         "<KeyValuePair><Key>UnactionedCount</Key><Value> 4 </Value></KeyValuePair>",
         3, 4, "7"},
        {"no unactioned count", "<KeyValuePair><Key>ZvkUploadedCount</Key><Value>3</Value></KeyValuePair>", 3, 0, "3"},
        {"fault", nullptr, 0, 0, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto state = AppDelegate::shared();
        state->documentNotificationCount = state->UnactionedAssignedOrderCount = 9;
        if (c.reply) {
            backOffice.reply("IServiceOrder/GetNotificationCount", c.reply);
        } else {
            backOffice.fault("IServiceOrder/GetNotificationCount", "Down");
        }
        auto screen = std::make_shared<CounterScreen>();
        ServiceCalls::create()->getUnactionedAndDocNotification(screen, "SC1", "Menu");
        ASSERT_TRUE(answered([&] { return !screen->calls.empty(); }));
        EXPECT_EQ(state->documentNotificationCount, c.documents);
        EXPECT_EQ(state->UnactionedAssignedOrderCount, c.unactioned);
        EXPECT_EQ(state->bellcounter, c.bell);
        EXPECT_EQ(screen->calls, std::vector<std::string>{"loadorders"});
    }
}

TEST_F(GatewaySettingsTest, BackgroundNotificationCountGoesOutAndZeroesOnFailure) {
    backOffice.fault("IServiceOrder/GetNotificationCount", "Down");
    AppDelegate::shared()->bellcounter = "5";
    bool done = false;
    Value handed = Value("unset");
    ServiceCalls::create()->getUnactionedAndDocNotificationCountInBackgroundMode("SC1", [&](const Value& v) {
        handed = v;
        done = true;
    });
    EXPECT_FALSE(corvanta::Common::isLoaderShown());
    ASSERT_TRUE(answered([&] { return done; }));
    EXPECT_TRUE(handed.isNull());
    EXPECT_EQ(AppDelegate::shared()->bellcounter, "0");
    EXPECT_TRUE(traced("END : GetNotificationCount API - Background mode|MEDIUM"));
    EXPECT_TRUE(presenter->alerts.empty());
}

// ===== Sign-out and push registration =====

TEST_F(GatewaySettingsTest, SignOutKeepsTheLoaderOnlyForTheLocalSignOut) {
    struct Case {
        const char* name;
        const char* reply;  // null: a fault
        bool signedOut;
        std::size_t alerts;
    };
    const Case cases[] = {
        {"yes", "true", true, 0},
        {"no", "false", false, 0},
        {"empty", "", false, 0},
        {"fault", nullptr, false, 1},
    };
    CoreDataHelper::saveCredentials(Value("CR"), "company");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        corvanta::Common::takeDownLoader();
        platform::testing::pump();
        presenter->alerts.clear();
        if (c.reply) {
            backOffice.replyText("IAuthentication/Logout", c.reply);
        } else {
            backOffice.fault("IAuthentication/Logout", "Not signed in");
        }
        std::vector<bool> answers;
        ServiceCalls::create()->logout([&](bool yes) { answers.push_back(yes); });
        ASSERT_TRUE(answered([&] { return !answers.empty(); }));
        EXPECT_EQ(answers, std::vector<bool>{c.signedOut});
        EXPECT_EQ(corvanta::Common::isLoaderShown(), c.signedOut);
        EXPECT_EQ(presenter->alerts.size(), c.alerts);
        EXPECT_NE(lastBody("IAuthentication/Logout").find(element("company", "CR")), std::string::npos);
    }
}

TEST_F(GatewaySettingsTest, PushRegistrationSendsTheSignedInEmployeeAndCompletesOnce) {
    struct Case {
        const char* name;
        const char* signIn;
        bool fails;
        std::vector<std::string> companies;  // sent
        std::vector<std::string> notSent;
    };
    const Case cases[] = {
        {"directory user", "azuread", false, {"C1"}, {"C7", "C8"}},
        {"local user", "false", false, {"C7", "C8"}, {"C1"}},
        {"failure", "false", true, {"C7", "C8"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppDelegate::shared()->isADUser = c.signIn;
        if (c.fails) {
            backOffice.fault("IAuthentication/SaveDeviceDetails", "Device refused");
        } else {
            backOffice.rawReply("IAuthentication/SaveDeviceDetails", 200,
                                "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                                "<SaveDeviceDetailsResponse xmlns=\"http://tempuri.org/\"/></s:Body></s:Envelope>");
        }
        std::vector<std::optional<std::string>> answers;
        ServiceCalls::create()->savePushData({Value("C7"), Value("C8")}, "E5", "dev-token", "voip-token", "true",
                                             [&](const std::optional<std::string>& error) { answers.push_back(error); });
        ASSERT_TRUE(answered([&] { return !answers.empty(); }));
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], c.fails ? std::optional<std::string>("Device refused") : std::nullopt);
        const std::string body = lastBody("IAuthentication/SaveDeviceDetails");
        EXPECT_NE(body.find(element("EmployeeId", "E1")), std::string::npos);
        EXPECT_NE(body.find(element("VoipDeviceToken", "voip-token")), std::string::npos);
        EXPECT_NE(body.find(element("DeviceType", "ios")), std::string::npos);
        EXPECT_NE(body.find("(pixels) "), std::string::npos);
        for (const auto& company : c.companies) {
            EXPECT_NE(body.find("<d4p1:string>" + std::string("<![CDATA[") + company + "]]></d4p1:string>"),
                      std::string::npos) << company;
        }
        for (const auto& company : c.notSent) EXPECT_EQ(body.find("[" + company + "]"), std::string::npos) << company;
        EXPECT_TRUE(presenter->alerts.empty());
        EXPECT_FALSE(traced("END : SavePushData API|HIGH"));
    }
}

}  // namespace gateway_settings_test
