// The gateway against the fake back office on loopback, with a real store: the call pattern,
// error alerts on the phone and the watch, order lists and sort, task start, clock-in and the
// labor-details gate.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/base/Common.h"
#include "app/core/gateway/GatewayCall.h"
#include "app/core/gateway/ServiceCalls.h"
#include "app/core/offline/WorkflowSupport.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/CoreDataStack.h"
#include "app/core/store/ServiceOrderCoreDataHelper.h"
#include "app/core/store/TasksCoreDataHelper.h"
#include "app/core/offline/WorkflowScreens.h"
#include "app/core/support/LocalizeManager.h"
#include "app/core/support/TracerManager.h"
#include "app/orders/OrderCacheUpdate.h"
#include "app/shell/AppDelegate.h"
#include "platform/Clock.h"
#include "platform/Testing.h"
#include "platform/UserDefaults.h"
#include "platform/device/WatchSession.h"
#include "platform/net/Reachability.h"
#include "platform/store/Context.h"
#include "tests/app/gateway/WorkflowGatewayTestSupport.h"
#include "tests/app/store/OrderCacheTestSupport.h"
#include "tests/support/FakeBackOffice.h"
#include "tests/support/MainLoop.h"
#include "tests/support/TestCase.h"

namespace service_calls_test {

using namespace corvanta;
using platform::Value;
using platform::testing::FakeBackOffice;
using platform::testing::pumpUntil;

const platform::Date kT0 = platform::testing::kFixedTestDate;  // 2025-06-15 10:00:00 UTC

class Screen : public ServiceCallsDelegate, public AlertDelegate {
public:
    std::vector<std::string> calls;
    Value order;
    void note(std::string c) { calls.push_back(std::move(c)); }
    void getServiceOrderSuccess(const Value& o) override { order = o, note("getServiceOrderSuccess"); }
    void getServiceOrderSuccessForSegment(const Value& o) override { order = o, note("getServiceOrderSuccessForSegment"); }
    void getServiceOrderSuccessForTravel(const Value& o) override { order = o, note("getServiceOrderSuccessForTravel"); }
    void getAssignedOrdersSuccess(const Value& o) override { order = o, note("getAssignedOrdersSuccess"); }
    void starttasksuccess() override { note("starttasksuccess"); }
    void startmealsuccess() override { note("startmealsuccess"); }
    void endTasksuccess() override { note("endTasksuccess"); }
    void jumptoAssigned() override { note("jumptoAssigned"); }
};

using workflow_gateway_test_support::Alert;
using workflow_gateway_test_support::Presenter;

class ServiceCallsTest : public order_cache_test_support::OrderCacheTest {
protected:
    ServiceCallsTest() {
        platform::Clock::set(kT0);
        CoreDataHelper::makeAndSaveSetting_IfNotDone();
        CoreDataHelper::saveThisBaseURLString(backOffice.baseUrl());
        auto app = AppDelegate::shared();
        app->isloggedin = true;
        app->emp->setDict({{"EmployeeNo", Value("E1")},
                           {"EmployeeName", Value("Ann")},
                           {"AccessToken", Value("tok")},
                           {"Company", Value("C1")},
                           {"ServiceCenter", Value("SC1")},
                           {"ClockInCompany", Value("C1")},
                           {"ClockInServiceCenter", Value("SC1")},
                           {"TimeZoneOffset", Value(0)},
                           {"TraceModule", Value("RR")}});
        app->settings->setDict({{"SendLaborData", Value("false")}});
        Common::setPresenter(presenter);
        TracerManager::setSink([this](const TraceEntry& e) { traces.push_back(e.cause + "|" + e.severity); });
    }

    bool traced(const std::string& text) const {
        for (const auto& t : traces) {
            if (t == text) return true;
        }
        return false;
    }

