// Remote pushes: registration, the three system callbacks and the order and media work they
// start.

#include <any>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/base/Common.h"
#include "app/core/gateway/ServiceCalls.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/ServiceOrderCoreDataHelper.h"
#include "app/core/support/TracerManager.h"
#include "app/documents/AttachmentsCoreDataHelper.h"
#include "app/orders/AssignedOrders.h"
#include "app/orders/NewAssignedOrdersVC.h"
#include "app/shell/AppDelegate.h"
#include "platform/DebugLog.h"
#include "platform/DispatchQueue.h"
#include "platform/Json.h"
#include "platform/NotificationCenter.h"
#include "platform/TypeName.h"
#include "platform/UserDefaults.h"
#include "platform/device/UserNotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SideMenuContainer.h"
#include "platform/ui/Window.h"

namespace corvanta {

namespace {

using platform::Value;
using platform::ui::Application;

constexpr int kActOrderAssigned = 0, kActOrderRemoved = 1, kActForm = 2, kActMedia = 10, kActNone = 100001;

std::string describe(const Value& value) { return platform::json::write(value).value_or("(not JSON)"); }

void traceIgnored(const char* method, const std::string& why, const Value& payload) {
    platform::debugLog(std::string(method) + ": push ignored, " + why);
    TracerManager::TraceInfo("Exception", "AppDelegate", method, "LOW", 0, std::any(), describe(payload), "EX",
                             "ERROR", "Push ignored: " + why, Value());
}

// ACT as a number or numeric text.
std::optional<long long> integerOf(const Value& value) {
    if (value.isInteger()) return value.intValue();
    if (!value.isString()) return std::nullopt;
    const std::string text = value.stringValue();
    long long n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return n;
}

// The push's ACT, or none for a payload that is not a dictionary, has a field of the wrong
// kind or no ACT at all (each traced).
std::optional<long long> readAct(const Value& payload, const char* method) {
    if (!payload.isDictionary()) {
        traceIgnored(method, "the payload is not a dictionary", payload);
        return std::nullopt;
    }
    for (const char* key : {"EID", "COM", "SC", "SO", "SN", "ST", "ET", "FN", "PID"}) {
        const Value& field = payload[key];
        if (!field.isNull() && !field.isString()) {
            traceIgnored(method, std::string(key) + " is not a text", payload);
            return std::nullopt;
        }
    }
    if (const Value& tid = payload["TID"]; !tid.isNull() && !integerOf(tid)) {
        traceIgnored(method, "TID is not an integer", payload);
        return std::nullopt;
    }
    const Value& act = payload["ACT"];
    if (act.isNull()) {
        traceIgnored(method, "it has no ACT", payload);
        return std::nullopt;
    }
    auto value = integerOf(act);
    if (!value) traceIgnored(method, "ACT is not an integer", payload);
    return value;
}

// Built in this order and ending at the first missing value.
Value fieldsOf(const Value& payload, const std::vector<std::pair<const char*, const char*>>& keys) {
    Value::Dictionary out;
    for (const auto& [from, to] : keys) {
        const Value& v = payload[from];
        if (v.isNull()) break;
        out[to] = v;
    }
    return Value(std::move(out));
}

Value orderDictionary(const Value& payload) {
    return fieldsOf(payload, {{"EID", "EmployeeNo"},
                              {"COM", "Company"},
                              {"SC", "ServiceCenter"},
                              {"SO", "ServiceOrderNo"},
                              {"SN", "ServiceOrderSegmentNo"},
                              {"ST", "EstimatedStartTime"},
                              {"ET", "EstimatedEndTime"},
                              {"ACT", "Action"}});
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// An order push may change the cache only when it names the signed-in technician and one of
// his companies.
bool isForSignedInTechnician(const AppDelegate& app, const Value& payload) {
    if (!app.isloggedin || !app.emp) return false;
    const std::string employee = app.emp->text("EmployeeNo");
    const std::string eid = payload["EID"].stringValue(), com = payload["COM"].stringValue();
    if (employee.empty() || !sameIgnoringCase(eid, employee) || com.empty()) return false;
    if (com == app.emp->text("Company")) return true;
    for (const auto& company : CoreDataHelper::retrieve_bindedcompanies(employee)) {
        if (company == com) return true;
    }
    return false;
}

void report(const AppDelegate::FetchCompletion& completion, AppDelegate::FetchResult result) {
    if (completion) completion(result);
}

// The side of the notification centre: hands everything to the delegate.
class PushReceiver : public platform::device::UserNotificationCenterDelegate {
public:
    explicit PushReceiver(std::weak_ptr<AppDelegate> app) : app_(std::move(app)) {}
    void didRegisterForRemoteNotificationsWithDeviceToken(const std::vector<std::uint8_t>& token) override {
        if (auto app = app_.lock()) app->didRegisterForRemoteNotificationsWithDeviceToken(token);
    }
    void didReceiveRegistrationToken(const std::string& token) override {
        if (auto app = app_.lock()) app->didReceiveRegistrationToken(token);
    }
    void didReceiveRemoteNotification(const Value& payload, FetchCompletion completion) override {
        if (auto app = app_.lock()) return app->didReceiveRemoteNotification(payload, std::move(completion));
        if (completion) completion(FetchResult::NoData);
    }
    void willPresentNotification(const std::string& identifier, const Value& payload,
                                 PresentationCompletion completion) override {
        if (auto app = app_.lock()) return app->willPresentNotification(identifier, payload, std::move(completion));
        if (completion) completion(0);
    }
    void didReceiveNotificationResponse(const std::string& identifier, const Value& payload,
                                        std::function<void()> completion) override {
        if (auto app = app_.lock()) return app->didReceiveNotificationResponse(identifier, payload, std::move(completion));
        if (completion) completion();
    }

private:
    std::weak_ptr<AppDelegate> app_;
};

}  // namespace

void AppDelegate::registerForRemoteNotifications() {
    Application::shared()->setApplicationIconBadgeNumber(0);
    if (!pushReceiver_) pushReceiver_ = std::make_shared<PushReceiver>(weak_from_this());
    auto center = platform::device::UserNotificationCenter::shared();
    center->setDelegate(pushReceiver_);
    using Center = platform::device::UserNotificationCenter;
    center->requestAuthorization(Center::kOptionBadge | Center::kOptionSound | Center::kOptionAlert,
                                 [](bool, const std::optional<std::string>& error) {
                                     if (error) return;
                                     platform::DispatchQueue::main()->async([] {
                                         Application::shared()->registerForRemoteNotifications();
                                         platform::device::UserNotificationCenter::shared()
                                             ->registerForRemoteNotifications();
                                     });
                                 });
}

std::string AppDelegate::stringFromDeviceToken(const std::vector<std::uint8_t>& token) {
    std::string out;
    out.reserve(token.size() * 2);
    for (auto byte : token) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", byte);
        out += pair;
    }
    return out;
}

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(const std::vector<std::uint8_t>& token) {
    deviceToken = stringFromDeviceToken(token);
    platform::debugLog("DEVICE TOKEN  ---> " + deviceToken);
    if (auto suite = platform::UserDefaults::suite(kPushDefaultsSuite)) {
        suite->set("devicetoken", Value(deviceToken));
        suite->synchronize();
    }
}

void AppDelegate::didReceiveRegistrationToken(const std::string& token) {
    deviceToken = token;
    platform::debugLog("DEVICE TOKEN ( FCM ) ---> " + token);
    if (auto suite = platform::UserDefaults::suite(kPushDefaultsSuite)) {
        suite->set("devicetokenfcm", Value(token));
        suite->synchronize();
    }
}

void AppDelegate::didReceiveRemoteNotification(const Value& userInfo, FetchCompletion completion) {
    platform::debugLog(
        "\n\n\n++++++++++++++++++++++++ RECEIVED REMOTE PUSH NOTIFICATION +++++++++++++++++++++++++++++\n\n\n");
    platform::debugLog("REMOTE NOTIFICATION PAYLOAD: User_Info : " + describe(userInfo));
    auto act = readAct(userInfo, "didReceiveRemoteNotification");
    if (!act) return report(completion, FetchResult::NoData);
    if (Application::shared()->applicationState() == Application::State::Background) {
        platform::debugLog("didReceiveRemoteNotification: User Info : " + describe(userInfo));
        if (*act == kActMedia) return updateMediaFileZVKPIDValueForFilename(userInfo, std::move(completion));
        if (*act != kActForm && *act != kActNone)
            return handlePushNotification(userInfo, false, std::move(completion));
        return report(completion, FetchResult::NoData);
    }
    if (*act == kActMedia) return updateMediaFileZVKPIDValueForFilename(userInfo, std::move(completion));
    report(completion, FetchResult::NoData);
}

void AppDelegate::willPresentNotification(const std::string& identifier, const Value& userInfo,
                                          PresentationCompletion completion) {
    platform::debugLog("willPresentNotification: ID: " + identifier);
    if (identifier == kUploadSuccessIdentifier) {
        if (completion) completion(6);
        return;
    }
    auto act = readAct(userInfo, "willPresentNotification");
    if (!act) {
        if (completion) completion(0);
        return;
    }
    Common::isNetworkAvailable([weak = weak_from_this(), userInfo, act = *act, completion](bool online) {
        auto self = weak.lock();
        if (!self || !online) {
            if (completion) completion(0);
            return;
        }
        if (act == kActMedia) {
            self->updateMediaFileZVKPIDValueForFilename(userInfo, nullptr);
        } else if (act != kActForm && act != kActNone) {
            self->handlePushNotification(userInfo, false, nullptr);
        }
        if (completion) completion(7);
    });
}

void AppDelegate::didReceiveNotificationResponse(const std::string& identifier, const Value& userInfo,
                                                 std::function<void()> completion) {
    platform::debugLog("didReceiveNotificationResponse: ID: " + identifier + " push User Info : " +
                       describe(userInfo));
    Application::shared()->setApplicationIconBadgeNumber(0);
    if (identifier != kUploadSuccessIdentifier) {
        if (auto act = readAct(userInfo, "didReceiveNotificationResponse")) {
            if (*act == kActMedia) {
                updateMediaFileZVKPIDValueForFilename(userInfo, nullptr);
            } else if (*act != kActForm && *act != kActNone) {
                handlePushNotification(userInfo, true, nullptr);
            }
        }
    }
    if (completion) completion();
}

void AppDelegate::handlePushNotification(const Value& userInfo, bool isUserTapped, FetchCompletion completion) {
    if (userInfo.isNull()) return report(completion, FetchResult::NoData);
    platform::debugLog("handlePushNotification completionHandler " + describe(userInfo));
    auto act = readAct(userInfo, "handlePushNotification");
    if (!act) return report(completion, FetchResult::NoData);
    Common::isNetworkAvailable([weak = weak_from_this(), userInfo, isUserTapped, act = *act,
                                completion](bool online) {
        auto self = weak.lock();
        if (!self || !online) return report(completion, FetchResult::NoData);
        const Value order = orderDictionary(userInfo);
        const bool mine = isForSignedInTechnician(*self, userInfo);
        bool reported = false;
        if ((act == kActOrderAssigned || act == kActOrderRemoved) && !mine) {
            traceIgnored("handlePushNotification", "not for the signed-in technician and his companies", userInfo);
        } else if (act == kActOrderRemoved) {
            self->tempdict = Value();
            ServiceOrderCoreDataHelper::deleteBindedServiceOrdersEntity(order, true);
            report(completion, FetchResult::NewData);
            reported = true;
        } else if (act == kActOrderAssigned && !isUserTapped) {
            Value copy = order;
            if (auto* d = copy.dictionaryPtr()) d->erase("Action");
            self->fetchDataAndSaveLocally(copy, completion);
            reported = true;
        }
        if (!reported) report(completion, FetchResult::NoData);

        if (Application::shared()->applicationState() == Application::State::Background || !isUserTapped) return;
        platform::debugLog("3.useTapped and active");
        if (CoreDataHelper::getsettingforLogin().value_or("") == "yes") {
            // A foreign order is not opened: the list shows the technician's own orders.
            if (act == kActOrderAssigned && mine) {
                self->tempdict = order;
                self->isRemoteNotificationReceived = true;
                self->isAssignedorderclicked = false;
            } else {
                self->tempdict = Value();
                self->isRemoteNotificationReceived = false;
                self->isAssignedorderclicked = true;
            }
            self->isStartedTaskClicked = false;
            self->isAllordersclicked = false;
            if (self->isnotificationOpened) {
                self->callLogin();
                self->isnotificationOpened = false;
            } else {
                self->checkOtherNotifications();
            }
            return;
        }
        // Sign-in checks the order context against the technician who signs in.
        if (act == kActOrderAssigned) {
            self->tempdict = order;
            self->isRemoteNotificationReceived = true;
        } else {
            self->tempdict = Value();
            self->isRemoteNotificationReceived = false;
        }
        self->callLogin();
    });
}

void AppDelegate::fetchDataAndSaveLocally(const Value& order, FetchCompletion completion) {
    Application::shared()->setIdleTimerDisabled(true);
    platform::DispatchQueue::global()->async([order, completion] {
        const std::string so = order["ServiceOrderNo"].stringValue(), sos = order["ServiceOrderSegmentNo"].stringValue(),
                          start = order["EstimatedStartTime"].stringValue(),
                          end = order["EstimatedEndTime"].stringValue(), company = order["Company"].stringValue(),
                          centre = order["ServiceCenter"].stringValue(), employee = order["EmployeeNo"].stringValue();
        ServiceCalls::create()->getServiceOrderWithEmpNo(
            employee, so, sos, start, end, company, centre, "HandleNotification",
            [completion, company, centre](bool success, const Value& fetched) {
                platform::DispatchQueue::main()->async([completion, company, centre, success, fetched] {
                    Application::shared()->setIdleTimerDisabled(false);
                    if (!success || !fetched.isDictionary()) return report(completion, FetchResult::Failed);
                    if (!fetched.dictionaryPtr()->empty())
                        ServiceOrderCoreDataHelper::saveBindedServiceOrdersEntity({fetched}, company, centre);
                    report(completion, FetchResult::NewData);
                });
            });
    });
}

void AppDelegate::updateMediaFileZVKPIDValueForFilename(const Value& userInfo, FetchCompletion completion) {
    if (!readAct(userInfo, "updateMediaFileZVKPIDValueForFilename")) return report(completion, FetchResult::NoData);
    Common::isNetworkAvailable([userInfo, completion](bool online) {
        if (!online) return report(completion, FetchResult::NoData);
        platform::DispatchQueue::global()->async([userInfo, completion] {
            const Value media = fieldsOf(
                userInfo, {{"SO", "ServiceOrderNo"}, {"SN", "ServiceOrderSegmentNo"}, {"FN", "Filename"}, {"PID", "PID"}});
            platform::debugLog("\nPush Document data: \n" + std::string("SO: ") + media["ServiceOrderNo"].stringValue() +
                               " | SN: " + media["ServiceOrderSegmentNo"].stringValue() +
                               " | Filename: " + media["Filename"].stringValue() + " | PID: " + media["PID"].stringValue());
            platform::debugLog("\nUser info: \n" + describe(userInfo));
            // The store belongs to the main thread.
            platform::DispatchQueue::main()->async([media, completion] {
                AttachmentsCoreDataHelper::updateZVKPIDforFilename(media["Filename"].stringValue(),
                                                                   media["PID"].stringValue(),
                                                                   media["ServiceOrderNo"].stringValue(),
                                                                   media["ServiceOrderSegmentNo"].stringValue());
                report(completion, FetchResult::NewData);
            });
        });
    });
}

void AppDelegate::loadQuilletLibrary(const Value& userInfo, bool isUserTapped) {
    if (userInfo.isNull() || !isUserTapped ||
        Application::shared()->applicationState() == Application::State::Background)
        return;
    platform::debugLog("loadQuilletLibrary 3.useTapped and active");
    AllowFormsPush = true;
    quilletPushData = userInfo;
    if (CoreDataHelper::getsettingforLogin().value_or("") == "yes") {
        isRemoteNotificationReceived = isAssignedorderclicked = isStartedTaskClicked = false;
        if (isnotificationOpened) {
            callLogin();
            isnotificationOpened = false;
        } else {
            checkOtherNotifications();
        }
        return;
    }
    callLogin();
}

void AppDelegate::checkOtherNotifications() {
    auto root = window ? window->rootViewController() : nullptr;
    std::shared_ptr<platform::ui::ViewController> shown = root ? root->presentedViewController() : nullptr;
    if (auto nav = std::dynamic_pointer_cast<platform::ui::NavigationController>(shown);
        nav && !nav->viewControllers().empty())
        shown = nav->viewControllers().front();
    platform::debugLog("checkOtherNotifications : " +
                       (shown ? platform::shortTypeName(typeid(*shown)) : std::string("(null)")));
    if (auto container = std::dynamic_pointer_cast<platform::ui::SideMenuContainer>(root))
        container->setMenuState(platform::ui::SideMenuState::Closed);
    if (!navControl) return;
    auto openForms = [weak = weak_from_this()] {
        auto self = weak.lock();
        if (!self || !self->AllowFormsPush) return false;
        Common::create()->loadFormLibrary(Value(), true, true, self->quilletPushData, self->navControl, [](bool) {});
        return true;
    };
    const auto& stack = navControl->viewControllers();
    if (!stack.empty()) {
        if (std::dynamic_pointer_cast<AssignedOrders>(stack.back())) {
            std::shared_ptr<platform::ui::ViewController> list = stack.back();
            platform::DispatchQueue::main()->async([list, openForms] {
                if (!openForms()) list->viewDidLoad();
            });
            return;
        }
    }
    navControl->setViewControllers({NewAssignedOrdersVC::create()});
    openForms();
}

void AppDelegate::callLogin() {
    platform::NotificationCenter::defaultCenter().post("reloadloginview", nullptr, tempdict);
}

void AppDelegate::callAssignedOrders() {
    isRemoteNotificationReceived = true;
    isAssignedorderclicked = false;
    isStartedTaskClicked = false;
    platform::NotificationCenter::defaultCenter().post("reloadview");
}

}  // namespace corvanta
