// The gateway's work-flow chains against the fake back office with a real store: the running
// work, the pre-action check, a task started while a segment runs in another company, the
// meal's end, and the accept, reject and status decisions on a segment.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/core/offline/WorkflowSupport.h"
#include "app/core/store/ServiceOrderCoreDataHelper.h"
#include "app/core/store/TasksCoreDataHelper.h"
#include "app/core/support/LocalizeManager.h"
#include "platform/device/WatchSession.h"
#include "tests/app/gateway/WorkflowGatewayTestSupport.h"

namespace service_calls_chain_test {

using namespace corvanta;
using namespace workflow_gateway_test_support;
using platform::testing::pumpUntil;

std::string L(const char* key) { return LocalizeManager::localizedStringForKey(key); }

// A segment record as the back office returns it: one order line and one task.
std::string segmentXml(const std::string& so, const std::string& sos, const std::string& segmentId,
                       const std::string& company, const std::string& centre) {
    return "<ServiceOrder><ServiceOrderNo>" + so + "</ServiceOrderNo><ServiceOrderSegmentNo>" + sos +
           "</ServiceOrderSegmentNo><EstimatedStartTime>2025-06-15T08:00:00</EstimatedStartTime>"
           "<EstimatedEndTime>2025-06-15T20:00:00</EstimatedEndTime><Company>" + company + "</Company><ServiceCenter>" +
           centre + "</ServiceCenter><TaskStartedServiceCenter>" + centre +
           "</TaskStartedServiceCenter><ServiceOrderStatus>Open</ServiceOrderStatus></ServiceOrder>"
           "<Task><SegmentID>" + segmentId + "</SegmentID><SONumber>" + so + "</SONumber><SOSNumber>" + sos +
           "</SOSNumber><TaskCode>T" + segmentId + "</TaskCode><TaskStartedServiceCenter>" + centre +
           "</TaskStartedServiceCenter><TaskStart>2025-06-15T09:00:00</TaskStart><TaskEnd>2025-06-15T09:00:00</TaskEnd>"
           "<EstimatedStartTime>2025-06-15T08:00:00</EstimatedStartTime>"
           "<EstimatedEndTime>2025-06-15T20:00:00</EstimatedEndTime></Task>";
}

std::string cachedAction(const std::string& so, const std::string& sos) {
    auto context = CoreDataStack::shared()->managedObjectContext();
    auto rows = context->fetch<BindedServiceOrders>(BindedServiceOrders::fetchRequest().where(
        BindedServiceOrders::serviceOrderNo == so && BindedServiceOrders::segmentno == sos));
    return !rows || rows->empty() ? "-" : rows->front()->get(BindedServiceOrders::action).value_or("");
}

class ServiceCallsChainTest : public WorkflowGatewayTest {
protected:
    void allowOtherServiceCentres(bool allow) {
        const Value settings = Value::dictionary({{"EnableMultiSC", Value("false")},
                                                  {"AllowStartOtherServiceCenterOrder", Value(allow ? "true" : "false")}});
        ASSERT_TRUE(CompanySettings::savemultipleCompanySettings(
            Value::list({Value::dictionary({{"Key", Value("C1")}, {"Value", Value::list({settings})}})})));
    }
    std::string clockInCompanyOfJournal() {
        for (const auto& row : journal()) {
            if (row->get(Timelog::task).value_or("") == "-3") return row->get(Timelog::startedcompany).value_or("");
        }
        return "-";
    }
};

// ===== One chain, end to end =====

TEST_F(ServiceCallsChainTest, StartTaskWhileASegmentRunsInAnotherCompany) {
    allowOtherServiceCentres(true);
    auto app = AppDelegate::shared();
    app->settings->dict()["GeneralSegmentID"] = Value(" -1 ");
    auto& emp = app->emp->dict();
    emp["ClockInCompany"] = Value("C2");
    emp["ClockInServiceCenter"] = Value("SC2");
    emp["ClockInTime"] = Value("2025-06-15T07:00:00");
    WorkflowSupport::clockoutclockindatastorewithdict(Value(emp), "true", "ClockIn");
    ASSERT_EQ(clockInCompanyOfJournal(), "C2");

    const Value orderS1 = order_cache_test_support::order("S1", "1", "2025-06-15T08:00:00", "2025-06-15T20:00:00");
    ServiceOrderCoreDataHelper::saveBindedServiceOrdersEntity({orderS1}, "C1", "SC1");
    app->ordersArray = {orderS1, order_cache_test_support::order("S9", "1", "2025-06-15T08:00:00",
                                                                  "2025-06-15T20:00:00", "Started")};
    app->so = "S1", app->sos = "1";

    backOffice.reply("IServiceOrder/GetStartedSegmentTask", segmentXml("S9", "1", "-1", "C2", "SC2"));
    backOffice.reply("IServiceOrder/EndSegment", segmentXml("S9", "1", "-1", "C2", "SC2"));
    backOffice.reply("IAuthentication/ClockOutClockIn",
                     "<EmployeeNo>E1</EmployeeNo><EmployeeName>Ann</EmployeeName><AccessToken>tok</AccessToken>"
                     "<Company>C1</Company><ServiceCenter>SC1</ServiceCenter><ClockInCompany>C1</ClockInCompany>"
                     "<ClockInServiceCenter>SC1</ClockInServiceCenter><ClockInTime>2025-06-15T10:00:00</ClockInTime>"
                     "<IsClockedIn>true</IsClockedIn><TimeZoneOffset>0</TimeZoneOffset><TraceModule>RR</TraceModule>");
    backOffice.reply("IServiceOrder/StartTask", segmentXml("S1", "1", "7", "C1", "SC1"));

    // The screen goes on with the chain on the one gateway object, as the task list does.
    auto calls = ServiceCalls::create();
    std::weak_ptr<ServiceCalls> weakCalls = calls;
    std::weak_ptr<Screen> weakScreen = screen;
    screen->next = [weakCalls, weakScreen, orderS1](const std::string& call) {
        auto c = weakCalls.lock();
        auto s = weakScreen.lock();
        if (!c || !s) return;
        if (call == "segmentstarttaskcall") c->checkTaskSegment(s, "StartTask");
        if (call == "checkclockincompany:StartTask" &&
            AppDelegate::shared()->emp->text("ClockInCompany") != AppDelegate::shared()->emp->text("Company")) {
            c->clockOutClockIn(s, "StartTask");
        }
        if (call == "startTaskRequest") c->startTask(s, Value::dictionary({{"TaskCode", Value("T7")}}), orderS1, "StartTask");
    };
    calls->getStartedSegmentTask(screen, "StartTask");
    ASSERT_TRUE(pumpUntil([&] { return screen->calls.size() == 4; }, 10, "the whole chain"));
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"segmentstarttaskcall", "checkclockincompany:StartTask",
                                                       "startTaskRequest", "starttasksuccess"}));
    EXPECT_TRUE(calls->isothersegmentstarted);
    EXPECT_FALSE(calls->isothertaskstarted);

    // The segment's row and the old clock-in are gone; the new clock-in and the task run.
    EXPECT_EQ(journalRows(), (std::vector<std::string>{"CLOCKIN/100/-3/WIP/1", "S1/1/7/WIP/1"}));
    EXPECT_EQ(clockInCompanyOfJournal(), "C1");
    EXPECT_FALSE(TasksCoreDataHelper::retrieveTaskswithServiceorderSegment("S1", "1", "C1", "7").empty());
    EXPECT_EQ(cachedAction("S9", "1"), "Stopped");
    EXPECT_EQ(cachedAction("S1", "1"), "Started");
    EXPECT_EQ(app->ordersArray[0]["Action"].stringValue(), "Started");
    EXPECT_EQ(app->ordersArray[1]["Action"].stringValue(), "Stopped");
    EXPECT_EQ(app->emp->text("ClockInCompany"), "C1");
    // The end went to the segment's own company and centre; the start to the new clock-in.
    EXPECT_NE(lastBody("IServiceOrder/EndSegment").find("<company><![CDATA[C2]]></company>"), std::string::npos);
    EXPECT_NE(lastBody("IServiceOrder/StartTask").find("<company><![CDATA[C1]]></company>"), std::string::npos);
    EXPECT_FALSE(Common::isLoaderShown());
    screen->next = nullptr;
}

