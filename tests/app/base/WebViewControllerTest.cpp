// The PDF viewer: layout, loading through the web view, the report's file name, saving into the
// documents folder and sharing it, and leaving the screen.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/base/Common.h"
#include "app/core/base/WebViewController.h"
#include "app/core/support/LocalizeManager.h"
#include "app/core/support/MailHelper.h"
#include "app/shell/AppDelegate.h"
#include "platform/FileManager.h"
#include "platform/Paths.h"
#include "platform/Value.h"
#include "platform/device/ShareSheet.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoop.h"
#include "tests/support/TestCase.h"

namespace web_view_controller_test {

using corvanta::Common;
using corvanta::LocalizeManager;
using corvanta::WebViewController;
using platform::Value;
namespace device = platform::device;
namespace ui = platform::ui;
namespace fs = std::filesystem;

const Value::Bytes kPdf{'%', 'P', 'D', 'F', '-', '1', '.', '4'};

Value techEmp(const std::string& name, const std::string& number) {
    return Value(Value::Dictionary{{"EmployeeName", Value(name)}, {"EmployeeNo", Value(number)}});
}

struct Caller : corvanta::WebProtocol {
    int cancelled = 0;
    void cancelWebViewVC() override { ++cancelled; }
};
struct SilentCaller : corvanta::WebProtocol {};

class WebViewControllerTest : public platform::testing::TestCase {
protected:
    WebViewControllerTest() {
        app->window = window;
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        platform::testing::pump();
    }

    std::shared_ptr<WebViewController> viewer(std::optional<Value::Bytes> pdf = kPdf) {
        auto screen = WebViewController::create();
        screen->pdfdata = std::move(pdf);
        screen->titleText = LocalizeManager::localizedStringForKey("timecardreport");
        screen->dictTechEmp = techEmp("A. O'Neil (Lead)", "1042");
        screen->startDateEndDate = "01-Jan-2024-07-Jan-2024";
        return screen;
    }
    void show(const std::shared_ptr<WebViewController>& screen) {
        nav->pushViewController(screen, false);
        platform::testing::pump();
    }
    static std::vector<std::shared_ptr<ui::View>> tagged(const std::shared_ptr<ui::View>& root, int tag) {
        std::vector<std::shared_ptr<ui::View>> out;
        for (const auto& v : root->subviews())
            if (v->tag() == tag) out.push_back(v);
        return out;
    }
    static std::vector<std::shared_ptr<ui::WebView>> webViews(const std::shared_ptr<ui::View>& root) {
        std::vector<std::shared_ptr<ui::WebView>> out;
        for (const auto& v : root->subviews())
            if (auto w = std::dynamic_pointer_cast<ui::WebView>(v)) out.push_back(w);
        return out;
    }
    static std::shared_ptr<ui::Button> emailButton(const std::shared_ptr<WebViewController>& screen) {
        auto bar = screen->view()->viewWithTag(Common::kButtonBarTag);
        return bar ? std::dynamic_pointer_cast<ui::Button>(bar->viewWithTag(0)) : nullptr;
    }
    std::shared_ptr<device::ShareSheet> sheet(const std::shared_ptr<WebViewController>& screen) const {
        return std::dynamic_pointer_cast<device::ShareSheet>(screen->presentedViewController());
    }
    bool loaderShown() const { return window->viewWithTag(Common::kLoaderTag) != nullptr; }

