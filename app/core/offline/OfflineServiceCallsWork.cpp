// The offline twin's work-flow frame: the segment record, cached-order lookups, the
// running-work lookup, ending running work, the clock switch, the last task and progress.

#include <algorithm>

#include "app/core/base/Common.h"
#include "app/core/offline/GetStartedSegmentTask.h"
#include "app/core/offline/OfflineServiceCallsDetail.h"
#include "app/core/offline/WorkflowScreens.h"
#include "app/core/soap/XMLOBJ_Common.h"
#include "app/core/store/CoreDataStack.h"
#include "app/core/store/ServiceOrderCoreDataHelper.h"
#include "app/core/store/TasksCoreDataHelper.h"
#include "app/core/support/LocalizeManager.h"
#include "app/core/support/TracerManager.h"
#include "app/orders/AllServiceOrderCoreDataHelper.h"
#include "app/orders/OrderCacheUpdate.h"
#include "platform/store/Context.h"

namespace corvanta {

using namespace offline_detail;
namespace ps = platform::store;

// ===== Shared pieces =====

namespace offline_detail {

CoreDataHelper::TimelogRows runningRows(const std::string& company, const std::string& serviceOrder,
                                        const std::string& segmentNo, bool ofSegment) {
    Value lookup = Value::dictionary({{"company", Value(company)},
                                      {"employeeNo", Value(emp("EmployeeNo"))},
                                      {"taskstatus", Value("WIP")},
                                      {"reason", Value(ofSegment ? "getstartedsegment" : "getstartedtask")}});
    if (ofSegment) {
        lookup.set("serviceOrder", Value(serviceOrder));
        lookup.set("segmentNo", Value(segmentNo));
    }
    return CoreDataHelper::retrievetimelogfor(lookup).value_or(CoreDataHelper::TimelogRows{});
}

namespace {

std::shared_ptr<Timelog> choose(CoreDataHelper::TimelogRows rows, const std::string& preferredTask) {
    if (rows.empty()) return nullptr;
    // Unsent running rows are never cleared before upload, so more than one may be found:
    // the latest start is the work in hand.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a->get(Timelog::starttime).value_or(Date::distantPast()) >
               b->get(Timelog::starttime).value_or(Date::distantPast());
    });
    if (!preferredTask.empty()) {
        for (const auto& row : rows) {
            if (row->get(Timelog::task) == std::optional<std::string>(preferredTask)) return row;
        }
    }
    return rows.front();
}

template <class Lookup>
std::shared_ptr<Timelog> underEitherCompany(const std::string& preferredTask, Lookup&& lookup) {
    std::string clockIn = emp("ClockInCompany"), signedIn = emp("Company");
    auto rows = lookup(clockIn);
    if (rows.empty() && signedIn != clockIn) rows = lookup(signedIn);
    return choose(std::move(rows), preferredTask);
}

}  // namespace

std::shared_ptr<Timelog> runningRow(const std::string& preferredTask) {
    return underEitherCompany(preferredTask, [](const std::string& company) { return runningRows(company); });
}

std::shared_ptr<Timelog> runningRowOfSegment(const std::string& serviceOrder, const std::string& segmentNo,
                                             const std::string& preferredTask) {
    return underEitherCompany(preferredTask, [&](const std::string& company) {
        return runningRows(company, serviceOrder, segmentNo, true);
    });
}

void endListedOrders(const std::vector<std::string>& running, const char* otherwise,
                     const std::vector<std::pair<const char*, const char*>>& keys) {
    for (auto& order : app()->ordersArray) {
        std::string action = text(order["Action"]);
        if (std::find(running.begin(), running.end(), action) == running.end()) continue;
        order.set("Action", Value(endedAction(order, otherwise)));
        for (const auto& [key, value] : keys) order.set(key, Value(value));
    }
}

}  // namespace offline_detail

namespace {

Value assignedOrdersLookup(const Value& lookup) {
    auto rows = ServiceOrderCoreDataHelper::getserviceorderwithdata(lookup);
    return rows.empty() ? Value() : rows.front()->get(BindedServiceOrders::otherinfo);
}

Value allOrdersLookup(const Value& lookup) {
    auto rows = AllServiceOrderCoreDataHelper::getserviceorderwithdata(lookup);
    return rows.empty() ? Value() : rows.front()->get(AllServiceOrders::otherinfo);
}

Value asDictionary(const Value& v) { return v.isDictionary() ? v : Value(Value::Dictionary{}); }

std::shared_ptr<GetStartedSegmentTask> runningWorkAnswer(bool segmentRunning, bool taskRunning) {
    auto answer = GetStartedSegmentTask::create();
    answer->isSegmentRunning = segmentRunning;
    answer->isTaskRunning = taskRunning;
    return answer;
}

}  // namespace