// The meal's end: the running meal comes back from the back office and is ended on the same
// object; its rows live on the lunch order.
TEST_F(ServiceCallsChainTest, EndingTheMealClearsTheLunchOrderRow) {
    backOffice.reply("IServiceOrder/GetStartedSegmentTask", segmentXml("M1", "1", "-2", "C1", "SC1"));
    backOffice.reply("IServiceOrder/EndTask", segmentXml("M1", "1", "-2", "C1", "SC1"));
    auto calls = ServiceCalls::create();
    calls->getStartedSegmentTask(screen, "EndMeal");
    ASSERT_TRUE(pumpUntil([&] { return backOffice.callCount("IServiceOrder/GetStartedSegmentTask") == 1; }));
    ASSERT_TRUE(pumpUntil([&] { return journalRows() == std::vector<std::string>{"LunchOrder/100/-2/WIP/1"}; }, 5,
                          "the meal restored on the lunch order"));
    ASSERT_TRUE(pumpUntil([&] { return !screen->calls.empty(); }));
    EXPECT_EQ(screen->calls, std::vector<std::string>{"endMealBreakSuccess:EndMeal"});
    EXPECT_TRUE(journalRows().empty());
    EXPECT_TRUE(TasksCoreDataHelper::retrieveTaskswithServiceorderSegment("M1", "1", "C1", "-2").empty());
    EXPECT_EQ(cachedAction("M1", "1"), "-");
}