    std::shared_ptr<Screen> screen = std::make_shared<Screen>();
    std::shared_ptr<Presenter> presenter = std::make_shared<Presenter>();
    std::vector<std::string> traces;
    FakeBackOffice backOffice;
};

// ===== The call pattern =====

TEST_F(ServiceCallsTest, CallPatternOutcomes) {
    struct Case {
        const char* name;
        bool fault;
        const char* faultText;
        bool releaseScreen;
        const char* callback;  // "" for none
        const char* alert;     // message of the error alert, "-" for none
        const char* trace;
    };
    const Case cases[] = {
        {"success", false, "", false, "getServiceOrderSuccessForSegment", "-", "SUCCESS : GetServiceOrder API|LOW"},
        {"screen gone", false, "", true, "", "-", "SUCCESS : GetServiceOrder API|LOW"},
        {"fault", true, "Order locked", false, "", "Order locked", "END : GetServiceOrder API|HIGH"},
        // Handled by the transport (back to sign-in): nothing more, the loader included.
        {"authorisation", true, "AUTHORIZATIONFAILED", false, "", "-", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        traces.clear();
        presenter->alerts.clear();
        AppDelegate::shared()->isloggedin = true;
        auto target = std::make_shared<Screen>();
        if (c.fault) {
            backOffice.fault("IServiceOrder/GetServiceOrder", c.faultText);
        } else {
            backOffice.reply("IServiceOrder/GetServiceOrder", "<ServiceOrderNo>S1</ServiceOrderNo>");
        }
        const std::size_t before = backOffice.callCount("IServiceOrder/GetServiceOrder");
        auto calls = ServiceCalls::create();
        calls->getServiceOrder(target, "S1", "1", "a", "b", "C1", "SC1", "");
        std::weak_ptr<Screen> weak = target;
        if (c.releaseScreen) target.reset();
        ASSERT_TRUE(backOffice.waitForCalls(before + 1));
        ASSERT_TRUE(pumpUntil([&] { return traces.size() >= 2 || !AppDelegate::shared()->isloggedin; }, 5, "answered"));
        platform::testing::pump();
        EXPECT_EQ(Common::isLoaderShown(), std::string(c.trace).empty());
        if (auto t = weak.lock()) {
            EXPECT_EQ(t->calls, std::string(c.callback).empty() ? std::vector<std::string>{}
                                                                   : std::vector<std::string>{c.callback});
        }
        if (std::string(c.alert) == "-") {
            EXPECT_TRUE(presenter->alerts.empty());
        } else {
            ASSERT_EQ(presenter->alerts.size(), 1u);
            EXPECT_EQ(presenter->alerts[0].message, c.alert);
            EXPECT_EQ(presenter->alerts[0].tag, 1001);
        }
        if (std::string(c.trace).empty()) {
            EXPECT_EQ(traces.size(), 1u);  // the BEGIN trace alone
        } else {
            EXPECT_TRUE(traced(c.trace)) << c.trace;
        }
        // The reply also noted the order for the push handling, whoever listens.
        if (!c.fault) {
            EXPECT_EQ(AppDelegate::shared()->tempnotificationarray["ServiceOrderNo"].stringValue(), "S1");
        }
    }
}

TEST_F(ServiceCallsTest, FirstOfTwoRepliesTakesTheLoaderDown) {
    backOffice.reply("IServiceOrder/GetServiceOrder", "<ServiceOrderNo>S1</ServiceOrderNo>");
    // Both replies come late enough for the loader to be seen up, the order's first.
    backOffice.delay("IServiceOrder/GetServiceOrder", 0.5);
    backOffice.replyText("ITask/SavePercentageTasks", "ok");
    backOffice.delay("ITask/SavePercentageTasks", 1.5);
    Value::List tasks{Value::dictionary({{"SegmentID", Value("7")}})};
    ServiceCalls::create()->updateTaskProgress(screen, tasks, "40", Value::dictionary({{"LineNo", Value("3")}}), "x");
    ServiceCalls::create()->getServiceOrder(screen, "S1", "1", "a", "b", "C1", "SC1", "");
    platform::testing::pump();
    EXPECT_TRUE(Common::isLoaderShown());
    ASSERT_TRUE(pumpUntil([&] { return !screen->calls.empty(); }));
    platform::testing::pump();
    EXPECT_FALSE(Common::isLoaderShown());
    EXPECT_EQ(backOffice.callCount("ITask/SavePercentageTasks"), 1u);
    // The caller's task keeps its own segment id and the new percentage; the line went out.
    EXPECT_EQ(tasks[0]["SegmentID"].stringValue(), "7");
    EXPECT_EQ(tasks[0]["CompletionPercentage"].stringValue(), "40");
    EXPECT_NE(backOffice.requestBodies("ITask/SavePercentageTasks")[0].find("<d4p1:SegmentID><![CDATA[3]]>"),
              std::string::npos);
    ASSERT_TRUE(pumpUntil([&] { return traced("SUCCESS : SavePercentageTasks API|LOW"); }));
}

// ===== Error alerts =====

TEST_F(ServiceCallsTest, ErrorAlertsOnWatchAndPhone) {
    struct Case {
        const char* method;
        bool watch;
        const char* text;
        const char* watchTitleKey;  // "" when the phone shows it
        bool action;
        int tag;
    };
    const Case cases[] = {
        {"plain", true, "genericbdeerror", "Information", false, 0},
        {"plain", true, "Boom", "ATError", false, 0},
        {"new", true, "Boom", "ATError", true, 0},
        {"new", true, "GenericBDEError", "Information", false, 0},
        {"popup", true, "Boom", "ATError", false, 0},
        {"jump", true, "Boom", "", false, 900},
        {"plain", false, "Boom", "", false, 1001},
        {"new", false, "Boom", "", false, 900},
    };
    auto session = platform::device::WatchSession::defaultSession();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.text);
        AppDelegate::shared()->isWatchappCall = c.watch;
        presenter->alerts.clear();
        const std::size_t sent = session->sentMessages().size();
        auto calls = ServiceCalls::create();
        calls->delegate1 = screen;
        const std::string m = c.method;
        if (m == "plain") calls->showerroralertmessage(c.text);
        if (m == "new") calls->showerroralertmessagenew(c.text);
        if (m == "popup") calls->showerroralertmessagePopup(c.text);
        if (m == "jump") calls->JumptoAssignedOrderMessage(c.text);
        if (std::string(c.watchTitleKey).empty()) {
            EXPECT_EQ(session->sentMessages().size(), sent);
            ASSERT_EQ(presenter->alerts.size(), 1u);
            EXPECT_EQ(presenter->alerts[0].tag, c.tag);
        } else {
            EXPECT_TRUE(presenter->alerts.empty());
            ASSERT_EQ(session->sentMessages().size(), sent + 1);
            const Value& alert = session->sentMessages().back()["AlertMessages"];
            EXPECT_EQ(alert["Title"].stringValue(), LocalizeManager::localizedStringForKey(c.watchTitleKey));
            EXPECT_EQ(alert["Buttons"].stringValue(), "1");
            EXPECT_EQ(alert["Action"].isNull(), !c.action);
        }
    }
    AppDelegate::shared()->isWatchappCall = false;
}