// ===== Frame =====

void OfflineServiceCalls::createSegmentwithBoth(bool withTask, const Value& serviceOrder, const Value& task) {
    Value record = createServiceOrderAndTaskWithBoth(withTask, serviceOrder, task);
    app()->segment = SegmentBO::create(*record.dictionaryPtr());
}

Value OfflineServiceCalls::retrieveserviceorderwithtimelog(const Timelog& row) {
    return getserviceorderwithdata(Value::dictionary({{"serviceOrderNo", Value(row.get(Timelog::serviceOrderNo))},
                                                      {"segmentNo", Value(row.get(Timelog::segmentNo))},
                                                      {"company", Value(row.get(Timelog::startedcompany))},
                                                      {"employeeNo", Value(row.get(Timelog::technician))},
                                                      {"estStartDate", Value(row.get(Timelog::eststarttime))},
                                                      {"estEndDate", Value(row.get(Timelog::estendtime))}}));
}

Value OfflineServiceCalls::retrievetravelserviceorderwithtimelog(const Timelog& row) {
    Value task = Common::createdictionarywithdata(row.get(Timelog::otherInfo)["Task"]);
    const Value& info = task["travelinfo"];
    Value serviceOrder = getserviceorderwithdata(Value::dictionary(
        {{"serviceOrderNo", info["TravelSONumber"]},
         {"segmentNo", info["TravelSOSNumber"]},
         {"company", Value(row.get(Timelog::startedcompany))},
         {"employeeNo", Value(row.get(Timelog::technician))},
         {"estStartDate", Value(Common::getUTCdatefromstring(info["TravelEstimatedStartTime"]))},
         {"estEndDate", Value(Common::getUTCdatefromstring(info["TravelEstimatedEndTime"]))}}));
    task.set("SONumber", info["TravelSONumber"]);
    task.set("SOSNumber", info["TravelSOSNumber"]);
    task.set("TimeSpent", Value(""));
    task.set("TaskEnd", Value(""));
    task.set("TaskStartedServiceCenter", Value(row.get(Timelog::startedservicecenter)));
    return Value::dictionary(
        {{"ServiceOrder", serviceOrder}, {"Task", StoreSupport::createonelevelarraywithdict(task)}});
}

Value OfflineServiceCalls::getserviceorderwithdata(const Value& lookup) {
    bool assigned = WorkflowSupport::isAssignedOrderUsingDate(lookup["estStartDate"].asDate(), lookup["estEndDate"].asDate());
    Value order = assigned ? assignedOrdersLookup(lookup) : allOrdersLookup(lookup);
    if (!order.isDictionary()) return Value(Value::List{});
    return StoreSupport::createonelevelarraywithdict(order);
}

void OfflineServiceCalls::getServiceOrder(Delegate delegate, const std::string& sonumber, const std::string& sosnumber,
                                          const std::string& starttime, const std::string& endtime,
                                          const std::string& company, const std::string&, const std::string& method) {
    delegate1 = delegate;
    // Planned times are read on the employee's clock, as the caches store them.
    auto start = Common::getUTCdatefromstring(Value(starttime));
    auto end = Common::getUTCdatefromstring(Value(endtime));
    Value lookup = Value::dictionary({{"serviceOrderNo", Value(sonumber)},
                                      {"segmentNo", Value(sosnumber)},
                                      {"company", Value(company)},
                                      {"employeeNo", Value(emp("EmployeeNo"))},
                                      {"estStartDate", Value(start)},
                                      {"estEndDate", Value(end)}});
    bool assigned = WorkflowSupport::isAssignedOrderUsingDate(start, end);
    Value order = asDictionary(assigned ? assignedOrdersLookup(lookup) : allOrdersLookup(lookup));
    if (method == "EndMealStartTask") {
        callBack(delegate1, [&](auto& d) { d.getServiceOrderSuccess(order); });
    } else if (method == "EndMealStartTravelTask") {
        callBack(delegate1, [&](auto& d) { d.getServiceOrderSuccessForTravel(order); });
    } else {
        if (order.empty()) {
            order = asDictionary(allOrdersLookup(lookup));
            if (order.empty()) order = asDictionary(assignedOrdersLookup(lookup));
        }
        callBack(delegate1, [&](auto& d) { d.getServiceOrderSuccessForSegment(order); });
    }
}

