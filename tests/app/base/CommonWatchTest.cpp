// The watch bridge played from the watch's side of the session: which key of a request wins,
// the offline reply, the context the watch gets (never the phone's secrets), and a segment start
// against the fake back office with a real store.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/core/store/Entities.h"
#include "app/core/support/LocalizeManager.h"
#include "app/core/support/WatchServiceCalls.h"
#include "app/travel/GoogleMapAPICommon.h"
#include "platform/NotificationCenter.h"
#include "platform/device/WatchSession.h"
#include "platform/net/Reachability.h"
#include "tests/app/gateway/WorkflowGatewayTestSupport.h"

namespace common_watch_test {

using namespace corvanta;
using platform::Value;
using platform::device::WatchSession;
using platform::testing::pumpUntil;

std::string L(const char* key) { return LocalizeManager::localizedStringForKey(key); }

Value order(const std::string& so) {
    return Value::dictionary({{"ServiceOrderNo", Value(so)},
                              {"ServiceOrderSegmentNo", Value("1")},
                              {"EstimatedStartTime", Value("2025-06-15T08:00:00")},
                              {"EstimatedEndTime", Value("2025-06-15T20:00:00")},
                              {"Company", Value("C1")},
                              {"ServiceCenter", Value("SC1")}});
}

// The running work as the back office returns it; task code "-1" is a segment.
std::string runningXml(const std::string& so, const std::string& code) {
    return "<ServiceOrder><ServiceOrderNo>" + so +
           "</ServiceOrderNo><ServiceOrderSegmentNo>1</ServiceOrderSegmentNo>"
           "<EstimatedStartTime>2025-06-15T08:00:00</EstimatedStartTime>"
           "<EstimatedEndTime>2025-06-15T20:00:00</EstimatedEndTime><Company>C1</Company><ServiceCenter>SC1"
           "</ServiceCenter><TaskStartedServiceCenter>SC1</TaskStartedServiceCenter>"
           "<ServiceOrderStatus>Open</ServiceOrderStatus></ServiceOrder><Task><SegmentID>" + code +
           "</SegmentID><SONumber>" + so + "</SONumber><SOSNumber>1</SOSNumber><TaskCode>T" + code +
           "</TaskCode><TaskStartedServiceCenter>SC1</TaskStartedServiceCenter>"
           "<TaskStart>2025-06-15T09:00:00</TaskStart><TaskEnd>2025-06-15T09:00:00</TaskEnd>"
           "<EstimatedStartTime>2025-06-15T08:00:00</EstimatedStartTime>"
           "<EstimatedEndTime>2025-06-15T20:00:00</EstimatedEndTime></Task>";
}

class CommonWatchTest : public workflow_gateway_test_support::WorkflowGatewayTest {
protected:
    CommonWatchTest() {
        auto app = AppDelegate::shared();
        app->settings->setDict({{"SendLaborData", Value("false")},
                                {"GeneralSegmentID", Value("-1")},
                                {"DateFormat", Value("dd/MM/yyyy")},
                                {"QuilletClientSecretKey", Value("secret-forms")},
                                {"TomTomAPIKey", Value("secret-tomtom")},
                                {"APIKeyiOS", Value("secret-maps")}});
        GoogleMapAPICommon::shared()->setGoogleApiKey("map-web-key");
        for (const char* name : {"MenuAction", "GetAssignedOrders"}) {
            tokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
                name, [this](const platform::Notification& note) { posted.push_back(note.name + ":" + note.userInfo.describe()); }));
        }
        screen->viewWillAppear(false);
    }
    ~CommonWatchTest() override {
        for (auto token : tokens) platform::NotificationCenter::defaultCenter().removeObserver(token);
    }

    // The watch sends the request and waits; everything the phone does at once has run after.
    void ask(const Value& request) {
        session->receiveMessageFromWatch(request);
        ASSERT_TRUE(pumpUntil([&] { return session->messagesInDelivery() == 0; }));
        platform::testing::pump();
        platform::testing::pump();
    }
    std::vector<Value> alerts() const {
        std::vector<Value> out;
        for (const auto& m : session->sentMessages()) {
            if (m.contains("AlertMessages")) out.push_back(m["AlertMessages"]);
        }
        return out;
    }
    std::size_t sent(const Value& message) const {
        return std::count(session->sentMessages().begin(), session->sentMessages().end(), message);
    }

    std::shared_ptr<WatchSession> session = WatchSession::defaultSession();
    std::shared_ptr<Common> screen = Common::create();
    std::vector<std::string> posted;
    std::vector<platform::NotificationCenter::ObserverToken> tokens;
};

