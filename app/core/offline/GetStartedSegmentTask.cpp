#include "app/core/offline/GetStartedSegmentTask.h"

#include <iterator>

#include "app/core/base/Common.h"
#include "app/core/session/SegmentBO.h"
#include "app/core/soap/XMLOBJ_Common.h"
#include "app/core/soap/XML_obj.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/ServiceOrderCoreDataHelper.h"
#include "app/core/store/StoreSupport.h"
#include "app/core/support/LocalizeManager.h"
#include "app/orders/AllServiceOrderCoreDataHelper.h"
#include "app/shell/AppDelegate.h"
#include "platform/device/WatchSession.h"

namespace corvanta {

namespace {

using platform::Date;
using platform::Value;

std::string L(std::string_view key) { return LocalizeManager::localizedStringForKey(key); }

std::string settingFlag(const char* key) { return AppDelegate::shared()->settings->flag(key) ? "1" : "0"; }

// A one-level list merged into one dictionary, the address and travel lists merged too.
Value flatten(const Value& list) {
    Value::Dictionary dict;
    if (const auto* entries = list.listPtr()) {
        for (const Value& entry : *entries) {
            if (const auto* pairs = entry.dictionaryPtr()) {
                for (const auto& [key, value] : *pairs) {
                    const bool nested = key == "WorksiteAddress" || key == "EquipmentAddress" || key == "travelinfo";
                    dict.insert_or_assign(key, nested && value.isList() ? flatten(value) : value);
                }
            }
        }
    }
    return Value(std::move(dict));
}

// Both planned times after 1970-01-02 00:00:00 UTC: an order assigned to the technician.
bool isAssignedOrderUsingDate(const std::optional<Date>& start, const std::optional<Date>& end) {
    const Date floor(-978307200.0 + 86400.0);
    return start && end && start->timeIntervalSinceReferenceDate() > floor.timeIntervalSinceReferenceDate() &&
           end->timeIntervalSinceReferenceDate() > floor.timeIntervalSinceReferenceDate();
}

Value dateValue(const std::optional<Date>& date) { return date ? Value(*date) : Value(); }

// The travel order in place of the order of the running work.
void putTravelOrder(Value& order, const Value& task) {
    const Value& travel = task["travelinfo"];
    order.set("ServiceOrderNo", travel["TravelSONumber"]);
    order.set("ServiceOrderSegmentNo", travel["TravelSOSNumber"]);
    order.set("EstimatedStartTime", travel["TravelEstimatedStartTime"]);
    order.set("EstimatedEndTime", travel["TravelEstimatedEndTime"]);
}

// Where the journal row of running work takes its order from.
enum class OrderSource {
    Order,       // the reply's order, kept in its order cache
    LunchOrder,  // the meal-break order; no cache
    Travel,      // the task's own order; the travel order's cache gets the travel information
};

// What each task code of running work sets and how it is journalled.
struct RunningWork {
    const char* code;                 // null: any other code (a task line)
    bool segment;                     // isSegmentRunning, else isTaskRunning
    bool AppDelegate::*appFlag;       // the app's running flag; null for the clock-in class
    const char* method;               // journal method; "" records the row without one
    OrderSource orderSource;
};

constexpr const char* kLunchOrder = "LunchOrder";
constexpr const char* kLunchSegment = "100";

constexpr RunningWork kRunningWork[] = {
    {"-1", true, &AppDelegate::isSegmentStarted, "StartSegment", OrderSource::Order},
    {"-2", false, &AppDelegate::isMealStarted, "StartMeal", OrderSource::LunchOrder},
    {"-5", false, &AppDelegate::isTravelStarted, "StartTravel", OrderSource::Travel},
    {"-3", false, nullptr, "", OrderSource::Order},
    {nullptr, false, &AppDelegate::isStartedTask, "StartTask", OrderSource::Order},
};

const RunningWork& runningWorkFor(const std::string& code) {
    for (const RunningWork& work : kRunningWork) {
        if (!work.code || code == work.code) return work;
    }
    return kRunningWork[std::size(kRunningWork) - 1];
}

void deleteFromCache(const Value& order, bool assigned) {
    if (assigned) {
        ServiceOrderCoreDataHelper::deleteBindedServiceOrdersEntity(order, false);
    } else {
        AllServiceOrderCoreDataHelper::deleteAllServiceOrdersEntity(order);
    }
}

}  // namespace

const SoapDeclaration<GetStartedSegmentTask>& GetStartedSegmentTask::declaration() {
    using Self = GetStartedSegmentTask;
    static const SoapDeclaration<Self> declaration{
        {"GetStartedSegmentTask", "IServiceOrder", "ServiceManager/ServiceOrderService.svc"},
        {
            accessToken(),
            fragment("employee", DataContract::OrganisationManager, &Self::empobj),
            text("companyName", &Self::company),
            text("applicationServiceCenter", &Self::appServiceCenter),
            text("loadImageCount", +[](const Self&) { return settingFlag("LoadImageCountMobile"); }),
            text("loadTPOCount", +[](const Self&) { return settingFlag("LoadTPOCountMobile"); }),
        },
        SoapResult<Self>{},
        true,
    };
    return declaration;
}

Value GetStartedSegmentTask::parseXMLData() {
    const platform::xml::Element* result = resultElement();
    // A reply without the result element is unreadable; it must not clear the running work.
    if (!result) return {};
    auto app = AppDelegate::shared();
    if (result->hasChildren()) {
        app->temparray = XML_obj::parseOrder(*result->children().front());
        segmentRecord = XML_obj::parseSegmentObject(*result);
    } else {
        app->temparray = Value();
        segmentRecord = SegmentBO::create();
    }
    if (!segmentRecord) segmentRecord = SegmentBO::create();
    return Value(segmentRecord->dict());
}

void GetStartedSegmentTask::parse() {
    if (fileFault()) return;
    Value read = parseXMLData();
    if (const std::string* text = read.stringPtr()) {
        setErrorText(L(*text));
        return;
    }
    if (!read.isDictionary() || !segmentRecord) {
        setErrorText(L("AMInvalidError"));
        return;
    }
    restoreRunningWork();
}

void GetStartedSegmentTask::restoreRunningWork() {
    auto app = AppDelegate::shared();
    app->isStartedTask = false;
    app->isSegmentStarted = false;
    app->isMealStarted = false;
    app->isTravelStarted = false;
    StoreSupport::addLog("GetStartedSegmentTask API response");

    const Value record(segmentRecord->dict());
    Value order = flatten(record["ServiceOrder"]);
    const Value task = flatten(record["Task"]);
    const std::string code = XMLOBJ_Common::getStringfromArrayOfDictionary(record, "Task", "SegmentID").stringValue();

    if (!code.empty()) {
        const RunningWork& work = runningWorkFor(code);
        const std::string orderCompany = order["Company"].stringValue();
        const std::string serviceCenter = order["ServiceCenter"].stringValue();
        std::string serviceOrder = order["ServiceOrderNo"].stringValue();
        std::string segmentNo = order["ServiceOrderSegmentNo"].stringValue();
        std::optional<Date> estStart = Common::getUTCdatefromstring(order["EstimatedStartTime"]);
        std::optional<Date> estEnd = Common::getUTCdatefromstring(order["EstimatedEndTime"]);
        const bool assigned = isAssignedOrderUsingDate(estStart, estEnd);
        const std::string errorMessage = order["Errormessage"].stringValue();
        const bool milesOnOrder = app->isTravelInMiles && app->isMilesSO;
        const bool travelOnOrder = app->isHrsSO || milesOnOrder;
        const std::string employeeNo = app->emp->text("EmployeeNo");

        // The running flags: the request's own, then the app's of this kind of work.
        const auto setRunning = [&](bool running) {
            (work.segment ? isSegmentRunning : isTaskRunning) = running;
            if (work.appFlag) (*app).*(work.appFlag) = running;
        };

        if (!errorMessage.empty()) {
            // The back office refuses the running work: forget it here too.
            switch (work.orderSource) {
            case OrderSource::LunchOrder:
                serviceOrder = kLunchOrder;
                segmentNo = kLunchSegment;
                break;
            case OrderSource::Travel:
                if (travelOnOrder) {
                    if (milesOnOrder) putTravelOrder(order, task);
                    deleteFromCache(order, assigned);
                }
                break;
            case OrderSource::Order:
                deleteFromCache(order, assigned);
                break;
            }
            setRunning(false);
            CoreDataHelper::removeTimelogforclockinwithdict(Value::dictionary({
                {"serviceOrder", Value(serviceOrder)},
                {"segmentNo", Value(segmentNo)},
                {"company", Value(orderCompany)},
                {"serviceCenter", Value(serviceCenter)},
                {"employeeNo", Value(employeeNo)},
                {"task", Value(code)},
                {"taskstatus", Value("WIP")},
                {"reason", Value("remove")},
            }));
            segmentRecord->setDict({});
            showerroralertmessage(errorMessage);
        } else {
            const std::optional<Date> taskStart = Common::getUTCdatefromstring(task["TaskStart"]);
            const std::optional<Date> taskEnd = Common::getUTCdatefromstring(task["TaskEnd"]);
            switch (work.orderSource) {
            case OrderSource::LunchOrder:
                serviceOrder = kLunchOrder;
                segmentNo = kLunchSegment;
                break;
            case OrderSource::Travel:
                if (travelOnOrder) {
                    if (!app->isHrsSO && milesOnOrder) putTravelOrder(order, task);
                    const bool travelAssigned =
                        isAssignedOrderUsingDate(Common::getUTCdatefromstring(order["EstimatedStartTime"]),
                                                 Common::getUTCdatefromstring(order["EstimatedEndTime"]));
                    if (travelAssigned) {
                        ServiceOrderCoreDataHelper::updateTravelInfoInBindedServiceOrdersEntity(order, orderCompany,
                                                                                                serviceCenter, false);
                    } else {
                        AllServiceOrderCoreDataHelper::updateTravelInfoInAllServiceOrdersEntity(order, orderCompany,
                                                                                                serviceCenter, false);
                    }
                }
                // The journal keeps the travel under the task's own order, whatever the cache got.
                serviceOrder = task["SONumber"].stringValue();
                segmentNo = task["SOSNumber"].stringValue();
                estStart = Common::getUTCdatefromstring(task["EstimatedStartTime"]);
                estEnd = Common::getUTCdatefromstring(task["EstimatedEndTime"]);
                app->temparray = travelOnOrder ? order : Value();
                break;
            case OrderSource::Order:
                if (assigned) {
                    ServiceOrderCoreDataHelper::saveBindedServiceOrdersEntity({order}, orderCompany, serviceCenter);
                } else {
                    AllServiceOrderCoreDataHelper::saveAllServiceOrdersEntity({order}, orderCompany, serviceCenter);
                }
                break;
            }
            setRunning(true);
            Value entry = Value::dictionary({
                {"serviceOrder", Value(serviceOrder)},
                {"segmentNo", Value(segmentNo)},
                {"eststarttime", dateValue(estStart)},
                {"estendtime", dateValue(estEnd)},
                {"company", Value(orderCompany)},
                {"serviceCenter", Value(serviceCenter)},
                {"employeeNo", Value(employeeNo)},
                {"starttime", dateValue(taskStart)},
                {"endtime", dateValue(taskEnd)},
                {"task", Value(code)},
                {"registrationdate", dateValue(taskStart)},
                {"taskstatus", Value("WIP")},
                {"reason", Value("")},
                {"updatestatus", Value("1")},
            });
            if (app->isTravelStarted) entry.set("otherInfo", record);
            CoreDataHelper::saveTimelogwithdict(entry, work.method);
        }
    }

    app->segment = segmentRecord;
    if (!isTaskRunning && !isSegmentRunning) CoreDataHelper::removeUnusedWIPTimelogs();
}

void GetStartedSegmentTask::showerroralertmessage(const std::string& text) {
    if (AppDelegate::shared()->isWatchappCall) {
        Value message = Value::dictionary({{"AlertMessages", Value::dictionary({{"Title", Value(L("ATError"))},
                                                                                 {"Message", Value(text)},
                                                                                 {"Buttons", Value("1")}})}});
        platform::device::WatchSession::defaultSession()->sendMessage(std::move(message), {}, {});
        return;
    }
    Common::showAlert(L("ATError"), text, L("AlertButtonTitle1"), "", 1001);
}

}  // namespace corvanta
