// Requests against the fake back office on loopback: envelope and headers as sent, results,
// faults and the app-wide reactions, unreadable replies, transport failures, cancellation.

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/base/Common.h"
#include "app/core/soap/CommonComponentsRequests.h"
#include "app/core/soap/Obj_xml.h"
#include "app/core/soap/ServiceOrderRequests.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/support/LocalizeManager.h"
#include "app/core/support/TracerManager.h"
#include "app/shell/AppDelegate.h"
#include "platform/ui/Application.h"
#include "tests/support/FakeBackOffice.h"
#include "tests/support/MainLoop.h"
#include "tests/support/TestCase.h"

namespace soap_request_test {

using corvanta::AppDelegate;
using corvanta::GetNotificationCount;
using corvanta::GetPagedSOByServiceCenter;
using corvanta::LogException;
using platform::Value;
using platform::testing::FakeBackOffice;
using platform::testing::pumpUntil;

std::string L(const std::string& key) { return corvanta::LocalizeManager::localizedStringForKey(key); }

constexpr const char* kNotificationCount = "IServiceOrder/GetNotificationCount";

struct Alert {
    std::string title, message, button1;
    int tag = 0;
};

// Records what the base screen would show.
class RecordingPresenter : public corvanta::Common::Presenter {
public:
    void removeLoader() override { ++loadersRemoved; }
    void showAlert(const std::string& title, const std::string& message, const std::string& button1,
                   const std::string&, int tag) override {
        alerts.push_back({title, message, button1, tag});
    }
    int loadersRemoved = 0;
    std::vector<Alert> alerts;
};

std::string readFixture(const std::string& name) {
    std::ifstream in(std::string(CORVANTA_FIXTURES_DIR) + "/app/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class SoapRequestTest : public platform::testing::TestCase {
protected:
    SoapRequestTest() {
        corvanta::CoreDataHelper::makeAndSaveSetting_IfNotDone();
        corvanta::CoreDataHelper::saveThisBaseURLString(backOffice.baseUrl());
        auto app = AppDelegate::shared();
        app->isloggedin = true;
        app->emp = corvanta::Employee::create({{"AccessToken", Value("tok-123")},
                                               {"Company", Value("100")},
                                               {"EmployeeNo", Value("E7")}});
        app->setSignOutHook([this] { ++signOuts; });
        app->setCancelledStatusHook([this] { ++cancelledAlerts; });
        corvanta::Common::setPresenter(presenter);
    }

    std::shared_ptr<GetNotificationCount> notificationCount() {
        auto request = GetNotificationCount::create();
        request->empObj = "<d4p1:EmployeeNo><![CDATA[E7]]></d4p1:EmployeeNo>";
        request->company = "100";
        request->serviceCenter = "SC1";
        request->action = "10";
        return request;
    }

    // Sends and waits for the completion; false when none came.
    template <class Request>
    bool sendAndWait(const std::shared_ptr<Request>& request, double seconds = 5) {
        request->queryTheServer([this](const std::shared_ptr<Request>&) { ++callbacks; });
        return static_cast<bool>(pumpUntil([&] { return callbacks > 0; }, seconds, "completion"));
    }

    FakeBackOffice backOffice;
    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
    int callbacks = 0;
    int signOuts = 0;
    int cancelledAlerts = 0;
};

TEST_F(SoapRequestTest, EnvelopeAndHeadersAreSentExactly) {
    auto request = notificationCount();
    request->empObj = corvanta::Obj_xml::createXMLForDict({
        {"AccessToken", Value("tok-123")},
        {"AccessRights", Value::list({Value::dictionary({{"Menu", Value::dictionary({{"View", "true"}})}})})},
        {"Company", Value("100")},
        {"CurrentShift", Value::list({Value::dictionary({{"ShiftID", Value("1")}})})},
        {"EmployeeImage", Value("aGk=")},
        {"EmployeeName", Value("Jürgen ]]> Test")},
        {"EmployeeNo", Value("E7")},
        {"MappedCompaniesServiceCenters", Value("")},
        {"Parts", Value(Value::List{})},
    });
    request->serviceCenter = "SC 1";
    backOffice.reply(kNotificationCount, "");
    ASSERT_TRUE(sendAndWait(request));

    const std::string expected = readFixture("notification-count-envelope.xml");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(request->soapMessage(), expected);
    ASSERT_EQ(backOffice.requestBodies(kNotificationCount), std::vector<std::string>{expected});

    const auto sent = backOffice.server().requests().at(0);
    EXPECT_EQ(sent.path, "/ServiceManager/ServiceOrderService.svc");
    EXPECT_EQ(sent.header("SOAPAction"), "http://tempuri.org/IServiceOrder/GetNotificationCount");
    EXPECT_EQ(sent.header("Content-Type"), "text/xml; charset=utf-8");
    // Bytes, not characters: the body holds a two-byte "ü".
    EXPECT_EQ(sent.header("Content-Length"), std::to_string(expected.size()));
    EXPECT_EQ(request->requestURL(), backOffice.baseUrl() + "ServiceManager/ServiceOrderService.svc");

    // The busy state is back once the reply is in.
    auto application = platform::ui::Application::shared();
    EXPECT_FALSE(application->isNetworkActivityIndicatorVisible());
    EXPECT_FALSE(application->isIdleTimerDisabled());
}

TEST_F(SoapRequestTest, ResultsAreReadIntoTheClassMembers) {
    backOffice.reply(kNotificationCount,
                     "<a:KeyValuePair><a:Key>UnactionedCount</a:Key><a:Value>3</a:Value></a:KeyValuePair>"
                     "<a:KeyValuePair><a:Key>ZvkUploadedCount</a:Key><a:Value> 2 </a:Value></a:KeyValuePair>");
    auto counts = notificationCount();
    ASSERT_TRUE(sendAndWait(counts));
    EXPECT_FALSE(counts->errorText());
    EXPECT_EQ(counts->responseDict, Value::dictionary({{"UnactionedCount", "3"}, {"ZvkUploadedCount", "2"}}));

    backOffice.reply("IServiceOrder/GetPagedServiceOrdersByServiceCenter",
                     "<a:ServiceOrder><a:ServiceOrderNo>SO1</a:ServiceOrderNo>"
                     "<a:WorksiteAddress><a:City>Hamburg</a:City></a:WorksiteAddress></a:ServiceOrder>"
                     "<a:ServiceOrder><a:ServiceOrderNo>SO2</a:ServiceOrderNo></a:ServiceOrder>");
    auto orders = GetPagedSOByServiceCenter::create();
    AppDelegate::shared()->settings->setDict({{"LoadImageCountMobile", Value("true")}});
    callbacks = 0;
    ASSERT_TRUE(sendAndWait(orders));
    EXPECT_FALSE(orders->errorText());
    EXPECT_EQ(orders->ordersarray,
              Value::list({Value::dictionary({{"ServiceOrderNo", "SO1"},
                                              {"WorksiteAddress", Value::dictionary({{"City", "Hamburg"}})}}),
                           Value::dictionary({{"ServiceOrderNo", "SO2"}})}));
    const std::string body = backOffice.requestBodies("IServiceOrder/GetPagedServiceOrdersByServiceCenter").at(0);
    EXPECT_NE(body.find("<searchKey><![CDATA[]]></searchKey><loadImageCount><![CDATA[1]]></loadImageCount>"
                        "<loadTPOCount><![CDATA[0]]></loadTPOCount>"),
              std::string::npos);

    // An empty text result is a success with "", and this operation sends no token.
    backOffice.reply("ICommonComponents/LogException", "");
    auto log = LogException::create();
    log->stackTrace = "at <main>\n]]> end";
    callbacks = 0;
    ASSERT_TRUE(sendAndWait(log));
    EXPECT_FALSE(log->errorText());
    EXPECT_EQ(log->stringresponse, "");
    const std::string logBody = backOffice.requestBodies("ICommonComponents/LogException").at(0);
    EXPECT_EQ(logBody.find("accesstoken"), std::string::npos);
    EXPECT_NE(logBody.find("<d4p1:Data></d4p1:Data><d4p1:ExceptionType>"), std::string::npos);
}

// What a fault reply (HTTP 500) does, by its message.
TEST_F(SoapRequestTest, FaultMessagesReachErrorTextOrTheirAppWideReaction) {
    struct Case {
        std::string message;
        bool signedIn;
        bool calledBack;
        int signOuts;
        int cancelledAlerts;
        std::string alertTitle, alertMessage;
    };
    const std::vector<Case> cases = {
        {"No such service centre", true, true, 0, 0, "", ""},
        {"AUTHORIZATIONFAILED", true, false, 1, 0, "", ""},
        {"AUTHORIZATIONFAILED", false, true, 0, 0, "", ""},
        {"CancelledStatusError", true, false, 0, 1, "", ""},
        {"Overlap: SOMETHINGWRONG at 10:00", true, false, 0, 0, "Error", "RECORDWITHTIMEFRAMEEXISTS"},
        {"FUTUREENTRYPRESENT", true, false, 0, 0, "Information", "FUTUREENTRYPRESENT"},
        {"ClockOutToAddFutureTime", true, false, 0, 0, "Information", "UseralreadyClockin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message + (c.signedIn ? " (signed in)" : " (signed out)"));
        callbacks = signOuts = cancelledAlerts = 0;
        presenter->alerts.clear();
        presenter->loadersRemoved = 0;
        AppDelegate::shared()->isloggedin = c.signedIn;
        backOffice.fault(kNotificationCount, c.message);

        auto request = notificationCount();
        request->queryTheServer([this](const std::shared_ptr<GetNotificationCount>&) { ++callbacks; });
        ASSERT_TRUE(pumpUntil([&] { return callbacks > 0 || signOuts > 0 || cancelledAlerts > 0 ||
                                           !presenter->alerts.empty(); },
                              5, "completion or reaction"));
        platform::testing::pump();

        EXPECT_EQ(callbacks, c.calledBack ? 1 : 0);
        EXPECT_TRUE(request->isError());
        // The message is localised before the app-wide reactions look at it.
        EXPECT_EQ(request->errorText(), L(c.message));
        EXPECT_EQ(signOuts, c.signOuts);
        EXPECT_EQ(cancelledAlerts, c.cancelledAlerts);
        if (c.alertTitle.empty()) {
            EXPECT_TRUE(presenter->alerts.empty());
        } else {
            ASSERT_EQ(presenter->alerts.size(), 1u);
            EXPECT_EQ(presenter->alerts[0].title, L(c.alertTitle));
            EXPECT_EQ(presenter->alerts[0].message, L(c.alertMessage));
            EXPECT_EQ(presenter->alerts[0].button1, L("AlertButtonTitle1"));
            EXPECT_EQ(presenter->alerts[0].tag, 1001);
            EXPECT_EQ(presenter->loadersRemoved, 1);
        }
        if (c.signOuts) {
            EXPECT_FALSE(AppDelegate::shared()->isloggedin);
            EXPECT_EQ(AppDelegate::shared()->emp->text("AccessToken"), "");
        }
        AppDelegate::shared()->emp->dict()["AccessToken"] = Value("tok-123");
    }
}

// Replies that answer nothing: each fails with "AMInvalidError" and calls back, never reads as
// an empty success, never shows a blank alert and is never taken for a transport failure.
TEST_F(SoapRequestTest, UnreadableRepliesGiveInvalidError) {
    std::vector<corvanta::TraceEntry> traces;
    corvanta::TracerManager::setSink([&](const corvanta::TraceEntry& e) { traces.push_back(e); });
    const std::string envelopeStart = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>";
    const std::string envelopeEnd = "</s:Body></s:Envelope>";
    const std::string response = "<GetNotificationCountResponse xmlns=\"http://tempuri.org/\">";
    struct Case {
        const char* what;
        int status;
        std::string body;
        const char* contentType = "text/xml; charset=utf-8";
    };
    const std::vector<Case> cases = {
        {"404 page", 404, "<html><body>404 - File or directory not found.<br></body></html"},
        {"200 not XML", 200, "Service Unavailable"},
        {"500 truncated envelope", 500, "<s:Envelope><s:Body><s:Fault>"},
        {"fault without message", 500,
         envelopeStart + "<s:Fault><faultcode>s:Client</faultcode></s:Fault>" + envelopeEnd},
        {"fault with an empty message", 500, FakeBackOffice::faultEnvelope("")},
        {"fault with a blank message", 500, FakeBackOffice::faultEnvelope(" \n\t ")},
        {"500 with an empty body", 500, ""},
        {"503 with an empty body", 503, "", "text/html"},
        {"200 with an empty body", 200, ""},
        {"fault in a 200 reply", 200, FakeBackOffice::faultEnvelope("No such service centre")},
        {"fault in a 200 reply that would sign out", 200, FakeBackOffice::faultEnvelope("AUTHORIZATIONFAILED")},
        {"fault beside a result in a 200 reply", 200,
         envelopeStart + "<s:Fault><faultstring>x</faultstring></s:Fault>" + response +
             "<GetNotificationCountResult/></GetNotificationCountResponse>" + envelopeEnd},
        {"200 response without the result", 200, envelopeStart + response + "</GetNotificationCountResponse>" + envelopeEnd},
        {"200 envelope with an empty body", 200, envelopeStart + envelopeEnd},
        {"200 result of another operation", 200,
         envelopeStart + "<GetAllUnactionedDataResponse><GetAllUnactionedDataResult>4</GetAllUnactionedDataResult>"
                         "</GetAllUnactionedDataResponse>" + envelopeEnd},
        {"200 result outside an envelope", 200,
         "<Envelope2><Body>" + response + "<GetNotificationCountResult/></GetNotificationCountResponse></Body></Envelope2>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        callbacks = 0;
        traces.clear();
        presenter->alerts.clear();
        backOffice.rawReply(kNotificationCount, c.status, c.body, c.contentType);
        auto request = notificationCount();
        ASSERT_TRUE(sendAndWait(request));
        platform::testing::pump();
        EXPECT_EQ(request->errorText(), L("AMInvalidError"));
        EXPECT_EQ(request->responseDict, Value());
        EXPECT_FALSE(request->error());
        EXPECT_TRUE(traces.empty());
        EXPECT_EQ(signOuts, 0);
        EXPECT_TRUE(presenter->alerts.empty());
        EXPECT_EQ(callbacks, 1);
    }
}

TEST_F(SoapRequestTest, TransportFailureIsReportedAndTracedWithoutSecrets) {
    std::vector<corvanta::TraceEntry> traces;
    corvanta::TracerManager::setSink([&](const corvanta::TraceEntry& e) { traces.push_back(e); });
    AppDelegate::shared()->emp->dict()["TraceModule"] = Value("RR");
    // A port nothing listens on: the fake is stopped before the request goes out.
    const std::string url = backOffice.baseUrl();
    backOffice.server().stop();
    corvanta::CoreDataHelper::saveThisBaseURLString(url);

    auto request = notificationCount();
    ASSERT_TRUE(sendAndWait(request, 20));
    EXPECT_EQ(request->errorText(), "Could not connect to the server.");
    ASSERT_TRUE(request->error());
    EXPECT_FALSE(request->isError());
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0].type, "API");
    EXPECT_EQ(traces[0].className, "GetNotificationCount");
    EXPECT_EQ(traces[0].method, "queryTheServer:");
    EXPECT_EQ(traces[0].line, 188);
    EXPECT_EQ(traces[0].content,
              "Method: IServiceOrder/GetNotificationCount | Error: Could not connect to the server. | StatusCode: 0");
    EXPECT_EQ(traces[0].cause, "API FAILED");
    for (const auto& t : traces) EXPECT_EQ(t.content.find("tok-123"), std::string::npos);
}

TEST_F(SoapRequestTest, CancelledRequestNeverCallsBackAndUploadCancelCallsBackOnce) {
    backOffice.reply(kNotificationCount, "");
    backOffice.delay(kNotificationCount, 0.3);

    auto cancelled = notificationCount();
    cancelled->queryTheServer([this](const std::shared_ptr<GetNotificationCount>&) { ++callbacks; });
    ASSERT_TRUE(backOffice.waitForCalls(1));
    cancelled->cancelRequest();
    EXPECT_TRUE(cancelled->isCancelled());
    EXPECT_FALSE(pumpUntil([&] { return callbacks > 0; }, 0.8, "no completion"));
    EXPECT_EQ(callbacks, 0);

    auto upload = notificationCount();
    upload->queryTheServer([this](const std::shared_ptr<GetNotificationCount>& r) {
        ++callbacks;
        EXPECT_TRUE(r->isCancelled());
    });
    ASSERT_TRUE(backOffice.waitForCalls(2));
    upload->cancelUploadRequest();
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(pumpUntil([&] { return callbacks > 1; }, 0.8, "no second completion"));
}

TEST_F(SoapRequestTest, BackgroundEntryCallsBackWithoutKeepingTheCompletion) {
    backOffice.reply(kNotificationCount, "");
    auto request = notificationCount();
    request->queryTheServerInBackground([this](const std::shared_ptr<GetNotificationCount>&) { ++callbacks; });
    // Not kept as `response`: an upload cancel finds nothing to call.
    ASSERT_TRUE(pumpUntil([&] { return callbacks == 1; }, 5, "completion"));
    EXPECT_FALSE(request->errorText());
    EXPECT_EQ(request->responseDict, Value(Value::Dictionary{}));
}

}  // namespace soap_request_test
