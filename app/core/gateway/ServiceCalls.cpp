// The gateway's frame: the loader, error alerts (on the phone or the paired watch), traces and
// user events of the call pattern, and the order-cache and side-menu helpers.

#include "app/core/gateway/ServiceCalls.h"

#include <algorithm>
#include <cctype>

#include "Brindle/LogManager/BrindleLogManager.h"
#include "app/core/base/Common.h"
#include "app/core/gateway/GatewayCall.h"
#include "app/core/offline/WorkflowScreens.h"
#include "app/core/soap/BaseDO.h"
#include "app/core/support/LocalizeManager.h"
#include "app/core/support/TracerManager.h"
#include "app/orders/OrderCacheUpdate.h"
#include "app/shell/AppDelegate.h"
#include "platform/device/WatchSession.h"

namespace corvanta {

namespace {

std::string L(std::string_view key) { return LocalizeManager::localizedStringForKey(key); }

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::shared_ptr<ServiceCalls> ServiceCalls::create() { return std::shared_ptr<ServiceCalls>(new ServiceCalls); }

void ServiceCalls::addloader() {
    auto common = Common::create();
    std::weak_ptr<ServiceCalls> weak = shared_from_this();
    common->addLoader(true, true, [weak, common] {
        if (auto self = weak.lock()) {
            if (self->requestobj) self->requestobj->cancelRequest();
        }
        common->removeLoader();
    });
}

void ServiceCalls::removeloader() { Common::takeDownLoader(); }

void ServiceCalls::showerroralertmessage(const std::string& text) { alertOnWatchOrPhone(text, false, false, 1001); }

void ServiceCalls::showerroralertmessagenew(const std::string& text) { alertOnWatchOrPhone(text, true, true, 900); }

void ServiceCalls::showerroralertmessagePopup(const std::string& text) { alertOnWatchOrPhone(text, false, true, 1001); }

void ServiceCalls::JumptoAssignedOrderMessage(const std::string& text) { showPhoneAlert(text, true, 900); }

void ServiceCalls::alertOnWatchOrPhone(const std::string& text, bool jumpAction, bool withDelegate, int tag) {
    if (!AppDelegate::shared()->isWatchappCall) {
        showPhoneAlert(text, withDelegate, tag);
        return;
    }
    platform::Value alert = platform::Value(platform::Value::Dictionary{});
    if (upper(text) == "GENERICBDEERROR") {
        alert.set("Title", platform::Value(L("Information")));
        alert.set("Message", platform::Value(L("GenericBDEError")));
    } else {
        alert.set("Title", platform::Value(L("ATError")));
        alert.set("Message", platform::Value(text));
        if (jumpAction) alert.set("Action", platform::Value("jumptohome"));
    }
    alert.set("Buttons", platform::Value("1"));
    platform::device::WatchSession::defaultSession()->sendMessage(
        platform::Value::dictionary({{"AlertMessages", alert}}), nullptr, nullptr);
}

void ServiceCalls::showPhoneAlert(const std::string& text, bool withDelegate, int tag) {
    std::weak_ptr<AlertDelegate> delegate;
    if (withDelegate) delegate = std::dynamic_pointer_cast<AlertDelegate>(delegate1.lock());
    Common::showAlert(L("ATError"), text, delegate, L("AlertButtonTitle1"), "", tag);
}

void ServiceCalls::traceCall(const std::string& selector, const std::string& severity, int line,
                             const std::string& error, const std::string& content, const std::string& kind,
                             const std::string& cause) {
    TracerManager::TraceInfo("API", "ServiceCalls", selector, severity, line, error, content, "EX", kind, cause, "");
}

void ServiceCalls::recordEvent(const std::string& eventName) {
    const auto& emp = AppDelegate::shared()->emp;
    brindle::BrindleLogManager::shared()->logUserEvent(eventName, emp ? emp->text("EmployeeNo") : "",
                                                       emp ? emp->text("EmployeeName") : "");
}

void ServiceCalls::showFailure(gateway::AlertKind kind, const std::string& text) {
    switch (kind) {
    case gateway::AlertKind::Standard: showerroralertmessage(text); break;
    case gateway::AlertKind::New: showerroralertmessagenew(text); break;
    case gateway::AlertKind::Popup: showerroralertmessagePopup(text); break;
    case gateway::AlertKind::JumpToAssigned: JumptoAssignedOrderMessage(text); break;
    case gateway::AlertKind::None: break;
    }
}

void ServiceCalls::updateBindedServiceOrdersEntity(const platform::Value::List& orders, const std::string&,
                                                   const std::string&, const std::string& companyName,
                                                   const std::string& serviceCenter, bool offline) {
    OrderCacheUpdate::updateBindedServiceOrdersEntity(orders, companyName, serviceCenter, offline);
}

std::shared_ptr<ServiceCallsDelegate> ServiceCalls::currentMenubarDelegate() {
    auto screens = WorkflowScreens::installed();
    return screens ? screens->currentMenubarDelegate() : nullptr;
}

}  // namespace corvanta
