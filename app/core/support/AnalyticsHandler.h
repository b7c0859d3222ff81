#pragma once

#include <memory>
#include <string>

#include "platform/Value.h"

namespace corvanta {

// The one place that talks to the analytics logger: checks the company's "EnableGAForIOS",
// names the event and adds the parameters identifying company, employee, language, version,
// dealer and environment.
class AnalyticsHandler {
public:
    static std::shared_ptr<AnalyticsHandler> sharedInstance();
    static std::shared_ptr<AnalyticsHandler> create() { return std::make_shared<AnalyticsHandler>(); }

    // "screen_view"; remembers the name for later back events.
    static void logScreenViewEvent(const std::string& screenName, const std::string& className);
    // "BackClick" is named after the screen last viewed ("PartsListBackClick").
    static void logCustomEvent(const std::string& eventName, const std::string& screenName,
                               const std::string& className);
    // A copy with "company", "employee_id", "user_lang", "app_version", "dealer_code" and
    // "env_code" added.
    static platform::Value::Dictionary addBasicParam(const platform::Value::Dictionary& params);

    const std::string& ScreenName() const { return screenName_; }
    void setScreenName(std::string name) { screenName_ = std::move(name); }

private:
    std::string screenName_;
};

}  // namespace corvanta
