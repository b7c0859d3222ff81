// The offline twin's travel: begin, and end with the distance the technician enters.

#include "app/core/base/Common.h"
#include "app/core/offline/OfflineServiceCallsDetail.h"
#include "app/core/offline/WorkflowScreens.h"
#include "app/core/soap/XMLOBJ_Common.h"
#include "app/core/store/CoreDataStack.h"
#include "app/core/store/ServiceOrderCoreDataHelper.h"
#include "app/orders/AllServiceOrderCoreDataHelper.h"
#include "platform/DispatchQueue.h"
#include "platform/store/Context.h"

namespace corvanta {

using namespace offline_detail;

namespace {

constexpr const char* kNoPlannedTime = "1970-01-01T00:00:00";

struct MonthlyOrder {
    std::string mwono, mwoseg;
};

// The first stored monthly travel work order of the mode ("hours" or "miles").
MonthlyOrder monthlyOrder(const std::string& company, const std::string& serviceCenter, const char* mode) {
    auto context = CoreDataStack::shared()->managedObjectContext();
    if (!context) return {};
    auto rows = context->fetch<TravelMonthlyWO>(TravelMonthlyWO::fetchRequest().where(
        TravelMonthlyWO::company == company && TravelMonthlyWO::servicecenter == serviceCenter &&
        platform::store::Predicate::containsIgnoringCaseAndDiacritics(TravelMonthlyWO::travelmode, mode)));
    if (!rows || rows->empty()) return {};
    const auto& row = rows->front();
    return {row->get(TravelMonthlyWO::mwono).value_or(""), row->get(TravelMonthlyWO::mwoseg).value_or("")};
}

bool travelIsOnOrder() {
    auto state = app();
    return state->isHrsSO || (state->isTravelInMiles && state->isMilesSO);
}

void writeTravelState(const Value& order, const std::string& company, const std::string& serviceCenter, bool offline) {
    if (WorkflowSupport::isAssignedOrderUsingDateString(order["EstimatedStartTime"], order["EstimatedEndTime"])) {
        ServiceOrderCoreDataHelper::updateTravelInfoInBindedServiceOrdersEntity(order, company, serviceCenter, offline);
    } else {
        AllServiceOrderCoreDataHelper::updateTravelInfoInAllServiceOrdersEntity(order, company, serviceCenter, offline);
    }
}

}  // namespace

void OfflineServiceCalls::startTravel(Delegate delegate, const Value& serviceOrder, const Value&, const Value&,
                                      const std::string& method) {
    (void)method;
    guarded("startTravel:withServiceOrder:travelInfo:mapInfo:forMethod:", "HIGH", "", [&] {
        addloader();
        delegate1 = delegate;
        auto state = app();
        Value order = serviceOrder.isDictionary() ? serviceOrder : Value(Value::Dictionary{});
        std::string company = emp("Company");
        std::string centre = text(CoreDataHelper::getCredentials("serviceCenterKey"));
        bool onOrder = travelIsOnOrder();
        std::string soNo = onOrder ? text(order["ServiceOrderNo"]) : "";
        std::string segNo = onOrder ? text(order["ServiceOrderSegmentNo"]) : "";
        MonthlyOrder hours = state->isHrsMon ? monthlyOrder(company, centre, "hours") : MonthlyOrder{};
        MonthlyOrder miles = state->isMilesMon ? monthlyOrder(company, centre, "miles") : MonthlyOrder{};

        bool milesOnOrder = state->isTravelInMiles && state->isMilesSO;
        bool milesMonthly = state->isTravelInMiles && state->isMilesMon;
        Value travelInfo = Value::dictionary(
            {{"SourceLatitude", Value("0")},
             {"SourceLongitude", Value("0")},
             {"DestinationLatitude", Value("0")},
             {"DestinationLongitude", Value("0")},
             {"EstimatedHours", Value("0")},
             {"EstimatedMiles", Value("0")},
             {"TravelSONumber", Value(milesOnOrder ? soNo : milesMonthly ? miles.mwono : "")},
             {"TravelSOSNumber", Value(milesOnOrder ? segNo : milesMonthly ? miles.mwoseg : "")},
             {"TravelEstimatedStartTime", milesOnOrder ? order["EstimatedStartTime"] : Value(kNoPlannedTime)},
             {"TravelEstimatedEndTime", milesOnOrder ? order["EstimatedEndTime"] : Value(kNoPlannedTime)}});

        order.set("Action", Value("Started"));
        order.set("IsSegmentStarted", Value(onOrder ? "true" : "false"));
        order.set("IsTravelStarted", Value("true"));
        order.set("TaskStartedServiceCenter", order["ServiceCenter"]);
        if (onOrder) writeTravelState(order, company, centre, true);

        std::string journalSo = state->isHrsSO ? text(order["ServiceOrderNo"]) : hours.mwono;
        std::string journalSeg = state->isHrsSO ? text(order["ServiceOrderSegmentNo"]) : hours.mwoseg;
        if (!state->isHrsSO) {
            order.set("ServiceOrderNo", Value(hours.mwono));
            order.set("ServiceOrderSegmentNo", Value(hours.mwoseg));
            order.set("EstimatedStartTime", Value(kNoPlannedTime));
            order.set("EstimatedEndTime", Value(kNoPlannedTime));
        }
        std::string activity = WorkflowSupport::activityTimeInEmployeeZone();
        Value task = Value::dictionary({{"IsStarted", Value("true")},
                                        {"TaskStatus", Value("WIP")},
                                        {"SegmentID", Value("-5")},
                                        {"SONumber", Value(journalSo)},
                                        {"SOSNumber", Value(journalSeg)},
                                        {"TaskStartedServiceCenter", Value(emp("ServiceCenter"))},
                                        {"TaskStart", Value(activity)},
                                        {"TaskCode", Value(state->traveltaskcode)},
                                        {"Description", Value(state->traveltaskdesc)},
                                        {"TimeSpent", Value("0")},
                                        {"TaskEnd", Value("")},
                                        {"EstimatedMiles", Value("0")},
                                        {"travelinfo", travelInfo}});
        createSegmentwithBoth(true, order, task);

        auto start = Common::getUTCdatefromstring(Value(activity));
        Value entry = journalEntry(journalSo, journalSeg, "-5", "WIP");
        entry.set("eststarttime", Value(Common::getUTCdatefromstring(order["EstimatedStartTime"])));
        entry.set("estendtime", Value(Common::getUTCdatefromstring(order["EstimatedEndTime"])));
        entry.set("company", Value(emp("ClockInCompany")));
        entry.set("serviceCenter", Value(emp("ServiceCenter")));
        entry.set("starttime", Value(start));
        entry.set("endtime", Value(start));
        entry.set("registrationdate", Value(start));
        entry.set("otherInfo", Value(state->segment->dict()));
        CoreDataHelper::saveTimelogwithdict(entry, "StartTravel");
        state->isSegmentStarted = true;
        state->isTravelStarted = true;
        callBack(delegate1, [](auto& d) { d.startTravelSuccess(true); });
    });
}

void OfflineServiceCalls::endTravel(Delegate delegate, const std::string& method) {
    auto row = runningRow("-5");
    if (!row || row->get(Timelog::task) != std::optional<std::string>("-5")) return;
    std::string estimated =
        text(XMLOBJ_Common::getStringfromArrayOfDictionary(row->get(Timelog::otherInfo), "Task", "EstimatedMiles"));
    if (!app()->isTravelInMiles) {
        endTravel(row, estimated, "0", delegate, method);
        return;
    }
    auto screens = WorkflowScreens::installed();
    if (!screens) return;
    screens->setUserInteractionEnabled(false);
    platform::DispatchQueue::main()->async([self = shared_from_this(), screens, row, estimated, delegate, method] {
        screens->showEndTravelPopup(estimated, [self, screens, row, estimated, delegate, method](const std::string& miles) {
            screens->removeEndTravelPopup();
            if (!miles.empty()) self->endTravel(row, estimated, miles, delegate, method);
        });
        screens->setUserInteractionEnabled(true);
    });
}

void OfflineServiceCalls::endTravel(const std::shared_ptr<Timelog>& row, const std::string&,
                                    const std::string& actualMiles, Delegate delegate, const std::string& method) {
    guarded("endTravel:withEstimateMiles:withActualMiles:delegate:forMethod:", "HIGH", "", [&] {
        addloader();
        delegate1 = delegate;
        auto state = app();
        Value record = row->get(Timelog::otherInfo);
        if (!record.isDictionary()) record = Value(Value::Dictionary{});
        WorkflowSupport::updateEndTimeForTask(Common::getCurrentUTCDateTimeString());
        Value order = Common::createdictionarywithdata(record["ServiceOrder"]);
        Value task = Common::createdictionarywithdata(record["Task"]);

        if (travelIsOnOrder()) {
            Value travelled = order;
            std::string action = endedAction(travelled, "TravelStopped");
            for (Value* o : {&travelled, &order}) {
                o->set("Action", Value(action));
                o->set("IsSegmentStarted", Value("false"));
                o->set("IsTravelStarted", Value("false"));
            }
            if (!state->isHrsSO && state->isTravelInMiles && state->isMilesSO) {
                const Value& info = task["travelinfo"];
                travelled.set("ServiceOrderNo", info["TravelSONumber"]);
                travelled.set("ServiceOrderSegmentNo", info["TravelSOSNumber"]);
                travelled.set("EstimatedStartTime", info["TravelEstimatedStartTime"]);
                travelled.set("EstimatedEndTime", info["TravelEstimatedEndTime"]);
            }
            writeTravelState(travelled, row->get(Timelog::startedcompany).value_or(""),
                             row->get(Timelog::startedservicecenter).value_or(""), false);
        }

        std::string endText = WorkflowSupport::activityTimeInEmployeeZone();
        task.set("TimeSpent", Value(Common::getTimeSpentwithStartTime(task["TaskStart"])));
        task.set("ActualMiles", Value(actualMiles));
        task.set("TaskEnd", Value(endText));
        task.set("IsStarted", Value("false"));
        task.set("TaskStatus", Value("APPROVED"));
        task.set("TaskStartedServiceCenter", Value(""));
        task.set("TaskCode", Value(state->traveltaskcode));
        task.set("Description", Value(state->traveltaskdesc));
        record.set("ServiceOrder", StoreSupport::createonelevelarraywithdict(order));
        record.set("Task", StoreSupport::createonelevelarraywithdict(task));

        // The running row's own start and company, so that the save closes that row.
        auto start = row->get(Timelog::starttime);
        if (!start) start = Common::getUTCdatefromstring(task["TaskStart"]);
        Value entry = journalEntry(row->get(Timelog::serviceOrderNo).value_or(""),
                                   row->get(Timelog::segmentNo).value_or(""), row->get(Timelog::task).value_or("-5"),
                                   "APPROVED");
        entry.set("eststarttime", Value(Common::getUTCdatefromstring(order["EstimatedStartTime"])));
        entry.set("estendtime", Value(Common::getUTCdatefromstring(order["EstimatedEndTime"])));
        entry.set("company", Value(row->get(Timelog::startedcompany).value_or(emp("ClockInCompany"))));
        entry.set("serviceCenter", Value(emp("ClockInServiceCenter")));
        entry.set("starttime", Value(start));
        entry.set("endtime", Value(Common::getUTCdatefromstring(Value(endText))));
        entry.set("otherInfo", record);
        CoreDataHelper::saveTimelogwithdict(entry, "EndTravel");

        state->temparray = Value();
        state->isTravelStarted = state->isSegmentStarted = state->isStartedTask = false;
        if (isothersegmentstarted) {
            endListedOrders({"Started", "TravelStarted"}, "TravelStopped",
                            {{"IsSegmentStarted", "false"}, {"IsTravelStarted", "false"}});
        }
        removeloader();
        if (method == "ClockOut") {
            callBack(delegate1, [](auto& d) { d.endTaskClockOutSuccess(); });
        } else if (method == "StartMeal") {
            callBack(delegate1, [](auto& d) { d.endTasksuccessForStartMeal(); });
        } else if (method == "StartTask" || method == "StartSegment" || method == "StartTravel") {
            callBack(delegate1, [&](auto& d) { d.checkclockincompany(method); });
        } else if (method == "EndTravel") {
            callBack(delegate1, [](auto& d) { d.endTravelSuccess(); });
        }
    });
}

}  // namespace corvanta
