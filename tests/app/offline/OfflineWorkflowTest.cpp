#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/core/base/Common.h"
#include "app/core/offline/GetStartedSegmentTask.h"
#include "app/core/offline/OfflineServiceCalls.h"
#include "app/core/offline/WorkflowSupport.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/CoreDataStack.h"
#include "app/core/store/StoreSupport.h"
#include "app/core/store/ServiceOrderCoreDataHelper.h"
#include "app/core/store/TasksCoreDataHelper.h"
#include "app/core/support/LocalizeManager.h"
#include "app/core/support/TracerManager.h"
#include "app/shell/AppDelegate.h"
#include "platform/Clock.h"
#include "platform/DebugLog.h"
#include "platform/Testing.h"
#include "platform/TimeZone.h"
#include "platform/store/Context.h"
#include "tests/app/store/OrderCacheTestSupport.h"

namespace offline_workflow_test {

using namespace corvanta;
using order_cache_test_support::OrderCacheTest;
using platform::Date;
using platform::Value;

// 2025-06-15 10:00:00 UTC; the technician's clock runs two hours ahead.
const Date kT0 = platform::testing::kFixedTestDate;
constexpr double kOffset = 7200;

// A screen that notes every callback it receives, with its argument.
class Screen : public ServiceCallsDelegate {
public:
    std::vector<std::string> calls;
    std::shared_ptr<GetStartedSegmentTask> answer;

    std::string take() {
        std::string out;
        for (const auto& c : calls) out += (out.empty() ? "" : " ") + c;
        calls.clear();
        return out;
    }
    bool somethingRuns() const { return answer && (answer->isSegmentRunning || answer->isTaskRunning); }

    void note(const std::string& c) { calls.push_back(c); }
    void noteAnswer(const char* name, const std::shared_ptr<GetStartedSegmentTask>& a) {
        answer = a;
        note(std::string(name) + ":" + (a->isSegmentRunning ? "1" : "0") + "/" + (a->isTaskRunning ? "1" : "0"));
    }
    void segmentstarttaskcall(const std::shared_ptr<GetStartedSegmentTask>& a) override { noteAnswer("segmentstarttaskcall", a); }
    void segmentstartcall(const std::shared_ptr<GetStartedSegmentTask>& a) override { noteAnswer("segmentstartcall", a); }
    void segmentstartmealcall(const std::shared_ptr<GetStartedSegmentTask>& a) override { noteAnswer("segmentstartmealcall", a); }
    void segmentclockoutcall(const std::shared_ptr<GetStartedSegmentTask>& a) override { noteAnswer("segmentclockoutcall", a); }
    void segmentstarttravelcall(const std::shared_ptr<GetStartedSegmentTask>& a) override {
        noteAnswer("segmentstarttravelcall", a);
    }
    void checkclockincompany(const std::string& method) override { note("checkclockincompany:" + method); }
    void endTaskClockOutSuccess() override { note("endTaskClockOutSuccess"); }
    void endTasksuccessForStartMeal() override { note("endTasksuccessForStartMeal"); }
    void endTasksuccess() override { note("endTasksuccess"); }
    void endsegmentsuccess() override { note("endsegmentsuccess"); }
    void endTravelSuccess() override { note("endTravelSuccess"); }
    void startTravelSuccess(bool started) override { note(std::string("startTravelSuccess:") + (started ? "1" : "0")); }
    void startsegmentsuccess() override { note("startsegmentsuccess"); }
    void starttaskDonesuccess() override { note("starttaskDonesuccess"); }
    void callStartedTask() override { note("callStartedTask"); }
    void startMealBreakCall() override { note("startMealBreakCall"); }
    void starttravelrequest() override { note("starttravelrequest"); }
    void startTaskRequest() override { note("startTaskRequest"); }
    void lastactivatedsuccess(const Value& lastTask) override {
        lastTaskAnswer = lastTask;
        note("lastactivatedsuccess");
    }
    void updateTaskProgressSuccess() override { note("updateTaskProgressSuccess"); }

