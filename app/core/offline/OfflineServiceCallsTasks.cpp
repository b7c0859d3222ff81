// The offline twin's task, segment and meal-break actions.

#include "app/core/base/Common.h"
#include "app/core/offline/OfflineServiceCallsDetail.h"
#include "app/core/offline/WorkflowScreens.h"
#include "app/core/soap/XMLOBJ_Common.h"
#include "app/core/store/TasksCoreDataHelper.h"
#include "app/core/support/LocalizeManager.h"
#include "app/core/support/TracerManager.h"
#include "platform/DateFormatter.h"

namespace corvanta {

using namespace offline_detail;

namespace {

void updateTaskCache(const Value::List& tasks, const Value& order) {
    TasksCoreDataHelper::saveTasks(tasks, text(order["Company"]), text(order["ServiceOrderNo"]),
                                   text(order["ServiceOrderSegmentNo"]));
}

Value withoutEndTime(const Value& laborDetails) {
    Value copy = laborDetails.isDictionary() ? laborDetails : Value(Value::Dictionary{});
    copy.erase("EndTime");
    return copy;
}

// The end of a task or segment: the labor form's end time when it gives a readable one, else
// the activity time. Answers the employee-clock text and the instant.
std::pair<std::string, std::optional<Date>> endOfWork(const Value& laborDetails) {
    if (auto* display = laborDetails["EndTime"].stringPtr()) {
        std::string endText = Common::utcDateTimeDisplayToStringDateTime(*display);
        auto endDate = Common::utcdateByRemovingEmpDatestr(*display, Common::DateFormatKindDateTime, Common::DateFormatKindServer);
        if (!endText.empty() && endDate) return {endText, endDate};
    }
    std::string activity = WorkflowSupport::activityTimeInEmployeeZone();
    return {activity, Common::getUTCdatefromstring(Value(activity))};
}

// Order number, segment, planned times and the technician.
Value orderEntry(const Value& order, const std::string& task, const std::string& status) {
    Value entry = journalEntry(text(order["ServiceOrderNo"]), text(order["ServiceOrderSegmentNo"]), task, status);
    entry.set("eststarttime", Value(Common::getUTCdatefromstring(order["EstimatedStartTime"])));
    entry.set("estendtime", Value(Common::getUTCdatefromstring(order["EstimatedEndTime"])));
    return entry;
}

Value currentSegmentRecord() { return Value(app()->segment->dict()); }

Value oneLevel(std::initializer_list<std::pair<const char*, Value>> entries) {
    Value::List list;
    for (const auto& [key, value] : entries) list.push_back(Value::dictionary({{key, value}}));
    return Value(std::move(list));
}

}  // namespace

// ===== Tasks =====

void OfflineServiceCalls::startTask(Delegate delegate, const Value::List& taskarray, Value& serviceOrder,
                                    const std::string& method) {
    guarded("startTask:withTaskarray:withServiceOrder:forMethod:", "HIGH", "", [&] {
        delegate1 = delegate;
        Value task = taskarray.empty() ? Value(Value::Dictionary{}) : taskarray.front();
        updateTaskCache(taskarray, serviceOrder);
        createSegmentwithBoth(true, serviceOrder, task);
        serviceOrder.set("Action", Value("Started"));
        serviceOrder.set("IsSegmentStarted", Value("false"));
        serviceOrder.set("TaskStartedServiceCenter", serviceOrder["ServiceCenter"]);
        updateBindedServiceOrdersEntity({serviceOrder}, text(serviceOrder["ServiceOrderNo"]),
                                        text(serviceOrder["ServiceOrderSegmentNo"]), text(serviceOrder["Company"]),
                                        text(serviceOrder["ServiceCenter"]), true);
        // The row starts when the task says it did, so that its end finds it again even when
        // the minute turned between the screen marking the task and this call.
        auto start = Common::getUTCdatefromstring(task["TaskStart"]);
        if (!start) start = Common::getUTCdatefromstring(Value(WorkflowSupport::activityTimeInEmployeeZone()));
        Value entry = orderEntry(serviceOrder, text(task["SegmentID"]), "WIP");
        entry.set("company", Value(emp("ClockInCompany")));
        entry.set("serviceCenter", Value(emp("ServiceCenter")));
        entry.set("starttime", Value(start));
        entry.set("endtime", Value(start));
        entry.set("registrationdate", Value(Common::getCurrentDate()));
        entry.set("otherInfo", currentSegmentRecord());
        CoreDataHelper::saveTimelogwithdict(entry, "StartTask");
        app()->isStartedTask = true;
        if (method == "StartTask") {
            callBack(delegate1, [](auto& d) { d.starttaskDonesuccess(); });
        } else if (method == "EndMealStartTask") {
            callBack(delegate1, [](auto& d) { d.callStartedTask(); });
        }
    });
}

void OfflineServiceCalls::endTask(Delegate delegate, const Value::List& taskarray, const Value& serviceOrder,
                                  const std::string& method) {
    showLaborDetailsAndDoEndTask(delegate, taskarray, serviceOrder, method, true);
}

void OfflineServiceCalls::endTask(Delegate delegate, Value::List taskarray, Value serviceOrder, const std::string& method,
                                  const Value& laborDetails) {
    delegate1 = delegate;
    guarded("endTask:withTaskarray:withServiceOrder:forMethod:laborDetails:", "HIGH", "",
            [&] { endTaskNow(std::move(taskarray), std::move(serviceOrder), method, laborDetails); });
}

void OfflineServiceCalls::endTaskNow(const Value::List& taskarray, Value serviceOrder, const std::string& method,
                                     const Value& laborDetails) {
    Value::List tasks = taskarray.empty() ? Value::List{Value(Value::Dictionary{})} : taskarray;
    Value& task = tasks.front();
    std::string timeSpent = Common::getTimeSpentwithStartTime(task["TaskStart"]);
    auto [endText, endDate] = endOfWork(laborDetails);
    task.set("TaskEnd", Value(endText));
    task.set("IsStarted", Value("false"));
    task.set("TimeSpent", Value(timeSpent));
    task.set("TaskStatus", Value("APPROVED"));
    task.set("TaskStartedServiceCenter", Value(""));
    createSegmentwithBoth(true, serviceOrder, task);
    updateTaskCache(tasks, serviceOrder);
    if (isothertaskstarted) endListedOrders({"Started"}, "Stopped", {{"IsPending", "false"}});
    Common::create()->callLastPerformedActivity(text(task["TaskStart"]));
    serviceOrder.set("Action", Value(endedAction(serviceOrder)));
    serviceOrder.set("IsSegmentStarted", Value("false"));
    updateBindedServiceOrdersEntity({serviceOrder}, text(serviceOrder["ServiceOrderNo"]),
                                    text(serviceOrder["ServiceOrderSegmentNo"]), text(serviceOrder["Company"]),
                                    text(serviceOrder["ServiceCenter"]), true);

    std::string code = text(task["SegmentID"]);
    std::string company = emp("ClockInCompany");
    auto start = Common::getUTCdatefromstring(task["TaskStart"]);
    // Without a readable start the running row itself gives it, so the end closes that row.
    auto running = runningRowOfSegment(text(serviceOrder["ServiceOrderNo"]),
                                       text(serviceOrder["ServiceOrderSegmentNo"]), code);
    if (running && running->get(Timelog::task) == std::optional<std::string>(code)) {
        if (!start) start = running->get(Timelog::starttime);
        company = running->get(Timelog::startedcompany).value_or(company);
    }
    Value entry = orderEntry(serviceOrder, code, "APPROVED");
    entry.set("company", Value(company));
    entry.set("serviceCenter", Value(emp("ClockInServiceCenter")));
    entry.set("starttime", Value(start));
    entry.set("endtime", Value(endDate));
    entry.set("laborDict", withoutEndTime(laborDetails));
    entry.set("otherInfo", currentSegmentRecord());
    CoreDataHelper::saveTimelogwithdict(entry, "EndTask");
    app()->temparray = Value();
    app()->isStartedTask = false;

    if (method == "StartTask" || method == "StartSegment" || method == "StartTravel") {
        callBack(delegate1, [&](auto& d) { d.checkclockincompany(method); });
    } else if (method == "EndTask") {
        callBack(delegate1, [](auto& d) { d.endTasksuccess(); });
    } else if (method == "ClockOut") {
        callBack(delegate1, [](auto& d) { d.endTaskClockOutSuccess(); });
    } else if (method == "StartMeal") {
        callBack(delegate1, [](auto& d) { d.endTasksuccessForStartMeal(); });
    }
}

// ===== Segments =====

void OfflineServiceCalls::startSegment(Delegate delegate, Value& serviceOrder, const std::string& method) {
    guarded("startSegment:withServiceOrder:forMethod:", "MEDIUM", "", [&] {
        TracerManager::TraceInfo("API", kClass, "BEGIN - OFFLINE : startSegment API", "LOW", 0, nullptr, "", "", "INFO",
                                 "", "");
        delegate1 = delegate;
        addloader();
        serviceOrder.set("Action", Value("Started"));
        serviceOrder.set("IsSegmentStarted", Value("true"));
        serviceOrder.set("TaskStartedServiceCenter", serviceOrder["ServiceCenter"]);
        std::string activity = WorkflowSupport::activityTimeInEmployeeZone();
        Value general = Value::dictionary({{"SegmentID", Value("-1")},
                                           {"SONumber", serviceOrder["ServiceOrderNo"]},
                                           {"SOSNumber", serviceOrder["ServiceOrderSegmentNo"]},
                                           {"TaskStart", Value(activity)},
                                           {"TaskCode", Value("GenTask")},
                                           {"Description", Value("General Task")},
                                           {"TimeSpent", Value("")},
                                           {"TaskEnd", Value("")}});
        createSegmentwithBoth(true, serviceOrder, general);
        updateBindedServiceOrdersEntity({serviceOrder}, text(serviceOrder["ServiceOrderNo"]),
                                        text(serviceOrder["ServiceOrderSegmentNo"]), text(serviceOrder["Company"]),
                                        text(serviceOrder["ServiceCenter"]), true);
        auto start = Common::getUTCdatefromstring(Value(activity));
        Value entry = orderEntry(serviceOrder, "-1", "WIP");
        entry.set("company", Value(emp("ClockInCompany")));
        entry.set("serviceCenter", Value(emp("ServiceCenter")));
        entry.set("starttime", Value(start));
        entry.set("endtime", Value(start));
        entry.set("registrationdate", Value(start));
        entry.set("otherInfo", currentSegmentRecord());
        CoreDataHelper::saveTimelogwithdict(entry, "StartSegment");
        if (method == "StartSegment") {
            callBack(delegate1, [](auto& d) { d.startsegmentsuccess(); });
        } else if (method == "StartTask") {
            callBack(delegate1, [](auto& d) { d.checkclockincompany("StartTask"); });
        } else if (method == "EndMealStartTask") {
            callBack(delegate1, [](auto& d) { d.callStartedTask(); });
        }
        TracerManager::TraceInfo("API", kClass, "SUCCESS - OFFLINE : startSegment API", "LOW", 0, nullptr, "", "",
                                 "INFO", "", "");
    });
}

void OfflineServiceCalls::endSegment(Delegate delegate, const Value& serviceOrder, const std::string& method) {
    showLaborDetailsAndDoEndTask(delegate, {}, serviceOrder, method, false);
}

void OfflineServiceCalls::endSegment(Delegate delegate, Value serviceOrder, const std::string& method,
                                     const Value& laborDetails) {
    delegate1 = delegate;
    guarded("endSegment:withServiceOrder:forMethod:laborDetails:", "HIGH", "",
            [&] { endSegmentNow(std::move(serviceOrder), method, laborDetails); });
}

void OfflineServiceCalls::endSegmentNow(Value serviceOrder, const std::string& method, const Value& laborDetails) {
    addloader();
    serviceOrder.set("Action", Value(endedAction(serviceOrder)));
    serviceOrder.set("IsSegmentStarted", Value("false"));
    updateBindedServiceOrdersEntity({serviceOrder}, text(serviceOrder["ServiceOrderNo"]),
                                    text(serviceOrder["ServiceOrderSegmentNo"]), text(serviceOrder["Company"]),
                                    text(serviceOrder["ServiceCenter"]), true);
    auto running =
        runningRowOfSegment(text(serviceOrder["ServiceOrderNo"]), text(serviceOrder["ServiceOrderSegmentNo"]), "-1");
    if (running) {
        auto start = running->get(Timelog::starttime);
        auto [endText, endDate] = endOfWork(laborDetails);
        std::string startText = start ? WorkflowSupport::employeeZoneText(*start) : "";
        std::string timeSpent = Common::getTimeSpentwithStartTime(Value(startText));
        Value closing = Value::dictionary({{"SegmentID", heldTaskValue("SegmentID")},
                                           {"SONumber", heldTaskValue("SONumber")},
                                           {"SOSNumber", heldTaskValue("SOSNumber")},
                                           {"TaskStart", heldTaskValue("TaskStart")},
                                           {"TaskCode", Value("GenTask")},
                                           {"Description", Value("General Task")},
                                           {"TimeSpent", Value(timeSpent)},
                                           {"TaskEnd", Value(endText)}});
        Value entry = orderEntry(serviceOrder, "-1", "WIP");
        // The row's own company, so that the save closes the row the start wrote.
        entry.set("company", Value(running->get(Timelog::startedcompany).value_or(emp("ClockInCompany"))));
        entry.set("serviceCenter", Value(emp("ClockInServiceCenter")));
        entry.set("starttime", Value(start));
        entry.set("endtime", Value(endDate));
        entry.set("laborDict", withoutEndTime(laborDetails));
        entry.set("otherInfo", createServiceOrderAndTaskWithBoth(true, serviceOrder, closing));
        CoreDataHelper::saveTimelogwithdict(entry, "EndSegment");
        if (isothersegmentstarted) endListedOrders({"Started"}, "Stopped", {{"IsSegmentStarted", "false"}});
        Value task = Common::createdictionarywithdata(heldPart("Task"));
        task.set("TimeSpent", Value(timeSpent));
        task.set("TaskEnd", Value(endText));
        app()->segment->dict()["Task"] = StoreSupport::createonelevelarraywithdict(task);
        Common::create()->callLastPerformedActivity(startText);
    }
    createSegmentwithBoth(false, serviceOrder, Value());
    app()->isSegmentStarted = false;

    if (method == "StartTask" || method == "StartSegment" || method == "StartTravel") {
        callBack(delegate1, [&](auto& d) { d.checkclockincompany(method); });
    } else if (method == "EndSegment") {
        callBack(delegate1, [](auto& d) { d.endsegmentsuccess(); });
    } else if (method == "StartMeal") {
        callBack(delegate1, [](auto& d) { d.endTasksuccessForStartMeal(); });
    } else if (method == "ClockOut") {
        callBack(delegate1, [](auto& d) { d.endTaskClockOutSuccess(); });
    }
}

// ===== Labor details before an end =====

void OfflineServiceCalls::showLaborDetailsAndDoEndTask(Delegate delegate, const Value::List& taskArr,
                                                       const Value& soDict, const std::string& method,
                                                       bool atTaskLevel) {
    auto endWith = [self = shared_from_this(), taskArr, soDict, method, atTaskLevel](Delegate to, const Value& labor) {
        if (atTaskLevel) {
            self->endTask(std::move(to), taskArr, soDict, method, labor);
        } else {
            self->endSegment(std::move(to), soDict, method, labor);
        }
    };
    if (!StoreSupport::isAllowedToShowLaborDetails(text(heldTaskValue("SegmentID")))) {
        endWith(delegate, Value());
        return;
    }
    auto screens = WorkflowScreens::installed();
    auto caller = delegate.lock();
    auto menu = currentMenubarDelegate();
    bool fromSideMenu = caller && caller == menu;
    bool fromTravelPopup = screens && caller && screens->isStartTravelPopup(caller);
    std::shared_ptr<ServiceCallsDelegate> presenter = caller;
    if (fromTravelPopup) {
        screens->hideStartTravelPopup(caller);
        presenter = menu;
    }

    std::string startText = text(heldTaskValue("TaskStart"));
    if (startText.empty()) {
        if (auto running = runningRowOfSegment(text(soDict["ServiceOrderNo"]), text(soDict["ServiceOrderSegmentNo"]),
                                               atTaskLevel ? "" : "-1")) {
            if (auto start = running->get(Timelog::starttime)) startText = WorkflowSupport::employeeZoneText(*start);
        }
    }
    auto start = Common::convertUTCDateStrToDate(Value(startText));
    Date now = Common::getCurrentDateTimeWithSecondTime();
    if (start && now < *start) {
        platform::DateFormatter display;
        display.setLocale(platform::Locale::posix());
        display.setTimeZone(platform::TimeZone::utc());
        display.setDateFormat("dd-MMM-yyyy | HH:mm");
        TracerManager::TraceInfo("UI", kClass, "Failed : Unable to stop the task due to end time is less than start time",
                                 "HIGH", 0, nullptr,
                                 "StartDate: " + display.string(*start) + " | EndDate: " + display.string(now) +
                                     " | StartDateString: " + startText +
                                     " | EndDateString : " + Common::datetostring(now) +
                                     " | LastActivatedTaskEndTime: " + WorkflowSupport::timeForTaskActivityStart(),
                                 "", "ERROR", "", "");
        Common::showAlert(LocalizeManager::localizedStringForKey("ATWarning"),
                          LocalizeManager::localizedStringForKey("somethingwrongwhilestop"),
                          LocalizeManager::localizedStringForKey("AlertButtonTitle1"), "", 1001);
        return;
    }
    if (!screens || !presenter) return;
    std::weak_ptr<WorkflowScreens> weakScreens = screens;
    screens->showLaborDetails(
        presenter, startText, "", false, Value(),
        [self = shared_from_this(), endWith, delegate, fromSideMenu, fromTravelPopup, atTaskLevel,
         weakScreens](const Value& labor) {
            auto menuNow = self->currentMenubarDelegate();
            if (fromSideMenu && menuNow) {
                endWith(atTaskLevel ? delegate : Delegate(menuNow), labor);
                return;
            }
            if (fromTravelPopup) {
                if (auto s = weakScreens.lock()) {
                    if (auto popup = delegate.lock()) s->showStartTravelPopup(popup);
                }
            }
            endWith(delegate, labor);
        });
}

// ===== Meal breaks =====

Value OfflineServiceCalls::createLunchOrder(Date startDate, Date) {
    std::string start = Common::datetostring(startDate);
    Value clockInCompany = Value(emp("ClockInCompany")), clockInCentre = Value(emp("ClockInServiceCenter"));
    Value none = Value(""), zero = Value("0"), no = Value("false");
    return oneLevel({{"Action", none},           {"AssignedDuration", zero},
                     {"Cause", none},            {"Company", clockInCompany},
                     {"CompanyName", none},      {"Complaint", none},
                     {"ComponentCode", none},    {"ComponentDescription", none},
                     {"ContactName", none},      {"Correction", none},
                     {"Coverage", none},         {"CustUnit", none},
                     {"Customer", none},         {"CustomerCode", none},
                     {"CustomerContact", none},  {"CustomerCurrency", none},
                     {"DisplayWorksiteAddress", none}, {"EstimatedEndTime", Value(start)},
                     {"EstimatedEndTimeString", none}, {"EstimatedStartTime", Value(start)},
                     {"EstimatedStartTimeString", none}, {"IsAssignedOrder", no},
                     {"IsPending", no},          {"IsSegmentApproved", no},
                     {"IsSegmentCompleted", no}, {"IsSegmentStarted", no},
                     {"JobCode", none},          {"JobDescription", none},
                     {"JobWar", none},           {"LineNo", zero},
                     {"ModelDescription", none}, {"ModelNo", none},
                     {"NoOfFilesAttached", zero}, {"OrderForeman", none},
                     {"OverTime", no},           {"Priorty", none},
                     {"PromiseDate", none},      {"SegmentType", none},
                     {"SerialNo", none},         {"ServiceCenter", clockInCentre},
                     {"ServiceCenterName", none}, {"ServiceDescription", none},
                     {"ServiceOrderNo", Value("LunchOrder")}, {"ServiceOrderSegmentNo", Value("100")},
                     {"ServiceOrderStatus", none}, {"ServiceType", none},
                     {"Status", none},           {"TaskStartedServiceCenter", clockInCentre},
                     {"TotalRecords", zero},     {"UnitNo", none},
                     {"WarBP", none},            {"WarCode", none},
                     {"WorksiteAddress", none}});
}

Value OfflineServiceCalls::createLunchTask(Date startDate, Date endDate) {
    Value start = Value(Common::datetostring(startDate));
    Value clockInCompany = Value(emp("ClockInCompany")), clockInCentre = Value(emp("ClockInServiceCenter"));
    Value none = Value(""), zero = Value("0"), no = Value("false");
    return oneLevel({{"ActualHours", zero},
                     {"Description", Value("Break")},
                     {"EditedReason", none},
                     {"EstimatedEndTime", Value(Common::datetostring(startDate.addingTimeInterval(30)))},
                     {"EstimatedHours", zero},
                     {"EstimatedStartTime", start},
                     {"IsApproved", no},
                     {"IsCompleted", no},
                     {"IsEdited", no},
                     {"IsStarted", no},
                     {"LaborRate", none},
                     {"LaborType", none},
                     {"RateDescription", none},
                     {"SONumber", Value("LunchOrder")},
                     {"SOSNumber", Value("100")},
                     {"SegmentID", Value("-2")},
                     {"TaskCode", Value("Break")},
                     {"TaskComponentCode", none},
                     {"TaskComponentDescription", none},
                     {"TaskEnd", Value(Common::datetostring(endDate))},
                     {"TaskEndString", none},
                     {"TaskID", zero},
                     {"TaskShift", none},
                     {"TaskStart", start},
                     {"TaskStartString", none},
                     {"TaskStartedServiceCenter", clockInCentre},
                     {"TaskStatus", none},
                     {"TimeLogID", zero},
                     {"TimeSpent", zero},
                     {"Company", clockInCompany},
                     {"ServiceCenter", clockInCentre}});
}

Value OfflineServiceCalls::createLunchOrderTask(Date startDate, Date endDate) {
    return Value::dictionary(
        {{"ServiceOrder", createLunchOrder(startDate, endDate)}, {"Task", createLunchTask(startDate, endDate)}});
}

void OfflineServiceCalls::StartStopMealbreakwithMethod(const std::string& method) {
    guarded("StartStopMealbreakwithMethod:", "MEDIUM", "StartStopMealbreakwithMethod", [&] {
        auto activity = Common::getUTCdatefromstring(Value(WorkflowSupport::activityTimeInEmployeeZone()));
        Date end = activity.value_or(Common::getCurrentDate());
        Date start = end;
        std::string status = "WIP";
        std::string company = emp("ClockInCompany");
        if (method == "EndMeal") {
            status = "APPROVED";
            // The running meal row, also when older unsent running rows are still kept.
            auto running = runningRow("-2");
            if (running && running->get(Timelog::task) == std::optional<std::string>("-2")) {
                start = running->get(Timelog::starttime).value_or(start);
                company = running->get(Timelog::startedcompany).value_or(company);
            }
        }
        const Value lunch = createLunchOrderTask(start, end);
        app()->segment = SegmentBO::create(*lunch.dictionaryPtr());
        Value entry = journalEntry("LunchOrder", "100", "-2", status);
        entry.set("eststarttime", Value(start));
        entry.set("estendtime", Value(start));
        entry.set("company", Value(company));
        entry.set("serviceCenter", Value(emp("ClockInServiceCenter")));
        entry.set("starttime", Value(start));
        entry.set("endtime", Value(end));
        entry.set("registrationdate", Value(start));
        entry.set("shift", XMLOBJ_Common::getStringfromArrayOfDictionary(Value(app()->emp->dict()), "CurrentShift",
                                                                          "ShiftID"));
        CoreDataHelper::saveTimelogwithdict(entry, method);
    });
}

}  // namespace corvanta
