#pragma once

// A signed-in technician with a side menu (the table form) inside a side-menu container on a
// window, against the fake back office and a real store.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/core/support/LocalizeManager.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/AppScenes.h"
#include "app/shell/SideMenuViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Nib.h"
#include "platform/ui/SideMenuContainer.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "tests/app/gateway/GatewayTestSupport.h"

namespace side_menu_test_support {

using platform::Value;
namespace ui = platform::ui;

inline std::string L(const std::string& key) { return corvanta::LocalizeManager::localizedStringForKey(key); }

// Localised texts of keys, in order.
inline std::vector<std::string> texts(const std::vector<std::string>& keys) {
    std::vector<std::string> out;
    for (const auto& k : keys) out.push_back(L(k));
    return out;
}

class SideMenuTest : public gateway_test_support::GatewayTest {
protected:
    SideMenuTest() {
        corvanta::AppScenes::registerAll();
        window->setRootViewController(container);
        window->makeKeyAndVisible();
        menu->view();
        platform::testing::pump();
    }
    ~SideMenuTest() override {
        ui::Storyboard::removeAll();
        ui::Nib::removeAll();
    }

    // Access rights: code -> {View, Authorize}.
    static void giveRights(const std::map<std::string, std::pair<bool, bool>>& rights) {
        Value::List list;
        for (const auto& [code, flags] : rights) {
            list.push_back(Value::dictionary(
                {{code, Value::dictionary({{"View", Value(flags.first)}, {"Authorize", Value(flags.second)}})}}));
        }
        corvanta::AppDelegate::shared()->emp->dict()["AccessRights"] = Value(std::move(list));
    }
    static void showStopButton(bool show) {
        corvanta::AppDelegate::shared()->settings->dict()["ShowStopButton"] = Value(show ? "true" : "false");
    }
    static void clockedIn(bool in) {
        corvanta::AppDelegate::shared()->emp->dict()["IsClockedIn"] = Value(in ? "true" : "false");
    }
    // Puts the entries of these keys (with the images given) in place.
    void setEntries(const std::vector<std::pair<std::string, std::string>>& entries) {
        menu->menuitems.clear();
        menu->menuitemimages.clear();
        for (const auto& [key, image] : entries) {
            menu->menuitems.push_back(L(key));
            menu->menuitemimages.push_back(image);
        }
        menu->reloadMenu();
    }
    // The container's left menu: every appearance of a base screen puts a new one in place.
    std::shared_ptr<corvanta::SideMenuViewController> current() const {
        auto left = std::dynamic_pointer_cast<corvanta::SideMenuViewController>(container->leftMenuViewController());
        if (left) left->view();
        return left;
    }
    std::shared_ptr<ui::ViewController> centreTop() const {
        const auto& stack = nav->viewControllers();
        return stack.empty() ? nullptr : stack.back();
    }

    std::shared_ptr<ui::Window> window = ui::Window::create(ui::Rect{0, 0, 375, 667});
    std::shared_ptr<ui::NavigationController> nav = ui::NavigationController::create(ui::ViewController::create());
    std::shared_ptr<corvanta::SideMenuViewController> menu = corvanta::SideMenuViewController::create();
    std::shared_ptr<ui::SideMenuContainer> container = ui::SideMenuContainer::create(nav, menu, nullptr);
};

}  // namespace side_menu_test_support