    Value lastTaskAnswer;
};

class AlertRecorder : public Common::Presenter {
public:
    std::vector<std::string> alerts;
    void removeLoader() override {}
    void showAlert(const std::string& title, const std::string& message, const std::string&, const std::string&,
                   int tag) override {
        alerts.push_back(title + "/" + message + "/" + std::to_string(tag));
    }
};

std::string hm(const std::optional<Date>& d) { return d ? Common::datetostring(*d).substr(11, 5) : "-"; }

class OfflineWorkflowTest : public OrderCacheTest {
protected:
    OfflineWorkflowTest() {
        platform::Clock::set(kT0);
        auto app = AppDelegate::shared();
        app->emp->setDict({{"EmployeeNo", Value("E1")},
                           {"Company", Value("C1")},
                           {"ServiceCenter", Value("SC1")},
                           {"ClockInCompany", Value("C1")},
                           {"ClockInServiceCenter", Value("SC1")},
                           {"ClockInTime", Value("")},
                           {"TimeZoneOffset", Value(kOffset)},
                           {"TraceModule", Value("RR")},
                           {"CurrentShift", Value::list({Value::dictionary({{"ShiftID", Value("SH1")}})})}});
        app->settings->setDict({{"GeneralSegmentID", Value("-1")},
                                {"LunchSegmentID", Value("-2")},
                                {"SendLaborData", Value("false")}});
        app->isHrsSO = true;
        app->traveltaskcode = "TRV";
        CoreDataHelper::saveCredentials(Value("SC1"), "serviceCenterKey");
        order = order_cache_test_support::order("S1", "1", "2025-06-15T08:00:00", "2025-06-15T20:00:00");
        ServiceOrderCoreDataHelper::saveBindedServiceOrdersEntity({order}, "C1", "SC1");
        Common::setPresenter(alerts);
        TracerManager::setSink([](const TraceEntry&) {});
    }

    static std::shared_ptr<OfflineServiceCalls> twin() { return OfflineServiceCalls::create(); }

    // The technician acts at kT0 + minutes (and seconds): the screens note the activity time.
    static void actAt(double minutes, double seconds = 0) {
        platform::Clock::set(kT0.addingTimeInterval(minutes * 60 + seconds));
        WorkflowSupport::updateEndTimeForTask(Common::getCurrentUTCDateTimeString());
    }

    // What a screen does before new work: look for running work and end it.
    void endRunningWorkFor(const std::string& method) {
        twin()->getStartedSegmentTask(screen, method);
        if (screen->somethingRuns()) twin()->checkTaskSegment(screen, method);
    }

    // A task of S1 marked started by the task list.
    Value startedTask(const std::string& line, const std::string& centre = "SC1") {
        return Value::dictionary({{"SegmentID", Value(line)},
                                  {"SONumber", Value("S1")},
                                  {"SOSNumber", Value("1")},
                                  {"TaskCode", Value("T" + line)},
                                  {"EstimatedStartTime", Value("2025-06-15T08:00:00")},
                                  {"EstimatedEndTime", Value("2025-06-15T20:00:00")},
                                  {"IsStarted", Value("true")},
                                  {"TaskStatus", Value("WIP")},
                                  {"TaskStart", Value(WorkflowSupport::activityTimeInEmployeeZone())},
                                  {"TaskStartedServiceCenter", Value(centre)}});
    }

    static CoreDataHelper::TimelogRows rows() {
        auto context = CoreDataStack::shared()->managedObjectContext();
        auto request = Timelog::fetchRequest();
        request.sortedBy(platform::store::SortDescriptor::asc(Timelog::starttime));
        return context->fetch<Timelog>(request).value();
    }

    // "task status start-end company updatestatus" per row, by start; times in UTC.
    static std::string journal() {
        std::string out;
        for (const auto& r : rows()) {
            out += (out.empty() ? "" : ", ") + r->get(Timelog::task).value_or("?") + " " +
                   r->get(Timelog::taskstatus).value_or("?") + " " + hm(r->get(Timelog::starttime)) + "-" +
                   hm(r->get(Timelog::endtime)) + " " + r->get(Timelog::startedcompany).value_or("?") + " " +
                   r->get(Timelog::updatestatus).value_or("?");
        }
        return out;
    }

