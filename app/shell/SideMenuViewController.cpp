#include "app/shell/SideMenuViewController.h"

#include "app/core/base/Common.h"
#include "app/shell/AppDelegate.h"
#include "platform/DebugLog.h"
#include "platform/NotificationCenter.h"
#include "platform/Value.h"
#include "platform/ui/BadgeView.h"
#include "platform/ui/View.h"

namespace corvanta {

void SideMenuViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    std::weak_ptr<ViewController> weak = weak_from_this();
    platform::NotificationCenter::defaultCenter().addObserver(weak, "UpdateBellCount", [weak](const platform::Notification&) {
        if (auto self = std::static_pointer_cast<SideMenuViewController>(weak.lock())) self->updateBellCount();
    });
}

void SideMenuViewController::updateBellUIView() { updateBellCount(); }

void SideMenuViewController::updateBellCount() {
    auto root = viewIfLoaded();
    if (!root) return;
    auto bell = root->viewWithTag(kBellTag);
    if (!bell) return;
    auto badge = std::dynamic_pointer_cast<platform::ui::BadgeView>(bell->viewWithTag(kBellBadgeTag));
    if (!badge) return;
    const std::string& counter = AppDelegate::shared()->bellcounter;
    platform::debugLog("UpdateBellCountValue: " + counter);
    Common::updateBellCountForView(badge, platform::Value(counter).intValue());
}

}  // namespace corvanta
