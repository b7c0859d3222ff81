#include "app/core/base/Common.h"
#include "app/core/session/Employee.h"
#include "app/core/support/ExtensionHelper.h"
#include "app/core/support/LocalizeManager.h"
#include "app/shell/AppDelegate.h"
#include "app/travel/GoogleMapAPIHelper.h"

namespace corvanta {

std::string Common::languageCodeFromCultureId(const std::string& cultureId) {
    if (cultureId == "2") return "fr-CA";
    if (cultureId == "4") return "ja";
    if (cultureId == "5") return "es-MX";
    return "en";
}

void Common::changeAppLanguageToCultureId(const std::string& cultureId) {
    auto manager = LocalizeManager::sharedInstance();
    manager->setLocale(languageCodeFromCultureId(cultureId));
    GoogleMapAPIHelper::setLanguageCode(manager->getLocale());
}

void Common::resetAppLanguage() {
    auto manager = LocalizeManager::sharedInstance();
    manager->setLocale(std::nullopt);
    GoogleMapAPIHelper::setLanguageCode(manager->getLocale());
}

void Common::updateDateTimeZone() {
    const auto& emp = AppDelegate::shared()->emp;
    if (!emp) return;
    auto offset = emp->dict().find("TimeZoneOffset");
    ExtensionHelper::updateTimeZoneOffset(offset == emp->dict().end() ? platform::Value() : offset->second);
    ExtensionHelper::updateServerDateFormat(dateFormat(DateFormatKindServer));
    ExtensionHelper::updateUserDateFormat(getDateFormatter("dd-MMM-yyyy", true, false, false, DateFormatKindDateTime));
}

void Common::resetDateTimeZone() {
    ExtensionHelper::updateTimeZoneOffset(platform::Value(""));
    ExtensionHelper::updateServerDateFormat(std::string());
    ExtensionHelper::updateUserDateFormat(std::string());
}

}  // namespace corvanta
