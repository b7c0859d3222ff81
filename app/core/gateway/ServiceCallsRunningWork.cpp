// The gateway's look at the running work before a work-flow action: what runs now, what has
// to be ended first, and the task that ran before the meal break.

#include <cctype>
#include <optional>

#include "app/core/base/Common.h"
#include "app/core/gateway/GatewaySupport.h"
#include "app/core/offline/GetStartedSegmentTask.h"
#include "app/core/offline/WorkflowSupport.h"
#include "app/core/soap/Obj_xml.h"
#include "app/core/soap/XMLOBJ_Common.h"
#include "app/core/store/StoreSupport.h"
#include "app/core/support/LocalizeManager.h"
#include "app/orders/SegmentTaskRequests.h"
#include "app/shell/AppDelegate.h"
#include "platform/DebugLog.h"

namespace corvanta {

using gateway::CallDescription;
using gateway::Steps;
using gateway::emp;
using gateway::employeeContract;
using gateway::WordRoute;
using platform::Value;

namespace {

std::shared_ptr<AppDelegate> app() { return AppDelegate::shared(); }

// A code of the running work or the settings, trimmed; absent never equals anything.
std::optional<std::string> trimmed(const Value& v) {
    auto text = StoreSupport::text(v);
    if (!text) return std::nullopt;
    return Common::stringtrim(*text);
}
std::optional<std::string> runningTaskValue(const char* key) {
    return trimmed(XMLOBJ_Common::getStringfromArrayOfDictionary(Value(app()->segment->dict()), "Task", key));
}
std::optional<std::string> settingCode(const char* key) {
    const auto& settings = app()->settings->dict();
    auto found = settings.find(key);
    return found == settings.end() ? std::nullopt : trimmed(found->second);
}
bool same(const std::optional<std::string>& a, const std::optional<std::string>& b) { return a && b && *a == *b; }

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

using Started = std::shared_ptr<GetStartedSegmentTask>;

// The words "EndMeal" and the untested ones are not routed here.
const std::pair<const char*, void (*)(ServiceCallsDelegate&, const Started&)> kStartedRoutes[] = {
    {"ClockOut", [](ServiceCallsDelegate& d, const Started& r) { d.segmentclockoutcall(r); }},
    {"StartTask", [](ServiceCallsDelegate& d, const Started& r) { d.segmentstarttaskcall(r); }},
    {"StartMeal", [](ServiceCallsDelegate& d, const Started& r) { d.segmentstartmealcall(r); }},
    {"segmentcheckformeal", [](ServiceCallsDelegate& d, const Started&) { d.segmentchecksuccess(); }},
    {"StartSegment", [](ServiceCallsDelegate& d, const Started& r) { d.segmentstartcall(r); }},
    {"StartTravel", [](ServiceCallsDelegate& d, const Started& r) { d.segmentstarttravelcall(r); }},
};

}  // namespace

void ServiceCalls::getStartedSegmentTask(Delegate delegate, const std::string& method) {
    delegate1 = delegate;
    auto request = GetStartedSegmentTask::create();
    request->company = emp("Company");
    request->appServiceCenter = emp("ServiceCenter");
    request->empobj = employeeContract();
    CallDescription d;
    d.selector = "getStartedSegmentTask:forMethod:";
    d.traceName = "GetStartedSegmentTask";
    d.eventName = "GetStartedSegmentTask";
    d.methodSuffix = " | METHOD: ";
    d.methodWord = method;
    d.content = "Company : " + request->company + " | App service Center: " + request->appServiceCenter;
    d.keepRequest = true;
    d.alert = gateway::AlertKind::None;  // chosen by the error below
    d.line = 1000;
    auto self = shared_from_this();
    Steps<GetStartedSegmentTask> steps;
    steps.success = [self, delegate, method](GetStartedSegmentTask& answered) {
        if (method == "EndMeal") {
            self->endTask(delegate, "EndMeal");
            return;
        }
        for (const auto& [word, send] : kStartedRoutes) {
            if (method != word) continue;
            auto request = std::static_pointer_cast<GetStartedSegmentTask>(answered.shared_from_this());
            if (auto d = self->delegate1.lock()) send(*d, request);
            return;
        }
    };
    steps.failure = [self](GetStartedSegmentTask&, const std::string& error) {
        if (upper(error) == "TASKDOESNOTEXITS") {
            self->showerroralertmessagePopup(error);
        } else {
            self->showerroralertmessage(error);
        }
    };
    gateway::run(self, request, d, std::move(steps));
}

void ServiceCalls::checkTaskSegment(Delegate delegate, const std::string& method) {
    delegate1 = delegate;
    addloader();
    const auto startedServiceCenter = runningTaskValue("TaskStartedServiceCenter");
    const auto segmentId = runningTaskValue("SegmentID");
    const auto lunchCode = settingCode("LunchSegmentID");
    const auto generalCode = settingCode("GeneralSegmentID");

    if (!Common::allowStartStopFromOtherServiceCenter(startedServiceCenter.value_or("")) &&
        !same(segmentId, lunchCode)) {
        removeloader();
        const auto L = [](const char* key) { return LocalizeManager::localizedStringForKey(key); };
        Common::showAlert(L("Information"), L("StartStopTaskMessage"), std::weak_ptr<AlertDelegate>(),
                          L("AlertButtonTitle1"), "", 1001);
        return;
    }
    removeloader();
    const auto& record = app()->segment->dict();
    auto task = record.find("Task");
    const bool noTask = task == record.end() || task->second.isNull();
    if (noTask || same(segmentId, generalCode)) {
        isothersegmentstarted = true;
        endSegment(delegate, method);
    } else if (segmentId && *segmentId == "-5") {
        isothersegmentstarted = app()->isTravelAtSegmentLevel();
        endTravel(delegate, method);
    } else {
        isothertaskstarted = true;
        endTask(delegate, method);
    }
}

void ServiceCalls::getlastactivatedtask(Delegate delegate, const std::string& method) {
    delegate1 = std::move(delegate);
    auto request = GetLastActivatedTask::create();
    request->company = emp("Company");
    request->appServiceCenter = emp("ServiceCenter");
    request->employeeobj = employeeContract();
    CallDescription d;
    d.selector = "getlastactivatedtask:forMethod:";
    d.traceName = "GetLastActivatedTask";
    d.content = "Company : " + request->company + " | Service Center : " + request->appServiceCenter;
    d.contentOnEnd = true;
    d.keepRequest = true;
    d.line = 1050;
    auto self = shared_from_this();
    auto logged = [](const GetLastActivatedTask& answered) {
        platform::debugLog("lastactivatedtask " + answered.dict_response.describe());
    };
    Steps<GetLastActivatedTask> steps;
    steps.success = [self, method, logged](GetLastActivatedTask& answered) {
        logged(answered);
        if (method != "EndMeal") return;
        const Value last = answered.dict_response;
        self->tell([&](ServiceCallsDelegate& d) { d.lastactivatedsuccess(last); });
    };
    steps.failure = [logged](GetLastActivatedTask& answered, const std::string&) { logged(answered); };
    gateway::run(self, request, d, std::move(steps));
}

}  // namespace corvanta