TEST_F(ServiceCallsTest, Tag900AlertSendsTheScreenBackToTheAssignedOrders) {
    auto calls = ServiceCalls::create();
    calls->delegate1 = screen;
    calls->JumptoAssignedOrderMessage("Refused");
    ASSERT_EQ(presenter->alerts.size(), 1u);
    ASSERT_TRUE(presenter->alerts[0].tap);
    presenter->alerts[0].tap(0);
    EXPECT_EQ(screen->calls, std::vector<std::string>{"jumptoAssigned"});
}

// ===== Order lists =====

TEST_F(ServiceCallsTest, StatusCodePairing) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"40"}, "40,70"},       {{"50"}, "50,80"}, {{"40", "50"}, "40,50,70,80"},
        {{"40", "70"}, "40,70,70"}, {{"10"}, "10"},   {{}, ""},
    };
    for (const auto& [codes, expected] : cases) EXPECT_EQ(ServiceCalls::statusCodeText(codes), expected);
}

TEST_F(ServiceCallsTest, AssignedOrdersChooseStoreAndSendTheDefaultSort) {
    backOffice.reply("IServiceOrder/GetPagedAssignedServiceOrders",
                     "<ServiceOrder><ServiceOrderNo>S9</ServiceOrderNo></ServiceOrder>");
    filter()->statuscount = {"40"};
    filter()->fromdatestr = "05-Mar-2024";
    ServiceCalls::create()->getAssignedOrders(screen, 2, "SC1", "");
    ASSERT_TRUE(pumpUntil([&] { return !screen->calls.empty(); }));
    EXPECT_EQ(screen->order[0]["ServiceOrderNo"].stringValue(), "S9");
    const std::string body = backOffice.requestBodies("IServiceOrder/GetPagedAssignedServiceOrders").at(0);
    EXPECT_NE(body.find("<orderBy><![CDATA[EstimatedStartTime DESC]]></orderBy>"), std::string::npos);
    EXPECT_NE(body.find("<action><![CDATA[40,70]]></action>"), std::string::npos);
    EXPECT_NE(body.find("<orderDate xsi:nil=\"false\"><![CDATA[2024-03-05T00:00:00]]>"), std::string::npos);
    EXPECT_NE(body.find("<orderEndDate xsi:nil=\"true\">"), std::string::npos);
    EXPECT_NE(body.find("<pageIndex><![CDATA[2]]></pageIndex>"), std::string::npos);
    auto defaults = platform::UserDefaults::standard();
    EXPECT_EQ(defaults->string("asgnordersOrderBy").value_or(""), "EstimatedStartTime DESC");
    EXPECT_EQ(AppDelegate::shared()->asgnorderdselectedSortBy,
              LocalizeManager::localizedStringForKey("assignmentdate_hightolow"));
    // A stored sort wins over whatever the property held.
    defaults->set("asgnordersOrderBy", Value("ServiceOrderNo ASC"));
    AppDelegate::shared()->asgnordersOrderBy = "other";
    screen->calls.clear();
    ServiceCalls::create()->getAssignedOrders(screen, 1, "SC1", "");
    ASSERT_TRUE(pumpUntil([&] { return !screen->calls.empty(); }));
    EXPECT_NE(backOffice.requestBodies("IServiceOrder/GetPagedAssignedServiceOrders").at(1).find(
                  "<![CDATA[ServiceOrderNo ASC]]>"),
              std::string::npos);
}

