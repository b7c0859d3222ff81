#pragma once

#include <memory>
#include <string>

#include "app/core/base/Common.h"
#include "platform/ui/WebView.h"

namespace corvanta {

// One web page of the app's publisher (contact or privacy policy) in an embedded web view.
class Webview : public Common, public platform::ui::WebViewNavigationDelegate {
public:
    Webview() = default;
    static std::shared_ptr<Webview> create();
    // Scene "Common"/"Webview".
    static void registerScene();

    // Set by the creator before the view loads.
    std::string urlstring;
    // Opened on the way through the login screen, before anyone signed in.
    bool fromLogin = false;
    // "yes" or "no", from fromLogin each time the screen is about to appear.
    std::string isloggedin;
    std::shared_ptr<platform::ui::WebView> webview;

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void decidePolicyFor(platform::ui::WebView& view, const platform::ui::NavigationAction& action,
                         std::function<void(Policy)> decisionHandler) override;
    void didFinish(platform::ui::WebView& view) override;
    void didFail(platform::ui::WebView& view, const platform::Error& error) override;
};

}  // namespace corvanta
