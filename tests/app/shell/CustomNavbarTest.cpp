#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/labor/ApproveLaborFilterVC.h"
#include "app/labor/LaborRecordsFilterVc.h"
#include "app/orders/FilterViewController.h"
#include "app/orders/FilterviewBO.h"
#include "app/reports/AddItemVC.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/CustomNavbar.h"
#include "app/shell/SettingsController.h"
#include "platform/NotificationCenter.h"
#include "platform/Value.h"
#include "platform/device/Analytics.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SideMenuContainer.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoop.h"
#include "tests/support/TestCase.h"
#include "tests/support/UiDriver.h"

namespace custom_navbar_test {

using corvanta::AppDelegate;
using corvanta::CustomNavbar;
using platform::Value;
namespace ui = platform::ui;

struct Screen : CustomNavbar {};

std::vector<std::string> images(const std::vector<std::shared_ptr<ui::BarButtonItem>>& items) {
    std::vector<std::string> out;
    for (const auto& item : items) out.push_back(item->image() ? item->image()->name() : "?");
    return out;
}

class NavbarTest : public platform::testing::TestCase {
protected:
    NavbarTest() {
        app->window = window;
        window->setRootViewController(container);
        window->makeKeyAndVisible();
        platform::testing::pump();
    }

    // A screen pushed over the list, as detail screens are.
    template <class T = Screen>
    std::shared_ptr<T> push() {
        auto screen = std::make_shared<T>();
        nav->pushViewController(screen, false);
        platform::testing::pump();
        return screen;
    }

    // Notifications of `name` posted from now on.
    std::shared_ptr<int> count(const char* name) {
        auto n = std::make_shared<int>(0);
        platform::NotificationCenter::defaultCenter().addObserver(n, name,
                                                                  [n](const platform::Notification&) { ++*n; });
        return n;
    }

    std::shared_ptr<ui::View> popup() const {
        for (const auto& view : window->subviews())
            if (view->tag() == CustomNavbar::kFilterPopupTag) return view;
        return nullptr;
    }

    static std::vector<std::string> events() {
        std::vector<std::string> out;
        for (const auto& e : platform::device::Analytics::shared()->loggedEvents()) out.push_back(e.name);
        return out;
    }

