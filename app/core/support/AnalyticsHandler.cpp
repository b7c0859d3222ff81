#include "app/core/support/AnalyticsHandler.h"

#include "app/core/store/CoreDataHelper.h"
#include "app/core/support/Version.h"
#include "app/shell/AppDelegate.h"
#include "platform/DebugLog.h"
#include "platform/Shared.h"
#include "platform/Testing.h"
#include "platform/device/Analytics.h"

namespace corvanta {

using platform::Value;

namespace {

// The screen of the last logged view; lives for the process (dropped between tests).
std::string& lastScreenName() {
    static std::string* name = [] {
        auto* made = new std::string;
        platform::testing::addResetHook("corvanta.AnalyticsHandler", [made] { made->clear(); });
        return made;
    }();
    return *name;
}

bool analyticsEnabled() {
    const auto& settings = AppDelegate::shared()->settings;
    const bool enabled = settings && settings->flag("EnableGAForIOS");
    platform::debugLog(enabled ? "Yes" : "No");
    return enabled;
}

Value::Dictionary screenParams(const std::string& className, const std::string& screenName) {
    return {{"screen_class", Value(className)}, {"screen_name", Value(screenName)}, {"page_title", Value(screenName)}};
}

// The record's text, or "N/A" when the record has no value under the key.
Value textOrNA(const Value::Dictionary* record, const char* key) {
    if (record) {
        auto it = record->find(key);
        if (it != record->end() && !it->second.isNull()) return Value(it->second.stringValue());
    }
    return Value("N/A");
}

}  // namespace

std::shared_ptr<AnalyticsHandler> AnalyticsHandler::sharedInstance() { return platform::shared<AnalyticsHandler>(); }

void AnalyticsHandler::logScreenViewEvent(const std::string& screenName, const std::string& className) {
    if (!analyticsEnabled()) return;
    lastScreenName() = screenName;
    platform::device::Analytics::shared()->logEvent("screen_view", addBasicParam(screenParams(className, screenName)));
}

void AnalyticsHandler::logCustomEvent(const std::string& eventName, const std::string& screenName,
                                      const std::string& className) {
    if (!analyticsEnabled()) return;
    const std::string name = eventName == "BackClick" ? lastScreenName() + "BackClick" : eventName;
    platform::device::Analytics::shared()->logEvent(name, addBasicParam(screenParams(className, screenName)));
}

Value::Dictionary AnalyticsHandler::addBasicParam(const Value::Dictionary& params) {
    Value::Dictionary out = params;
    const auto app = AppDelegate::shared();
    const Value::Dictionary* emp = app->emp ? &app->emp->dict() : nullptr;
    const Value::Dictionary* settings = app->settings ? &app->settings->dict() : nullptr;
    out.insert_or_assign("company", textOrNA(emp, "Company"));
    out.insert_or_assign("employee_id", textOrNA(emp, "EmployeeNo"));
    out.insert_or_assign("user_lang", textOrNA(emp, "ERPDataLang"));
    out.insert_or_assign("app_version", Value(appVersion()));
    out.insert_or_assign("dealer_code", textOrNA(settings, "DealerCode"));
    const Value* env = nullptr;
    if (settings) {
        auto it = settings->find("EnvironmentCode");
        if (it != settings->end() && !it->second.isNull()) env = &it->second;
    }
    out.insert_or_assign("env_code", env ? Value(env->stringValue())
                                         : Value(CoreDataHelper::getsettingForAppEvironment().value_or("N/A")));
    return out;
}

}  // namespace corvanta