    // The work in hand: "order/task line" of the segment record.
    static std::string held() {
        const auto& dict = AppDelegate::shared()->segment->dict();
        auto part = [&](const char* name, const char* key) {
            auto found = dict.find(name);
            return found == dict.end() ? std::string() : StoreSupport::valueInOneLevelList(found->second, key).stringValue();
        };
        std::string order = part("ServiceOrder", "ServiceOrderNo");
        return order.empty() ? "none" : order + "/" + part("Task", "SegmentID");
    }

    static std::string cachedAction() {
        auto rows = CoreDataHelper::getallobjects<BindedServiceOrders>();
        return rows.empty() ? "?" : rows.front()->get(BindedServiceOrders::action).value_or("?");
    }

    void clearJournal() {
        CoreDataHelper::removeTimelogs(rows());
        AppDelegate::shared()->segment = SegmentBO::create();
        AppDelegate::shared()->isMealStarted = false;
    }

    std::shared_ptr<Screen> screen = std::make_shared<Screen>();
    std::shared_ptr<AlertRecorder> alerts = std::make_shared<AlertRecorder>();
    Value order;
};

// One offline working day, step by step: the callbacks the screen hears, the work in hand,
// the cached order's action and the journal, whose rows all wait for upload with start and
// end on the whole minute in UTC although the technician acts 40 seconds into a minute on a
// clock two hours ahead.
TEST_F(OfflineWorkflowTest, WorkingDayOffline) {
    Value task10, task11;
    auto held = [] { return OfflineWorkflowTest::held(); };
    auto heldTask = [] {
        return Common::createdictionarywithdata(AppDelegate::shared()->segment->dict()["Task"]);
    };
    struct Step {
        const char* what;
        double minute;
        std::function<void()> act;
        const char* callbacks;
        const char* inHand;
        const char* action;
        const char* journal;
    };
    const std::vector<Step> steps = {
        {"clock-in", 0,
         [&] {
             Value emp = Value(AppDelegate::shared()->emp->dict());
             emp.set("ClockInTime", Value(WorkflowSupport::activityTimeInEmployeeZone()));
             AppDelegate::shared()->emp->setDict(*emp.dictionaryPtr());
             WorkflowSupport::clockoutclockindatastorewithdict(emp, "false", "ClockIn");
         },
         "", "none", "Unactioned", "-3 WIP 10:00-10:00 C1 0"},
        {"start segment", 5,
         [&] {
             endRunningWorkFor("StartSegment");
             twin()->startSegment(screen, order, "StartSegment");
         },
         "segmentstartcall:0/0 startsegmentsuccess", "S1/-1", "Started",
         "-3 WIP 10:00-10:00 C1 0, -1 WIP 10:05-10:05 C1 0"},
        {"start task ends the segment", 30,
         [&] {
             endRunningWorkFor("StartTask");
             task10 = startedTask("10");
             twin()->startTask(screen, {task10}, order, "StartTask");
         },
         "segmentstarttaskcall:1/0 checkclockincompany:StartTask starttaskDonesuccess", "S1/10", "Started",
         "-3 WIP 10:00-10:00 C1 0, -1 APPROVED 10:05-10:30 C1 0, 10 WIP 10:30-10:30 C1 0"},
        {"meal break ends the task", 60,
         [&] {
             endRunningWorkFor("StartMeal");
             twin()->StartStopMealbreakwithMethod("StartMeal");
             AppDelegate::shared()->isMealStarted = true;
         },
         "segmentstartmealcall:0/1 endTasksuccessForStartMeal", "LunchOrder/-2", "Stopped",
         "-3 WIP 10:00-10:00 C1 0, -1 APPROVED 10:05-10:30 C1 0, 10 APPROVED 10:30-11:00 C1 0, "
         "-2 WIP 11:00-11:00 C1 0"},
        {"meal break ends", 91,
         [&] {
             twin()->StartStopMealbreakwithMethod("EndMeal");
             AppDelegate::shared()->isMealStarted = false;
         },
         "", "LunchOrder/-2", "Stopped",
         "-3 WIP 10:00-10:00 C1 0, -1 APPROVED 10:05-10:30 C1 0, 10 APPROVED 10:30-11:00 C1 0, "
         "-2 APPROVED 11:00-11:31 C1 0"},
        {"travel begins", 100,
         [&] {
             endRunningWorkFor("StartTravel");
             twin()->startTravel(screen, order, Value(), Value(), "StartTravel");
         },
         "segmentstarttravelcall:0/0 startTravelSuccess:1", "S1/-5", "Started",
         "-3 WIP 10:00-10:00 C1 0, -1 APPROVED 10:05-10:30 C1 0, 10 APPROVED 10:30-11:00 C1 0, "
         "-2 APPROVED 11:00-11:31 C1 0, -5 WIP 11:40-11:40 C1 0"},
        {"travel ends", 130, [&] { twin()->endTravel(screen, "EndTravel"); }, "endTravelSuccess", "S1/-5",
         "TravelStopped",
         "-3 WIP 10:00-10:00 C1 0, -1 APPROVED 10:05-10:30 C1 0, 10 APPROVED 10:30-11:00 C1 0, "
         "-2 APPROVED 11:00-11:31 C1 0, -5 APPROVED 11:40-12:10 C1 0"},
        {"second task starts", 140,
         [&] {
             endRunningWorkFor("StartTask");
             task11 = startedTask("11");
             twin()->startTask(screen, {task11}, order, "StartTask");
         },
         "segmentstarttaskcall:0/0 starttaskDonesuccess", "S1/11", "Started",
         "-3 WIP 10:00-10:00 C1 0, -1 APPROVED 10:05-10:30 C1 0, 10 APPROVED 10:30-11:00 C1 0, "
         "-2 APPROVED 11:00-11:31 C1 0, -5 APPROVED 11:40-12:10 C1 0, 11 WIP 12:20-12:20 C1 0"},
        {"task ends", 170, [&] { twin()->endTask(screen, {heldTask()}, order, "EndTask"); }, "endTasksuccess",
         "S1/11", "Stopped",
         "-3 WIP 10:00-10:00 C1 0, -1 APPROVED 10:05-10:30 C1 0, 10 APPROVED 10:30-11:00 C1 0, "
         "-2 APPROVED 11:00-11:31 C1 0, -5 APPROVED 11:40-12:10 C1 0, 11 APPROVED 12:20-12:50 C1 0"},
        {"segment starts again", 180, [&] { twin()->startSegment(screen, order, "StartSegment"); },
         "startsegmentsuccess", "S1/-1", "Started",
         "-3 WIP 10:00-10:00 C1 0, -1 APPROVED 10:05-10:30 C1 0, 10 APPROVED 10:30-11:00 C1 0, "
         "-2 APPROVED 11:00-11:31 C1 0, -5 APPROVED 11:40-12:10 C1 0, 11 APPROVED 12:20-12:50 C1 0, "
         "-1 WIP 13:00-13:00 C1 0"},
        {"segment ends", 225, [&] { twin()->endSegment(screen, order, "EndSegment"); }, "endsegmentsuccess", "S1/",
         "Stopped",
         "-3 WIP 10:00-10:00 C1 0, -1 APPROVED 10:05-10:30 C1 0, 10 APPROVED 10:30-11:00 C1 0, "
         "-2 APPROVED 11:00-11:31 C1 0, -5 APPROVED 11:40-12:10 C1 0, 11 APPROVED 12:20-12:50 C1 0, "
         "-1 APPROVED 13:00-13:45 C1 0"},
    };
    for (const auto& step : steps) {
        actAt(step.minute, 40);
        step.act();
        EXPECT_EQ(screen->take(), step.callbacks) << step.what;
        EXPECT_EQ(held(), step.inHand) << step.what;
        EXPECT_EQ(cachedAction(), step.action) << step.what;
        EXPECT_EQ(journal(), step.journal) << step.what;
    }
    for (const auto& r : rows()) {
        for (auto d : {r->get(Timelog::starttime), r->get(Timelog::endtime)}) {
            ASSERT_TRUE(d);
            EXPECT_EQ(std::fmod(d->timeIntervalSinceReferenceDate(), 60.0), 0.0);
        }
    }
    EXPECT_TRUE(alerts->alerts.empty());
    // The ended task keeps its times on the technician's clock in the task cache and the row.
    auto ended = rows()[5];
    Value endedTask = Common::createdictionarywithdata(ended->get(Timelog::otherInfo)["Task"]);
    EXPECT_EQ(endedTask["TaskStart"].stringValue(), "2025-06-15T14:20:00");
    EXPECT_EQ(endedTask["TaskEnd"].stringValue(), "2025-06-15T14:50:00");
    EXPECT_EQ(endedTask["TimeSpent"].stringValue(), "0.50");
}

// Moving the clock-in to the company the technician works in now: the old shift closes at
// now, the new one starts at the last activity time, the employee record follows (in memory
// and stored), and the screen hears the callback of its method.
TEST_F(OfflineWorkflowTest, ClockInCompanySwitch) {
    CoreDataHelper::saveCredentials(Value("E1"), "employeeNo");
    CoreDataHelper::makeObject<Users>()->set(Users::employeeNo, "E1");
    CoreDataHelper::saveAllCDStuff();
    struct Case {
        const char* method;
        const char* callbacks;
    };
    for (const auto& c : std::vector<Case>{{"StartTravel", "starttravelrequest"},
                                           {"ClockOutClockIn", "startMealBreakCall"},
                                           {"SomethingElse", ""}}) {
        clearJournal();
        platform::Clock::set(kT0.addingTimeInterval(-3 * 3600));
        Value emp = Value(AppDelegate::shared()->emp->dict());
        for (auto [key, value] : std::vector<std::pair<const char*, const char*>>{
                 {"Company", "C2"}, {"ServiceCenter", "SC2"}, {"ClockInCompany", "C1"},
                 {"ClockInServiceCenter", "SC1"}, {"ClockInTime", "2025-06-15T09:00:00"}}) {
            emp.set(key, Value(value));
        }
        AppDelegate::shared()->emp->setDict(*emp.dictionaryPtr());
        WorkflowSupport::clockoutclockindatastorewithdict(emp, "false", "ClockIn");
        // The last activity ended at 09:55; the switch happens at 10:00:30.
        actAt(-5);
        platform::Clock::set(kT0.addingTimeInterval(30));

        twin()->clockOutClockIn(screen, c.method);

        EXPECT_EQ(screen->take(), c.callbacks) << c.method;
        EXPECT_EQ(journal(), "-3 APPROVED 07:00-10:00 C1 0, -3 WIP 09:55-10:00 C2 0") << c.method;
        for (const Value& record : {Value(AppDelegate::shared()->emp->dict()), CoreDataHelper::getusersettingsfor("empobj")}) {
            EXPECT_EQ(record["ClockInCompany"].stringValue(), "C2") << c.method;
            EXPECT_EQ(record["ClockInServiceCenter"].stringValue(), "SC2") << c.method;
            EXPECT_EQ(record["ClockInTime"].stringValue(), "2025-06-15T11:55:00") << c.method;
        }
    }
}

// Running work of each kind is ended before new work of each kind starts; the screen hears
// how to go on. Work of another service centre is refused with an alert and stays running.
// An older unsent running row is never removed to make room, and the newest work is the one
// ended.
TEST_F(OfflineWorkflowTest, RunningWorkEndsBeforeNewWork) {
    struct Case {
        const char* what;
        std::function<void()> start;
        const char* method;
        const char* callbacks;
        const char* journal;
        const char* alert;
    };
    const std::string otherCentreAlert = LocalizeManager::localizedStringForKey("Information") + "/" +
                                         LocalizeManager::localizedStringForKey("StartStopTaskMessage") + "/1001";
    auto startTask = [this](const char* centre) {
        return [this, centre] {
            twin()->startTask(screen, {startedTask("10", centre)}, order, "StartTask");
        };
    };
    const std::vector<Case> cases = {
        {"segment before a task", [&] { twin()->startSegment(screen, order, "StartSegment"); }, "StartTask",
         "checkclockincompany:StartTask", "-1 APPROVED 10:00-10:20 C1 0", nullptr},
        {"task before clock-out", startTask("SC1"), "ClockOut", "endTaskClockOutSuccess",
         "10 APPROVED 10:00-10:20 C1 0", nullptr},
        {"travel before a segment", [&] { twin()->startTravel(screen, order, Value(), Value(), "StartTravel"); },
         "StartSegment", "checkclockincompany:StartSegment", "-5 APPROVED 10:00-10:20 C1 0", nullptr},
        {"meal before travel",
         [&] {
             twin()->StartStopMealbreakwithMethod("StartMeal");
             AppDelegate::shared()->isMealStarted = true;
         },
         "StartTravel", "checkclockincompany:StartTravel", "-2 APPROVED 10:00-10:20 C1 0", nullptr},
        {"meal before a meal",
         [&] {
             twin()->StartStopMealbreakwithMethod("StartMeal");
             AppDelegate::shared()->isMealStarted = true;
         },
         "StartMeal", "", "-2 APPROVED 10:00-10:20 C1 0", nullptr},
        {"task of another service centre", startTask("SC9"), "StartTask", "", "10 WIP 10:00-10:00 C1 0",
         otherCentreAlert.c_str()},
        {"segment after an older unsent running row",
         [&] {
             auto stale = CoreDataHelper::makeObject<Timelog>();
             for (auto [attribute, value] : std::vector<std::pair<platform::store::TextAttribute, const char*>>{
                      {Timelog::serviceOrderNo, "S0"}, {Timelog::segmentNo, "1"}, {Timelog::task, "7"},
                      {Timelog::taskstatus, "WIP"}, {Timelog::updatestatus, "0"}, {Timelog::startedcompany, "C1"},
                      {Timelog::technician, "E1"}}) {
                 stale->set(attribute, value);
             }
             stale->set(Timelog::starttime, kT0.addingTimeInterval(-3600));
             stale->set(Timelog::endtime, kT0.addingTimeInterval(-3600));
             CoreDataHelper::saveAllCDStuff();
             twin()->startSegment(screen, order, "StartSegment");
         },
         "StartTask", "checkclockincompany:StartTask", "7 WIP 09:00-09:00 C1 0, -1 APPROVED 10:00-10:20 C1 0", nullptr},
    };
    for (const auto& c : cases) {
        clearJournal();
        alerts->alerts.clear();
        actAt(0);
        c.start();
        screen->take();
        actAt(20);
        twin()->getStartedSegmentTask(screen, c.method);
        ASSERT_TRUE(screen->somethingRuns()) << c.what;
        screen->take();
        twin()->checkTaskSegment(screen, c.method);
        EXPECT_EQ(screen->take(), c.callbacks) << c.what;
        EXPECT_EQ(journal(), c.journal) << c.what;
        EXPECT_EQ(alerts->alerts, c.alert ? std::vector<std::string>{c.alert} : std::vector<std::string>{}) << c.what;
        EXPECT_FALSE(AppDelegate::shared()->isMealStarted) << c.what;
    }
}

// A store helper that throws inside a guarded action: the exception is traced, the action
// stops where it was, and the screen hears nothing.
TEST_F(OfflineWorkflowTest, ExceptionInStoreHelperEndsActionWithoutCallback) {
    std::vector<TraceEntry> traces;
    TracerManager::setSink([&](const TraceEntry& e) { traces.push_back(e); });
    // The task cache reports on the console first; that report fails.
    platform::setDebugLogSink([](const std::string& line) {
        if (line == "Add Loader") throw std::runtime_error("console gone");
    });
    twin()->startTask(screen, {startedTask("10")}, order, "StartTask");
    platform::setDebugLogSink([](const std::string&) {});

    EXPECT_EQ(screen->take(), "");
    EXPECT_EQ(journal(), "");
    EXPECT_FALSE(AppDelegate::shared()->isStartedTask);
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0].type, "Exception");
    EXPECT_EQ(traces[0].method, "startTask:withTaskarray:withServiceOrder:forMethod:");
    EXPECT_EQ(traces[0].severity, "HIGH");
    EXPECT_EQ(traces[0].module, "EX");
    EXPECT_EQ(traces[0].kind, "ERROR");
}