    std::shared_ptr<corvanta::AppDelegate> app = corvanta::AppDelegate::shared();
    std::shared_ptr<ui::Window> window = ui::Window::create(ui::Rect{0, 0, 375, 667});
    std::shared_ptr<ui::NavigationController> nav = ui::NavigationController::create(std::make_shared<Common>());
};

TEST_F(WebViewControllerTest, ReportFileNameDropsCharactersAShareTargetCannotTake) {
    struct Case {
        const char* name;
        Value tech;
        std::optional<std::string> range;
        const char* expected;
    };
    const Case cases[] = {
        {"name with quote, dot and parentheses", techEmp("A. O'Neil (Lead)", "1042"), "01-Jan-2024-07-Jan-2024",
         "A. ONeil Lead_1042_01-Jan-2024-07-Jan-2024.pdf"},
        {"every removed character", techEmp("a!~'@#$%^&*+();:={}[],<>?/`\n\"b", "7"), "r",
         "ab_7_r.pdf"},
        {"backslash, dash and underscore stay", techEmp("x\\y-z_w", "1"), "r", "x\\y-z_w_1_r.pdf"},
        {"no range leaves its part empty", techEmp("Kim", "5"), std::nullopt, "Kim_5_.pdf"},
        {"a path from outside stays one name", techEmp("../../etc/passwd", "9"), "..", "....etcpasswd_9_...pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WebViewController::reportFileName(c.tech, c.range), c.expected);
    }
}

TEST_F(WebViewControllerTest, LoadsThePdfBelowOneButtonBarAndTakesTheLoaderDown) {
    auto screen = viewer();
    show(screen);
    auto root = screen->view();
    ASSERT_EQ(tagged(root, Common::kButtonBarTag).size(), 1u);
    ASSERT_EQ(webViews(root).size(), 1u);
    auto web = screen->webview;
    EXPECT_EQ(web->data(), kPdf);
    EXPECT_EQ(web->mimeType(), "application/pdf");
    EXPECT_EQ(web->url(), std::optional<std::string>("http://"));
    EXPECT_FALSE(loaderShown());
    EXPECT_FALSE(ui::Application::shared()->isNetworkActivityIndicatorVisible());

    // m = 7 on a 375-point phone; the bar is half the root wide and centred.
    auto bar = tagged(root, Common::kButtonBarTag)[0];
    EXPECT_DOUBLE_EQ(bar->frame().width(), 375.0 / 2);
    EXPECT_DOUBLE_EQ(bar->frame().minX(), (375.0 - 375.0 / 2) / 2);
    EXPECT_DOUBLE_EQ(bar->frame().minY(), 7);
    const double t = 7 + bar->frame().height() + 7;
    EXPECT_DOUBLE_EQ(web->frame().minY(), t);
    EXPECT_DOUBLE_EQ(web->frame().height(), 667 - 44 - ui::Screen::safeAreaInsets().top - t);

    EXPECT_EQ(screen->navigationItem().title(), std::optional<std::string>(screen->titleText));

    // A second layout replaces both the bar and the web view.
    screen->displayPDF();
    platform::testing::pump();
    EXPECT_EQ(tagged(root, Common::kButtonBarTag).size(), 1u);
    EXPECT_EQ(webViews(root).size(), 1u);
    EXPECT_NE(screen->webview, web);
    EXPECT_FALSE(loaderShown());
}

TEST_F(WebViewControllerTest, CustomFrameGivesTheRootAndAWebViewAsHighAsTheRoot) {
    auto screen = viewer();
    screen->customFrameRequired = true;
    screen->customFrame = ui::Rect{0, 100, 300, 400};
    // Embedded by its caller rather than pushed.
    window->rootViewController()->view()->addSubview(screen->view());
    platform::testing::pump();
    EXPECT_EQ(screen->view()->frame(), (ui::Rect{0, 100, 300, 400}));
    auto bar = screen->view()->viewWithTag(Common::kButtonBarTag);
    ASSERT_TRUE(bar);
    EXPECT_DOUBLE_EQ(bar->frame().width(), 150);
    const double t = 7 + bar->frame().height() + 7;
    EXPECT_EQ(screen->webview->frame(), (ui::Rect{0, t, 300, 400}));
}

TEST_F(WebViewControllerTest, WithoutPdfNothingLoadsAndEmailDoesNothing) {
    auto screen = viewer(std::nullopt);
    show(screen);
    EXPECT_TRUE(screen->webview->data().empty());
    EXPECT_FALSE(screen->webview->url());
    auto button = emailButton(screen);
    ASSERT_TRUE(button);
    screen->btnClicked(button);
    platform::testing::pump();
    EXPECT_FALSE(screen->mailHelper);
    EXPECT_FALSE(sheet(screen));
}

TEST_F(WebViewControllerTest, EmailSavesIntoDocumentsSharesAndCleansUpOnlyWhenShared) {
    struct Case {
        const char* name;
        std::string title;
        std::optional<std::string> activity;  // nullopt: the person closes the sheet
        bool targetFails;
        bool fileRemoved;
    };
    const std::string report = LocalizeManager::localizedStringForKey("timecardreport");
    const Case cases[] = {
        {"shared time-card report", report, std::string(device::ShareSheet::kSaveToFilesActivity), false, true},
        {"other title, closed sheet", "Weekly hours", std::nullopt, false, true},
        {"chosen target failed", report, std::string(device::ShareSheet::kSaveToFilesActivity), true, false},
    };
    const fs::path saved = platform::Paths::documents() / "A. ONeil Lead_1042_01-Jan-2024-07-Jan-2024.pdf";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path exportFolder = platform::Paths::documents() / "Export";
        fs::remove_all(exportFolder);
        fs::remove(saved);
        if (c.targetFails) {
            ASSERT_TRUE(platform::FileManager::writeAtomically(exportFolder, std::string_view("not a folder")));
        }
        auto screen = viewer();
        screen->titleText = c.title;
        show(screen);
        auto button = emailButton(screen);
        ASSERT_TRUE(button);
        screen->btnClicked(button);
        platform::testing::pump();
        ASSERT_TRUE(screen->mailHelper);
        auto helper = screen->mailHelper;
        auto shown = sheet(screen);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->subject(), c.title == report ? report : "");
        ASSERT_EQ(shown->activityItems().size(), 2u);
        EXPECT_EQ(shown->activityItems()[0].file, saved);
        auto written = platform::FileManager::contentsAsText(saved);
        ASSERT_TRUE(written);
        EXPECT_EQ(written.value(), "%PDF-1.4");

        shown->choose(c.activity);
        platform::testing::pump();
        EXPECT_EQ(fs::exists(saved), !c.fileRemoved);
        EXPECT_EQ(screen->mailHelper == nullptr, c.fileRemoved);
        if (auto alert = window->topPresentedViewController(); alert && alert != nav) alert->dismiss(false);
        nav->popToRootViewController(false);
        platform::testing::pump();
    }
    fs::remove_all(platform::Paths::documents() / "Export");
}

