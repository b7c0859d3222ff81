#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "QuilletFramework/FormManager.h"
#include "app/core/base/Common.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/Entities.h"
#include "app/core/support/LocalizeManager.h"
#include "app/shell/AppDelegateShell.h"
#include "platform/DebugLog.h"
#include "platform/UserDefaults.h"
#include "platform/Value.h"
#include "platform/store/ManagedObject.h"

namespace corvanta {

namespace {

// Journal rows and segment texts recorded offline and not yet sent, as plain values, so they
// outlive the wipe of the store.
struct UnsentWork {
    std::vector<platform::Value::Dictionary> timelogs;
    std::vector<platform::Value::Dictionary> texts;
};

UnsentWork takeUnsentWork(const std::string& employeeNo) {
    UnsentWork work;
    if (employeeNo.empty()) return work;
    const std::optional<std::string> unsent("0");
    for (const auto& row : CoreDataHelper::getallobjects<Timelog>()) {
        if (row->get(Timelog::technician) == employeeNo && row->get(Timelog::updatestatus) == unsent)
            work.timelogs.push_back(row->dictionary());
    }
    for (const auto& row : CoreDataHelper::getallobjects<SegmentText>()) {
        if (row->get(SegmentText::employeeNo) == employeeNo && row->get(SegmentText::updatestatus) == unsent)
            work.texts.push_back(row->dictionary());
    }
    return work;
}

void restore(std::string_view entity, const std::vector<platform::Value::Dictionary>& rows) {
    for (const auto& values : rows) {
        auto row = CoreDataHelper::makeObjectForEntityName(entity);
        if (!row) return;
        for (const auto& [name, value] : values) row->setValue(name, value);
    }
}

void putBack(const UnsentWork& work) {
    if (work.timelogs.empty() && work.texts.empty()) return;
    restore(Timelog::entityName, work.timelogs);
    restore(SegmentText::entityName, work.texts);
    auto saved = CoreDataHelper::saveAllCDStuff();
    if (!saved) platform::debugLog("unsent work not kept: " + saved.error().localizedDescription());
}

}  // namespace

void AppDelegateShell::resetSessionAtLogout(const std::string& spareFor) {
    quillet::FormManager::shared()->deleteUserDefaultRecords();
    cancelUploadAttachments();
    auto common = Common::create();
    Common::resetwatchappwithmsg(LocalizeManager::localizedStringForKey("WatchLogoutMsg"));
    isRemoteNotificationReceived = false;
    common->stoplocationupdates();
    common->stopTechnicianTravelLocationupdates();
    CoreDataHelper::savesettingforLogin("no");

    const std::string employeeNo = emp ? emp->text("EmployeeNo") : std::string();
    const UnsentWork kept = takeUnsentWork(spareFor);
    if (emp) emp->dict().clear();
    // Drops the employee and every stored session token.
    AppDelegate::showSplash(true);
    CoreDataHelper::clearCredentialsForEmployee(employeeNo);
    putBack(kept);

    isLogout = true;
    auto defaults = platform::UserDefaults::standard();
    defaults->set(kLoggedOutDefault, platform::Value(isLogout));
    defaults->synchronize();
}

}  // namespace corvanta
