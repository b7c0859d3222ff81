// The travel reports the travel timer sends while a technician is on the way: how late or early
// he will arrive, and that he has arrived near the destination. No loader, alert, user event or
// callback; failures are traced and written to the console.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "app/core/base/Common.h"
#include "app/core/gateway/GatewaySupport.h"
#include "app/core/offline/WorkflowSupport.h"
#include "app/core/soap/XMLOBJ_Common.h"
#include "app/core/store/StoreSupport.h"
#include "app/travel/TravelRequests.h"
#include "platform/DebugLog.h"
#include "platform/UserDefaults.h"

namespace corvanta {

using namespace gateway;
using platform::Value;

namespace {

constexpr const char* kIsUpdatedTravelLocation = "IsUpdatedTravelLocation";
constexpr const char* kIsNearToEqOrWorksite = "isNeartoEqOrWorksite";

bool defaultReadsTrue(const char* key) {
    return Value(platform::UserDefaults::standard()->string(key).value_or("")).boolValue();
}

// The technician's running travel row at the clock-in company; null when nothing or something
// other than travel runs.
std::shared_ptr<Timelog> runningTravel() {
    auto rows = CoreDataHelper::retrievetimelogfor(Value::dictionary({
        {"company", Value(emp("ClockInCompany"))},
        {"employeeNo", Value(emp("EmployeeNo"))},
        {"taskstatus", Value("WIP")},
        {"reason", Value("getstartedtask")},
    }));
    if (!rows || rows->empty()) return nullptr;
    auto row = rows->front();
    return row->get(Timelog::task).value_or("") == "-5" ? row : nullptr;
}

// Six decimals whatever the process locale says, as the back office reads the code.
std::string sixDecimals(double value) {
    char text[64];
    auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    return written.ec == std::errc() ? std::string(text, written.ptr) : "0.000000";
}

std::int32_t wholeSeconds(double seconds) {
    if (!std::isfinite(seconds)) return 0;
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(std::trunc(std::clamp(seconds, low, high)));
}

}  // namespace

void ServiceCalls::updateTechnicianTravelETA(float duration, float etaMiles, float currentLatitude,
                                             float currentLogitude) {
    auto state = AppDelegate::shared();
    const bool delayReports = !state->settings->text("TravelDelayEnabled").empty() &&
                              Value(state->settings->text("TravelDelayEnabled")).boolValue();
    if (!delayReports || !defaultReadsTrue(kIsNearToEqOrWorksite) || !state->isTravelAtSegmentLevel()) return;
    Common::logText("SERVICE CALL UPDATE TECH TRAVEL ETA");
    auto row = runningTravel();
    if (!row) return;

    const Value travelSegment = row->get(Timelog::otherInfo);
    const std::string company = XMLOBJ_Common::getStringfromArrayOfDictionary(travelSegment, "ServiceOrder", "Company").stringValue();
    const std::string serviceCenter =
        XMLOBJ_Common::getStringfromArrayOfDictionary(travelSegment, "ServiceOrder", "TaskStartedServiceCenter").stringValue();
    const Value task = Common::createdictionarywithdata(travelSegment["Task"]);
    std::string so = task["SONumber"].stringValue(), sos = task["SOSNumber"].stringValue();
    std::string estStart = task["EstimatedStartTime"].stringValue(), estEnd = task["EstimatedEndTime"].stringValue();
    // Only the miles booked on the order: the travel order's own numbers and times.
    if (!state->isHrsSO && state->isMilesSO) {
        const Value& travel = task["travelinfo"];
        so = travel["TravelSONumber"].stringValue();
        sos = travel["TravelSOSNumber"].stringValue();
        estStart = travel["TravelEstimatedStartTime"].stringValue();
        estEnd = travel["TravelEstimatedEndTime"].stringValue();
    }

    const char* selector = "updateTechnicianTravelETA:etaMiles:currentLatitude:currentLogitude:";
    const auto planned = Common::getUTCdatefromstring(Value(estStart));
    if (!planned) {
        // Without a planned arrival there is no delay to report.
        traceCall(selector, "MEDIUM", 5010, "EstimatedStartTime not readable: '" + estStart + "'", "", "ERROR",
                  "END : UpdateTravelETA API");
        return;
    }
    platform::debugLog("SO Date : " + Value(*planned).stringValue());
    const platform::Date expected(Common::getCurrentDate().timeIntervalSinceReferenceDate() + duration);
    platform::debugLog("Current Date : " + Value(expected).stringValue());
    const double difference = expected.timeIntervalSince(*planned);
    std::int32_t delay = 0;
    if (difference == 0) {
        platform::debugLog("Reaching on time : " + std::to_string(difference));
    } else {
        platform::debugLog((difference < 0 ? "Reaching early : " : "Reaching late : ") + std::to_string(difference));
        delay = Common::roundMintues(wholeSeconds(difference));
    }

    auto request = UpdateTravelETA::create();
    request->company = company;
    request->serviceCenter = serviceCenter;
    request->so = so;
    request->sos = sos;
    request->estStartTime = estStart;
    request->estEndTime = estEnd;
    request->lineNo = "0";
    request->employeeNo = emp("EmployeeNo");
    request->employeeForemen = emp("EmployeeForeman");
    request->messageCode = "NtfTravelDelayed_" + std::to_string(delay) + "_" + sixDecimals(etaMiles) + "_" +
                           sixDecimals(currentLatitude) + "_" + sixDecimals(currentLogitude);
    CallDescription d = call(selector, "UpdateTravelETA",
                             "Company : " + company + " | Service Center : " + serviceCenter + " | SO : " + so +
                                 " | SOS : " + sos + " |Emplpoyee NO.: " + request->employeeNo +
                                 " | Message code : " + request->messageCode + " | Estimated Start Time : " +
                                 estStart + " | Estimated End Time : " + estEnd + " ",
                             5020);
    d.loader = false;
    d.traceSuccess = false;
    d.alert = AlertKind::None;
    Steps<UpdateTravelETA> steps;
    steps.failure = [](UpdateTravelETA&, const std::string& error) { platform::debugLog("error " + error); };
    run(shared_from_this(), request, std::move(d), std::move(steps));
}

void ServiceCalls::updateTechnicianTravelLocation(std::function<void()> completion) {
    if (defaultReadsTrue(kIsUpdatedTravelLocation)) return;
    Common::logText("SERVICE CALL UPDATE TECH TRAVEL LOCATION");
    auto row = runningTravel();
    if (!row) return;
    const Value task = Common::createdictionarywithdata(row->get(Timelog::otherInfo)["Task"]);
    const std::string flag = platform::UserDefaults::standard()->string(kIsNearToEqOrWorksite).value_or("");
    platform::debugLog("1. kIsNearToEqOrWorksite " + flag);

    auto request = TravelLocationUpdate::create();
    request->empobj = employeeContract();
    request->so = task["SONumber"].stringValue();
    request->sos = task["SOSNumber"].stringValue();
    request->sendCustomerMsg = flag;
    CallDescription d = call("updateTechnicianTravelLocation:", "TravelLocationUpdate",
                             "SO : " + request->so + " | SOS : " + request->sos + " Customer Message : " + flag, 5030);
    d.loader = false;
    d.traceSuccess = false;
    d.endSeverity = "LOW";
    d.alert = AlertKind::None;
    // Reported once, failed or not: the timer stops with the completion.
    auto done = [completion]() {
        platform::debugLog("3. done");
        auto defaults = platform::UserDefaults::standard();
        defaults->set(kIsNearToEqOrWorksite, Value("false"));
        defaults->set(kIsUpdatedTravelLocation, Value("true"));
        defaults->synchronize();
        if (completion) completion();
    };
    Steps<TravelLocationUpdate> steps;
    steps.success = [done](TravelLocationUpdate&) { done(); };
    steps.failure = [done](TravelLocationUpdate&, const std::string& error) {
        platform::debugLog("2.error " + error);
        done();
    };
    run(shared_from_this(), request, std::move(d), std::move(steps));
}

}  // namespace corvanta
