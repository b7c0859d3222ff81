#include "app/core/base/Common.h"

#include "app/core/support/AnalyticsHandler.h"

namespace corvanta {

// One screen view gives "screen_view" and "<screen>View"; the class is not passed on.
void Common::logScreenViewEvent(const std::string& screenName, const std::string& className) {
    (void)className;
    AnalyticsHandler::logScreenViewEvent(screenName, screenName);
    logCustomEvent(screenName + "View", screenName, "");
}

void Common::logCustomEvent(const std::string& eventName, const std::string& screenName, const std::string& className) {
    (void)className;
    AnalyticsHandler::logCustomEvent(eventName, screenName, "");
}

}  // namespace corvanta