    std::shared_ptr<AppDelegate> app = AppDelegate::shared();
    std::shared_ptr<ui::Window> window = ui::Window::create(ui::Rect{0, 0, 375, 667});
    std::shared_ptr<Screen> list = std::make_shared<Screen>();
    std::shared_ptr<ui::NavigationController> nav = ui::NavigationController::create(list);
    std::shared_ptr<ui::SideMenuContainer> container =
        ui::SideMenuContainer::create(nav, ui::ViewController::create(), ui::ViewController::create());
    platform::testing::UiDriver driver{window};
};

TEST_F(NavbarTest, ButtonsFollowTheFlagsAndTheSession) {
    enum class Top { Screen, Settings, AddItemPresented };
    struct Case {
        const char* name;
        bool signedIn, editLabor, startedTask;
        Top top;
        bool back, menu, grid;
        std::vector<std::string> left, right;
        ui::SideMenuPanMode pan;
    };
    const auto none = ui::SideMenuPanMode::None, all = ui::SideMenuPanMode::Default;
    const std::vector<std::string> kept = {"kept"};
    const Case cases[] = {
        {"signed out: back only", false, false, false, Top::Screen, true, false, false, {"backbutton"}, kept, none},
        {"signed out on settings: diagnostics", false, false, false, Top::Settings, true, false, false,
         {"backbutton"}, {"new_diagnosis"}, none},
        {"signed in detail screen", true, false, false, Top::Screen, true, false, false,
         {"backbutton", "MenuButton"}, kept, all},
        {"editing labor: back alone", true, true, false, Top::Screen, true, false, false, {"backbutton"}, kept, none},
        {"add-item on top with back: back alone", true, false, false, Top::AddItemPresented, true, false, false,
         {"backbutton"}, kept, none},
        {"add-item on top without back: nothing", true, false, false, Top::AddItemPresented, false, false, false,
         {}, kept, none},
        {"list: menu button", true, false, false, Top::Screen, false, false, false, {"MenuButton"}, kept, none},
        {"menu and grid", true, false, false, Top::Screen, false, true, true, {"MenuButton"},
         {"filter", "customGrid"}, none},
        {"menu and grid on the started task", true, false, true, Top::Screen, false, true, true, {"MenuButton"},
         {"customGrid"}, none},
        {"menu alone", true, false, false, Top::Screen, false, true, false, {"MenuButton"}, {"filter"}, none},
        {"grid alone keeps the right side", true, false, false, Top::Screen, false, false, true, {"MenuButton"},
         kept, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app->isloggedin = c.signedIn;
        app->IsEditlabor = c.editLabor;
        app->isStartedTaskClicked = c.startedTask;
        std::shared_ptr<CustomNavbar> screen;
        if (c.top == Top::Settings) {
            screen = push<corvanta::SettingsController>();
        } else {
            screen = push();
        }
        if (c.top == Top::AddItemPresented) {
            container->present(ui::NavigationController::create(corvanta::AddItemVC::create()), false);
            platform::testing::pump();
        }
        container->setPanMode(none);
        screen->navigationItem().setRightBarButtonItems({ui::BarButtonItem::withImage(ui::Image::named("kept"))});

        screen->addNavwithBack(c.back, c.menu, c.grid);
        EXPECT_EQ(images(screen->navigationItem().leftBarButtonItems()), c.left);
        EXPECT_EQ(images(screen->navigationItem().rightBarButtonItems()), c.right);
        EXPECT_EQ(container->panMode(), c.pan);
        EXPECT_FALSE(nav->isNavigationBarHidden());
        const auto& left = screen->navigationItem().leftBarButtonItems();
        if (left.size() == 2) {
            EXPECT_EQ(left[1]->imageInsets(), (ui::EdgeInsets{0, -15, 0, 10}));
        }

        if (container->presentedViewController()) container->dismiss(false);
        nav->popToRootViewController(false);
        platform::testing::pump();
    }
}

TEST_F(NavbarTest, ButtonsActOnTheScreen) {
    app->isloggedin = true;
    auto screen = push();
    screen->addNavwithBack(true, false, false);
    auto hide = count("HideKeyboardinParts"), scan = count("AddScanicon");
    auto menuButton = screen->navigationItem().leftBarButtonItems().at(1);
    ASSERT_TRUE(driver.tap(menuButton));
    platform::testing::pump();
    EXPECT_EQ(container->menuState(), ui::SideMenuState::LeftMenuOpen);
    EXPECT_EQ(*hide, 1);
    EXPECT_EQ(*scan, 1);
    EXPECT_NE(screen->navigationItem().leftBarButtonItems().at(1), menuButton) << "rebuilt after the toggle";
    container->setMenuState(ui::SideMenuState::Closed);
    platform::testing::pump();

    // Back while the debrief screen holds texts: it is told and the screen stays.
    auto saveText = count("Savetext");
    app->isSavetext = true;
    ASSERT_TRUE(driver.tap(screen->navigationItem().leftBarButtonItem()));
    platform::testing::pump();
    EXPECT_EQ(*saveText, 1);
    EXPECT_TRUE(app->showalert);
    EXPECT_TRUE(app->shouldgoBack);
    EXPECT_EQ(nav->topViewController(), screen);

    app->isSavetext = false;
    app->IsEditlabor = true;
    screen->setupMenuBarButtonItems();
    ASSERT_TRUE(driver.tap(screen->navigationItem().leftBarButtonItem()));
    platform::testing::pump();
    EXPECT_EQ(*saveText, 1);
    EXPECT_EQ(nav->topViewController(), list);
    EXPECT_FALSE(app->IsEditlabor);
}

TEST_F(NavbarTest, FilterIconShowsAnyOfTheFiveConditions) {
    using Edit = void (*)(corvanta::FilterviewBO&);
    const std::pair<const char*, Edit> cases[] = {
        {"from date", [](corvanta::FilterviewBO& f) { f.fromdatestr = "01-Jun-2025"; }},
        {"to date", [](corvanta::FilterviewBO& f) { f.todatestr = "30-Jun-2025"; }},
        {"search", [](corvanta::FilterviewBO& f) { f.searchkey = "pump"; }},
        {"status", [](corvanta::FilterviewBO& f) { f.statuscount = {"05"}; }},
        {"own flag", [](corvanta::FilterviewBO& f) { f.isfilterapplied = true; }},
    };
    auto filter = app->fbo();
    ASSERT_TRUE(filter);
    list->addNavwithBack(false, true, false);
    EXPECT_FALSE(CustomNavbar::isFilterApplied());
    EXPECT_EQ(images(list->navigationItem().rightBarButtonItems()), std::vector<std::string>{"filter"});
    for (const auto& [name, edit] : cases) {
        SCOPED_TRACE(name);
        *filter = corvanta::FilterviewBO{};
        edit(*filter);
        EXPECT_TRUE(CustomNavbar::isFilterApplied());
        list->updateRightMenuBarButtonItem();
        EXPECT_EQ(images(list->navigationItem().rightBarButtonItems()), std::vector<std::string>{"filter_applied"});
    }
    *filter = corvanta::FilterviewBO{};
}

TEST_F(NavbarTest, FilterPopupOpensForTheListShownAndListensOnlyWhileOpen) {
    app->settings->setDict({{"EnableGAForIOS", Value("true")}});
    struct Case {
        const char* name;
        bool approve, laborDetails, assigned;
        const char* notification;
        const char* openEvent;
        const char* applyEvent;
    };
    const Case cases[] = {
        {"approve labor", true, false, false, "approvelaborrecordsfilterselected", nullptr, nullptr},
        {"labor details", false, true, false, "laborrecordsfilterselected", "ViewLaborDetailsFilterClick",
         "ViewLaborDetailsFilterApplyClick"},
        {"assigned orders", false, false, true, "applyselected", "AssignedOrdersFilterClick",
         "AssignedOrdersFilterApplyClick"},
    };
    auto reloads = count("reloadview");
    list->addNavwithBack(false, true, false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app->isApproveLaborViewClicked = c.approve;
        app->isViewLaborDetailsclicked = c.laborDetails;
        app->isAssignedorderclicked = c.assigned;
        platform::device::Analytics::shared()->clear();
        *reloads = 0;

        // Opened while the right menu shows (the centre is then not the visible child, so the
        // item is run directly): the menu closes first.
        container->setMenuState(ui::SideMenuState::RightMenuOpen);
        ASSERT_TRUE(list->navigationItem().rightBarButtonItem()->perform());
        platform::testing::pump();
        EXPECT_EQ(container->menuState(), ui::SideMenuState::Closed);
        ASSERT_TRUE(popup());
        EXPECT_EQ(container->panMode(), ui::SideMenuPanMode::None);
        EXPECT_TRUE(list->view()->isUserInteractionEnabled());
        corvanta::FilterPopupVC* opened = c.approve ? static_cast<corvanta::FilterPopupVC*>(list->f3.get())
                                          : c.laborDetails ? static_cast<corvanta::FilterPopupVC*>(list->f2.get())
                                                           : static_cast<corvanta::FilterPopupVC*>(list->f1.get());
        ASSERT_TRUE(opened);
        EXPECT_EQ(opened->navbarHeight(), 44.0f);
        EXPECT_EQ(opened->overlay(), popup());

        // The same button closes it; an apply posted afterwards reaches nobody.
        ASSERT_TRUE(driver.tap(list->navigationItem().rightBarButtonItem()));
        platform::testing::pump();
        EXPECT_FALSE(popup());
        EXPECT_EQ(container->panMode(), ui::SideMenuPanMode::CenterViewController);
        platform::NotificationCenter::defaultCenter().post(c.notification);
        platform::testing::pump();
        EXPECT_EQ(*reloads, 0);

        // Reopened, its own apply button reaches the screen exactly once.
        ASSERT_TRUE(driver.tap(list->navigationItem().rightBarButtonItem()));
        platform::testing::pump();
        ASSERT_TRUE(popup());
        ASSERT_TRUE(driver.tap(driver.byId("apply")));
        platform::testing::pump();
        EXPECT_EQ(*reloads, 1);
        EXPECT_FALSE(popup());
        EXPECT_EQ(container->panMode(), ui::SideMenuPanMode::CenterViewController);
        platform::NotificationCenter::defaultCenter().post(c.notification);
        platform::testing::pump();
        EXPECT_EQ(*reloads, 1) << "no longer listening once closed";

        std::vector<std::string> expected;
        if (c.openEvent) expected = {c.openEvent, c.openEvent, c.applyEvent};
        EXPECT_EQ(events(), expected);
    }
    app->settings->setDict({});
}

TEST_F(NavbarTest, TitleStyleScalesWithTheScreen) {
    struct Case {
        ui::UserInterfaceIdiom idiom;
        double width;
        double size;
    };
    const Case cases[] = {{ui::UserInterfaceIdiom::Phone, 375, 18},
                          {ui::UserInterfaceIdiom::Phone, 414, 19.872},
                          {ui::UserInterfaceIdiom::Pad, 750, 22},
                          {ui::UserInterfaceIdiom::Unspecified, 750, 36}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        ui::DeviceTraits traits;
        traits.idiom = c.idiom;
        traits.bounds = {0, 0, c.width, 900};
        ui::Screen::setTraits(traits);
        auto screen = push();
        screen->addNavwithBack(true, false, false);
        const auto& attributes = nav->titleTextAttributes();
        ASSERT_TRUE(attributes.font);
        EXPECT_EQ(attributes.font->fontName(), "Helvetica-CondensedBold");
        EXPECT_NEAR(attributes.font->pointSize(), c.size, 1e-9);
        EXPECT_EQ(attributes.color, ui::Color::rgb255(90, 90, 90));
        EXPECT_EQ(ui::NavigationController::standardAppearance().titleTextAttributes, attributes);
        EXPECT_EQ(ui::NavigationController::scrollEdgeAppearance().backgroundColor, ui::Color::white(231.0 / 255));
        nav->popToRootViewController(false);
        platform::testing::pump();
    }
}

}  // namespace custom_navbar_test