TEST_F(CommonWatchTest, TheFirstKnownKeyDecidesAndUnknownRequestsAreIgnored) {
    struct Case {
        const char* name;
        Value request;
        std::vector<std::string> posted;  // notification names
        bool replied;
        bool handled;  // the watch call is marked
    };
    const Case cases[] = {
        {"ServiceCall over getServiceOrder",
         Value::dictionary({{"ServiceCall", Value("GetServiceOrders")}, {"PageIndex", Value("2")}, {"getServiceOrder", order("S1")}}),
         {"GetAssignedOrders"}, false, true},
        {"MenuAction over GetConfig", Value::dictionary({{"MenuAction", Value("ClockIn")}, {"GetConfig", Value("")}}),
         {"MenuAction"}, false, true},
        {"GetConfig over StartSegment", Value::dictionary({{"GetConfig", Value("")}, {"StartSegment", order("S1")}}), {},
         true, true},
        {"unknown ServiceCall hides getServiceOrder",
         Value::dictionary({{"ServiceCall", Value("Other")}, {"getServiceOrder", order("S1")}}), {}, false, false},
        {"unknown Action", Value::dictionary({{"Action", Value("Maybe")}, {"SODict", order("S1")}}), {}, false, false},
        {"StartSegment without an order", Value::dictionary({{"StartSegment", Value("S1")}}), {}, false, false},
        {"no known key", Value::dictionary({{"Hello", Value("watch")}}), {}, false, false},
        {"not a dictionary", Value::list({Value("GetConfig")}), {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        posted.clear();
        AppDelegate::shared()->isWatchappCall = false;
        const std::size_t repliesBefore = session->repliesToWatch().size();
        ask(c.request);
        std::vector<std::string> names;
        for (const auto& p : posted) names.push_back(p.substr(0, p.find(':')));
        EXPECT_EQ(names, c.posted);
        if (!c.posted.empty()) {
            EXPECT_EQ(posted[0], c.posted[0] + ":" + c.request.describe()) << "the request is the notice's object";
        }
        EXPECT_EQ(session->repliesToWatch().size(), repliesBefore + (c.replied ? 1 : 0));
        EXPECT_EQ(AppDelegate::shared()->isWatchappCall, c.handled);
    }
    EXPECT_TRUE(backOffice.calls().empty()) << "no request reached the back office";
}

TEST_F(CommonWatchTest, OfflineEveryRequestGetsTheNoInternetReplyAndNothingElse) {
    struct Case {
        const char* name;
        bool networkDown;
        const char* appmode;
        Value request;
    };
    const Case cases[] = {
        {"no network, config", true, "false", Value::dictionary({{"GetConfig", Value("")}})},
        {"offline mode, segment start", false, "true", Value::dictionary({{"StartSegment", order("S1")}})},
        {"offline mode, menu", false, "true", Value::dictionary({{"MenuAction", Value("ClockOut")}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::net::Reachability::setSimulatedStatus(
            c.networkDown ? std::optional(platform::net::NetworkStatus::NotReachable) : std::nullopt);
        CoreDataHelper::saveCredentials(Value(c.appmode), "appmode");
        const std::size_t before = session->repliesToWatch().size();
        ask(c.request);
        ASSERT_EQ(session->repliesToWatch().size(), before + 1);
        EXPECT_EQ(session->repliesToWatch().back(), Value::dictionary({{"NoInternetTitle", Value("NoInternet")}}));
        EXPECT_FALSE(AppDelegate::shared()->isWatchappCall);
        EXPECT_FALSE(screen->w1);
        EXPECT_TRUE(posted.empty());
    }
    platform::net::Reachability::setSimulatedStatus(std::nullopt);
    EXPECT_TRUE(backOffice.calls().empty());
    EXPECT_TRUE(session->sentMessages().empty());
}

TEST_F(CommonWatchTest, TheContextNamesTheStateButNeverTheSecrets) {
    const std::vector<std::string> all = {"EmployeeObj", "SettingsObj", "isAllButtonsDisabled", "isLoggedIn",
                                          "isMealStarted", "google_api_key", "google_language"};
    struct Case {
        const char* name;
        bool viaConfigRequest;  // else the context sent after a clock-in
        bool signedIn;
        bool employee;
        bool mapKey;
        std::vector<std::string> keys;
        const char* loggedIn;
    };
    const Case cases[] = {
        {"GetConfig signed in", true, true, true, true, all, "Yes"},
        {"GetConfig signed out", true, false, true, true, all, "No"},
        {"sent context signed out", false, false, true, true, all, "Yes"},
        {"no map key", true, true, true, false,
         {"EmployeeObj", "SettingsObj", "isAllButtonsDisabled", "isLoggedIn", "isMealStarted"}, "Yes"},
        {"no employee record", true, true, false, true, {}, ""},
    };
    const Value employee(AppDelegate::shared()->emp->dict());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto app = AppDelegate::shared();
        app->isloggedin = c.signedIn;
        app->isMealStarted = true;
        app->emp->setDict(c.employee ? *employee.dictionaryPtr() : Value::Dictionary{});
        GoogleMapAPICommon::shared()->setGoogleApiKey(c.mapKey ? "map-web-key" : "");
        Value context;
        if (c.viaConfigRequest) {
            ask(Value::dictionary({{"GetConfig", Value("")}}));
            ASSERT_FALSE(session->repliesToWatch().empty());
            context = session->repliesToWatch().back();
        } else {
            Common::updateapplicationcontextwithdict();  // the watch is not reachable: kept as context
            ASSERT_FALSE(session->applicationContexts().empty());
            context = session->applicationContexts().back();
        }
        std::vector<std::string> keys;
        for (const auto& [key, value] : *context.dictionaryPtr()) keys.push_back(key);
        std::vector<std::string> expected = c.keys;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(keys, expected);
        if (c.keys.empty()) continue;
        EXPECT_EQ(context["isLoggedIn"].stringValue(), c.loggedIn);
        EXPECT_EQ(context["isMealStarted"].stringValue(), "Yes");
        EXPECT_EQ(context["EmployeeObj"]["EmployeeNo"].stringValue(), "E1");
        EXPECT_FALSE(context["EmployeeObj"].contains("AccessToken"));
        EXPECT_EQ(context["SettingsObj"]["DateFormat"].stringValue(), "dd/MM/yyyy");
        const std::string text = context.describe();
        for (const char* secret : {"tok", "secret-forms", "secret-tomtom", "secret-maps"}) {
            EXPECT_EQ(text.find(secret), std::string::npos) << secret;
        }
        if (c.mapKey) {
            EXPECT_EQ(context["google_api_key"].stringValue(), "map-web-key");
        }
    }
    // The started-task notice carries the same records.
    const Value notice = Common::watchStartedTaskNotice(Value::list({order("S1")}));
    EXPECT_FALSE(notice["empObj"].contains("AccessToken"));
    EXPECT_FALSE(notice["settingsobj"].contains("APIKeyiOS"));
}

TEST_F(CommonWatchTest, AContextThatCannotBeSentAsAMessageIsKeptAsTheContext) {
    session->setReachable(true);
    // Reachable but the message fails (the session of this test is not activated).
    auto fresh = std::make_shared<WatchSession>();
    platform::SharedInstance<WatchSession>::set(fresh);
    fresh->setReachable(true);
    Common::updateapplicationcontextwithdict();
    Common::sendMessagetoWatchappwithDict(Value::dictionary({{"Method", Value("jumptohome")}}));
    ASSERT_EQ(fresh->sentMessages().size(), 2u);
    ASSERT_TRUE(pumpUntil([&] { return fresh->applicationContexts().size() == 1; }));
    platform::testing::pump();
    EXPECT_EQ(fresh->applicationContexts().size(), 1u) << "only the context falls back";
    EXPECT_TRUE(fresh->applicationContexts()[0].contains("EmployeeObj"));
}

// A segment start asked by the watch, with nothing, a task or a segment running.
TEST_F(CommonWatchTest, StartSegmentAsksWhileOtherWorkRunsThenStarts) {
    ASSERT_TRUE(CompanySettings::savemultipleCompanySettings(Value::list({Value::dictionary(
        {{"Key", Value("C1")},
         {"Value", Value::list({Value::dictionary({{"AllowStartOtherServiceCenterOrder", Value("true")}})})}})})));
    struct Case {
        const char* name;
        const char* runningCode;   // "" nothing runs
        const char* questionFlag;  // "isSegmentRunning" of the question; "" no question
        const char* endAction;     // what ends the running work
    };
    const Case cases[] = {
        {"nothing runs", "", "", ""},
        {"a task runs", "7", "1", "IServiceOrder/EndTask"},
        {"a segment runs", "-1", "-1", "IServiceOrder/EndSegment"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string code = c.runningCode;
        backOffice.reply("IServiceOrder/GetStartedSegmentTask", code.empty() ? "" : runningXml("S9", code));
        backOffice.reply("IServiceOrder/EndTask", runningXml("S9", code));
        backOffice.reply("IServiceOrder/EndSegment", runningXml("S9", code));
        backOffice.reply("IServiceOrder/StartSegment", runningXml("S1", "-1"));
        const std::size_t starts = backOffice.callCount("IServiceOrder/StartSegment");
        const std::size_t alertsBefore = alerts().size();
        const Value started = Value::dictionary({{"StartSegment", Value("Success")}});
        const std::size_t reported = sent(started);
        posted.clear();
        AppDelegate::shared()->isSegmentStarted = false;

        ask(Value::dictionary({{"StartSegment", order("S1")}}));
        if (*c.questionFlag) {
            ASSERT_TRUE(pumpUntil([&] { return alerts().size() == alertsBefore + 1; }, 10, "the question"));
            const Value question = alerts().back();
            EXPECT_EQ(question["Title"].stringValue(), L("ActiveTaskHeader"));
            EXPECT_EQ(question["Message"].stringValue(), L("StartTaskMessage"));
            EXPECT_EQ(question["Buttons"].stringValue(), "2");
            EXPECT_EQ(question["ServiceCall"].stringValue(), "StartSegment");
            EXPECT_EQ(question["isSegmentRunning"].stringValue(), c.questionFlag);
            platform::testing::pump();
            EXPECT_EQ(backOffice.callCount("IServiceOrder/StartSegment"), starts) << "waits for the watch";
            // The watch confirms.
            ask(Value::dictionary({{"SegmentTaskAction", Value("StartSegment")}, {"SODict", order("S1")}}));
        }
        ASSERT_TRUE(pumpUntil([&] { return sent(started) == reported + 1; }, 10, "the start reported"));
        EXPECT_EQ(backOffice.callCount("IServiceOrder/StartSegment"), starts + 1);
        if (*c.endAction) {
            EXPECT_GE(backOffice.callCount(c.endAction), 1u);
        }
        EXPECT_NE(lastBody("IServiceOrder/StartSegment").find("S1"), std::string::npos);
        EXPECT_TRUE(AppDelegate::shared()->isSegmentStarted);
        EXPECT_EQ(screen->watchdict["ServiceOrderNo"].stringValue(), "S1");
        EXPECT_EQ((*screen->w1->watchdict)["Action"].stringValue(), "Started");
        ASSERT_FALSE(posted.empty());
        EXPECT_EQ(posted.back(), "MenuAction:" + Value::dictionary({{"MenuAction", Value("GetServiceOrders")}}).describe());
        EXPECT_TRUE(AppDelegate::shared()->isWatchappCall);
    }
    EXPECT_TRUE(presenter->alerts.empty()) << "the phone shows nothing";
}

// Completing the segment that runs on the phone is refused on the watch; no status request.
TEST_F(CommonWatchTest, CompletingTheSegmentRunningOnThePhoneIsRefused) {
    auto app = AppDelegate::shared();
    app->isSegmentStarted = true;
    app->segment->setDict({{"ServiceOrder", Value::list({order("S1")})}});
    ask(Value::dictionary({{"Action", Value("Completed")}, {"SODict", order("S1")}, {"SuccessMessage", Value("x")}}));
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0]["Title"].stringValue(), L("Information"));
    EXPECT_EQ(alerts()[0]["Message"].stringValue(), L("CompleteError"));
    EXPECT_EQ(alerts()[0]["Buttons"].stringValue(), "1");
    EXPECT_EQ(backOffice.callCount("IServiceOrder/UpdateSOSStatus"), 0u);
}

// Texts written for the watch are kept on the phone only when the back office took them.
TEST_F(CommonWatchTest, SegmentTextsWrittenForTheWatchAreSavedOnlyOnSuccess) {
    struct Case {
        const char* name;
        const char* reply;
        const char* title;
        bool saved;
    };
    const Case cases[] = {
        {"taken", "true", "EventSuccess", true},
        {"not taken", "false", "ATError", false},
    };
    int so = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backOffice.replyText("IServiceText/SetText", c.reply);
        const Value texts = Value::dictionary({{"EmployeeNo", Value("E1")}, {"Language", Value("2")},
                                               {"SONo", Value("T" + std::to_string(++so))}, {"SOSegmentNo", Value("1")},
                                               {"CauseText", Value("worn seal")}, {"isCauseEdit", Value("true")}});
        const std::size_t before = alerts().size();
        ask(Value::dictionary({{"ServiceCall", Value("SetSegmentText")}, {"data", texts}}));
        ASSERT_TRUE(pumpUntil([&] { return alerts().size() == before + 1; }, 10, "the outcome on the watch"));
        const Value outcome = alerts().back();
        EXPECT_EQ(outcome["Title"].stringValue(), L(c.title));
        EXPECT_EQ(CoreDataHelper::retrieveSegmentTextfor(texts).empty(), !c.saved);
        if (c.saved) {
            EXPECT_EQ(outcome["Message"].stringValue(), L("SegmentTextSuccessMessage"));
            EXPECT_EQ(outcome["ServiceCall"].stringValue(), "SetSegmentText");
        }
    }
    EXPECT_TRUE(presenter->alerts.empty()) << "the phone shows nothing";
}

}  // namespace common_watch_test
