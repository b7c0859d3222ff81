#include "app/shell/Webview.h"

#include "app/core/base/ScreenFrame.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SideMenuContainer.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/View.h"

namespace corvanta {

namespace ui = platform::ui;

namespace {

void setNetworkIndicator(bool visible) { ui::Application::shared()->setNetworkActivityIndicatorVisible(visible); }

}  // namespace

std::shared_ptr<Webview> Webview::create() { return std::make_shared<Webview>(); }

void Webview::registerScene() {
    ui::Storyboard::registerScene("Common", "Webview", [](ui::SceneBuilder&) { return create(); });
}

void Webview::loadView() {
    const ui::Rect screen = ui::Screen::bounds();
    auto root = ui::View::create(ui::Rect{0, 0, screen.width(), screen.height()});
    root->setBackgroundColor(ui::Color::whiteColor());
    const double height = screen.height() - ui::Screen::kNavigationBarHeight - ui::Screen::safeAreaInsets().top -
                          ScreenFrame::safeAreaBottom();
    webview = ui::WebView::create(ui::Rect{0, 0, screen.width(), height});
    auto self = std::static_pointer_cast<Webview>(shared_from_this());
    webview->setNavigationDelegate(std::static_pointer_cast<ui::WebViewNavigationDelegate>(self));
    root->addSubview(webview);
    setView(root);
    platform::net::Request request;
    request.url = urlstring;
    webview->load(request);
}

void Webview::viewWillAppear(bool animated) {
    Common::viewWillAppear(animated);
    addNavwithBack(true, false, false);
    isloggedin = fromLogin ? "no" : "yes";
    if (isloggedin == "yes") {
        addNavwithBack(true, true, false);
    } else if (auto container = menuContainerViewController()) {
        // Before sign-in the side menu must not be swiped open.
        container->setPanMode(ui::SideMenuPanMode::None);
    }
}

void Webview::viewDidAppear(bool animated) {
    Common::viewDidAppear(animated);
    logScreenViewEvent("WebView", typeName());
}

void Webview::viewWillDisappear(bool animated) {
    Common::viewWillDisappear(animated);
    if (webview) webview->setNavigationDelegate({});
    setNetworkIndicator(false);
}

void Webview::decidePolicyFor(ui::WebView&, const ui::NavigationAction&, std::function<void(Policy)> decisionHandler) {
    setNetworkIndicator(true);
    // No loader stays over the page while it loads.
    addLoader(true, true, nullptr);
    removeLoader();
    decisionHandler(Policy::Allow);
}

void Webview::didFinish(ui::WebView&) {
    setNetworkIndicator(false);
    removeLoader();
}

void Webview::didFail(ui::WebView&, const platform::Error&) {
    setNetworkIndicator(false);
    removeLoader();
}

}  // namespace corvanta