// ===== Running work =====

TEST_F(ServiceCallsChainTest, RunningWorkAnswersByMethodWord) {
    const std::pair<const char*, const char*> cases[] = {
        {"ClockOut", "segmentclockoutcall"},       {"StartTask", "segmentstarttaskcall"},
        {"StartMeal", "segmentstartmealcall"},     {"segmentcheckformeal", "segmentchecksuccess"},
        {"StartSegment", "segmentstartcall"},      {"StartTravel", "segmentstarttravelcall"},
        {"UpdateProgressTask", ""},
    };
    backOffice.reply("IServiceOrder/GetStartedSegmentTask", "");
    for (const auto& [word, callback] : cases) {
        SCOPED_TRACE(word);
        screen->calls.clear();
        traces.clear();
        ServiceCalls::create()->getStartedSegmentTask(screen, word);
        ASSERT_TRUE(pumpUntil([&] { return traced(std::string("SUCCESS : GetStartedSegmentTask API | METHOD: ") + word + "|LOW"); }));
        platform::testing::pump();
        EXPECT_EQ(screen->calls, std::string(callback).empty() ? std::vector<std::string>{}
                                                               : std::vector<std::string>{callback});
    }
    // "Task does not exist" alerts with the caller as the alert's delegate, under its own tag;
    // others without.
    const std::tuple<const char*, std::string, bool, int> failures[] = {
        {"taskdoesnotexits", L("TaskDoesNotExist"), true, 2036}, {"Server busy", "Server busy", false, 1001}};
    for (const auto& [text, shown, withDelegate, tag] : failures) {
        SCOPED_TRACE(text);
        presenter->alerts.clear();
        screen->calls.clear();
        backOffice.fault("IServiceOrder/GetStartedSegmentTask", text);
        ServiceCalls::create()->getStartedSegmentTask(screen, "StartTask");
        ASSERT_TRUE(pumpUntil([&] { return !presenter->alerts.empty(); }));
        EXPECT_EQ(presenter->alerts[0].message, shown);
        EXPECT_EQ(presenter->alerts[0].tag, tag);
        EXPECT_TRUE(screen->calls.empty());
        ASSERT_TRUE(presenter->alerts[0].tap);
        presenter->alerts[0].tap(0);
        EXPECT_EQ(screen->calls, withDelegate ? std::vector<std::string>{"firstbuttontapped:2036"}
                                              : std::vector<std::string>{});
        EXPECT_TRUE(traced(std::string("END : GetStartedSegmentTask API | METHOD: StartTask|HIGH")));
    }
}

TEST_F(ServiceCallsChainTest, LastActivatedTaskAnswersOnlyTheMealsEnd) {
    backOffice.reply("ITask/GetLastActivatedTask", "<ServiceOrderNo>S4</ServiceOrderNo>");
    for (const char* word : {"EndMeal", "StartTask"}) {
        SCOPED_TRACE(word);
        screen->calls.clear();
        traces.clear();
        ServiceCalls::create()->getlastactivatedtask(screen, word);
        ASSERT_TRUE(pumpUntil([&] { return traced("SUCCESS : GetLastActivatedTask API|LOW"); }));
        platform::testing::pump();
        if (std::string(word) == "EndMeal") {
            EXPECT_EQ(screen->calls, std::vector<std::string>{"lastactivatedsuccess"});
            EXPECT_EQ(screen->lastValue["ServiceOrderNo"].stringValue(), "S4");
        } else {
            EXPECT_TRUE(screen->calls.empty());
        }
    }
    backOffice.fault("ITask/GetLastActivatedTask", "Nothing found");
    ServiceCalls::create()->getlastactivatedtask(screen, "EndMeal");
    ASSERT_TRUE(pumpUntil([&] { return !presenter->alerts.empty(); }));
    EXPECT_TRUE(traced("END : GetLastActivatedTask API|HIGH|Company : C1 | Service Center : SC1"));
}

