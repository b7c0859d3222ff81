#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/Value.h"
#include "platform/net/Request.h"
#include "platform/ui/View.h"

namespace platform::ui {

class WebView;

struct NavigationAction {
    enum class Type { LinkActivated = 0, FormSubmitted, BackForward, Reload, FormResubmitted, Other = -1 };
    net::Request request;
    Type navigationType = Type::Other;
};

class WebViewNavigationDelegate {
public:
    enum class Policy { Cancel = 0, Allow };
    virtual ~WebViewNavigationDelegate() = default;
    virtual void decidePolicyFor(WebView&, const NavigationAction&, std::function<void(Policy)> decisionHandler) {
        decisionHandler(Policy::Allow);
    }
    virtual void didStartProvisionalNavigation(WebView&) {}
    virtual void didFinish(WebView&) {}
    virtual void didFail(WebView&, const Error&) {}
};

// A web view that keeps what it was given to show and runs no script. Loads ask the delegate's
// policy, then finish (or fail) on the next run-loop turn. An HTML string is kept as given; a
// file URL's file is read; other URLs are recorded and finish with no content; data is kept
// with its MIME type.
class WebView : public View {
public:
    static std::shared_ptr<WebView> create(Rect frame = {});
    using View::View;

    std::shared_ptr<WebViewNavigationDelegate> navigationDelegate() const { return delegate_.lock(); }
    void setNavigationDelegate(std::weak_ptr<WebViewNavigationDelegate> d) { delegate_ = std::move(d); }

    void loadHTMLString(std::string html, std::optional<std::string> baseURL);
    void load(net::Request request);
    // Bytes shown as the MIME type says (a PDF, say); kept as given, nothing is rendered.
    void load(std::vector<std::uint8_t> data, std::string mimeType, std::string textEncodingName, std::string baseURL);
    void stopLoading();
    // Always fails: "A JavaScript exception occurred" (code 4), on the next turn.
    void evaluateJavaScript(const std::string& script, std::function<void(const Value&, const std::optional<Error>&)> completion);

    bool isLoading() const { return loading_; }
    const std::string& html() const { return html_; }
    const std::optional<std::string>& baseURL() const { return baseURL_; }
    const std::optional<std::string>& url() const { return url_; }
    // The bytes and MIME type of the last data load; empty after any other load.
    const std::vector<std::uint8_t>& data() const { return data_; }
    const std::string& mimeType() const { return mimeType_; }
    // The text of the page's <title>, when there is one.
    std::optional<std::string> title() const;

    void describeProperties(std::vector<std::string>& out) const override;

private:
    void start(NavigationAction action, std::function<std::optional<Error>()> content);
    std::weak_ptr<WebViewNavigationDelegate> delegate_;
    std::string html_;
    std::optional<std::string> baseURL_, url_;
    std::vector<std::uint8_t> data_;
    std::string mimeType_;
    bool loading_ = false;
    unsigned generation_ = 0;
};

}  // namespace platform::ui
