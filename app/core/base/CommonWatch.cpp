// The phone's side of the watch bridge: notices and the application context sent to the
// watch, and the dispatcher of the watch's requests.

#include <array>
#include <string_view>

#include "app/core/base/Common.h"
#include "app/core/support/WatchServiceCalls.h"
#include "app/shell/AppDelegate.h"
#include "app/travel/GoogleMapAPICommon.h"
#include "platform/DebugLog.h"
#include "platform/NotificationCenter.h"
#include "platform/device/WatchSession.h"

namespace corvanta {

using platform::Value;

namespace {

// The watch never calls the back office: what would let it stays on the phone.
constexpr std::array<std::string_view, 1> kEmployeeSecrets{"AccessToken"};
constexpr std::array<std::string_view, 3> kSettingSecrets{"QuilletClientSecretKey", "TomTomAPIKey", "APIKeyiOS"};

template <std::size_t N>
Value withoutKeys(const Value::Dictionary& record, const std::array<std::string_view, N>& keys) {
    Value copy(record);
    for (auto key : keys) copy.erase(key);
    return copy;
}

Value employeeForWatch() {
    const auto& emp = AppDelegate::shared()->emp;
    return emp && !emp->dict().empty() ? withoutKeys(emp->dict(), kEmployeeSecrets) : Value();
}

Value settingsForWatch() {
    const auto& settings = AppDelegate::shared()->settings;
    return settings && !settings->dict().empty() ? withoutKeys(settings->dict(), kSettingSecrets) : Value();
}

Value yesNo(bool b) { return Value(b ? "Yes" : "No"); }

// The reachable watch gets a message, else the session keeps the dictionary as its context.
void sendOrHandOver(const Value& dict) {
    auto session = platform::device::WatchSession::defaultSession();
    if (session->isReachable()) {
        Common::sendMessagetoWatchappwithDict(dict);
    } else {
        session->updateApplicationContext(dict);
    }
}

// The request kinds, in the order the dispatcher looks for their keys.
enum class Request { MenuAction, ServiceCall, GetServiceOrder, SegmentTaskAction, GetConfig, StartSegment,
                     EndSegment, Action };
constexpr std::pair<const char*, Request> kRequestKeys[] = {
    {"MenuAction", Request::MenuAction},
    {"ServiceCall", Request::ServiceCall},
    {"getServiceOrder", Request::GetServiceOrder},
    {"SegmentTaskAction", Request::SegmentTaskAction},
    {"GetConfig", Request::GetConfig},
    {"StartSegment", Request::StartSegment},
    {"EndSegment", Request::EndSegment},
    {"Action", Request::Action},
};

bool isOneOf(const std::string& text, std::initializer_list<const char*> words) {
    for (const char* w : words) {
        if (text == w) return true;
    }
    return false;
}

// The kind of a request the phone acts on; nothing for one it ignores: no known key, or the
// first known key with a value the phone has no action for or a record that is not one.
std::optional<Request> requestKind(const Value& message) {
    if (!message.isDictionary()) return std::nullopt;
    for (const auto& [key, kind] : kRequestKeys) {
        if (!message.contains(key)) continue;
        const Value& value = message[key];
        switch (kind) {
            case Request::ServiceCall: {
                const std::string call = value.stringValue();
                if (call == "GetServiceOrders") return kind;
                if (isOneOf(call, {"GetSegmentText", "SetSegmentText"}) && message["data"].isDictionary())
                    return kind;
                return std::nullopt;
            }
            case Request::GetServiceOrder:
                return value.isDictionary() ? std::optional(kind) : std::nullopt;
            case Request::SegmentTaskAction:
                return message["SODict"].isDictionary() ? std::optional(kind) : std::nullopt;
            case Request::StartSegment:
                return value.isDictionary() ? std::optional(kind) : std::nullopt;
            case Request::Action:
                return isOneOf(value.stringValue(), {"Accepted", "Rejected", "Completed", "Released"}) &&
                               message["SODict"].isDictionary()
                           ? std::optional(kind)
                           : std::nullopt;
            default:
                return kind;
        }
    }
    return std::nullopt;
}

}  // namespace

void Common::sendMessagetoWatchappwithDict(const Value& message) {
    const bool isContext = message.contains("EmployeeObj");
    platform::device::WatchSession::defaultSession()->sendMessage(
        message, [](const Value& reply) { platform::debugLog("Watch reply: " + reply.describe()); },
        [isContext, message](const platform::Error& error) {
            platform::debugLog("Watch message failed: " + error.localizedDescription());
            if (isContext) platform::device::WatchSession::defaultSession()->updateApplicationContext(message);
        });
}

Value Common::watchApplicationContext(bool forConfigRequest) {
    auto app = AppDelegate::shared();
    const std::string mapKey = GoogleMapAPICommon::google_api_key();
    const std::pair<const char*, Value> entries[] = {
        {"EmployeeObj", employeeForWatch()},
        {"SettingsObj", settingsForWatch()},
        {"isMealStarted", yesNo(app->isMealStarted)},
        {"isAllButtonsDisabled", yesNo(app->isallbuttonsdisabled)},
        {"isLoggedIn", yesNo(!forConfigRequest || app->isloggedin)},
        {"google_api_key", mapKey.empty() ? Value() : Value(mapKey)},
        {"google_language", Value(GoogleMapAPICommon::language())},
    };
    Value context(Value::Dictionary{});
    for (const auto& [key, value] : entries) {
        if (value.isNull()) break;
        context.set(key, value);
    }
    return context;
}

Value Common::watchStartedTaskNotice(const Value& startedTasks) {
    auto app = AppDelegate::shared();
    return Value::dictionary({
        {"empObj", employeeForWatch().isNull() ? Value(Value::Dictionary{}) : employeeForWatch()},
        {"settingsobj", settingsForWatch().isNull() ? Value(Value::Dictionary{}) : settingsForWatch()},
        {"mealstarted", yesNo(app->isMealStarted)},
        {"isAllButtonsDisabled", yesNo(app->isallbuttonsdisabled)},
        {"isLoggedIn", Value("Yes")},
        {"GetStartedTaskMsg", Value("")},
        {"GetStartedTask", startedTasks},
    });
}

void Common::updateapplicationcontextwithdict() { sendOrHandOver(watchApplicationContext(false)); }

void Common::resetwatchappwithmsg(const std::string& text) {
    sendOrHandOver(Value::dictionary({{"Method", Value("resetwatch")}, {"Msg", Value(text)}}));
}

void Common::sessionActivationDidComplete(platform::device::WatchActivationState state,
                                          const std::optional<platform::Error>& error) {
    platform::debugLog("Watch session activation state: " + std::to_string(static_cast<int>(state)) +
                       (error ? " error: " + error->localizedDescription() : std::string()));
}

void Common::sessionDidReceiveMessageReplyHandler(const Value& message, ReplyHandler replyHandler) {
    // On the session's queue: only look at the request, then continue on the main queue.
    const auto kind = requestKind(message);
    if (!kind || !replyHandler) return;
    std::weak_ptr<Common> weak = std::static_pointer_cast<Common>(weak_from_this().lock());
    isNetworkAvailable([weak, message, kind, replyHandler](bool online) {
        auto self = weak.lock();
        if (!self) return;
        if (!online) {
            replyHandler(Value::dictionary({{"NoInternetTitle", Value("NoInternet")}}));
            return;
        }
        auto app = AppDelegate::shared();
        app->isWatchappCall = true;
        if (!self->w1) self->w1 = WatchServiceCalls::create();
        auto& center = platform::NotificationCenter::defaultCenter();
        switch (*kind) {
            case Request::MenuAction:
                center.post("MenuAction", nullptr, message);
                break;
            case Request::ServiceCall: {
                const std::string call = message["ServiceCall"].stringValue();
                if (call == "GetServiceOrders") {
                    center.post("GetAssignedOrders", nullptr, message);
                } else if (call == "GetSegmentText") {
                    self->w1->getSegmentTextwithDict(message["data"]);
                } else {
                    self->w1->setSegmentTextwithDict(message["data"]);
                }
                break;
            }
            case Request::GetServiceOrder:
                self->w1->getServiceOrderwithDict(message);
                break;
            case Request::SegmentTaskAction:
                self->watchdict = message["SODict"];
                self->w1->checkTaskSegment(message["SegmentTaskAction"].stringValue(), self->watchdict);
                break;
            case Request::GetConfig:
                replyHandler(watchApplicationContext(true));
                break;
            case Request::StartSegment:
                self->watchdict = message["StartSegment"];
                self->w1->getStartedTaskwithmethod("StartSegment", self->watchdict);
                break;
            case Request::EndSegment:
                self->w1->endSegment();
                break;
            case Request::Action:
                if (isOneOf(message["Action"].stringValue(), {"Accepted", "Rejected"})) {
                    self->w1->SaveEmployeeServiceCallwithDict(message);
                } else {
                    self->w1->UpdateSOSStatusCallwithDict(message);
                }
                break;
        }
    });
}

}  // namespace corvanta
