// The gateway's decisions on an assigned segment: accept or reject it, and complete or release
// it unless it is the work running on this device.

#include <exception>
#include <optional>

#include "app/core/base/Common.h"
#include "app/core/gateway/GatewaySupport.h"
#include "app/core/offline/WorkflowSupport.h"
#include "app/core/soap/Obj_xml.h"
#include "app/core/soap/XMLOBJ_Common.h"
#include "app/core/store/StoreSupport.h"
#include "app/core/support/TracerManager.h"
#include "app/labor/EmployeeActionRequests.h"
#include "app/orders/SegmentStatusRequests.h"
#include "app/shell/AppDelegate.h"

namespace corvanta {

using gateway::CallDescription;
using gateway::Steps;
using gateway::emp;
using gateway::contract;
using platform::Value;
// The request class shares its name with the gateway method.
using StatusRequest = ::corvanta::UpdateSOSStatus;

namespace {

std::shared_ptr<AppDelegate> app() { return AppDelegate::shared(); }
std::string errorKind(const std::string& action) { return action == "Completed" ? "CompleteError" : "ReleaseError"; }

// A normalised text: white space runs collapsed, ends trimmed; absent stays absent.
std::optional<std::string> normalised(const Value& v) {
    auto text = StoreSupport::text(v);
    if (!text) return std::nullopt;
    return Common::removewhitespace(*text);
}
bool same(const std::optional<std::string>& a, const std::optional<std::string>& b) { return a && b && *a == *b; }

struct Assignment {
    std::optional<std::string> so, sos, start, end;
};

// The planned start and end, from the second pair of keys when the first is no assignment.
void plannedTimes(Assignment& a, const std::function<Value(const char*)>& read) {
    a.start = normalised(read("EstimatedStartTime"));
    a.end = normalised(read("EstimatedEndTime"));
    const auto asValue = [](const std::optional<std::string>& t) { return t ? Value(*t) : Value(); };
    if (!WorkflowSupport::isAssignedOrderUsingDateString(asValue(a.start), asValue(a.end))) {
        a.start = normalised(read("EstStartTime"));
        a.end = normalised(read("EstEndTime"));
    }
}

}  // namespace

// ===== Accept or reject =====

void ServiceCalls::SaveEmployee(Delegate delegate, const std::string& action, const Value& soDict,
                                const std::string& message) {
    delegate1 = std::move(delegate);
    Value copy = soDict.isDictionary() ? soDict : Value(Value::Dictionary{});
    copy.set("Action", Value(action));
    auto request = Save_EmployeeAction::create();
    request->empobj = contract(Value(app()->emp->dict()));
    request->serviceOrder = contract(copy);
    CallDescription d;
    d.selector = "SaveEmployee:withAction:withsoDict:withMessage:";
    d.traceName = "Save_EmployeeAction";
    d.eventName = "Save_EmployeeAction";
    d.beginText = "BEGIN : SaveEmployeeAction API";
    d.content = "SO-SOS : " + StoreSupport::textOrEmpty(copy["ServiceOrderNo"]) + "-" +
                StoreSupport::textOrEmpty(copy["ServiceOrderSegmentNo"]) + " | EmployeeNo: " + emp("EmployeeNo");
    d.endSeverity = "MEDIUM";
    d.line = 1400;
    auto self = shared_from_this();
    Steps<Save_EmployeeAction> steps;
    steps.success = [self, action, message](Save_EmployeeAction&) {
        self->tell([&](ServiceCallsDelegate& d) { d.saveemployeesucesswithstring(action, message); });
    };
    // The back office's own refusal is shown as it came, with the way back to the orders.
    steps.refusal = [](const Save_EmployeeAction& r) { return r.errormsg; };
    steps.refusalAlert = gateway::AlertKind::New;
    gateway::run(self, request, d, std::move(steps));
}

// ===== Status pre-check =====

void ServiceCalls::canUpdateSOSStatus(const std::function<void(bool)>& completion, Delegate delegate,
                                      const Value& soDict, const std::string& action) {
    delegate1 = std::move(delegate);
    try {
        bool answer = true;
        auto state = app();
        const char* list = nullptr;
        const char *soKey = nullptr, *sosKey = nullptr;
        if (state->isStartedTask) {
            list = "Task", soKey = "SONumber", sosKey = "SOSNumber";
        } else if (state->isSegmentStarted) {
            list = "ServiceOrder", soKey = "ServiceOrderNo", sosKey = "ServiceOrderSegmentNo";
        }
        if (list) {
            const Value record(state->segment->dict());
            const auto running = [&](const char* key) {
                return XMLOBJ_Common::getStringfromArrayOfDictionary(record, list, key);
            };
            Assignment run{normalised(running(soKey)), normalised(running(sosKey)), {}, {}};
            plannedTimes(run, running);
            Assignment asked{normalised(soDict["ServiceOrderNo"]), normalised(soDict["ServiceOrderSegmentNo"]), {}, {}};
            plannedTimes(asked, [&](const char* key) { return soDict[key]; });
            if (same(run.so, asked.so) && same(run.sos, asked.sos) && same(run.start, asked.start) &&
                same(run.end, asked.end)) {
                const Value refused = Value::list({Value(""), Value(emp("EmployeeName")), Value(emp("EmployeeNo"))});
                tell([&](ServiceCallsDelegate& d) { d.marksegmenterrorwithstring(errorKind(action), refused); });
                answer = false;
            }
        }
        if (completion) completion(answer);
    } catch (const std::exception&) {
        TracerManager::TraceInfo("Exception", "ServiceCalls", "canUpdateSOSStatus:withdelegate:withDict:withAction:",
                                 "HIGH", 1450, std::current_exception(), "", "EX", "ERROR", "", "");
    }
}

// ===== Status change =====

void ServiceCalls::UpdateSOSStatus(Delegate delegate, const std::string& action, const Value& soDict,
                                   const std::string& message) {
    delegate1 = std::move(delegate);
    const auto field = [&](const char* key) {
        return Common::removewhitespace(Common::getValueFromDictionaryforKey(key, soDict));
    };
    const std::string so = field("ServiceOrderNo");
    const std::string sos = field("ServiceOrderSegmentNo");
    auto state = app();
    auto request = StatusRequest::create();
    request->company = field("Company");
    request->empNo = emp("EmployeeNo");
    request->isComplete = action == "Completed" ? "true" : "false";
    request->empName = emp("EmployeeName");
    request->foremanCode = emp("EmployeeForeman");
    request->cultureId = emp("CultureID");
    request->soObj = contract(soDict.isDictionary() ? soDict : Value(Value::Dictionary{}));
    request->dataLanguage = emp("ERPDataLang");
    request->isContinue = state->iscontinue;
    CallDescription d;
    d.selector = "UpdateSOSStatus:withAction:withsoDict:withMessage:";
    d.traceName = "UpdateSOSStatus";
    d.eventName = "UpdateSOSStatus";
    d.content = "Company : " + request->company + " | Employee NO.: " + request->empNo +
                " | Formen Code : " + request->foremanCode + " | CultureID : " + request->cultureId;
    d.endSeverity = "MEDIUM";
    d.alert = gateway::AlertKind::New;
    d.line = 1500;
    auto self = shared_from_this();
    Steps<StatusRequest> steps;
    steps.success = [self, so, sos, action, message](StatusRequest& answered) {
        const Value messages = answered.resultarray;
        self->tell([&](ServiceCallsDelegate& d) {
            if (!messages.empty()) {
                d.marksegmenterrorwithstring(errorKind(action), messages);
            } else {
                d.marksegmentsuccesswithso(so, sos, action);
            }
        });
        self->tell([&](ServiceCallsDelegate& d) { d.marksegmentendwithmessage(message); });
    };
    steps.refusal = [](const StatusRequest& r) { return r.errormsg; };
    steps.refusalAlert = gateway::AlertKind::New;
    gateway::run(self, request, d, std::move(steps));
}

}  // namespace corvanta