TEST_F(ServiceCallsTest, AssignedOrderBoundaryAt1970) {
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"2025-06-15T08:00:00", "2025-06-15T20:00:00", true},
        {"1970-01-01T00:00:00", "2025-06-15T20:00:00", false},
        {"1970-01-02T00:00:00", "2025-06-15T20:00:00", false},
        {"1970-01-02T00:01:00", "2025-06-15T20:00:00", true},
        {"", "2025-06-15T20:00:00", false},
        {"  ", "2025-06-15T20:00:00", false},
    };
    for (const auto& [start, end, assigned] : cases) {
        EXPECT_EQ(OrderCacheUpdate::isAssignedOrder(Value::dictionary(
                      {{"EstimatedStartTime", Value(start)}, {"EstimatedEndTime", Value(end)}})),
                  assigned)
            << start;
    }
    EXPECT_FALSE(OrderCacheUpdate::isAssignedOrder(Value::dictionary({{"EstimatedEndTime", Value("2025-06-15T20:00:00")}})));
    // Nothing to route: nothing happens.
    OrderCacheUpdate::updateBindedServiceOrdersEntity({}, "C1", "SC1", false);
}

// ===== Task start =====

std::string segmentReply(const std::string& segmentId, const std::string& so, const std::string& sos) {
    return "<ServiceOrder><ServiceOrderNo>" + so + "</ServiceOrderNo><ServiceOrderSegmentNo>" + sos +
           "</ServiceOrderSegmentNo><EstimatedStartTime>2025-06-15T08:00:00</EstimatedStartTime>"
           "<EstimatedEndTime>2025-06-15T20:00:00</EstimatedEndTime><Company>C1</Company></ServiceOrder>"
           "<Task><SegmentID>" + segmentId + "</SegmentID><SONumber>" + so + "</SONumber><SOSNumber>" + sos +
           "</SOSNumber><TaskStart>2025-06-15T10:00:00</TaskStart><TaskEnd>2025-06-15T10:00:00</TaskEnd>"
           "<EstimatedStartTime>2025-06-15T08:00:00</EstimatedStartTime>"
           "<EstimatedEndTime>2025-06-15T20:00:00</EstimatedEndTime></Task>";
}

CoreDataHelper::TimelogRows journal() {
    auto context = CoreDataStack::shared()->managedObjectContext();
    return context->fetch<Timelog>(Timelog::fetchRequest()).value();
}

