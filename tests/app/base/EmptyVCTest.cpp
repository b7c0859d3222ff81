// The empty placeholder: the logo's size on each kind of screen, its place on the window, the
// bar with the side-menu button alone, and the screen view it logs.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/base/EmptyVC.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/AppScenes.h"
#include "platform/Value.h"
#include "platform/device/Analytics.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SideMenuContainer.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoop.h"
#include "tests/support/TestCase.h"

namespace empty_vc_test {

using corvanta::EmptyVC;
namespace ui = platform::ui;

class EmptyVCTest : public platform::testing::TestCase {
protected:
    EmptyVCTest() {
        corvanta::AppDelegate::shared()->settings->setDict({{"EnableGAForIOS", platform::Value("true")}});
    }
    void useScreen(double width, double height, ui::UserInterfaceIdiom idiom) {
        ui::DeviceTraits traits;
        traits.idiom = idiom;
        traits.bounds = {0, 0, width, height};
        ui::Screen::setTraits(traits);
        window = ui::Window::create(ui::Rect{0, 0, width, height});
        corvanta::AppDelegate::shared()->window = window;
    }
    std::shared_ptr<ui::Window> window;
};

TEST_F(EmptyVCTest, LogoScalesWithTheScreenAndSitsAboveTheCentreLine) {
    struct Case {
        const char* name;
        double width, height;
        ui::UserInterfaceIdiom idiom;
        double logoWidth;
    };
    const double w = EmptyVC::kLogoWidth, h = EmptyVC::kLogoHeight;
    const Case cases[] = {
        {"375 phone keeps the asset size", 375, 667, ui::UserInterfaceIdiom::Phone, w},
        {"414 phone", 414, 896, ui::UserInterfaceIdiom::Phone, w * 414 / 375},
        {"768 tablet adds 4.096", 768, 1024, ui::UserInterfaceIdiom::Pad, w + 4.096},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        useScreen(c.width, c.height, c.idiom);
        auto screen = EmptyVC::create();
        auto root = screen->view();
        EXPECT_EQ(root->frame(), (ui::Rect{0, 0, c.width, c.height}));
        EXPECT_EQ(root->backgroundColor(), std::optional<ui::Color>(ui::Color::whiteColor()));
        auto logo = screen->logoView();
        ASSERT_TRUE(logo);
        ASSERT_TRUE(logo->image());
        EXPECT_EQ(logo->image()->name(), "logo");
        EXPECT_NEAR(logo->frame().width(), c.logoWidth, 1e-9);
        EXPECT_NEAR(logo->frame().height(), c.logoWidth * h / w, 1e-9);
        EXPECT_NEAR(logo->center().x, c.width / 2, 1e-9);
        EXPECT_NEAR(logo->frame().maxY(), c.height / 2, 1e-9);
    }
}

TEST_F(EmptyVCTest, AppearingShowsTheMenuButtonAloneAndLogsTheScreen) {
    useScreen(375, 667, ui::UserInterfaceIdiom::Phone);
    corvanta::AppDelegate::shared()->isloggedin = true;
    corvanta::AppScenes::registerAll();
    auto screen = std::dynamic_pointer_cast<EmptyVC>(ui::Storyboard::named("Common").instantiate("EmptyVC"));
    ASSERT_TRUE(screen);
    auto nav = ui::NavigationController::create(screen);
    auto container = ui::SideMenuContainer::create(nav, ui::ViewController::create(), ui::ViewController::create());
    screen->view()->setUserInteractionEnabled(false);
    window->setRootViewController(container);
    window->makeKeyAndVisible();
    platform::testing::pump();

    EXPECT_TRUE(screen->view()->isUserInteractionEnabled());
    const auto& left = screen->navigationItem().leftBarButtonItems();
    ASSERT_EQ(left.size(), 1u);
    ASSERT_TRUE(left[0]->image());
    EXPECT_EQ(left[0]->image()->name(), "MenuButton");
    EXPECT_TRUE(screen->navigationItem().rightBarButtonItems().empty());
    std::vector<std::string> names;
    for (const auto& e : platform::device::Analytics::shared()->loggedEvents()) names.push_back(e.name);
    EXPECT_NE(std::find(names.begin(), names.end(), "EmptyView"), names.end());
    ui::Storyboard::removeAll();
    ui::Nib::removeAll();
}

}  // namespace empty_vc_test
