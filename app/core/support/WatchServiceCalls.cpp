#include "app/core/support/WatchServiceCalls.h"

#include "app/core/base/Common.h"
#include "app/core/gateway/ServiceCalls.h"
#include "app/core/offline/GetStartedSegmentTask.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/support/LocalizeManager.h"
#include "app/shell/AppDelegate.h"
#include "platform/DebugLog.h"
#include "platform/NotificationCenter.h"
#include "platform/device/WatchSession.h"

namespace corvanta {

using platform::Value;

namespace {

std::string L(std::string_view key) { return LocalizeManager::localizedStringForKey(key); }

Value dictionaryOrEmpty(const Value& v) { return v.isDictionary() ? v : Value(Value::Dictionary{}); }

// A localised format filled in turn with `args` at its "%@" (or "%1$@", "%2$@") places.
std::string formatted(std::string format, const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string positional = "%" + std::to_string(i + 1) + "$@";
        if (auto at = format.find(positional); at != std::string::npos) {
            format.replace(at, positional.size(), args[i]);
        } else if (auto plain = format.find("%@"); plain != std::string::npos) {
            format.replace(plain, 2, args[i]);
        }
    }
    return format;
}

}  // namespace

std::shared_ptr<WatchServiceCalls> WatchServiceCalls::create() {
    return std::shared_ptr<WatchServiceCalls>(new WatchServiceCalls);
}

std::weak_ptr<ServiceCallsDelegate> WatchServiceCalls::self() {
    return std::static_pointer_cast<WatchServiceCalls>(shared_from_this());
}

Value WatchServiceCalls::alert(const std::string& title, const std::string& message, const char* buttons,
                               const Value::Dictionary& extras) {
    Value body = Value::dictionary({{"Title", Value(title)}, {"Message", Value(message)}, {"Buttons", Value(buttons)}});
    for (const auto& [key, value] : extras) {
        if (!value.isNull()) body.set(key, value);
    }
    return Value::dictionary({{"AlertMessages", body}});
}

void WatchServiceCalls::sendmessagewithdict(const Value& dict) {
    platform::device::WatchSession::defaultSession()->sendMessage(dict, nullptr, nullptr);
}

void WatchServiceCalls::reloadAssignedOrder() {
    platform::NotificationCenter::defaultCenter().post("MenuAction", nullptr,
                                                       Value::dictionary({{"MenuAction", Value("GetServiceOrders")}}));
}

// ===== Segment start =====

void WatchServiceCalls::getStartedTaskwithmethod(const std::string& method, const Value& dict) {
    *watchdict = dictionaryOrEmpty(dict);
    ServiceCalls::create()->getStartedSegmentTask(self(), method);
}

void WatchServiceCalls::segmentstartcall(const std::shared_ptr<GetStartedSegmentTask>& started) {
    if (!started || (!started->isSegmentRunning && !started->isTaskRunning)) {
        checkclockincompany("StartSegment");
        return;
    }
    sendmessagewithdict(alert(L("ActiveTaskHeader"), L("StartTaskMessage"), "2",
                              {{"ServiceCall", Value("StartSegment")},
                               {"isSegmentRunning", Value(started->isSegmentRunning ? "-1" : "1")}}));
}

void WatchServiceCalls::checkTaskSegment(const std::string& action, const Value& dict) {
    *watchdict = dictionaryOrEmpty(dict);
    ServiceCalls::create()->checkTaskSegment(self(), action);
}

void WatchServiceCalls::checkclockincompany(const std::string& method) {
    (void)method;
    const auto& emp = AppDelegate::shared()->emp;
    if (emp->text("Company") == emp->text("ClockInCompany")) {
        startsegmentrequest();
    } else {
        ServiceCalls::create()->clockOutClockIn(self(), "StartSegment");
    }
}

void WatchServiceCalls::startsegmentrequest() { ServiceCalls::create()->startSegment(self(), watchdict, "StartSegment"); }

void WatchServiceCalls::startsegmentsuccess() {
    AppDelegate::shared()->isSegmentStarted = true;
    sendmessagewithdict(Value::dictionary({{"StartSegment", Value("Success")}}));
    reloadAssignedOrder();
}

// ===== Segment end =====

void WatchServiceCalls::endSegment() { ServiceCalls::create()->endSegment(self(), "EndSegment"); }