TEST_F(ServiceCallsTest, StartTaskBringsStoreCachesAndJournalInLine) {
    const Value order = order_cache_test_support::order("S1", "1", "2025-06-15T08:00:00", "2025-06-15T20:00:00");
    ServiceOrderCoreDataHelper::saveBindedServiceOrdersEntity({order}, "C1", "SC1");
    AppDelegate::shared()->ordersArray = {order, order_cache_test_support::order("S2", "1"), order};
    struct Case {
        const char* segmentId;
        const char* method;
        const char* callback;
        const char* journalOrder;
        bool taskStored;
        bool orderStarted;
    };
    const Case cases[] = {
        {"7", "StartTask", "starttasksuccess", "S1", true, true},
        {"-2", "StartMeal", "startmealsuccess", "LunchOrder", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.segmentId);
        backOffice.reply("IServiceOrder/StartTask", segmentReply(c.segmentId, "S1", "1"));
        screen->calls.clear();
        ServiceCalls::create()->startTask(screen, Value::dictionary({{"TaskCode", Value("T")}}), order, c.method);
        ASSERT_TRUE(pumpUntil([&] { return !screen->calls.empty(); }));
        EXPECT_EQ(screen->calls, std::vector<std::string>{c.callback});
        auto rows = journal();
        ASSERT_FALSE(rows.empty());
        auto row = rows.back();
        EXPECT_EQ(row->get(Timelog::serviceOrderNo).value_or(""), c.journalOrder);
        EXPECT_EQ(row->get(Timelog::task).value_or(""), c.segmentId);
        EXPECT_EQ(row->get(Timelog::taskstatus).value_or(""), "WIP");
        EXPECT_EQ(row->get(Timelog::updatestatus).value_or(""), "1");
        auto tasks = TasksCoreDataHelper::retrieveTaskswithServiceorderSegment("S1", "1", "C1", c.segmentId);
        EXPECT_EQ(!tasks.empty(), c.taskStored);
        if (c.orderStarted) {
            const auto& listed = AppDelegate::shared()->ordersArray;
            EXPECT_EQ(listed[0]["Action"].stringValue(), "Started");
            EXPECT_EQ(listed[1]["Action"].stringValue(), "Unactioned");
            EXPECT_EQ(listed[2]["Action"].stringValue(), "Started");
            auto cached = ServiceOrderCoreDataHelper::getserviceorderwithdata(Value::dictionary(
                {{"serviceOrderNo", Value("S1")}, {"segmentNo", Value("1")}, {"company", Value("C1")},
                 {"serviceCenter", Value("SC1")}}));
            if (!cached.empty()) {
                EXPECT_EQ(cached.front()->get(BindedServiceOrders::action).value_or(""), "Started");
            }
        }
    }
}

TEST_F(ServiceCallsTest, RefusedStartAlertsWithTag900AndChangesNothing) {
    backOffice.fault("IServiceOrder/StartTask", "Task already started");
    const std::size_t rowsBefore = journal().size();
    ServiceCalls::create()->startTask(screen, Value(Value::Dictionary{}), Value(Value::Dictionary{}), "StartTask");
    ASSERT_TRUE(pumpUntil([&] { return !presenter->alerts.empty(); }));
    EXPECT_EQ(presenter->alerts[0].tag, 900);
    EXPECT_EQ(presenter->alerts[0].message, "Task already started");
    EXPECT_TRUE(screen->calls.empty());
    EXPECT_EQ(journal().size(), rowsBefore);
    EXPECT_TRUE(traced("END : StartTask API | Method : StartTask|HIGH"));
}

// ===== Clock-in =====

TEST_F(ServiceCallsTest, AutomaticClockInOfflineJournalsAnUnsentRow) {
    auto app = AppDelegate::shared();
    app->emp->dict()["IsClockedIn"] = Value("false");
    app->emp->dict()["CurrentShift"] = Value::list({Value::dictionary({{"ShiftID", Value("SH1")}})});
    CoreDataHelper::saveCredentials(Value("C2"), "company");
    CoreDataHelper::saveCredentials(Value("SC2"), "serviceCenterKey");
    app->settings->dict()["AutoClockIn"] = Value("false");
    bool called = false;
    ServiceCalls::create()->isClockedIn([&](bool) { called = true; });
    platform::testing::pump();
    EXPECT_FALSE(called);

    app->settings->dict()["AutoClockIn"] = Value("true");
    platform::net::Reachability::setSimulatedStatus(platform::net::NetworkStatus::NotReachable);
    std::optional<bool> answer;
    ServiceCalls::create()->isClockedIn([&](bool yes) { answer = yes; });
    ASSERT_TRUE(pumpUntil([&] { return answer.has_value(); }));
    EXPECT_TRUE(*answer);
    EXPECT_EQ(app->emp->text("IsClockedIn"), "true");
    EXPECT_EQ(app->emp->text("ClockInCompany"), "C2");
    EXPECT_EQ(app->emp->text("ClockInServiceCenter"), "SC2");
    auto rows = journal();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->get(Timelog::task).value_or(""), "-3");
    EXPECT_EQ(rows[0]->get(Timelog::serviceOrderNo).value_or(""), "CLOCKIN");
    EXPECT_EQ(rows[0]->get(Timelog::updatestatus).value_or(""), "0");
    EXPECT_EQ(rows[0]->get(Timelog::shift).value_or(""), "SH1");
    EXPECT_EQ(backOffice.callCount("IAuthentication/ClockIn"), 0u);
    platform::net::Reachability::setSimulatedStatus(std::nullopt);
}

