#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/core/base/Common.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/AppScenes.h"
#include "app/shell/LayoutHelper.h"
#include "app/shell/Menubar.h"
#include "app/shell/SideMenuViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/Value.h"
#include "platform/ui/BadgeView.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SideMenuContainer.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoop.h"
#include "tests/support/TestCase.h"

namespace side_menu_test {

using corvanta::AppDelegate;
using corvanta::Common;
using corvanta::Menubar;
using corvanta::SideMenuViewController;
namespace ui = platform::ui;

class SideMenu : public platform::testing::TestCase {
protected:
    ~SideMenu() override { ui::Storyboard::removeAll(); }

    void show(const std::shared_ptr<ui::ViewController>& first) {
        window->setRootViewController(container);
        window->makeKeyAndVisible();
        nav->pushViewController(first, false);
        platform::testing::pump();
    }

    std::shared_ptr<SideMenuViewController> menu() {
        return std::dynamic_pointer_cast<SideMenuViewController>(container->leftMenuViewController());
    }
    std::shared_ptr<ui::BadgeView> badgeOf(const std::shared_ptr<ui::ViewController>& controller) {
        auto bell = controller->view()->viewWithTag(Menubar::kBellTag);
        return bell ? std::dynamic_pointer_cast<ui::BadgeView>(bell->viewWithTag(Menubar::kBellBadgeTag)) : nullptr;
    }

    std::shared_ptr<ui::Window> window = ui::Window::create(ui::Rect{0, 0, 375, 667});
    std::shared_ptr<ui::NavigationController> nav = ui::NavigationController::create(ui::ViewController::create());
    std::shared_ptr<ui::ViewController> placeholderMenu = ui::ViewController::create();
    std::shared_ptr<ui::SideMenuContainer> container = ui::SideMenuContainer::create(nav, placeholderMenu, nullptr);
};

// Every appearance of a base screen puts a new side menu in place once the scene is registered.
TEST_F(SideMenu, EachAppearanceOfAScreenSetsANewMenubar) {
    show(std::make_shared<Common>());
    EXPECT_EQ(container->leftMenuViewController(), placeholderMenu) << "no scene registered yet";

    corvanta::AppScenes::registerAll();
    ASSERT_TRUE(ui::Storyboard::hasScene(SideMenuViewController::kStoryboard, SideMenuViewController::kSceneIdentifier));
    container->setPanMode(ui::SideMenuPanMode::None);
    nav->pushViewController(std::make_shared<Common>(), false);
    platform::testing::pump();
    auto first = menu();
    ASSERT_TRUE(first);
    EXPECT_EQ(container->panMode(), ui::SideMenuPanMode::Default);

    nav->popViewController(false);
    platform::testing::pump();
    ASSERT_TRUE(menu());
    EXPECT_NE(menu(), first);
}

TEST_F(SideMenu, BellBadgeFollowsTheCounterOnRequestAndOnNotice) {
    corvanta::AppScenes::registerAll();
    AppDelegate::shared()->bellcounter = "3";
    show(std::make_shared<Common>());
    auto sideMenu = menu();
    ASSERT_TRUE(sideMenu);
    auto badge = badgeOf(sideMenu);
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->value(), 3) << "drawn when the menu loads";

    AppDelegate::shared()->bellcounter = "12";
    platform::NotificationCenter::defaultCenter().post("UpdateBellCount");
    EXPECT_EQ(badge->value(), 12);

    AppDelegate::shared()->bellcounter = "0";
    sideMenu->updateBellUIView();
    EXPECT_EQ(badge->value(), 0);
    EXPECT_TRUE(badge->isHidden());

    // Not a number: the badge shows nothing rather than failing.
    AppDelegate::shared()->bellcounter = "many";
    sideMenu->updateBellUIView();
    EXPECT_EQ(badge->value(), 0);
}

// The button form of the menu hears watch actions by name.
TEST_F(SideMenu, MenuActionsReachTheMenuByName) {
    auto sideMenu = Menubar::create();
    container->setLeftMenuViewController(sideMenu);
    show(ui::ViewController::create());
    sideMenu->view();

    Menubar::postMenuAction("ClockIn");
    EXPECT_EQ(sideMenu->lastMenuAction(), "ClockIn");
    // A post without a named action, or of another shape, is ignored.
    platform::NotificationCenter::defaultCenter().post("MenuAction", nullptr,
                                                       platform::Value::dictionary({{"Other", platform::Value("x")}}));
    platform::NotificationCenter::defaultCenter().post("MenuAction");
    EXPECT_EQ(sideMenu->lastMenuAction(), "ClockIn");
    Menubar::postMenuAction("Logout");
    EXPECT_EQ(sideMenu->lastMenuAction(), "Logout");
}

TEST_F(SideMenu, LayoutHelperPinsTheSubviewToAllFourEdges) {
    auto container = ui::View::create({10, 20, 300, 200});
    auto sub = ui::View::create({5, 5, 1, 1});
    corvanta::LayoutHelper::addSubview(sub, container);
    ASSERT_EQ(sub->superview(), container);
    EXPECT_FALSE(sub->translatesAutoresizingMaskIntoConstraints());
    EXPECT_EQ(sub->frame(), (ui::Rect{0, 0, 300, 200}));
    ASSERT_EQ(container->constraints().size(), 4u);
    using A = ui::LayoutConstraint::Attribute;
    const std::pair<A, bool> expected[] = {{A::Leading, true}, {A::Trailing, false}, {A::Top, true}, {A::Bottom, false}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto& c = container->constraints()[i];
        EXPECT_EQ(c->firstAttribute(), expected[i].first);
        EXPECT_EQ(c->secondAttribute(), expected[i].first);
        EXPECT_EQ(c->relation(), ui::LayoutConstraint::Relation::Equal);
        EXPECT_DOUBLE_EQ(c->constant(), 0);
        EXPECT_EQ(c->firstItem(), expected[i].second ? sub : container);
        EXPECT_EQ(c->secondItem(), expected[i].second ? container : sub);
    }
    corvanta::LayoutHelper::addSubview(nullptr, container);
    corvanta::LayoutHelper::addSubview(container, container);
    EXPECT_EQ(container->constraints().size(), 4u);
}

}  // namespace side_menu_test
