// The company-settings store operations of CompanySettings (declared in Entities.h).

#include "app/core/store/Entities.h"
#include "app/core/store/RecordReplacement.h"
#include "platform/DebugLog.h"

namespace corvanta {

namespace {

platform::Result<void> replaceSettings(const platform::Value& settings, const std::string& company) {
    RecordReplacement::Fill fill;
    if (!settings.empty()) {
        fill = [&](platform::store::ManagedObject& row) {
            row.setValue(CompanySettings::company.name(), platform::Value(company));
            row.setValue(CompanySettings::settingObj.name(), settings);
        };
    }
    auto saved = RecordReplacement::replace(CompanySettings::entityName, CompanySettings::company == company, fill);
    if (!saved) platform::debugLog("CompanySettings: Save Error: " + saved.error().localizedDescription());
    return saved;
}

}  // namespace

platform::Result<void> CompanySettings::saveCompanySettings(const platform::Value& settings, const std::string& company) {
    return replaceSettings(settings, company);
}

platform::Result<void> CompanySettings::savemultipleCompanySettings(const platform::Value& settings) {
    return replaceSettings(settings, std::string());
}

}  // namespace corvanta
