// The publisher's web page screen: its bar before and after sign-in, the page request, and what
// the load callbacks do to the activity indicator and the loader.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/base/Common.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/AppScenes.h"
#include "app/shell/Webview.h"
#include "platform/FileManager.h"
#include "platform/Value.h"
#include "platform/device/Analytics.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SideMenuContainer.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoop.h"
#include "tests/support/TestCase.h"

namespace webview_test {

using corvanta::Common;
using corvanta::Webview;
namespace ui = platform::ui;

std::vector<std::string> images(const std::vector<std::shared_ptr<ui::BarButtonItem>>& items) {
    std::vector<std::string> out;
    for (const auto& item : items) out.push_back(item->image() ? item->image()->name() : "?");
    return out;
}

// Counts what reaches the window's loader.
struct LoaderLog : Common::Presenter {
    int added = 0, removed = 0;
    void addLoader() override { ++added; }
    void removeLoader() override { ++removed; }
    void showAlert(const std::string&, const std::string&, const std::string&, const std::string&, int) override {}
};

// Records the indicator as each callback leaves it.
struct Watcher : ui::WebViewNavigationDelegate {
    std::shared_ptr<Webview> screen;
    std::vector<std::string> seen;
    void decidePolicyFor(ui::WebView& v, const ui::NavigationAction& a, std::function<void(Policy)> h) override {
        screen->decidePolicyFor(v, a, [this, h](Policy p) {
            seen.push_back(std::string("decided indicator=") + (indicator() ? "on" : "off"));
            h(p);
        });
    }
    void didFinish(ui::WebView& v) override {
        screen->didFinish(v);
        seen.push_back(std::string("finished indicator=") + (indicator() ? "on" : "off"));
    }
    void didFail(ui::WebView& v, const platform::Error& e) override {
        screen->didFail(v, e);
        seen.push_back(std::string("failed indicator=") + (indicator() ? "on" : "off"));
    }
    static bool indicator() { return ui::Application::shared()->isNetworkActivityIndicatorVisible(); }
};

class WebviewTest : public platform::testing::TestCase {
protected:
    WebviewTest() {
        Common::setPresenter(loader);
        corvanta::AppDelegate::shared()->settings->setDict({{"EnableGAForIOS", platform::Value("true")}});
        corvanta::AppScenes::registerAll();
        app->window = window;
        window->setRootViewController(container);
        window->makeKeyAndVisible();
        platform::testing::pump();
    }
    ~WebviewTest() override {
        ui::Storyboard::removeAll();
        ui::Nib::removeAll();
    }

    std::shared_ptr<Webview> open(const std::string& url, bool fromLogin) {
        auto screen = std::dynamic_pointer_cast<Webview>(ui::Storyboard::named("Common").instantiate("Webview"));
        EXPECT_TRUE(screen);
        screen->urlstring = url;
        screen->fromLogin = fromLogin;
        nav->pushViewController(screen, false);
        platform::testing::pump();
        return screen;
    }

    std::shared_ptr<LoaderLog> loader = std::make_shared<LoaderLog>();
    std::shared_ptr<corvanta::AppDelegate> app = corvanta::AppDelegate::shared();
    std::shared_ptr<ui::Window> window = ui::Window::create(ui::Rect{0, 0, 375, 667});
    std::shared_ptr<ui::NavigationController> nav = ui::NavigationController::create(std::make_shared<Common>());
    std::shared_ptr<ui::SideMenuContainer> container =
        ui::SideMenuContainer::create(nav, ui::ViewController::create(), ui::ViewController::create());
};

TEST_F(WebviewTest, BarAndSwipeFollowWhereThePageWasOpenedFrom) {
    struct Case {
        const char* name;
        bool signedIn, fromLogin;
        const char* isloggedin;
        std::vector<std::string> left;
        ui::SideMenuPanMode pan;
    };
    const Case cases[] = {
        {"from the login screen", false, true, "no", {"backbutton"}, ui::SideMenuPanMode::None},
        {"after sign-in", true, false, "yes", {"backbutton", "MenuButton"}, ui::SideMenuPanMode::Default},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app->isloggedin = c.signedIn;
        auto screen = open("https://publisher.example/contact", c.fromLogin);
        EXPECT_EQ(screen->isloggedin, c.isloggedin);
        EXPECT_EQ(images(screen->navigationItem().leftBarButtonItems()), c.left);
        EXPECT_EQ(container->panMode(), c.pan);
        // The page fills the screen below the bar.
        EXPECT_EQ(screen->webview->frame(), (ui::Rect{0, 0, 375, 667 - 44 - ui::Screen::safeAreaInsets().top}));
        EXPECT_EQ(screen->webview->url(), std::optional<std::string>("https://publisher.example/contact"));
        nav->popToRootViewController(false);
        platform::testing::pump();
    }
    std::vector<std::string> names;
    for (const auto& e : platform::device::Analytics::shared()->loggedEvents()) names.push_back(e.name);
    EXPECT_EQ(std::count(names.begin(), names.end(), "WebViewView"), 2);
}

TEST_F(WebviewTest, LoadCallbacksSwitchTheIndicatorAndLeaveNoLoader) {
    const auto missing = std::filesystem::path(homePath()) / "missing.html";
    const auto page = std::filesystem::path(homePath()) / "page.html";
    ASSERT_TRUE(platform::FileManager::writeAtomically(page, std::string_view("<title>Privacy</title>")));
    struct Case {
        const char* name;
        std::string url;
        std::string end;
    };
    const Case cases[] = {
        {"page loads", "file://" + page.string(), "finished indicator=off"},
        {"page fails", "file://" + missing.string(), "failed indicator=off"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = open("about:blank", false);
        auto watcher = std::make_shared<Watcher>();
        watcher->screen = screen;
        screen->webview->setNavigationDelegate(watcher);
        const int added = loader->added, removed = loader->removed;
        screen->webview->load(platform::net::Request(c.url));
        EXPECT_EQ(watcher->seen, (std::vector<std::string>{"decided indicator=on"}));
        platform::testing::pump();
        EXPECT_EQ(watcher->seen, (std::vector<std::string>{"decided indicator=on", c.end}));
        // Put up and taken down at once, then taken down again at the end.
        EXPECT_EQ(loader->added - added, 1);
        EXPECT_EQ(loader->removed - removed, 2);
        EXPECT_FALSE(window->viewWithTag(Common::kLoaderTag));
        nav->popToRootViewController(false);
        platform::testing::pump();
    }
}

TEST_F(WebviewTest, LinksAreFollowedInPlaceAndLeavingStopsTheCallbacks) {
    auto screen = open("https://publisher.example/privacy", false);
    EXPECT_FALSE(ui::Application::shared()->isNetworkActivityIndicatorVisible());

    screen->webview->load(platform::net::Request("https://publisher.example/terms"));
    platform::testing::pump();
    EXPECT_EQ(screen->webview->url(), std::optional<std::string>("https://publisher.example/terms"));
    EXPECT_FALSE(ui::Application::shared()->isNetworkActivityIndicatorVisible());

    // Leaving while a page loads: the indicator goes off and stays off.
    screen->webview->load(platform::net::Request("https://publisher.example/slow"));
    EXPECT_TRUE(ui::Application::shared()->isNetworkActivityIndicatorVisible());
    const int removed = loader->removed;
    nav->popViewController(false);
    platform::testing::pump();
    EXPECT_FALSE(screen->webview->navigationDelegate());
    EXPECT_FALSE(ui::Application::shared()->isNetworkActivityIndicatorVisible());
    EXPECT_EQ(loader->removed - removed, 1);
}

}  // namespace webview_test