// ===== Pre-action check =====

TEST_F(ServiceCallsChainTest, PreActionCheckEndsWhatStandsInTheWay) {
    struct Case {
        const char* name;
        bool allowOthers;
        const char* startedCentre;  // the running task's centre
        const char* segmentId;      // "" for a record without "Task"
        bool travelAtSegmentLevel;
        const char* ends;           // "EndSegment", "EndTask", "EndTravel" or "refused"
        bool otherSegment, otherTask;
    };
    const Case cases[] = {
        {"other centre, not allowed", false, "SC2", "7", false, "refused", false, false},
        {"other centre, the meal passes", false, "SC2", " 99 ", false, "EndTask", false, true},
        {"other centre allowed", true, "SC2", "7", false, "EndTask", false, true},
        {"own centre, general segment", false, " SC1", "-1", false, "EndSegment", true, false},
        {"no task in the record", true, "", "", false, "EndSegment", true, false},
        {"travel booked on the order", false, "SC1", "-5", true, "EndTravel", true, false},
        {"travel not booked on the order", false, "SC1", "-5", false, "EndTravel", false, false},
    };
    auto app = AppDelegate::shared();
    app->settings->dict()["LunchSegmentID"] = Value("99 ");
    app->settings->dict()["GeneralSegmentID"] = Value("-1");
    backOffice.reply("IServiceOrder/EndSegment", "");
    backOffice.reply("IServiceOrder/EndTask", "");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        allowOtherServiceCentres(c.allowOthers);
        app->isHrsSO = c.travelAtSegmentLevel;
        Value::Dictionary record{{"ServiceOrder", Value::list({Value::dictionary({{"ServiceOrderNo", Value("S1")}})})}};
        if (*c.segmentId) {
            record["Task"] = Value::list({Value::dictionary({{"TaskStartedServiceCenter", Value(c.startedCentre)}}),
                                          Value::dictionary({{"SegmentID", Value(c.segmentId)}})});
        }
        app->segment->setDict(record);
        presenter->alerts.clear();
        traces.clear();
        const std::size_t segments = backOffice.callCount("IServiceOrder/EndSegment");
        const std::size_t tasks = backOffice.callCount("IServiceOrder/EndTask");
        auto calls = ServiceCalls::create();
        calls->checkTaskSegment(screen, "StartTask");
        const std::string ends = c.ends;
        // Wait until the end's answer has been handled.
        if (ends == "EndSegment") {
            ASSERT_TRUE(pumpUntil([&] { return traced("SUCCESS : EndSegment API|LOW"); }));
        }
        if (ends == "EndTask") {
            ASSERT_TRUE(pumpUntil([&] { return traced("SUCCESS : EndTask API | Method : StartTask|LOW"); }));
        }
        platform::testing::pump();
        EXPECT_EQ(backOffice.callCount("IServiceOrder/EndSegment") - segments, ends == "EndSegment" ? 1u : 0u);
        EXPECT_EQ(backOffice.callCount("IServiceOrder/EndTask") - tasks, ends == "EndTask" ? 1u : 0u);
        EXPECT_EQ(calls->isothersegmentstarted, c.otherSegment);
        EXPECT_EQ(calls->isothertaskstarted, c.otherTask);
        if (ends == "refused") {
            ASSERT_EQ(presenter->alerts.size(), 1u);
            EXPECT_EQ(presenter->alerts[0].title, L("Information"));
            EXPECT_EQ(presenter->alerts[0].message, L("StartStopTaskMessage"));
            EXPECT_FALSE(Common::isLoaderShown());
        } else {
            EXPECT_TRUE(presenter->alerts.empty());
        }
    }
}

// ===== Accept, reject and status =====