// ===== Labor-details gate =====

// Submits the labor form at once, noting that it was shown.
class SubmittingScreens : public WorkflowScreens {
public:
    int forms = 0;
    void showLaborDetails(const std::shared_ptr<ServiceCallsDelegate>&, const std::string&, const std::string&, bool,
                          const Value&, LaborCompletion completion) override {
        ++forms;
        completion(Value::dictionary({{"NT", Value("8")}}));
    }
    void showEndTravelPopup(const std::string&, DistanceCompletion) override {}
};

TEST_F(ServiceCallsTest, LaborGateSendsAtOnceOrRefusesAnEarlyEnd) {
    auto app = AppDelegate::shared();
    auto screens = std::make_shared<SubmittingScreens>();
    WorkflowScreens::install(screens);
    backOffice.reply("IServiceOrder/EndTask", segmentReply("7", "S1", "1"));
    struct Case {
        const char* sendLabor;
        const char* segmentId;
        const char* taskStart;  // on the employee clock; "" for none
        bool sent;
        bool form;
    };
    const Case cases[] = {
        {"false", "7", "2025-06-15T10:00:00", true, false},
        {"true", "0", "2025-06-15T10:00:00", true, false},
        {"true", "-2", "2025-06-15T10:00:00", true, false},
        {"true", "-3", "2025-06-15T10:00:00", true, false},
        {"true", "7", "2025-06-15T10:01:00", false, false},  // one minute before the start
        {"true", "-1", "2025-06-15T10:01:00", false, false},
        {"true", "7", "2025-06-15T10:00:00", true, true},  // at the very second of the start
        {"true", "7", "", true, true},                     // no start to compare with
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.segmentId) + " " + c.sendLabor);
        app->settings->dict()["SendLaborData"] = Value(c.sendLabor);
        app->segment->setDict(
            {{"Task", Value::list({Value::dictionary({{"SegmentID", Value(c.segmentId)}}),
                                   Value::dictionary({{"TaskStart", Value(c.taskStart)}})})},
             {"ServiceOrder", Value::list({Value::dictionary({{"ServiceOrderNo", Value("S1")}})})}});
        presenter->alerts.clear();
        screen->calls.clear();
        const std::size_t before = backOffice.callCount("IServiceOrder/EndTask");
        const int formsBefore = screens->forms;
        ServiceCalls::create()->endTask(screen, "EndTask");
        EXPECT_EQ(screens->forms - formsBefore, c.form ? 1 : 0);
        if (c.sent) {
            ASSERT_TRUE(pumpUntil([&] { return !screen->calls.empty(); }));
            EXPECT_EQ(backOffice.callCount("IServiceOrder/EndTask"), before + 1);
            const std::string body = backOffice.requestBodies("IServiceOrder/EndTask").back();
            EXPECT_NE(body.find(c.form ? "xsi:nil=\"false\"><d4p2:KeyValuePair>" : "xsi:nil=\"true\"></laborData>"),
                      std::string::npos);
        } else {
            platform::testing::pump();
            EXPECT_EQ(backOffice.callCount("IServiceOrder/EndTask"), before);
            ASSERT_EQ(presenter->alerts.size(), 1u);
            EXPECT_EQ(presenter->alerts[0].message, LocalizeManager::localizedStringForKey("somethingwrongwhilestop"));
        }
    }
}

}  // namespace service_calls_test
