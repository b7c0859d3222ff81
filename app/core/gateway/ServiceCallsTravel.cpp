// The gateway's travel: the company's travel set-up, and the begin and end of travel with
// the order it is booked on, the cached order's marks, the journal row and the location timer.

#include "app/core/base/Common.h"
#include "app/core/gateway/GatewaySupport.h"
#include "app/core/offline/WorkflowScreens.h"
#include "app/core/offline/WorkflowSupport.h"
#include "app/core/soap/Obj_xml.h"
#include "app/core/soap/XMLOBJ_Common.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/Entities.h"
#include "app/core/store/ServiceOrderCoreDataHelper.h"
#include "app/core/store/StoreSupport.h"
#include "app/orders/AllServiceOrderCoreDataHelper.h"
#include "app/shell/AppDelegate.h"
#include "app/travel/TravelCoreDataHelper.h"
#include "app/travel/TravelRequests.h"
#include "platform/DispatchQueue.h"
#include "platform/UserDefaults.h"

namespace corvanta {

using gateway::CallDescription;
using gateway::Steps;
using gateway::emp;
using gateway::contract;
using gateway::text;
using gateway::date;
using gateway::WordRoute;
using platform::Value;

namespace {

std::shared_ptr<AppDelegate> app() { return AppDelegate::shared(); }

struct OrderNumbers {
    std::string so, sos;
};

// The first stored monthly work order of the mode; empty texts when there is none.
OrderNumbers monthlyOrder(const std::vector<std::shared_ptr<TravelMonthlyWO>>& rows) {
    if (rows.empty()) return {};
    return {rows.front()->get(TravelMonthlyWO::mwono).value_or(""),
            rows.front()->get(TravelMonthlyWO::mwoseg).value_or("")};
}

// Only the distance is booked on the order: its order line then names the travel order kept
// in the travel information.
bool onlyMilesOnOrder() {
    auto state = app();
    return !state->isHrsSO && state->isTravelInMiles && state->isMilesSO;
}

void bookOnTravelOrder(Value& line, const Value& travelInfo) {
    line.set("ServiceOrderNo", travelInfo["TravelSONumber"]);
    line.set("ServiceOrderSegmentNo", travelInfo["TravelSOSNumber"]);
    line.set("EstimatedStartTime", travelInfo["TravelEstimatedStartTime"]);
    line.set("EstimatedEndTime", travelInfo["TravelEstimatedEndTime"]);
}

// An order line with planned times after 1970-01-02 is an assigned order; the rest live in
// the all-orders cache.
void writeTravelMarks(const Value& line, const std::string& company, const std::string& serviceCenter) {
    const Value start(Common::getValueFromDictionaryforKey("EstimatedStartTime", line));
    const Value end(Common::getValueFromDictionaryforKey("EstimatedEndTime", line));
    if (WorkflowSupport::isAssignedOrderUsingDateString(start, end)) {
        ServiceOrderCoreDataHelper::updateTravelInfoInBindedServiceOrdersEntity(line, company, serviceCenter, false);
    } else {
        AllServiceOrderCoreDataHelper::updateTravelInfoInAllServiceOrdersEntity(line, company, serviceCenter, false);
    }
}

std::string endedTravelAction(const Value& order) {
    return text(order["ServiceOrderStatus"]) == "Complete" ? "Completed" : "TravelStopped";
}

void checkClockIn(ServiceCallsDelegate& d, const std::string& m) { d.checkclockincompany(m); }

const WordRoute kEndTravelRoutes[] = {
    {"ClockOut", [](ServiceCallsDelegate& d, const std::string&) { d.endTaskClockOutSuccess(); }},
    {"StartMeal", [](ServiceCallsDelegate& d, const std::string&) { d.endTasksuccessForStartMeal(); }},
    {"StartTask", checkClockIn},
    {"StartSegment", checkClockIn},
    {"StartTravel", checkClockIn},
    {"EndTravel", [](ServiceCallsDelegate& d, const std::string&) { d.endTravelSuccess(); }},
};

void setTravelLocationReported(bool reported) {
    auto defaults = platform::UserDefaults::standard();
    defaults->set("IsUpdatedTravelLocation", Value(reported ? "true" : "false"));
    defaults->synchronize();
}

}  // namespace

// ===== Travel set-up =====

void ServiceCalls::getTravelDetails(const std::string& company, std::function<void(bool)> completion) {
    auto request = GetTravelDetails::create();
    request->company = company;
    request->dataLanguage = emp("ERPDataLang");
    CallDescription d;
    d.selector = "getTravelDetails:completion:";
    d.traceName = "GetTravelDetails";
    d.content = "Company : " + company + " ";
    d.line = 1100;
    Steps<GetTravelDetails> steps;
    steps.success = [company, completion](GetTravelDetails& answered) {
        const Value& details = answered.travelDetails;
        auto state = app();
        const auto flag = [&](const char* key) { return details[key].boolValue(); };
        const auto string = [&](const char* key) { return text(details[key]); };
        state->isTravelInHours = flag("IsTravelinHours");
        state->isTravelInMiles = flag("IsTravelinMiles");
        state->isHrsSO = flag("IsHoursWOS");
        state->isHrsMon = flag("IsHoursMOS");
        state->isMilesSO = flag("IsMilesWOS");
        state->isMilesMon = flag("IsMilesMOS");
        state->traveltaskcode = string("TravelTaskCode");
        state->travelcostcode = string("CostCompCode");
        state->distanceUnit = string("DistanceUnit");
        state->isDefaultEquipmentAddress = flag("IsDefaultEquipmentAddress");
        state->defaultWeatherUnit = string("defaultWeatherUnit");
        state->traveltaskdesc = string("TravelTaskDesc");
        // A failed save keeps the earlier set-up and is logged; the caller goes on regardless.
        (void)TravelCoreDataHelper::saveTravelData(details, company);
        if (completion) completion(true);
    };
    steps.failure = [completion](GetTravelDetails&, const std::string&) {
        if (completion) completion(true);
    };
    gateway::run(shared_from_this(), request, d, std::move(steps));
}

// ===== Travel start =====

void ServiceCalls::startTravel(Delegate delegate, const Value& serviceOrder, const std::shared_ptr<Value>& travelInfo,
                               const std::shared_ptr<Value>& mapInfo, const std::string& method) {
    (void)method;
    delegate1 = std::move(delegate);
    auto state = app();
    const Value order = serviceOrder.isDictionary() ? serviceOrder : Value(Value::Dictionary{});
    const std::string company = emp("Company");
    const std::string serviceCenter = text(CoreDataHelper::getCredentials("serviceCenterKey"));

    const bool onOrder = state->isTravelAtSegmentLevel();
    const OrderNumbers ordered =
        onOrder ? OrderNumbers{text(order["ServiceOrderNo"]), text(order["ServiceOrderSegmentNo"])} : OrderNumbers{};
    const OrderNumbers hours =
        state->isHrsMon ? monthlyOrder(TravelCoreDataHelper::retrieveTravelMonthlyWOForHoursTravelMode(company, serviceCenter))
                        : OrderNumbers{};
    const OrderNumbers miles =
        state->isMilesMon ? monthlyOrder(TravelCoreDataHelper::retrieveTravelMonthlyWOForMilesTravelMode(company, serviceCenter))
                          : OrderNumbers{};

    if (travelInfo && travelInfo->isDictionary() && state->isTravelInMiles) {
        if (state->isMilesSO) {
            travelInfo->set("TravelSONumber", Value(ordered.so));
            travelInfo->set("TravelSOSNumber", Value(ordered.sos));
            travelInfo->set("TravelEstimatedStartTime", order["EstimatedStartTime"]);
            travelInfo->set("TravelEstimatedEndTime", order["EstimatedEndTime"]);
        } else if (state->isMilesMon) {
            travelInfo->set("TravelSONumber", Value(miles.so));
            travelInfo->set("TravelSOSNumber", Value(miles.sos));
        }
    }

    OrderNumbers travelOrder;
    if (state->isHrsSO || (state->isTravelInMiles && state->isMilesSO)) {
        travelOrder = ordered;
    } else if (state->isHrsMon) {
        travelOrder = hours;
    } else if (state->isTravelInMiles && state->isMilesMon) {
        travelOrder = miles;
    }

    if (mapInfo && mapInfo->isDictionary()) {
        mapInfo->set("ServiceOrderNumber", Value(travelOrder.so));
        mapInfo->set("ServiceOrderSegment", Value(travelOrder.sos));
        mapInfo->set("Company", Value(company));
        mapInfo->set("FileName",
                     Value(Common::generatefilenameWithExtension("png", travelOrder.so + "_" + travelOrder.sos)));
    }

    auto request = StartTravel::create();
    request->empobj = contract(Value(state->emp->dict()));
    request->serviceorderobj = contract(order);
    request->company = company;
    request->servicecenter = serviceCenter;
    request->triinfo = travelInfo ? contract(*travelInfo) : "";
    request->map = mapInfo ? contract(*mapInfo) : "";
    request->startTime = WorkflowSupport::timeForTaskActivityStart();

    CallDescription d;
    d.selector = "startTravel:withServiceOrder:travelInfo:mapInfo:forMethod:";
    d.traceName = "StartTravel Request";
    d.eventName = "StartTravel";
    d.content = "SO-SOS: " + travelOrder.so + "-" + travelOrder.sos + " | Company : " + company +
                " | Service Center : " + serviceCenter + " | Start Time : " + request->startTime;
    d.contentOnEnd = true;
    d.line = 1200;
    auto self = shared_from_this();
    Steps<StartTravel> steps;
    steps.success = [self, company, serviceCenter, onOrder](StartTravel&) {
        const Value record(app()->segment->dict());
        const Value task = Common::createdictionarywithdata(record["Task"]);
        if (onOrder) {
            Value line = Common::createdictionarywithdata(record["ServiceOrder"]);
            if (onlyMilesOnOrder()) bookOnTravelOrder(line, task["travelinfo"]);
            writeTravelMarks(line, company, serviceCenter);
        }
        const auto first = [&](const char* key) {
            return XMLOBJ_Common::getStringfromArrayOfDictionary(record, "Task", key);
        };
        const Value start = date(first("TaskStart"));
        CoreDataHelper::saveTimelogwithdict(Value::dictionary({
                                                {"serviceOrder", Value(text(task["SONumber"]))},
                                                {"segmentNo", Value(text(task["SOSNumber"]))},
                                                {"eststarttime", date(task["EstimatedStartTime"])},
                                                {"estendtime", date(task["EstimatedEndTime"])},
                                                {"company", Value(emp("ClockInCompany"))},
                                                {"serviceCenter", Value(emp("ClockInServiceCenter"))},
                                                {"employeeNo", Value(emp("EmployeeNo"))},
                                                {"starttime", start},
                                                {"endtime", date(first("TaskEnd"))},
                                                {"task", Value(text(first("SegmentID")))},
                                                {"registrationdate", start},
                                                {"taskstatus", Value("WIP")},
                                                {"reason", Value("")},
                                                {"otherInfo", record},
                                                {"updatestatus", Value("1")},
                                            }),
                                            "StartTravel");
        self->removeloader();
        setTravelLocationReported(false);
        Common::create()->startTechnicianTravelLocationupdates();
        self->tell([](ServiceCallsDelegate& d) { d.startTravelSuccess(true); });
    };
    steps.failure = [self](StartTravel&, const std::string&) {
        self->tell([](ServiceCallsDelegate& d) { d.startTravelSuccess(false); });
    };
    gateway::run(self, request, d, std::move(steps));
}

// ===== Travel end =====

void ServiceCalls::endTravel(Delegate delegate, const std::string& method) {
    auto rows = CoreDataHelper::retrievetimelogfor(Value::dictionary({
        {"company", Value(emp("ClockInCompany"))},
        {"employeeNo", Value(emp("EmployeeNo"))},
        {"taskstatus", Value("WIP")},
        {"reason", Value("getstartedtask")},
    }));
    if (!rows || rows->empty()) return;
    std::shared_ptr<Timelog> row = rows->front();
    if (row->get(Timelog::task).value_or("") != "-5") return;
    const std::string estimated =
        text(XMLOBJ_Common::getStringfromArrayOfDictionary(row->get(Timelog::otherInfo), "Task", "EstimatedMiles"));
    if (!app()->isTravelInMiles) {
        endTravel(row, estimated, "0", std::move(delegate), method);
        return;
    }
    // Asked after this call has returned; only the queued work and the answer hold on.
    platform::DispatchQueue::main()->async([self = shared_from_this(), row, estimated, delegate, method] {
        auto screens = WorkflowScreens::installed();
        if (!screens) return;
        std::weak_ptr<WorkflowScreens> weakScreens = screens;
        screens->showEndTravelPopup(estimated, [self, weakScreens, row, estimated, delegate,
                                                method](const std::string& actualMiles) {
            if (auto s = weakScreens.lock()) s->removeEndTravelPopup();
            if (!actualMiles.empty()) self->endTravel(row, estimated, actualMiles, delegate, method);
        });
    });
}

void ServiceCalls::endTravel(const std::shared_ptr<Timelog>& row, const std::string& estimateMiles,
                             const std::string& actualMiles, Delegate delegate, const std::string& method) {
    delegate1 = std::move(delegate);
    const Value record = row ? row->get(Timelog::otherInfo) : Value();
    const std::string company = row ? row->get(Timelog::startedcompany).value_or("") : "";
    const std::string serviceCenter = row ? row->get(Timelog::startedservicecenter).value_or("") : "";
    WorkflowSupport::updateEndTimeForTask(Common::getCurrentUTCDateTimeString());
    const std::string endTime = WorkflowSupport::timeForTaskActivityStart();
    const Value line = Common::createdictionarywithdata(record["ServiceOrder"]);

    auto request = EndTravel::create();
    request->empobj = contract(Value(app()->emp->dict()));
    request->serviceorderobj = record.isNull() ? "" : contract(record["ServiceOrder"]);
    request->company = company;
    request->servicecenter = serviceCenter;
    request->approvedfrom = "ios";
    request->computerName = "ios";
    request->sendforapproval = "true";
    request->estimatemiles = estimateMiles.empty() ? "0" : estimateMiles;
    request->actualmiles = actualMiles.empty() ? "0" : actualMiles;
    request->createdBy = emp("EmployeeName");
    request->endTime = endTime;

    CallDescription d;
    d.selector = "endTravel:withEstimateMiles:withActualMiles:delegate:forMethod:";
    d.traceName = "EndTravel";
    d.eventName = "EndTravel";
    d.content = "SO-SOS: " + text(line["ServiceOrderNo"]) + "-" + text(line["ServiceOrderSegmentNo"]) +
                " | Company : " + company + " | Service Center : " + serviceCenter +
                " | Estimated Miles : " + estimateMiles + " | Actual Miles : " + actualMiles +
                " | Created By : " + request->createdBy + " | End Time : " + endTime;
    d.line = 1300;
    auto self = shared_from_this();
    Steps<EndTravel> steps;
    steps.success = [self, record, company, serviceCenter, method](EndTravel&) {
        auto state = app();
        const Value task = Common::createdictionarywithdata(record["Task"]);
        if (state->isTravelAtSegmentLevel()) {
            Value line = Common::createdictionarywithdata(record["ServiceOrder"]);
            line.set("Action", Value(endedTravelAction(line)));
            line.set("IsSegmentStarted", Value("false"));
            line.set("IsTravelStarted", Value("false"));
            if (onlyMilesOnOrder()) bookOnTravelOrder(line, task["travelinfo"]);
            writeTravelMarks(line, company, serviceCenter);
        }
        CoreDataHelper::removeTimelogforclockinwithdict(Value::dictionary({
            {"serviceOrder", Value(text(task["SONumber"]))},
            {"segmentNo", Value(text(task["SOSNumber"]))},
            {"company", Value(company)},
            {"serviceCenter", Value(serviceCenter)},
            {"employeeNo", Value(emp("EmployeeNo"))},
            {"task", Value(text(XMLOBJ_Common::getStringfromArrayOfDictionary(record, "Task", "SegmentID")))},
            {"taskstatus", Value("WIP")},
            {"reason", Value("remove")},
        }));
        state->temparray = Value();
        state->isTravelStarted = false;
        state->isSegmentStarted = false;
        state->isStartedTask = false;
        if (self->isothersegmentstarted) {
            for (auto& entry : state->ordersArray) {
                const std::string action = text(entry["Action"]);
                if (action != "Started" && action != "TravelStarted") continue;
                entry.set("Action", Value(endedTravelAction(entry)));
                entry.set("IsSegmentStarted", Value("false"));
                entry.set("IsTravelStarted", Value("false"));
            }
        }
        setTravelLocationReported(true);
        Common::create()->stopTechnicianTravelLocationupdates();
        gateway::answerByWord(*self, method, kEndTravelRoutes);
    };
    gateway::run(self, request, d, std::move(steps));
}

}  // namespace corvanta
