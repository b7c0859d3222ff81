#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/core/base/Common.h"
#include "platform/Date.h"
#include "platform/Value.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/WebView.h"

namespace platform::ui {
class Button;
}

namespace corvanta {

class MailHelper;

class WebProtocol {
public:
    virtual ~WebProtocol() = default;
    // Told after the viewer has left its navigation stack.
    virtual void cancelWebViewVC() {}
};

// Shows a PDF held in memory (the time-card report) and sends it on through the share sheet.
class WebViewController : public Common, public platform::ui::WebViewNavigationDelegate {
public:
    WebViewController() = default;
    static std::shared_ptr<WebViewController> create();

    std::weak_ptr<WebProtocol> wvdelegate;
    std::string titleText;
    std::optional<platform::Value::Bytes> pdfdata;
    // "EmployeeName" and "EmployeeNo".
    platform::Value dictTechEmp;
    std::optional<std::string> startDateEndDate;
    std::string selectedDate;
    std::optional<platform::Date> datepickerDate;
    platform::ui::Rect customFrame;
    bool customFrameRequired = false;
    std::shared_ptr<platform::ui::WebView> webview;
    std::shared_ptr<MailHelper> mailHelper;

    // "<name>_<number>_<range>.pdf" with the characters that may not appear in a shared file's
    // name removed; a missing range leaves its part empty.
    static std::string reportFileName(const platform::Value& techEmp, const std::optional<std::string>& range);

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void backButtonPressed(platform::ui::BarButtonItem* sender) override;

    // Replaces the button bar and the web view, and loads the PDF.
    void displayPDF();
    void btnClicked(const std::shared_ptr<platform::ui::Button>& button);

    void decidePolicyFor(platform::ui::WebView& view, const platform::ui::NavigationAction& action,
                         std::function<void(Policy)> decisionHandler) override;
    void didFinish(platform::ui::WebView& view) override;
    void didFail(platform::ui::WebView& view, const platform::Error& error) override;
};

}  // namespace corvanta
