#include "app/core/base/WebViewController.h"

#include <algorithm>
#include <string_view>

#include "app/core/base/ScreenFrame.h"
#include "app/core/support/LocalizeManager.h"
#include "app/core/support/MailHelper.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace corvanta {

namespace ui = platform::ui;
using platform::Value;

namespace {

std::string text(std::string_view key) { return LocalizeManager::localizedStringForKey(key); }

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

void setNetworkIndicator(bool visible) { ui::Application::shared()->setNetworkActivityIndicatorVisible(visible); }

}  // namespace

std::shared_ptr<WebViewController> WebViewController::create() { return std::make_shared<WebViewController>(); }

std::string WebViewController::reportFileName(const Value& techEmp, const std::optional<std::string>& range) {
    std::string name = techEmp["EmployeeName"].stringValue() + "_" + techEmp["EmployeeNo"].stringValue() + "_" +
                       range.value_or("") + ".pdf";
    static constexpr std::string_view kRemoved = "!~'@#$%^&*+();:={}[],<>?/`\n\"";
    std::erase_if(name, [](char c) { return kRemoved.find(c) != std::string_view::npos; });
    return name;
}

void WebViewController::loadView() {
    const ui::Rect screen = ui::Screen::bounds();
    auto root = ui::View::create(ui::Rect{0, 0, screen.width(), screen.height()});
    if (customFrameRequired) root->setFrame(customFrame);
    root->setBackgroundColor(ui::Color::whiteColor());
    setView(root);
    displayPDF();
}

void WebViewController::displayPDF() {
    auto self = std::static_pointer_cast<WebViewController>(shared_from_this());
    std::weak_ptr<WebViewController> weak = self;
    addLoader(true, true, [weak] {
        if (auto me = weak.lock()) me->removeLoader();
    });
    const double W = ui::Screen::bounds().width();
    const double m = ui::Screen::isPad() ? 7 + 2 * W / 375 : 7 * W / 375;
    auto root = view();

    if (auto oldBar = root->viewWithTag(kButtonBarTag)) oldBar->removeFromSuperview();
    auto bar = createButtonViewForWidth(root->bounds().width() / 2, {text("Email")},
                                        [weak](const std::shared_ptr<ui::Button>& button) {
                                            if (auto me = weak.lock()) me->btnClicked(button);
                                        });
    bar->setTag(kButtonBarTag);
    ui::Rect barFrame = bar->frame();
    barFrame.origin = {(root->bounds().width() - barFrame.width()) / 2, m};
    bar->setFrame(barFrame);
    const double t = m + barFrame.height() + m;

    if (webview) webview->removeFromSuperview();
    ui::Rect frame{0, t, W,
                   ui::Screen::bounds().height() - ui::Screen::kNavigationBarHeight - ui::Screen::safeAreaInsets().top -
                       ScreenFrame::safeAreaBottom() - t};
    if (customFrameRequired) frame = ui::Rect{0, t, root->bounds().width(), root->bounds().height()};
    webview = ui::WebView::create(frame);
    webview->setBackgroundColor(ui::Color::clear());
    webview->setNavigationDelegate(std::static_pointer_cast<ui::WebViewNavigationDelegate>(self));
    root->addSubview(webview);
    if (pdfdata) webview->load(*pdfdata, "application/pdf", "utf-8", "http://");
}

void WebViewController::btnClicked(const std::shared_ptr<ui::Button>& button) {
    if (!pdfdata || !button || lower(button->currentTitle().value_or("")) != lower(text("Email"))) return;
    const std::string subject = titleText == text("timecardreport") ? titleText : std::string();
    const std::string fileName = reportFileName(dictTechEmp, startDateEndDate);
    const Value::List attachments{Value(Value::Dictionary{{"data", Value(*pdfdata)},
                                                          {"mimetype", Value("application/pdf")},
                                                          {"filename", Value(fileName)}})};
    mailHelper = MailHelper::create();
    auto helper = mailHelper;
    std::weak_ptr<WebViewController> weak = std::static_pointer_cast<WebViewController>(shared_from_this());
    helper->saveFile(*pdfdata, fileName, "application/pdf", [weak, helper, subject, attachments](bool saved) {
        auto me = weak.lock();
        if (!saved || !me) return;
        helper->sendMailInActivityControllerWithSubject(
            subject, "", attachments, me, [weak, helper, attachments](bool shared) {
                if (!shared) return;
                helper->removeFiles(attachments);
                if (auto me = weak.lock(); me && me->mailHelper == helper) me->mailHelper.reset();
            });
    });
}

void WebViewController::viewWillAppear(bool animated) {
    Common::viewWillAppear(animated);
    addNavwithBack(true, false, false);
    navigationItem().setTitle(titleText);
}

void WebViewController::viewDidAppear(bool animated) {
    Common::viewDidAppear(animated);
    logScreenViewEvent(titleText, typeName());
}

void WebViewController::viewWillDisappear(bool animated) {
    Common::viewWillDisappear(animated);
    if (webview) webview->setNavigationDelegate({});
    setNetworkIndicator(false);
}

void WebViewController::backButtonPressed(ui::BarButtonItem*) {
    auto keep = shared_from_this();
    if (auto nav = navigationController()) nav->popViewController(false);
    if (auto d = wvdelegate.lock()) d->cancelWebViewVC();
}

void WebViewController::decidePolicyFor(ui::WebView&, const ui::NavigationAction&,
                                        std::function<void(Policy)> decisionHandler) {
    setNetworkIndicator(true);
    decisionHandler(Policy::Allow);
}

void WebViewController::didFinish(ui::WebView&) {
    setNetworkIndicator(false);
    removeLoader();
}

void WebViewController::didFail(ui::WebView&, const platform::Error&) {
    setNetworkIndicator(false);
    removeLoader();
}

}  // namespace corvanta