TEST_F(ServiceCallsChainTest, StatusPreCheckRefusesOnlyTheRunningSegment) {
    struct Case {
        const char* name;
        bool task, segment;          // running flags
        const char* runningSo;
        const char* runningStart;    // "EstimatedStartTime" of the running entry
        const char* orderStart;      // of the order asked about
        const char* action;
        const char* refusal;         // "" when allowed
    };
    const Case cases[] = {
        {"nothing runs", false, false, "S1", "2025-06-15T08:00:00", "2025-06-15T08:00:00", "Completed", ""},
        {"the running task", true, false, "S1", "2025-06-15T08:00:00", "2025-06-15T08:00:00", "Completed", "CompleteError"},
        {"the running segment, released", false, true, "S1", "2025-06-15T08:00:00", "2025-06-15T08:00:00", "Released",
         "ReleaseError"},
        {"same order, other times", true, false, "S1", "2025-06-15T08:00:00", "2025-06-15T09:00:00", "Completed", ""},
        {"spaces in the running number", true, false, "  S 1 ", "2025-06-15T08:00:00", "2025-06-15T08:00:00",
         "Completed", ""},
        {"running start empty: its other pair is used", true, false, "S1", "", "2025-06-15T08:00:00", "Completed",
         "CompleteError"},
    };
    auto app = AppDelegate::shared();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app->isStartedTask = c.task, app->isSegmentStarted = c.segment;
        const auto entry = [&](const char* soKey, const char* sosKey) {
            return Value::list({Value::dictionary({{soKey, Value(c.runningSo)}}), Value::dictionary({{sosKey, Value("2")}}),
                                Value::dictionary({{"EstimatedStartTime", Value(c.runningStart)}}),
                                Value::dictionary({{"EstimatedEndTime", Value("2025-06-15T20:00:00")}}),
                                Value::dictionary({{"EstStartTime", Value("2025-06-15T08:00:00")}}),
                                Value::dictionary({{"EstEndTime", Value("2025-06-15T20:00:00")}})});
        };
        // The task list names another order, so only the chosen list can match.
        app->segment->setDict({{"Task", c.task ? entry("SONumber", "SOSNumber") : Value::list({})},
                               {"ServiceOrder", entry("ServiceOrderNo", "ServiceOrderSegmentNo")}});
        screen->calls.clear();
        std::vector<bool> answers;
        ServiceCalls::create()->canUpdateSOSStatus([&](bool yes) { answers.push_back(yes); }, screen,
                                                   Value::dictionary({{"ServiceOrderNo", Value("S1")},
                                                                      {"ServiceOrderSegmentNo", Value(" 2")},
                                                                      {"EstimatedStartTime", Value(c.orderStart)},
                                                                      {"EstimatedEndTime", Value("2025-06-15T20:00:00")}}),
                                                   c.action);
        const bool refused = *c.refusal != '\0';
        EXPECT_EQ(answers, std::vector<bool>{!refused});
        if (refused) {
            EXPECT_EQ(screen->calls, std::vector<std::string>{std::string("marksegmenterrorwithstring:") + c.refusal});
            EXPECT_EQ(screen->lastValue, Value::list({Value(""), Value("Ann"), Value("E1")}));
        } else {
            EXPECT_TRUE(screen->calls.empty());
        }
    }
}