// A finished row of order S1 segment 1 as the offline actions leave it; minutes after kT0.
void finishedRow(const std::string& task, double startMinute, double endMinute, const std::string& company = "C1",
                 const std::string& centre = "SC1", const Value& otherInfo = Value(),
                 const std::string& status = "APPROVED") {
    CoreDataHelper::saveTimelogwithdict(
        Value::dictionary({{"serviceOrder", Value("S1")},
                           {"segmentNo", Value("1")},
                           {"task", Value(task)},
                           {"taskstatus", Value(status)},
                           {"company", Value(company)},
                           {"serviceCenter", Value(centre)},
                           {"employeeNo", Value("E1")},
                           {"eststarttime", Value(*Common::getUTCdatefromstring(Value("2025-06-15T08:00:00")))},
                           {"estendtime", Value(*Common::getUTCdatefromstring(Value("2025-06-15T20:00:00")))},
                           {"starttime", Value(kT0.addingTimeInterval(startMinute * 60))},
                           {"endtime", Value(kT0.addingTimeInterval(endMinute * 60))},
                           {"shift", Value("SH1")},
                           {"otherInfo", otherInfo},
                           {"updatestatus", Value("0")}}),
        task == "-5" ? "EndTravel" : "EndTask");
}

// Task 10 of S1 as the task cache keeps it.
Value cachedTask10() {
    return Value::dictionary({{"SegmentID", Value("10")},
                              {"SONumber", Value("S1")},
                              {"SOSNumber", Value("1")},
                              {"TaskCode", Value("T10")},
                              {"EstimatedStartTime", Value("2025-06-15T08:00:00")},
                              {"EstimatedEndTime", Value("2025-06-15T20:00:00")},
                              {"TaskStartedServiceCenter", Value("SC1")},
                              {"TimeSpent", Value("0.50")}});
}