void WatchServiceCalls::endsegmentsuccess() {
    AppDelegate::shared()->isSegmentStarted = false;
    sendmessagewithdict(Value::dictionary({{"EndSegment", Value("Success")}}));
    reloadAssignedOrder();
}

// ===== Accept and reject =====

void WatchServiceCalls::SaveEmployeeServiceCallwithDict(const Value& request) {
    *watchdict = dictionaryOrEmpty(request["SODict"]);
    ServiceCalls::create()->SaveEmployee(self(), request["Action"].stringValue(), *watchdict,
                                         request["SuccessMessage"].stringValue());
}

void WatchServiceCalls::saveemployeesucesswithstring(const std::string& action, const std::string& message) {
    sendmessagewithdict(alert(L("EventSuccess"), L(message), "1", {{"Action", Value(action)}}));
    reloadAssignedOrder();
}

// ===== Complete and release =====

void WatchServiceCalls::UpdateSOSStatusCallwithDict(const Value& request) {
    *watchdict = dictionaryOrEmpty(request["SODict"]);
    const std::string action = request["Action"].stringValue();
    const std::string message = request["SuccessMessage"].stringValue();
    auto me = self();
    auto order = watchdict;
    ServiceCalls::create()->canUpdateSOSStatus(
        [me, order, action, message](bool allowed) {
            if (allowed && !me.expired()) ServiceCalls::create()->UpdateSOSStatus(me, action, *order, message);
        },
        me, *watchdict, action);
}

void WatchServiceCalls::marksegmentsuccesswithso(const std::string& so, const std::string& sos,
                                                 const std::string& action) {
    (void)so, (void)sos;
    watchdict->set("Action", Value(action == "Completed" ? "Completed" : "Unactioned"));
    reloadAssignedOrder();
}

void WatchServiceCalls::marksegmenterrorwithstring(const std::string& key, const Value& messages) {
    const std::string message = formatted(L(key), {messages[1].stringValue(), messages[2].stringValue()});
    sendmessagewithdict(alert(L("Information"), message, "1", {{"Action", (*watchdict)["Action"]}}));
}

void WatchServiceCalls::marksegmentendwithmessage(const std::string& message) {
    sendmessagewithdict(alert(L("EventSuccess"), L(message), "1", {{"Action", (*watchdict)["Action"]}}));
}

// ===== One order =====

void WatchServiceCalls::getServiceOrderwithDict(const Value& request) {
    const Value& order = request["getServiceOrder"];
    const auto field = [&](const char* key) { return order[key].stringValue(); };
    ServiceCalls::create()->getServiceOrder(self(), field("ServiceOrderNo"), field("ServiceOrderSegmentNo"),
                                            field("EstimatedStartTime"), field("EstimatedEndTime"), field("Company"),
                                            field("ServiceCenter"), "HandleNotification");
}

void WatchServiceCalls::getServiceOrderSuccess(const Value& order) {
    Common::sendMessagetoWatchappwithDict(Value::dictionary({{"OrderObj", order}}));
}

// ===== Segment texts =====

void WatchServiceCalls::getSegmentTextwithDict(const Value& data) {
    *watchdict = dictionaryOrEmpty(data);
    ServiceCalls::create()->getSegmentText(self(), (*watchdict)["ServiceOrderNo"].stringValue(),
                                           (*watchdict)["SegmentNo"].stringValue(), 0, "2");
}

void WatchServiceCalls::getSegmentSuccesswithResponse(const Value& texts) {
    sendmessagewithdict(Value::dictionary({{"GetSegmentSuccess", Value("Success")}, {"Response", texts}}));
}

void WatchServiceCalls::getSegmentFailed() { platform::debugLog("Watch: segment texts could not be read"); }

void WatchServiceCalls::setSegmentTextwithDict(const Value& data) {
    *watchdict = dictionaryOrEmpty(data);
    ServiceCalls::create()->setSegmentText(self(), *watchdict);
}

void WatchServiceCalls::setSegemntSuccesswithstring(const std::string& reply) {
    const bool saved = reply == L("SegmentTextSuccessMessage");
    if (saved) {
        watchdict->set("UpdateStatus", Value("1"));
        CoreDataHelper::saveSegmentTextwithdict(*watchdict);
    }
    sendmessagewithdict(alert(saved ? L("EventSuccess") : L("ATError"), reply, "1",
                              {{"ServiceCall", Value("SetSegmentText")}}));
    reloadAssignedOrder();
}

}  // namespace corvanta