void OfflineServiceCalls::getStartedSegmentTask(Delegate delegate, const std::string& method) {
    guarded("getStartedSegmentTask:forMethod:", "MEDIUM", "OFFLINE: getStartedSegmentTask API | METHOD : " + method, [&] {
        TracerManager::TraceInfo("API", kClass, "BEGIN-OFFLINE: getStartedSegmentTask API | METHOD : " + method,
                                 "MEDIUM", 0, nullptr, "", "", "INFO", "", "");
        addloader();
        delegate1 = delegate;
        auto state = app();
        auto row = runningRow();
        bool segmentRunning = false, taskRunning = false, travelOrderSet = false;
        state->isStartedTask = state->isSegmentStarted = state->isTravelStarted = false;
        if (!row) {
            state->segment = SegmentBO::create();
        } else {
            std::string task = row->get(Timelog::task).value_or("");
            Value record = Value(Value::Dictionary{});
            if (task == "-1") {
                segmentRunning = true;
                state->isSegmentStarted = true;
                record.set("ServiceOrder", retrieveserviceorderwithtimelog(*row));
                Value general = Value::dictionary({{"SegmentID", Value("-1")},
                                                   {"SONumber", Value(row->get(Timelog::serviceOrderNo))},
                                                   {"SOSNumber", Value(row->get(Timelog::segmentNo))},
                                                   {"TaskCode", Value("GenTask")},
                                                   {"TimeSpent", Value("")},
                                                   {"TaskEnd", Value("")},
                                                   {"TaskStartedServiceCenter",
                                                    Value(row->get(Timelog::startedservicecenter))}});
                Value heldStart = heldTaskValue("TaskStart");
                if (!heldStart.isNull()) general.set("TaskStart", heldStart);
                record.set("Task", StoreSupport::createonelevelarraywithdict(general));
            } else {
                taskRunning = true;
                if (task == "-2") {
                    state->isMealStarted = true;
                    Date start = row->get(Timelog::starttime).value_or(Date::now());
                    record = createLunchOrderTask(start, row->get(Timelog::endtime).value_or(start));
                } else if (task == "-5") {
                    state->isTravelStarted = true;
                    if (state->isTravelInMiles && state->isHrsMon && state->isMilesSO) {
                        Value travel = retrievetravelserviceorderwithtimelog(*row);
                        state->temparray = Common::createdictionarywithdata(travel["ServiceOrder"]);
                        travelOrderSet = true;
                    }
                    record = asDictionary(row->get(Timelog::otherInfo));
                } else {
                    state->isStartedTask = true;
                    record.set("ServiceOrder", retrieveserviceorderwithtimelog(*row));
                    auto tasks = TasksCoreDataHelper::retrieveTaskswithServiceorder(
                        row->get(Timelog::serviceOrderNo).value_or(""), row->get(Timelog::segmentNo).value_or(""),
                        row->get(Timelog::eststarttime), row->get(Timelog::estendtime),
                        row->get(Timelog::startedcompany).value_or(""), task);
                    if (!tasks.empty()) {
                        record.set("Task", StoreSupport::createonelevelarraywithdict(tasks.front()->get(Tasks::otherinfo)));
                    }
                }
            }
            state->segment = SegmentBO::create(*record.dictionaryPtr());
        }
        auto answer = runningWorkAnswer(segmentRunning, taskRunning);
        if (method == "StartTask") {
            callBack(delegate1, [&](auto& d) { d.segmentstarttaskcall(answer); });
        } else if (method == "StartSegment") {
            callBack(delegate1, [&](auto& d) { d.segmentstartcall(answer); });
        } else if (method == "StartMeal") {
            callBack(delegate1, [&](auto& d) { d.segmentstartmealcall(answer); });
        } else if (method == "ClockOut") {
            callBack(delegate1, [&](auto& d) { d.segmentclockoutcall(answer); });
        } else if (method == "StartTravel") {
            callBack(delegate1, [&](auto& d) { d.segmentstarttravelcall(answer); });
        } else if (method == "segmentcheckformeal") {
            if (!travelOrderSet) state->temparray = Common::createdictionarywithdata(heldPart("ServiceOrder"));
            callBack(delegate1, [](auto& d) { d.offlinesegmentsuccess(); });
        }
    });
}

