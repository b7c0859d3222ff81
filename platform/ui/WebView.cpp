#include "platform/ui/WebView.h"

#include <fstream>
#include <sstream>

#include "platform/RunLoop.h"
#include "platform/ui/Label.h"

namespace platform::ui {

std::shared_ptr<WebView> WebView::create(Rect frame) { return std::make_shared<WebView>(frame); }

void WebView::start(NavigationAction action, std::function<std::optional<Error>()> content) {
    auto self = std::static_pointer_cast<WebView>(shared_from_this());
    unsigned generation = ++generation_;
    std::weak_ptr<WebView> weak = self;
    auto decided = [weak, generation, content = std::move(content)](WebViewNavigationDelegate::Policy policy) {
        auto self = weak.lock();
        if (!self || self->generation_ != generation || policy != WebViewNavigationDelegate::Policy::Allow) return;
        self->loading_ = true;
        if (auto d = self->navigationDelegate()) d->didStartProvisionalNavigation(*self);
        RunLoop::main().post([weak, generation, content] {
            auto self = weak.lock();
            if (!self || self->generation_ != generation) return;
            auto error = content();
            self->loading_ = false;
            if (auto d = self->navigationDelegate()) {
                if (error)
                    d->didFail(*self, *error);
                else
                    d->didFinish(*self);
            }
        });
    };
    if (auto d = navigationDelegate())
        d->decidePolicyFor(*self, action, decided);
    else
        decided(WebViewNavigationDelegate::Policy::Allow);
}

void WebView::loadHTMLString(std::string html, std::optional<std::string> baseURL) {
    NavigationAction action;
    action.request.url = baseURL.value_or("about:blank");
    std::weak_ptr<WebView> weak = std::static_pointer_cast<WebView>(shared_from_this());
    start(action, [weak, html = std::move(html), baseURL]() -> std::optional<Error> {
        if (auto self = weak.lock()) {
            self->html_ = html;
            self->data_.clear();
            self->mimeType_ = "text/html";
            self->baseURL_ = baseURL;
            self->url_ = baseURL;
        }
        return std::nullopt;
    });
}

void WebView::load(net::Request request) {
    NavigationAction action;
    action.request = request;
    std::weak_ptr<WebView> weak = std::static_pointer_cast<WebView>(shared_from_this());
    start(action, [weak, url = request.url]() -> std::optional<Error> {
        auto self = weak.lock();
        if (!self) return std::nullopt;
        self->url_ = url;
        self->baseURL_ = url;
        self->html_.clear();
        self->data_.clear();
        self->mimeType_.clear();
        if (url.rfind("file://", 0) == 0) {
            std::ifstream in(url.substr(7), std::ios::binary);
            if (!in)
                return Error::withDescription("NSURLErrorDomain", -1100,
                                              "The requested URL was not found on this server.");
            std::ostringstream text;
            text << in.rdbuf();
            self->html_ = text.str();
        }
        return std::nullopt;
    });
}

void WebView::load(std::vector<std::uint8_t> data, std::string mimeType, std::string textEncodingName,
                   std::string baseURL) {
    (void)textEncodingName;
    NavigationAction action;
    action.request.url = baseURL;
    std::weak_ptr<WebView> weak = std::static_pointer_cast<WebView>(shared_from_this());
    start(action, [weak, data = std::move(data), mimeType = std::move(mimeType), baseURL]() -> std::optional<Error> {
        if (auto self = weak.lock()) {
            self->html_.clear();
            self->data_ = data;
            self->mimeType_ = mimeType;
            self->baseURL_ = baseURL;
            self->url_ = baseURL;
        }
        return std::nullopt;
    });
}

void WebView::stopLoading() {
    ++generation_;
    loading_ = false;
}

void WebView::evaluateJavaScript(const std::string&,
                                 std::function<void(const Value&, const std::optional<Error>&)> completion) {
    if (!completion) return;
    RunLoop::main().post([completion = std::move(completion)] {
        completion(Value(), Error::withDescription("WKErrorDomain", 4, "A JavaScript exception occurred"));
    });
}

std::optional<std::string> WebView::title() const {
    auto open = html_.find("<title>");
    if (open == std::string::npos) return std::nullopt;
    auto close = html_.find("</title>", open);
    if (close == std::string::npos) return std::nullopt;
    return html_.substr(open + 7, close - open - 7);
}

void WebView::describeProperties(std::vector<std::string>& out) const {
    if (url_) out.push_back("url=" + quoteText(*url_));
    if (auto t = title()) out.push_back("title=" + quoteText(*t));
    if (!data_.empty())
        out.push_back(mimeType_ + "=" + std::to_string(data_.size()) + "b");
    else
        out.push_back("html=" + std::to_string(html_.size()) + "b");
    if (loading_) out.push_back("loading");
    View::describeProperties(out);
}

}  // namespace platform::ui
