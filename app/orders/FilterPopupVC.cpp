#include "app/orders/FilterPopupVC.h"

#include "app/core/support/LocalizeManager.h"
#include "app/shell/AppDelegate.h"
#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace corvanta {

namespace ui = platform::ui;

void FilterPopupVC::addfilterview(bool flag, std::function<void()> cancelRequestBlock) {
    (void)flag;
    (void)cancelRequestBlock;
    std::weak_ptr<ViewController> weak = weak_from_this();
    platform::DispatchQueue::main()->async([weak] {
        auto self = std::static_pointer_cast<FilterPopupVC>(weak.lock());
        auto window = AppDelegate::shared()->window;
        if (!self || !window) return;
        const ui::Rect bounds = ui::Screen::bounds();
        const double top = ui::Screen::safeAreaInsets().top + self->navbarHeight_;
        auto overlay = ui::View::create(ui::Rect{0, top, bounds.width(), bounds.height() - top});
        overlay->setTag(kOverlayTag);
        overlay->setAccessibilityIdentifier("filterview");
        auto applyButton = ui::Button::create(ui::Button::Type::Custom, ui::Rect{0, 0, bounds.width(), 44});
        applyButton->setAccessibilityIdentifier("apply");
        applyButton->setTitle(LocalizeManager::localizedStringForKey("Apply"));
        applyButton->addTarget(std::weak_ptr<const void>(self), [weak](ui::Control&) {
            if (auto me = std::static_pointer_cast<FilterPopupVC>(weak.lock())) me->apply();
        }, ui::ControlEvent::TouchUpInside);
        overlay->addSubview(applyButton);
        window->addSubview(overlay);
        self->overlay_ = overlay;
    });
}

void FilterPopupVC::apply() { platform::NotificationCenter::defaultCenter().post(appliedNotification()); }

}  // namespace corvanta