TEST_F(WebViewControllerTest, NamesFromOutsideNeverLeaveTheDocumentsFolder) {
    const std::vector<std::string> names = {"../../escape", "..", "/tmp/abs"};
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        auto screen = viewer();
        screen->dictTechEmp = techEmp(name, "..");
        screen->startDateEndDate = "../..";
        show(screen);
        screen->btnClicked(emailButton(screen));
        platform::testing::pump();
        auto shown = sheet(screen);
        ASSERT_TRUE(shown);
        for (const auto& item : shown->activityItems()) {
            if (item.kind != device::ShareItem::Kind::File) continue;
            EXPECT_EQ(item.file.parent_path(), platform::Paths::documents());
            EXPECT_TRUE(fs::exists(item.file));
        }
        shown->choose(std::nullopt);
        platform::testing::pump();
        if (auto alert = window->topPresentedViewController(); alert && alert != nav) alert->dismiss(false);
        nav->popToRootViewController(false);
        platform::testing::pump();
    }
    // Nothing was written above the documents folder.
    EXPECT_FALSE(fs::exists(platform::Paths::documents().parent_path() / "escape"));
}

TEST_F(WebViewControllerTest, BackLeavesAndTellsADelegateThatListens) {
    struct Case {
        const char* name;
        std::shared_ptr<corvanta::WebProtocol> delegate;
    };
    auto listening = std::make_shared<Caller>();
    const Case cases[] = {
        {"listening delegate", listening},
        {"delegate without the operation", std::make_shared<SilentCaller>()},
        {"no delegate", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = viewer();
        screen->wvdelegate = c.delegate;
        show(screen);
        ASSERT_EQ(nav->topViewController(), screen);
        screen->backButtonPressed(nullptr);
        platform::testing::pump();
        EXPECT_NE(nav->topViewController(), screen);
        EXPECT_EQ(nav->viewControllers().size(), 1u);
        // Leaving cleared the web view's delegate and the indicator.
        EXPECT_FALSE(screen->webview->navigationDelegate());
        EXPECT_FALSE(ui::Application::shared()->isNetworkActivityIndicatorVisible());
    }
    EXPECT_EQ(listening->cancelled, 1);
}

}  // namespace web_view_controller_test
