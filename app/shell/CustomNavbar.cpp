#include "app/shell/CustomNavbar.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SideMenuContainer.h"

namespace corvanta {

void CustomNavbar::addNavwithBack(bool back, bool menu, bool showGrid) {
    back_ = back;
    menu_ = menu;
    grid_ = showGrid;
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false);
    setupMenuBarButtonItems();
}

void CustomNavbar::setupMenuBarButtonItems() {
    const std::weak_ptr<const void> owner = weak_from_this();
    std::weak_ptr<ViewController> self = weak_from_this();
    if (back_) {
        auto item = platform::ui::BarButtonItem::withImage(platform::ui::Image::named("BackButton"));
        item->setAction(owner, [self](platform::ui::BarButtonItem&) {
            if (auto me = self.lock()) {
                if (auto nav = me->navigationController()) nav->popViewController(true);
            }
        });
        navigationItem().setLeftBarButtonItem(item);
    } else {
        auto item = platform::ui::BarButtonItem::withImage(platform::ui::Image::named("MenuButton"));
        item->setAction(owner, [self](platform::ui::BarButtonItem&) {
            if (auto me = self.lock()) {
                if (auto container = me->menuContainerViewController()) container->toggleLeftSideMenu();
            }
        });
        navigationItem().setLeftBarButtonItem(item);
    }
    std::vector<std::shared_ptr<platform::ui::BarButtonItem>> right;
    if (menu_) {
        auto item = platform::ui::BarButtonItem::withImage(platform::ui::Image::named("MoreButton"));
        item->setAction(owner, [this](platform::ui::BarButtonItem&) { menuButtonTapped(); });
        right.push_back(item);
    }
    if (grid_) {
        auto item = platform::ui::BarButtonItem::withImage(platform::ui::Image::named("GridButton"));
        item->setAction(owner, [this](platform::ui::BarButtonItem&) { gridButtonTapped(); });
        right.push_back(item);
    }
    navigationItem().setRightBarButtonItems(std::move(right));
}

}  // namespace corvanta
