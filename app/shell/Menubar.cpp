#include "app/shell/Menubar.h"

#include "platform/DebugLog.h"
#include "platform/NotificationCenter.h"
#include "platform/Value.h"
#include "platform/ui/BadgeView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/View.h"

namespace corvanta {

namespace ui = platform::ui;

std::shared_ptr<Menubar> Menubar::create() { return std::make_shared<Menubar>(); }

void Menubar::registerScene() {
    ui::Storyboard::registerScene(kStoryboard, kSceneIdentifier, [](ui::SceneBuilder&) { return create(); });
}

void Menubar::postMenuAction(const std::string& action) {
    const platform::Value info = platform::Value::dictionary({{kMenuActionNotification, platform::Value(action)}});
    platform::NotificationCenter::defaultCenter().post(kMenuActionNotification,
                                                       std::make_shared<platform::Value>(info), info);
}

void Menubar::loadView() {
    ViewController::loadView();
    auto bell = ui::Button::create(ui::Button::Type::Custom, {0, 0, 44, 44});
    bell->setTag(kBellTag);
    bell->setAccessibilityIdentifier("bell");
    auto badge = ui::BadgeView::create(0, true);
    badge->setTag(kBellBadgeTag);
    bell->addSubview(badge);
    viewIfLoaded()->addSubview(bell);
}

void Menubar::viewDidLoad() {
    SideMenuViewController::viewDidLoad();
    std::weak_ptr<ViewController> weak = weak_from_this();
    platform::NotificationCenter::defaultCenter().addObserver(
        weak, kMenuActionNotification, [weak](const platform::Notification& note) {
            auto self = std::static_pointer_cast<Menubar>(weak.lock());
            if (!self) return;
            // Only the user info is read: the object's type cannot be checked.
            const std::string action = note.userInfo[kMenuActionNotification].stringValue();
            if (action.empty()) return;
            self->lastMenuAction_ = action;
            self->performMenuAction(action);
        });
    updateBellUIView();
}

void Menubar::performMenuAction(const std::string& action) { platform::debugLog("MenuAction: " + action); }

}  // namespace corvanta