TEST_F(ServiceCallsChainTest, StatusChangeAnswers) {
    struct Case {
        const char* name;
        bool fault;
        const char* reply;
        Value order;
        const char* action;
        std::vector<std::string> calls;
        const char* alert;  // "" for none
    };
    const Value order = Value::dictionary({{"ServiceOrderNo", Value(" S1 ")}, {"ServiceOrderSegmentNo", Value("2")},
                                           {"Company", Value("C  1")}});
    const std::vector<Case> cases = {
        {"success", false, "", order, "Completed",
         {"marksegmentsuccesswithso:S1,2,Completed", "marksegmentendwithmessage:CompleteSuccess"}, ""},
        {"two check messages", false, "Warning: meter|Mandatory: text", order, "Released",
         {"marksegmenterrorwithstring:ReleaseError", "marksegmentendwithmessage:CompleteSuccess"}, ""},
        {"no order number", false, "", Value::dictionary({{"ServiceOrderSegmentNo", Value("2")}}), "Completed",
         {"marksegmentsuccesswithso:N/A,2,Completed", "marksegmentendwithmessage:CompleteSuccess"}, ""},
        // The back office's text goes out as it came, even one the transport would act on.
        {"refused", true, "AUTHORIZATIONFAILED", order, "Completed", {}, "AUTHORIZATIONFAILED"},
    };
    auto app = AppDelegate::shared();
    app->iscontinue = "true";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen->calls.clear();
        presenter->alerts.clear();
        traces.clear();
        if (c.fault) {
            backOffice.fault("IServiceOrder/UpdateSOSStatus", c.reply);
        } else {
            backOffice.replyText("IServiceOrder/UpdateSOSStatus", c.reply);
        }
        ServiceCalls::create()->UpdateSOSStatus(screen, c.action, c.order, "CompleteSuccess");
        ASSERT_TRUE(pumpUntil([&] { return !screen->calls.empty() || !presenter->alerts.empty(); }));
        platform::testing::pump();
        EXPECT_EQ(screen->calls, c.calls);
        if (*c.alert) {
            ASSERT_EQ(presenter->alerts.size(), 1u);
            EXPECT_EQ(presenter->alerts[0].message, c.alert);
            EXPECT_EQ(presenter->alerts[0].tag, 900);
            EXPECT_TRUE(traced("END : UpdateSOSStatus API|MEDIUM"));
            EXPECT_TRUE(app->isloggedin);
        } else {
            EXPECT_TRUE(presenter->alerts.empty());
        }
        if (std::string(c.name) == "two check messages") {
            EXPECT_EQ(screen->lastValue, Value::list({Value("Warning: meter"), Value("Mandatory: text")}));
        }
    }
    const std::string body = lastBody("IServiceOrder/UpdateSOSStatus");
    EXPECT_NE(body.find("<company><![CDATA[C 1]]></company><isComplete><![CDATA[true]]></isComplete>"
                        "<EmployeeNo><![CDATA[E1]]></EmployeeNo><ForemanCode><![CDATA[F1]]></ForemanCode>"
                        "<EmployeeName><![CDATA[Ann]]></EmployeeName><CultureID><![CDATA[en-GB]]></CultureID>"
                        "<objSelectedOrder xmlns:d4p1="),
              std::string::npos);
    EXPECT_NE(body.find("</objSelectedOrder><DataLanguage><![CDATA[EN]]></DataLanguage><IsContinue><![CDATA[true]]>"),
              std::string::npos);
}

TEST_F(ServiceCallsChainTest, AcceptOrRejectShowsTheRightFailure) {
    struct Case {
        const char* name;
        int kind;  // 0 success, 1 server refusal, 2 unreadable reply
        const char* action;
        const char* call;
        const char* alert;
        int tag;
    };
    const Case cases[] = {
        {"accepted", 0, "Accepted", "saveemployeesucesswithstring:Accepted,AcceptSuccess", "", 0},
        {"refused as sent", 1, "Rejected", "", "Error", 900},
        {"unreadable", 2, "Accepted", "", "", 1001},
    };
    const Value order = Value::dictionary({{"ServiceOrderNo", Value("S1")}, {"ServiceOrderSegmentNo", Value("2")},
                                           {"Action", Value("Unactioned")}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen->calls.clear();
        presenter->alerts.clear();
        traces.clear();
        if (c.kind == 0) backOffice.reply("IServiceOrder/SaveEmployeeAction", "");
        if (c.kind == 1) backOffice.fault("IServiceOrder/SaveEmployeeAction", "Error");
        if (c.kind == 2) backOffice.rawReply("IServiceOrder/SaveEmployeeAction", 200, "not xml");
        ServiceCalls::create()->SaveEmployee(screen, c.action, order, "AcceptSuccess");
        ASSERT_TRUE(pumpUntil([&] { return !screen->calls.empty() || !presenter->alerts.empty(); }));
        EXPECT_TRUE(traced("BEGIN : SaveEmployeeAction API|LOW|SO-SOS : S1-2 | EmployeeNo: E1"));
        if (c.kind == 0) {
            EXPECT_EQ(screen->calls, std::vector<std::string>{c.call});
            EXPECT_TRUE(traced("SUCCESS : Save_EmployeeAction API|LOW"));
        } else {
            EXPECT_TRUE(screen->calls.empty());
            ASSERT_EQ(presenter->alerts.size(), 1u);
            EXPECT_EQ(presenter->alerts[0].message, c.kind == 1 ? std::string("Error") : L("AMInvalidError"));
            EXPECT_EQ(presenter->alerts[0].tag, c.tag);
            EXPECT_TRUE(traced("END : Save_EmployeeAction API|MEDIUM"));
        }
        // The caller's order keeps its action; the copy sent carries the answer.
        EXPECT_EQ(order["Action"].stringValue(), "Unactioned");
        EXPECT_NE(lastBody("IServiceOrder/SaveEmployeeAction").find("<d4p1:Action><![CDATA[" + std::string(c.action)),
                  std::string::npos);
    }
}

}  // namespace service_calls_chain_test