void OfflineServiceCalls::checkTaskSegment(Delegate delegate, const std::string& method) {
    guarded("checkTaskSegment:forMethod:", "HIGH", "", [&] {
        delegate1 = delegate;
        addloader();
        auto state = app();
        std::string centre = Common::stringtrim(text(heldTaskValue("TaskStartedServiceCenter")));
        std::string segmentId = Common::stringtrim(text(heldTaskValue("SegmentID")));
        std::string lunch = Common::stringtrim(state->settings->text("LunchSegmentID"));
        std::string general = Common::stringtrim(state->settings->text("GeneralSegmentID"));
        if (!Common::allowStartStopFromOtherServiceCenter(centre) && segmentId != lunch) {
            removeloader();
            Common::showAlert(LocalizeManager::localizedStringForKey("Information"),
                              LocalizeManager::localizedStringForKey("StartStopTaskMessage"),
                              LocalizeManager::localizedStringForKey("AlertButtonTitle1"), "", 1001);
            return;
        }
        removeloader();
        if (state->isMealStarted) {
            StartStopMealbreakwithMethod("EndMeal");
            state->isMealStarted = false;
            if (method == "StartTask" || method == "StartSegment" || method == "StartTravel") {
                callBack(delegate1, [&](auto& d) { d.checkclockincompany(method); });
            } else if (method == "ClockOut") {
                callBack(delegate1, [](auto& d) { d.endTaskClockOutSuccess(); });
            }
            return;
        }
        Value task = heldPart("Task");
        Value order = Common::createdictionarywithdata(heldPart("ServiceOrder"));
        // "-1" is the general task of a started segment whatever the setting says, and only
        // the segment end finds its row when the start time is not held.
        if (!task.isList() || task.empty() || segmentId == general || segmentId == "-1") {
            isothersegmentstarted = true;
            endSegment(delegate1, order, method);
        } else if (segmentId == "-5") {
            isothersegmentstarted = state->isTravelAtSegmentLevel();
            endTravel(delegate1, method);
        } else {
            isothertaskstarted = true;
            endTask(delegate1, Value::List{Common::createdictionarywithdata(task)}, order, method);
        }
    });
}

// ===== Clock switch, last task, progress, order caches =====

void OfflineServiceCalls::clockOutClockIn(Delegate delegate, const std::string& method) {
    guarded("clockOutClockIn:forMethod:", "MEDIUM", "OFFLINE clockOutClockIn API", [&] {
        TracerManager::TraceInfo("API", kClass, "BEGIN - OFFLINE : clockOutClockIn API | METHOD : " + method, "LOW", 0,
                                 nullptr, "", "", "INFO", "", "");
        delegate1 = delegate;
        addloader();
        auto state = app();
        Value employee = Value(state->emp->dict());
        WorkflowSupport::clockoutclockindatastorewithdict(employee, "false", "ClockOut");
        employee.set("ClockInCompany", employee["Company"]);
        employee.set("ClockInServiceCenter", employee["ServiceCenter"]);
        employee.set("ClockInTime", Value(WorkflowSupport::activityTimeInEmployeeZone()));
        state->emp->setDict(*employee.dictionaryPtr());
        WorkflowSupport::clockoutclockindatastorewithdict(employee, "false", "ClockIn");
        CoreDataHelper::saveusersettings(employee, "empobj");
        if (method == "ClockOutClockIn") {
            callBack(delegate1, [](auto& d) { d.startMealBreakCall(); });
        } else if (method == "EndMealStartTask") {
            callBack(delegate1, [](auto& d) { d.endMealStartTaskCall(); });
        } else if (method == "StartTask") {
            callBack(delegate1, [](auto& d) { d.startTaskRequest(); });
        } else if (method == "StartSegment") {
            callBack(delegate1, [](auto& d) { d.startsegmentrequest(); });
        } else if (method == "StartTravel") {
            callBack(delegate1, [](auto& d) { d.starttravelrequest(); });
        }
        removeloader();
        TracerManager::TraceInfo("API", kClass, "SUCCESS - OFFLINE : clockOutClockIn API | METHOD : " + method, "LOW",
                                 0, nullptr, "", "", "INFO", "", "");
    });
}

