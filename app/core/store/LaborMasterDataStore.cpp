// The master-data store operation of LaborMasterData (declared in Entities.h).

#include "app/core/store/Entities.h"
#include "app/core/store/RecordReplacement.h"
#include "platform/DebugLog.h"

namespace corvanta {

platform::Result<void> LaborMasterData::saveLaborMasterData(const platform::Value& masterData, const std::string& company) {
    RecordReplacement::Fill fill;
    if (!masterData.empty()) {
        fill = [&](platform::store::ManagedObject& row) {
            row.setValue(LaborMasterData::company.name(), platform::Value(company));
            row.setValue(LaborMasterData::role.name(), masterData["Roles"]);
            row.setValue(LaborMasterData::apprentice.name(), masterData["Apprentice"]);
            row.setValue(LaborMasterData::day.name(), masterData["Days"]);
        };
    }
    auto saved = RecordReplacement::replace(LaborMasterData::entityName, LaborMasterData::company == company, fill);
    if (!saved) platform::debugLog("LaborMasterData: Save Error: " + saved.error().localizedDescription());
    return saved;
}

}  // namespace corvanta