// What the side menu hears when a meal break ends: the last finished task of any company,
// from the task cache when it still holds it, else rebuilt from its row with times on the
// device's clock; meal breaks, clock-ins and running work never count.
TEST_F(OfflineWorkflowTest, LastFinishedTaskWhenAMealEnds) {
    platform::TimeZone::setCurrent(*platform::TimeZone::named("America/New_York"));  // UTC-4 in June
    // Time spent is figured on the employee's clock; with it at UTC the row's 45 minutes read so.
    Value emp = Value(AppDelegate::shared()->emp->dict());
    emp.set("TimeZoneOffset", Value(0));
    AppDelegate::shared()->emp->setDict(*emp.dictionaryPtr());

    const Value travel = Value::dictionary({{"TravelSONumber", Value("S2")},
                                            {"TravelSOSNumber", Value("3")},
                                            {"TravelEstimatedStartTime", Value("2025-06-15T09:00:00")},
                                            {"TravelEstimatedEndTime", Value("2025-06-15T11:00:00")}});
    const Value travelRecord = Value::dictionary(
        {{"Task", StoreSupport::createonelevelarraywithdict(
                      Value::dictionary({{"SegmentID", Value("-5")}, {"travelinfo", travel}}))}});
    const Value empty = Value(Value::Dictionary{});
    auto rebuilt = [&](const char* line, const char* centre, const Value& travelinfo) {
        return Value::dictionary({{"SONumber", Value("S1")},
                                  {"SOSNumber", Value("1")},
                                  {"SegmentID", Value(line)},
                                  {"TaskShift", Value("SH1")},
                                  {"EstimatedStartTime", Value("2025-06-15T04:00:00")},
                                  {"EstimatedEndTime", Value("2025-06-15T16:00:00")},
                                  {"TaskStart", Value("2025-06-15T06:00:00")},
                                  {"TaskEnd", Value("2025-06-15T06:45:00")},
                                  {"TaskStartedServiceCenter", Value(centre)},
                                  {"TimeSpent", Value("0.75")},
                                  {"travelinfo", travelinfo}});
    };
    Value fromCache = cachedTask10();
    fromCache.set("TaskStartedServiceCenter", Value("SC9"));
    fromCache.set("travelinfo", empty);

    struct Case {
        const char* what;
        std::function<void()> setUp;
        const char* method;
        const char* callbacks;
        Value expected;
    };
    const std::vector<Case> cases = {
        {"nothing finished yet", [] {}, "EndMeal", "lastactivatedsuccess", empty},
        {"finished task the cache holds", [] { finishedRow("10", 0, 30, "C1", "SC9"); }, "EndMeal",
         "lastactivatedsuccess", fromCache},
        {"finished task the cache no longer holds", [] { finishedRow("11", 0, 45); }, "EndMeal",
         "lastactivatedsuccess", rebuilt("11", "SC1", empty)},
        {"finished travel keeps its travel information", [&] { finishedRow("-5", 0, 45, "C1", "SC1", travelRecord); },
         "EndMeal", "lastactivatedsuccess", rebuilt("-5", "SC1", travel)},
        {"latest end wins, in whichever company",
         [] {
             finishedRow("11", 0, 45, "C2", "SC2");
             finishedRow("10", -60, -30, "C1", "SC9");
         },
         "EndMeal", "lastactivatedsuccess", rebuilt("11", "SC2", empty)},
        {"meal breaks, clock-ins and running work are no finished task",
         [] {
             finishedRow("10", -60, -30, "C1", "SC9");
             finishedRow("-2", 0, 45);
             finishedRow("-3", -90, 60);
             finishedRow("12", 10, 50, "C1", "SC1", Value(), "WIP");
         },
         "EndMeal", "lastactivatedsuccess", fromCache},
        {"no answer for another method", [] { finishedRow("11", 0, 45); }, "StartTask", "", Value()},
    };
    for (const auto& c : cases) {
        clearJournal();
        CoreDataHelper::deleteCDEntityObjects({Tasks::entityName}, platform::store::Predicate::all());
        TasksCoreDataHelper::saveTasks({cachedTask10()}, "C1", "S1", "1");
        screen->lastTaskAnswer = Value();
        c.setUp();

        twin()->getlastactivatedtask(screen, c.method);

        EXPECT_EQ(screen->take(), c.callbacks) << c.what;
        EXPECT_EQ(screen->lastTaskAnswer, c.expected) << c.what << ": " << screen->lastTaskAnswer.describe();
    }
}