void OfflineServiceCalls::getlastactivatedtask(Delegate delegate, const std::string& method) {
    guarded("getlastactivatedtask:forMethod:", "HIGH", "", [&] {
        delegate1 = delegate;
        Value answer = Value(Value::Dictionary{});
        auto rows = CoreDataHelper::retrievetimelogfor(Value::dictionary(
                                                           {{"employeeNo", Value(emp("EmployeeNo"))},
                                                            {"reason", Value("getlastactivatedtask")}}))
                        .value_or(CoreDataHelper::TimelogRows{});
        // The journal keeps no order: the latest end is the last finished task.
        auto last = std::max_element(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
            return a->get(Timelog::endtime).value_or(Date::distantPast()) <
                   b->get(Timelog::endtime).value_or(Date::distantPast());
        });
        if (last != rows.end() && (*last)->get(Timelog::task) != std::optional<std::string>("-2")) {
            const Timelog& row = **last;
            auto tasks = TasksCoreDataHelper::retrieveTaskswithServiceorder(
                row.get(Timelog::serviceOrderNo).value_or(""), row.get(Timelog::segmentNo).value_or(""),
                row.get(Timelog::eststarttime), row.get(Timelog::estendtime),
                row.get(Timelog::startedcompany).value_or(""), row.get(Timelog::task).value_or(""));
            auto local = [](const std::optional<Date>& d) {
                return d ? Value(Common::datetostringwithoututc(*d)) : Value();
            };
            if (!tasks.empty()) {
                answer = asDictionary(tasks.front()->get(Tasks::otherinfo));
                answer.set("TaskStartedServiceCenter", Value(row.get(Timelog::startedservicecenter)));
            } else {
                answer.set("SONumber", Value(row.get(Timelog::serviceOrderNo)));
                answer.set("SOSNumber", Value(row.get(Timelog::segmentNo)));
                answer.set("SegmentID", Value(row.get(Timelog::task)));
                answer.set("TaskShift", Value(row.get(Timelog::shift)));
                answer.set("EstimatedStartTime", local(row.get(Timelog::eststarttime)));
                answer.set("EstimatedEndTime", local(row.get(Timelog::estendtime)));
                answer.set("TaskStart", local(row.get(Timelog::starttime)));
                answer.set("TaskEnd", local(row.get(Timelog::endtime)));
                answer.set("TaskStartedServiceCenter", Value(row.get(Timelog::startedservicecenter)));
                answer.set("TimeSpent", Value(Common::getTimeSpentWithoutEmployeeZoneOffset(
                                             Value(row.get(Timelog::starttime)), Value(row.get(Timelog::endtime)))));
            }
            Value otherInfo = row.get(Timelog::otherInfo);
            Value travel;
            if (!otherInfo.empty()) travel = Common::createdictionarywithdata(otherInfo["Task"])["travelinfo"];
            answer.set("travelinfo", travel.isDictionary() && !travel.empty() ? travel : Value(Value::Dictionary{}));
        }
        if (method == "EndMeal") callBack(delegate1, [&](auto& d) { d.lastactivatedsuccess(answer); });
    });
}

void OfflineServiceCalls::updateTaskProgress(Delegate delegate, Value::List taskarray, const std::string& percentage,
                                             const Value& serviceOrder, const std::string& method) {
    guarded("updateTaskProgress:withTaskarray:percentage:withServiceOrder:forMethod:", "MEDIUM", "", [&] {
        delegate1 = delegate;
        if (taskarray.empty()) taskarray.push_back(Value(Value::Dictionary{}));
        taskarray.front().set("CompletionPercentage", Value(percentage));
        const Value& task = taskarray.front();
        TasksCoreDataHelper::saveTasks(taskarray, text(serviceOrder["Company"]), text(serviceOrder["ServiceOrderNo"]),
                                       text(serviceOrder["ServiceOrderSegmentNo"]));
        Value entry = journalEntry(text(serviceOrder["ServiceOrderNo"]), text(serviceOrder["ServiceOrderSegmentNo"]),
                                   text(task["SegmentID"]), text(task["TaskStatus"]));
        entry.set("eststarttime", Value(Common::getUTCdatefromstring(task["EstimatedStartTime"])));
        entry.set("estendtime", Value(Common::getUTCdatefromstring(task["EstimatedEndTime"])));
        entry.set("company", Value(emp("ClockInCompany")));
        entry.set("serviceCenter", Value(emp("ClockInServiceCenter")));
        entry.set("starttime", Value(Common::getUTCdatefromstring(task["TaskStart"])));
        entry.set("endtime", Value(Common::getUTCdatefromstring(task["TaskEnd"])));
        entry.set("completionpercentage", Value(percentage));
        CoreDataHelper::saveTimelogwithdict(entry, "UpdateProgressTask");
        if (method == "UpdateProgressTask") callBack(delegate1, [](auto& d) { d.updateTaskProgressSuccess(); });
    });
}

void OfflineServiceCalls::updateBindedServiceOrdersEntity(const Value::List& orders, const std::string&,
                                                          const std::string&, const std::string& companyName,
                                                          const std::string& serviceCenter, bool offline) {
    OrderCacheUpdate::updateBindedServiceOrdersEntity(orders, companyName, serviceCenter, offline);
}

std::shared_ptr<ServiceCallsDelegate> OfflineServiceCalls::currentMenubarDelegate() {
    auto screens = WorkflowScreens::installed();
    return screens ? screens->currentMenubarDelegate() : nullptr;
}

}  // namespace corvanta
