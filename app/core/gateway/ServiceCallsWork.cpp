// The gateway's work-flow operations: task start and progress, segment start and end, task
// end with the labor-details step, and the clock-in.

#include "app/core/base/Common.h"
#include "app/core/gateway/GatewaySupport.h"
#include "app/core/offline/OfflineServiceCalls.h"
#include "app/core/offline/WorkflowScreens.h"
#include "app/core/offline/WorkflowSupport.h"
#include "app/core/soap/Obj_xml.h"
#include "app/core/soap/XMLOBJ_Common.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/Entities.h"
#include "app/core/store/StoreSupport.h"
#include "app/core/store/TasksCoreDataHelper.h"
#include "app/core/support/LocalizeManager.h"
#include "app/core/support/TracerManager.h"
#include "app/labor/LaborEntryRequests.h"
#include "app/orders/SegmentTaskRequests.h"
#include "app/shell/AppDelegate.h"
#include "platform/NotificationCenter.h"

namespace corvanta {

using gateway::CallDescription;
using gateway::Steps;
using gateway::emp;
using gateway::employeeContract;
using gateway::contract;
using gateway::text;
using gateway::date;
using gateway::WordRoute;
using platform::Value;

namespace {

std::shared_ptr<AppDelegate> app() { return AppDelegate::shared(); }
Value segmentRecord() { return Value(app()->segment->dict()); }
// The first value of the key in the segment record's "Task" or "ServiceOrder" list.
Value held(const char* list, const char* key) {
    return XMLOBJ_Common::getStringfromArrayOfDictionary(segmentRecord(), list, key);
}
std::string endedAction(const Value& order) {
    return text(order["ServiceOrderStatus"]) == "Complete" ? "Completed" : "Stopped";
}

// End time and labor data of an end: the form's "EndTime" on the employee's clock as UTC and
// the other entries as key/value pairs; without a form the activity time and nothing.
std::pair<std::string, std::string> endOfWork(const Value& laborDetails) {
    if (!laborDetails.isDictionary()) return {WorkflowSupport::timeForTaskActivityStart(), ""};
    Value copy = laborDetails;
    std::string end = Common::utcdatestrByRemovingEmpDatestr(text(copy["EndTime"]), 0, 6);
    copy.erase("EndTime");
    return {end, Obj_xml::createKeyValueStringXMLForDictionary(*copy.dictionaryPtr())};
}

// What ending a task or a segment sends about the running order and the end; the end time
// is returned for the trace.
std::string fillWorkEnd(WorkEndFields& fields, const std::string& company, const std::string& serviceCenter,
                        const Value& laborDetails) {
    auto [endTime, laborData] = endOfWork(laborDetails);
    fields.empobj = employeeContract();
    fields.objserviceorder = contract(segmentRecord()["ServiceOrder"]);
    fields.appServiceCenter = serviceCenter;
    fields.company = company;
    fields.approvedfrom = "ios";
    fields.computername1 = "ios";
    fields.sendapprovalfrom = "true";
    fields.createdBy = emp("EmployeeName");
    fields.endTimeUTC = endTime;
    fields.labordetailsobj = std::move(laborData);
    return endTime;
}

void showLastActivity(const std::string& startTime) { Common::create()->callLastPerformedActivity(startTime); }

const WordRoute kStartTaskRoutes[] = {
    {"ClockOut", [](ServiceCallsDelegate& d, const std::string&) { d.clockoutRequest(); }},
    {"StartMeal", [](ServiceCallsDelegate& d, const std::string&) { d.startmealsuccess(); }},
    {"StartTask", [](ServiceCallsDelegate& d, const std::string&) { d.starttasksuccess(); }},
    {"EndMealStartTask", [](ServiceCallsDelegate& d, const std::string&) { d.callStartedTask(); }},
};

const WordRoute kStartSegmentRoutes[] = {
    {"ClockOut", [](ServiceCallsDelegate& d, const std::string&) { d.clockoutRequest(); }},
    {"StartMeal", [](ServiceCallsDelegate& d, const std::string&) { d.startMealBreak(); }},
    {"StartTask", [](ServiceCallsDelegate& d, const std::string& m) { d.checkclockincompany(m); }},
    {"StartSegment", [](ServiceCallsDelegate& d, const std::string&) { d.startsegmentsuccess(); }},
};

void checkClockIn(ServiceCallsDelegate& d, const std::string& m) { d.checkclockincompany(m); }

const WordRoute kEndSegmentRoutes[] = {
    {"ClockOut", [](ServiceCallsDelegate& d, const std::string&) { d.endTaskClockOutSuccess(); }},
    {"StartMeal", [](ServiceCallsDelegate& d, const std::string&) { d.endTasksuccessForStartMeal(); }},
    {"StartTask", checkClockIn},
    {"StartSegment", checkClockIn},
    {"StartTravel", checkClockIn},
    {"EndSegment", [](ServiceCallsDelegate& d, const std::string&) { d.endsegmentsuccess(); }},
};

const WordRoute kEndTaskRoutes[] = {
    {"ClockOut", [](ServiceCallsDelegate& d, const std::string&) { d.endTaskClockOutSuccess(); }},
    {"StartMeal", [](ServiceCallsDelegate& d, const std::string&) { d.endTasksuccessForStartMeal(); }},
    {"StartTask", checkClockIn},
    {"StartSegment", checkClockIn},
    {"StartTravel", checkClockIn},
    {"EndTask", [](ServiceCallsDelegate& d, const std::string&) { d.endTasksuccess(); }},
    {"EndMeal", [](ServiceCallsDelegate& d, const std::string& m) { d.endMealBreakSuccess(m); }},
    {"EndMealStartTask", [](ServiceCallsDelegate& d, const std::string& m) { d.endMealBreakSuccess(m); }},
};

const WordRoute kClockSwitchRoutes[] = {
    {"ClockOutClockIn", [](ServiceCallsDelegate& d, const std::string&) { d.startMealBreakCall(); }},
    {"EndMealStartTask", [](ServiceCallsDelegate& d, const std::string&) { d.endMealStartTaskCall(); }},
    {"StartTask", [](ServiceCallsDelegate& d, const std::string&) { d.startTaskRequest(); }},
    {"StartSegment", [](ServiceCallsDelegate& d, const std::string&) { d.startsegmentrequest(); }},
    {"StartTravel", [](ServiceCallsDelegate& d, const std::string&) { d.starttravelrequest(); }},
};

}  // namespace

// ===== Tasks =====

void ServiceCalls::startTask(Delegate delegate, const Value& task, const Value& serviceorder,
                             const std::string& method) {
    delegate1 = std::move(delegate);
    const std::string so = text(held("ServiceOrder", "ServiceOrderNo"));
    const std::string sos = text(held("ServiceOrder", "ServiceOrderSegmentNo"));
    auto request = StartTask::create();
    request->employeeobj = employeeContract();
    request->taskobj = contract(task);
    request->serverviceobj = contract(serviceorder);
    request->company = emp("ClockInCompany");
    request->startTime = WorkflowSupport::timeForTaskActivityStart();
    auto self = shared_from_this();
    Steps<StartTask> steps{[self, method](StartTask&) {
        const std::string segmentId = text(held("Task", "SegmentID"));
        std::string serviceOrder = text(held("ServiceOrder", "ServiceOrderNo"));
        std::string segmentNo = text(held("ServiceOrder", "ServiceOrderSegmentNo"));
        const Value start = date(held("Task", "TaskStart"));
        const Value end = date(held("Task", "TaskEnd"));
        const Value estStart = date(held("ServiceOrder", "EstimatedStartTime"));
        const Value estEnd = date(held("ServiceOrder", "EstimatedEndTime"));
        if (segmentId != "-2") {
            if (segmentId != "-1") {
                TasksCoreDataHelper::saveTasks({Common::createdictionarywithdata(segmentRecord()["Task"])},
                                               emp("ClockInCompany"), serviceOrder, segmentNo);
            }
            Value order = Common::createdictionarywithdata(segmentRecord()["ServiceOrder"]);
            order.set("Action", Value("Started"));
            order.set("IsSegmentStarted", Value("false"));
            self->updateBindedServiceOrdersEntity({order}, serviceOrder, segmentNo, emp("ClockInCompany"),
                                                  emp("ClockInServiceCenter"), false);
            for (auto& listed : app()->ordersArray) {
                if (text(listed["ServiceOrderNo"]) == serviceOrder && text(listed["ServiceOrderSegmentNo"]) == segmentNo) {
                    listed.set("Action", Value("Started"));
                }
            }
        } else {
            serviceOrder = "LunchOrder";
            segmentNo = "100";
        }
        CoreDataHelper::saveTimelogwithdict(Value::dictionary({
                                                {"serviceOrder", Value(serviceOrder)},
                                                {"segmentNo", Value(segmentNo)},
                                                {"eststarttime", estStart},
                                                {"estendtime", estEnd},
                                                {"company", Value(emp("ClockInCompany"))},
                                                {"serviceCenter", Value(emp("ClockInServiceCenter"))},
                                                {"employeeNo", Value(emp("EmployeeNo"))},
                                                {"starttime", start},
                                                {"endtime", end},
                                                {"task", Value(segmentId)},
                                                {"registrationdate", start},
                                                {"taskstatus", Value("WIP")},
                                                {"reason", Value("")},
                                                {"updatestatus", Value("1")},
                                            }),
                                            "StartTask");
        gateway::answerByWord(*self, method, kStartTaskRoutes);
    }};
    steps.refusal = [](const StartTask& r) { return r.errormsg; };
    gateway::run(self, request,
                 {.selector = "startTask:Task:serviceorder:forMethod:",
                  .traceName = "StartTask",
                  .eventName = "StartTask",
                  .methodSuffix = " | Method : ",
                  .methodWord = method,
                  .content = "SO-SOS: " + so + "-" + sos + " | Company : " + request->company +
                             " | Start Time : " + request->startTime,
                  .keepRequest = true,
                  .line = 400},
                 std::move(steps));
}

void ServiceCalls::updateTaskProgress(Delegate delegate, Value::List& taskarray, const std::string& percentage,
                                      const Value& serviceOrder, const std::string& method) {
    delegate1 = std::move(delegate);
    if (taskarray.empty()) taskarray.push_back(Value(Value::Dictionary{}));
    taskarray.front().set("CompletionPercentage", Value(percentage));
    // The task object sent carries the order's line number in place of its segment id.
    const std::string lineNo = text(serviceOrder["LineNo"]);
    Value sent = taskarray.front();
    const std::string segmentId = text(sent["SegmentID"]);
    sent.set("SegmentID", serviceOrder["LineNo"]);
    auto request = SavePercentageTasks::create();
    request->employeeobj = employeeContract();
    request->taskobj = contract(sent);
    auto self = shared_from_this();
    gateway::run(self, request,
                 {.selector = "updateTaskProgress:withTaskarray:percentage:withServiceOrder:forMethod:",
                  .traceName = "SavePercentageTasks",
                  .eventName = "SavePercentageTasks",
                  .content = "SOLine No. : " + lineNo + " | Segment ID : " + segmentId,
                  .line = 450},
                 Steps<SavePercentageTasks>{
                     [self, tasks = taskarray, serviceOrder, method](SavePercentageTasks&) {
                         if (method != "UpdateProgressTask") return;
                         TasksCoreDataHelper::saveTasks(tasks, text(serviceOrder["Company"]),
                                                        text(serviceOrder["ServiceOrderNo"]),
                                                        text(serviceOrder["ServiceOrderSegmentNo"]));
                         self->tell([](ServiceCallsDelegate& d) { d.updateTaskProgressSuccess(); });
                     },
                     [self](SavePercentageTasks&, const std::string&) {
                         self->tell([](ServiceCallsDelegate& d) { d.updateTaskProgressFailed(); });
                     }});
}

// ===== Segments =====

void ServiceCalls::startSegment(Delegate delegate, const std::shared_ptr<Value>& serviceOrder,
                                const std::string& method) {
    delegate1 = std::move(delegate);
    auto order = serviceOrder ? serviceOrder : std::make_shared<Value>(Value::Dictionary{});
    const std::string serviceCenter = text((*order)["ServiceCenter"]);
    const std::string company = text((*order)["Company"]);
    auto request = StartSegment::create();
    request->empobj = employeeContract();
    request->objserviceorder = contract(*order);
    request->appServiceCenter = serviceCenter;
    request->company = company;
    request->startTime = WorkflowSupport::timeForTaskActivityStart();
    const std::string content = "SO-SOS: " + text((*order)["ServiceOrderNo"]) + "-" +
                                text((*order)["ServiceOrderSegmentNo"]) + " | start time : " + request->startTime +
                                " | company : " + company + " | App Service Center: " + serviceCenter;
    auto self = shared_from_this();
    gateway::run(self, request,
                 {.selector = "startSegment:withServiceOrder:forMethod:",
                  .traceName = "StartSegment",
                  .eventName = "StartSegment",
                  .content = content,
                  .contentOnSuccess = true,
                  .contentOnEnd = true,
                  .endSeverity = "CRITICAL",
                  .keepRequest = true,
                  .alert = gateway::AlertKind::New,
                  .line = 500},
                 Steps<StartSegment>{[self, order, company, serviceCenter, method](StartSegment&) {
                     order->set("Action", Value("Started"));
                     order->set("IsSegmentStarted", Value("true"));
                     const std::string so = text((*order)["ServiceOrderNo"]);
                     const std::string sos = text((*order)["ServiceOrderSegmentNo"]);
                     self->updateBindedServiceOrdersEntity({*order}, so, sos, company, serviceCenter, false);
                     const Value start = date(held("Task", "TaskStart"));
                     CoreDataHelper::saveTimelogwithdict(Value::dictionary({
                                                             {"serviceOrder", Value(so)},
                                                             {"segmentNo", Value(sos)},
                                                             {"eststarttime", date((*order)["EstimatedStartTime"])},
                                                             {"estendtime", date((*order)["EstimatedEndTime"])},
                                                             {"company", Value(company)},
                                                             {"serviceCenter", Value(serviceCenter)},
                                                             {"employeeNo", Value(emp("EmployeeNo"))},
                                                             {"starttime", start},
                                                             {"endtime", date(held("Task", "TaskEnd"))},
                                                             {"task", Value("-1")},
                                                             {"registrationdate", start},
                                                             {"taskstatus", Value("WIP")},
                                                             {"reason", Value("")},
                                                             {"updatestatus", Value("1")},
                                                         }),
                                                         "StartSegment");
                     gateway::answerByWord(*self, method, kStartSegmentRoutes);
                 }});
}

void ServiceCalls::endSegment(Delegate delegate, const std::string& method) {
    showLaborDetailsAndDoEndTask(std::move(delegate), method, false);
}

void ServiceCalls::endSegment(Delegate delegate, const std::string& method, const Value& laborDetails) {
    delegate1 = std::move(delegate);
    const std::string serviceCenter = text(held("ServiceOrder", "TaskStartedServiceCenter"));
    const std::string company = text(held("ServiceOrder", "Company"));
    const std::string so = text(held("ServiceOrder", "ServiceOrderNo"));
    const std::string sos = text(held("ServiceOrder", "ServiceOrderSegmentNo"));
    const std::string taskStart = text(held("Task", "TaskStart"));
    auto request = EndSegment::create();
    const std::string endTime = fillWorkEnd(*request, company, serviceCenter, laborDetails);
    auto self = shared_from_this();
    gateway::run(self, request,
                 {.selector = "endSegment:forMethod:laborDetails:",
                  .traceName = "EndSegment",
                  .eventName = "EndSegment",
                  .content = "SO-SOS: " + so + "-" + sos + " | App Service Center : " + serviceCenter +
                             " | Company : " + company + " | Created By : " + request->createdBy +
                             " | End Time :" + endTime,
                  .contentOnSuccess = true,
                  .endSeverity = "MEDIUM",
                  .keepRequest = true,
                  .alert = gateway::AlertKind::New,
                  .line = 560},
                 Steps<EndSegment>{[self, company, serviceCenter, taskStart, method](EndSegment&) {
                     Value order = Common::createdictionarywithdata(segmentRecord()["ServiceOrder"]);
                     order.set("Action", Value(endedAction(order)));
                     order.set("IsSegmentStarted", Value("false"));
                     const std::string endedSo = text(order["ServiceOrderNo"]);
                     const std::string endedSos = text(order["ServiceOrderSegmentNo"]);
                     self->updateBindedServiceOrdersEntity({order}, endedSo, endedSos, company, serviceCenter, false);
                     if (self->isothersegmentstarted) {
                         auto state = app();
                         Value::List rebuilt;
                         for (Value entry : state->ordersArray) {
                             if (text(entry["Action"]) == "Started") {
                                 entry.set("Action", Value(endedAction(entry)));
                                 entry.set("IsSegmentStarted", Value("false"));
                             } else if (text(entry["ServiceOrderNo"]) == state->so &&
                                        text(entry["ServiceOrderSegmentNo"]) == state->sos) {
                                 entry.set("Action", Value("Started"));
                                 entry.set("IsSegmentStarted", Value("true"));
                             }
                             rebuilt.push_back(std::move(entry));
                         }
                         state->ordersArray = std::move(rebuilt);
                     }
                     showLastActivity(taskStart);
                     CoreDataHelper::removeTimelogforclockinwithdict(Value::dictionary({
                         {"serviceOrder", Value(endedSo)},
                         {"segmentNo", Value(endedSos)},
                         {"company", Value(company)},
                         {"serviceCenter", Value(serviceCenter)},
                         {"employeeNo", Value(emp("EmployeeNo"))},
                         {"task", held("Task", "SegmentID")},
                         {"taskstatus", Value("WIP")},
                         {"reason", Value("remove")},
                     }));
                     gateway::answerByWord(*self, method, kEndSegmentRoutes);
                 }});
}

// ===== Labor details and task end =====

void ServiceCalls::showLaborDetailsAndDoEndTask(Delegate delegate, const std::string& method, bool atTaskLevel) {
    auto self = shared_from_this();
    auto endWith = [self, method, atTaskLevel](Delegate to, const Value& labor) {
        if (atTaskLevel) {
            self->endTask(std::move(to), method, labor);
        } else {
            self->endSegment(std::move(to), method, labor);
        }
    };
    const std::string segmentId = text(held("Task", "SegmentID"));
    if (!StoreSupport::isAllowedToShowLaborDetails(segmentId)) {
        endWith(delegate, Value());
        return;
    }
    auto screens = WorkflowScreens::installed();
    auto caller = delegate.lock();
    auto menu = currentMenubarDelegate();
    const bool fromSideMenu = caller && caller == menu;
    const bool fromTravelPopup = screens && caller && screens->isStartTravelPopup(caller);
    std::shared_ptr<ServiceCallsDelegate> presenter = caller;
    if (fromTravelPopup) {
        screens->hideStartTravelPopup(caller);
        presenter = menu;
    }
    const std::string startText = text(held("Task", "TaskStart"));
    auto start = Common::dateFromString(startText, 6);
    if (!start) {
        // Nothing to compare with: the end goes on, and the gap is noted.
        TracerManager::TraceInfo("UI", "ServiceCalls", "showLaborDetailsAndDoEndTask:forMethod:atTaskLevel:", "MEDIUM",
                                 640, std::string(), "StartDateString: " + startText, "EX", "INFO",
                                 "No readable task start: the end time check is skipped", "");
    } else {
        const platform::Date now = Common::getCurrentDateTimeWithSecondTime();
        if (!Common::dateComparision(now, *start)) {
            TracerManager::TraceInfo(
                "UI", "ServiceCalls", "showLaborDetailsAndDoEndTask:forMethod:atTaskLevel:", "HIGH", 650, std::string(),
                "StartDate: " + StoreSupport::describeDate(start) + " | EndDate: " + StoreSupport::describeDate(now) +
                    " | StartDateString: " + Common::displayDateFromDate(*start, 0) +
                    " | EndDateString : " + Common::displayDateFromDate(now, 0) +
                    " | LastActivatedTaskEndTime: " + WorkflowSupport::timeForTaskActivityStart(),
                "EX", "ERROR", "Failed : Unable to stop the task due to end time is less than start time", "");
            const auto L = [](const char* key) { return LocalizeManager::localizedStringForKey(key); };
            Common::showAlert(L("ATWarning"), L("somethingwrongwhilestop"), std::weak_ptr<AlertDelegate>(),
                              L("AlertButtonTitle1"), "", 1001);
            return;
        }
    }
    if (!screens || !presenter) return;
    std::weak_ptr<WorkflowScreens> weakScreens = screens;
    screens->showLaborDetails(presenter, startText, "", false, Value(),
                              [self, endWith, delegate, fromSideMenu, fromTravelPopup, weakScreens](const Value& labor) {
                                  if (fromSideMenu) {
                                      if (auto menuNow = self->currentMenubarDelegate()) {
                                          endWith(Delegate(menuNow), labor);
                                          return;
                                      }
                                  }
                                  if (fromTravelPopup) {
                                      auto s = weakScreens.lock();
                                      auto popup = delegate.lock();
                                      if (s && popup) s->showStartTravelPopup(popup);
                                  }
                                  endWith(delegate, labor);
                              });
}

void ServiceCalls::endTask(Delegate delegate, const std::string& method) {
    showLaborDetailsAndDoEndTask(std::move(delegate), method, true);
}

void ServiceCalls::endTask(Delegate delegate, const std::string& method, const Value& laborDetails) {
    delegate1 = std::move(delegate);
    const std::string serviceCenter = text(held("Task", "TaskStartedServiceCenter"));
    const std::string company = text(held("ServiceOrder", "Company"));
    const std::string so = text(held("ServiceOrder", "ServiceOrderNo"));
    const std::string sos = text(held("ServiceOrder", "ServiceOrderSegmentNo"));
    const std::string taskStart = text(held("Task", "TaskStart"));
    auto request = EndTask::create();
    const std::string endTime = fillWorkEnd(*request, company, serviceCenter, laborDetails);
    request->endTask = contract(segmentRecord()["Task"]);
    auto self = shared_from_this();
    gateway::run(self, request,
                 {.selector = "endTask:forMethod:laborDetails:",
                  .traceName = "EndTask",
                  .methodSuffix = " | Method : ",
                  .methodWord = method,
                  .content = "SO-SOS: " + so + "-" + sos + " | Company : " + company + " | Service Center : " +
                             serviceCenter + " | Created By : " + request->createdBy + " | End Time : " + endTime,
                  .keepRequest = true,
                  .line = 700},
                 Steps<EndTask>{[self, company, serviceCenter, taskStart, method](EndTask&) {
                     const std::string segmentId = text(held("Task", "SegmentID"));
                     const Value record = segmentRecord();
                     std::string journalSo = "LunchOrder", journalSos = "100";
                     if (segmentId != "-2") {
                         Value task = Common::createdictionarywithdata(record["Task"]);
                         task.set("IsStarted", Value("false"));
                         auto rows = TasksCoreDataHelper::retrieveTaskswithServiceorder(
                             text(task["SONumber"]), text(task["SOSNumber"]),
                             Common::getUTCdatefromstring(task["EstimatedStartTime"]),
                             Common::getUTCdatefromstring(task["EstimatedEndTime"]), company,
                             text(task["SegmentID"]));
                         if (!rows.empty()) {
                             const Value stored = rows.front()->get(Tasks::otherinfo);
                             const Value& percentage = stored["CompletionPercentage"];
                             if (percentage.isNull()) {
                                 task.erase("CompletionPercentage");
                             } else {
                                 task.set("CompletionPercentage", percentage);
                             }
                         }
                         TasksCoreDataHelper::saveTasks({task}, company, text(held("ServiceOrder", "ServiceOrderNo")),
                                                        text(held("ServiceOrder", "ServiceOrderSegmentNo")));
                     }
                     if (self->isothertaskstarted) {
                         for (auto& entry : app()->ordersArray) {
                             if (text(entry["Action"]) != "Started") continue;
                             entry.set("Action", Value(endedAction(entry)));
                             entry.set("IsPending", Value("false"));
                         }
                     }
                     if (segmentId != "-2") {
                         Value order = Common::createdictionarywithdata(record["ServiceOrder"]);
                         order.set("Action", Value(endedAction(order)));
                         order.set("IsSegmentStarted", Value("false"));
                         journalSo = text(order["ServiceOrderNo"]);
                         journalSos = text(order["ServiceOrderSegmentNo"]);
                         self->updateBindedServiceOrdersEntity({order}, journalSo, journalSos, company, serviceCenter,
                                                               false);
                     }
                     CoreDataHelper::removeTimelogforclockinwithdict(Value::dictionary({
                         {"serviceOrder", Value(journalSo)},
                         {"segmentNo", Value(journalSos)},
                         {"company", Value(company)},
                         {"serviceCenter", Value(serviceCenter)},
                         {"employeeNo", Value(emp("EmployeeNo"))},
                         {"task", Value(segmentId)},
                         {"taskstatus", Value("WIP")},
                         {"reason", Value("remove")},
                     }));
                     showLastActivity(taskStart);
                     gateway::answerByWord(*self, method, kEndTaskRoutes);
                 }});
}

// ===== Clock-in =====

void ServiceCalls::clockinsuccesswithdate(platform::Date when, bool isofflinerequest) {
    const Value at(when);
    CoreDataHelper::saveTimelogwithdict(
        Value::dictionary({
            {"serviceOrder", Value("CLOCKIN")},
            {"segmentNo", Value("100")},
            {"eststarttime", at},
            {"estendtime", at},
            {"starttime", at},
            {"endtime", at},
            {"registrationdate", at},
            {"company", Value(emp("ClockInCompany"))},
            {"serviceCenter", Value(emp("ClockInServiceCenter"))},
            {"employeeNo", Value(emp("EmployeeNo"))},
            {"task", Value("-3")},
            {"taskstatus", Value("WIP")},
            {"shift", Value(text(XMLOBJ_Common::getStringfromArrayOfDictionary(Value(app()->emp->dict()),
                                                                                "CurrentShift", "ShiftID")))},
            {"reason", Value("")},
            {"updatestatus", Value(isofflinerequest ? "0" : "1")},
        }),
        "ClockIn");
    platform::NotificationCenter::defaultCenter().post("UpdateClockInMenu");
}

void ServiceCalls::isClockedIn(std::function<void(bool)> completion) {
    if (app()->emp->isClockedIn()) {
        if (completion) completion(true);
        return;
    }
    if (!app()->settings->flag("AutoClockIn")) return;
    addloader();
    const std::string startTime = Common::getCurrentUTCDateTimeString();
    WorkflowSupport::updateEndTimeForTask(startTime);
    auto self = shared_from_this();
    Common::isNetworkAvailable([self, startTime, completion](bool reachable) {
        if (!reachable) {
            self->traceCall("isClockedIn:", "MEDIUM", 800, "", "", "INFO", "Start Executing : Clock-In API --> OFFLINE");
            self->removeloader();
            auto& dict = app()->emp->dict();
            dict["ClockInCompany"] = Value(text(CoreDataHelper::getCredentials("company")));
            dict["ClockInServiceCenter"] = Value(text(CoreDataHelper::getCredentials("serviceCenterKey")));
            dict["ClockInTime"] = Value(WorkflowSupport::timeForTaskActivityStartWithEmployeeLocalZone(
                WorkflowSupport::timeForTaskActivityStart()));
            dict["IsClockedIn"] = Value("true");
            CoreDataHelper::saveusersettings(Value(dict), "empobj");
            self->traceCall("isClockedIn:", "MEDIUM", 810, "", "", "INFO", "SUCCESS : Clock-In API --> OFFLINE");
            if (auto when = Common::getUTCdatefromstring(dict["ClockInTime"])) {
                self->clockinsuccesswithdate(*when, true);
            }
            if (completion) completion(true);
            return;
        }
        auto request = ClockIn::create();
        request->company = emp("Company");
        request->appServiceCenter = emp("ServiceCenter");
        request->empobj = employeeContract();
        request->startTime = startTime;
        CallDescription d{.selector = "isClockedIn:",
                          .traceName = "Clock-In",
                          .eventName = "Clock-In",
                          .beginText = "Start Exceuting : Clock-In API",
                          .successText = "SUCCESS : Clock-In API",
                          .endText = "Clock-In API",
                          .content = "Start time: " + request->startTime + " | company: " + request->company +
                                     " | App ServiceCenter: " + request->appServiceCenter + " |",
                          .beginSeverity = "MEDIUM",
                          .successSeverity = "MEDIUM",
                          .endSeverity = "MEDIUM",
                          .line = 820};
        d.loader = false;  // shown before the network test, removed here
        gateway::run(self, request, d,
                     Steps<ClockIn>{[self, completion](ClockIn&) {
                                        self->removeloader();
                                        if (auto when = Common::getUTCdatefromstring(
                                                Value(emp("ClockInTime")))) {
                                            self->clockinsuccesswithdate(*when, false);
                                        }
                                        if (completion) completion(true);
                                    },
                                    [self, completion](ClockIn&, const std::string&) {
                                        self->removeloader();
                                        if (completion) completion(false);
                                    }});
    });
}

void ServiceCalls::clockOutClockIn(Delegate delegate, const std::string& method) {
    std::optional<std::string> mealIdle;
    app()->loggedinCompany = text(CoreDataHelper::getCredentials("loggedInCompany"));
    OfflineServiceCalls::create()->getCompaniesSettings("", [&mealIdle](const Value& settings) {
        if (const auto* entries = settings.listPtr()) {
            for (const auto& entry : *entries) {
                if (text(entry["Key"]) != app()->loggedinCompany) continue;
                const Value& values = entry["Value"];
                if (values.isList() && !values.empty()) {
                    const Value& found = (*values.listPtr())[0]["MealIdleServiceCenter"];
                    if (!found.isNull()) mealIdle = text(found);
                }
                break;
            }
        }
    });
    delegate1 = std::move(delegate);
    const Value oldEmployee(app()->emp->dict());
    auto request = ClockOutClockIn::create();
    request->currentuser = employeeContract();
    request->outFrom = "";
    request->computername1 = "ios";
    request->MealIdleServiceCenter = mealIdle;
    request->newclockincompany = emp("Company");
    request->newclockinservicecenter = emp("ServiceCenter");
    request->createdBy = emp("EmployeeName");
    request->endTime = WorkflowSupport::timeForTaskActivityStart();
    auto self = shared_from_this();
    CallDescription d{.selector = "clockOutClockIn:forMethod:",
                      .traceName = "Clock out clock-in",
                      .eventName = "Clock out clock-in",
                      .methodSuffix = " | METHOD : ",
                      .methodWord = method,
                      .content = "Meal Idle Service Center : " + mealIdle.value_or("(null)") +
                                 " | New Clock-in company : " + request->newclockincompany +
                                 " | nw Clock-in Service Center : " + request->newclockinservicecenter +
                                 " | Created by : " + request->createdBy + " | End Time : " + request->endTime,
                      .contentOnSuccess = true,
                      .contentOnEnd = true,
                      .errorOnEnd = false,
                      .endSeverity = "MEDIUM",
                      .keepRequest = true,
                      .line = 900};
    gateway::run(self, request, d, Steps<ClockOutClockIn>{[self, oldEmployee, method](ClockOutClockIn&) {
                     WorkflowSupport::clockoutclockindatastorewithdict(oldEmployee, "true", "ClockOut");
                     WorkflowSupport::clockoutclockindatastorewithdict(Value(app()->emp->dict()), "true", "ClockIn");
                     gateway::answerByWord(*self, method, kClockSwitchRoutes);
                 }});
}

}  // namespace corvanta