// The time spent of an answer rebuilt from its row is the time between the row's two instants,
// whatever the employee's clock says.
TEST_F(OfflineWorkflowTest, LastTaskRebuiltFromItsRowSpentItsRealDuration) {
    finishedRow("11", 0, 45);
    twin()->getlastactivatedtask(screen, "EndMeal");
    EXPECT_EQ(screen->lastTaskAnswer["TimeSpent"].stringValue(), "0.75");
}

// Progress on the task in hand, offline: the task cache gets the percentage, and the task's own
// running row carries it to the upload (one row per task, however often the progress moves);
// only the task method is answered.
TEST_F(OfflineWorkflowTest, TaskProgressRecordedOffline) {
    struct Case {
        const char* method;
        const char* callbacks;
    };
    for (const auto& c : std::vector<Case>{{"UpdateProgressTask", "updateTaskProgressSuccess updateTaskProgressSuccess"},
                                           {"UpdateProgressSegment", ""}}) {
        clearJournal();
        CoreDataHelper::deleteCDEntityObjects({Tasks::entityName}, platform::store::Predicate::all());
        actAt(0);
        twin()->startTask(screen, {startedTask("10")}, order, "StartTask");
        screen->take();
        const Value task = Common::createdictionarywithdata(AppDelegate::shared()->segment->dict()["Task"]);

        actAt(20);
        twin()->updateTaskProgress(screen, {task}, "40", order, c.method);
        actAt(25);
        twin()->updateTaskProgress(screen, {task}, "60", order, c.method);

        EXPECT_EQ(screen->take(), c.callbacks) << c.method;
        EXPECT_EQ(journal(), "10 WIP 10:00-- C1 0") << c.method;
        auto journalRows = rows();
        ASSERT_EQ(journalRows.size(), 1u) << c.method;
        EXPECT_EQ(journalRows[0]->get(Timelog::completionpercentage), std::optional<std::string>("60")) << c.method;
        auto cached = TasksCoreDataHelper::retrieveTaskswithServiceorderSegment("S1", "1", "C1", "10");
        ASSERT_EQ(cached.size(), 1u) << c.method;
        EXPECT_EQ(cached[0]->get(Tasks::otherinfo)["CompletionPercentage"].stringValue(), "60") << c.method;
        EXPECT_EQ(cached[0]->get(Tasks::otherinfo)["TaskCode"].stringValue(), "T10") << c.method;
    }
}

}  // namespace offline_workflow_test
