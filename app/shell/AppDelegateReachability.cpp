#include <memory>

#include "QuilletFramework/FormRepositoryConfiguration.h"
#include "app/core/base/Common.h"
#include "app/core/offline/Sync.h"
#include "app/core/support/LocalizeManager.h"
#include "app/shell/AppDelegateShell.h"
#include "platform/NotificationCenter.h"
#include "platform/Value.h"
#include "platform/net/Reachability.h"

namespace corvanta {

void AppDelegateShell::setupRechability() {
    internet = platform::net::Reachability::forInternet();
    internet->startNotifier();
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    platform::NotificationCenter::defaultCenter().addObserver(
        weak, platform::net::Reachability::kReachabilityChangedNotification,
        [weak](const platform::Notification& note) {
            auto self = std::static_pointer_cast<AppDelegateShell>(weak.lock());
            auto changed = std::static_pointer_cast<platform::net::Reachability>(note.object);
            if (self && changed) self->reachabilityChanged(changed);
        });
}

// Every change counts, a repeated status too: a switch of networks also starts a sync run.
void AppDelegateShell::reachabilityChanged(const std::shared_ptr<platform::net::Reachability>& changed) {
    auto common = Common::create();
    common->showonlinestatus();
    const auto forms = quillet::FormRepositoryConfiguration::shared();
    if (changed->currentReachabilityStatus() != platform::net::NetworkStatus::NotReachable) {
        forms->setOfflineModeEnabled(false);
        Common::sendMessagetoWatchappwithDict(platform::Value::dictionary({{"Method", "RestartWatch"}}));
        Sync::create()->syncdata([](bool) {}, true);
        return;
    }
    forms->setOfflineModeEnabled(true);
    Common::sendMessagetoWatchappwithDict(platform::Value::dictionary(
        {{"Method", "jumptohome"}, {"Msg", LocalizeManager::localizedStringForKey("AMNoInternet")}}));
    common->stoplocationupdates();
    common->stopTechnicianTravelLocationupdates();
    common->invalidateDocumentTimer();
}

}  // namespace corvanta
