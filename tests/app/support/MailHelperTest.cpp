#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/base/Common.h"
#include "app/core/support/LocalizeManager.h"
#include "app/core/support/MailHelper.h"
#include "platform/FileManager.h"
#include "platform/Paths.h"
#include "platform/device/ShareSheet.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoop.h"
#include "tests/support/TestCase.h"

namespace mail_helper_test {

using corvanta::Common;
using corvanta::LocalizeManager;
using corvanta::MailHelper;
using platform::Value;
namespace device = platform::device;
namespace ui = platform::ui;
namespace fs = std::filesystem;

Value attachment(std::optional<std::string> data, const std::string& name) {
    Value::Dictionary d{{"mimetype", Value("application/pdf")}, {"filename", Value(name)}};
    if (data) d["data"] = Value(Value::Bytes(data->begin(), data->end()));
    return Value(d);
}

class MailHelperTest : public platform::testing::TestCase {
protected:
    MailHelperTest() {
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        platform::testing::pump();
    }

    std::shared_ptr<device::ShareSheet> sheet() const {
        return std::dynamic_pointer_cast<device::ShareSheet>(screen->presentedViewController());
    }
    std::optional<std::string> shownMessage() const {
        auto alert = std::dynamic_pointer_cast<ui::AlertController>(window->topPresentedViewController());
        if (!alert) return std::nullopt;
        return alert->message();
    }

    std::shared_ptr<ui::Window> window = ui::Window::create(ui::Rect{0, 0, 375, 667});
    std::shared_ptr<Common> screen = std::make_shared<Common>();
    std::shared_ptr<ui::NavigationController> nav = ui::NavigationController::create(screen);
};

TEST_F(MailHelperTest, ShareSheetCarriesSavedFilesBodySubjectAndExclusions) {
    auto helper = MailHelper::create();
    const Value::List files{attachment("%PDF-1", "report.pdf"), attachment(std::nullopt, "nodata.pdf")};
    bool saved = false;
    helper->saveFile(Value::Bytes{'o', 'l', 'd'}, "report.pdf", "application/pdf", [](bool) {});
    helper->saveFile(Value::Bytes{'%', 'P', 'D', 'F'}, "report.pdf", "application/pdf", [&](bool ok) { saved = ok; });
    EXPECT_TRUE(saved);
    EXPECT_EQ(platform::FileManager::contentsAsText(platform::Paths::documents() / "report.pdf").value(), "%PDF");

    helper->sendMailInActivityControllerWithSubject("Invoice 42", "See attached", files, screen, [](bool) {});
    platform::testing::pump();
    auto shown = sheet();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->subject(), "Invoice 42");
    EXPECT_EQ(shown->title(), "Invoice 42");
    EXPECT_EQ(helper->subject(), "Invoice 42");

    // The file of the attachment with data, then the body; the one without data is skipped.
    const auto& items = shown->activityItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].kind, device::ShareItem::Kind::File);
    EXPECT_EQ(items[0].file, platform::Paths::documents() / "report.pdf");
    EXPECT_EQ(items[1].kind, device::ShareItem::Kind::Text);
    EXPECT_EQ(items[1].text, "See attached");

    const auto& excluded = shown->excludedActivityTypes();
    ASSERT_EQ(excluded.size(), 33u);
    EXPECT_EQ(excluded.front(), "com.apple.UIKit.activity.AirDrop");
    EXPECT_EQ(excluded[10], "com.apple.UIKit.activity.Print");
    EXPECT_EQ(excluded[17], "com.apple.reminders.RemindersEditorExtension");
    EXPECT_EQ(excluded.back(), "com.ifttt.ifttt.share");
    // An excluded target cannot be chosen.
    EXPECT_FALSE(shown->choose(std::string("net.whatsapp.WhatsApp.ShareExtension")));
}

TEST_F(MailHelperTest, SheetOutcomeDecidesWhetherTheCallerRemovesItsFiles) {
    struct Case {
        const char* name;
        std::optional<std::string> activity;
        bool targetFails;
        bool expected;
        std::optional<std::string> alertKey;
    };
    const Case cases[] = {
        {"shared", std::string(device::ShareSheet::kSaveToFilesActivity), false, true, std::nullopt},
        {"closed without a target", std::nullopt, false, true, std::string("EmailCancelled")},
        // One answer and one alert, the failure's; the files stay for a second attempt.
        {"chosen target failed", std::string(device::ShareSheet::kSaveToFilesActivity), true, false,
         std::string("EmailFailure")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path exportFolder = platform::Paths::documents() / "Export";
        fs::remove_all(exportFolder);
        if (c.targetFails) {
            ASSERT_TRUE(platform::FileManager::writeAtomically(exportFolder, std::string_view("not a folder")));
        }
        const Value::List files{attachment("%PDF", "report.pdf"), attachment(std::nullopt, "keep.pdf")};
        auto helper = MailHelper::create();
        helper->saveFile(Value::Bytes{'%'}, "report.pdf", "application/pdf", [](bool) {});
        ASSERT_TRUE(platform::FileManager::writeAtomically(platform::Paths::documents() / "keep.pdf", std::string_view("k")));
        std::vector<bool> answers;
        helper->sendMailInActivityControllerWithSubject("S", "B", files, screen, [&](bool done) {
            answers.push_back(done);
            if (done) helper->removeFiles(files);
        });
        platform::testing::pump();
        ASSERT_TRUE(sheet());
        sheet()->choose(c.activity);
        platform::testing::pump();

        EXPECT_EQ(answers, std::vector<bool>{c.expected});
        EXPECT_EQ(fs::exists(platform::Paths::documents() / "report.pdf"), !c.expected);
        EXPECT_TRUE(fs::exists(platform::Paths::documents() / "keep.pdf")) << "no data, not the helper's file";
        if (c.alertKey) {
            EXPECT_EQ(shownMessage().value_or("").rfind(LocalizeManager::localizedStringForKey(*c.alertKey), 0), 0u)
                << shownMessage().value_or("<none>");
        } else {
            EXPECT_FALSE(shownMessage());
        }
        if (auto alert = std::dynamic_pointer_cast<ui::AlertController>(window->topPresentedViewController())) {
            ASSERT_FALSE(alert->actions().empty());
            alert->chooseAction(alert->actions()[0]);
            platform::testing::pump();
        }
    }
}

TEST_F(MailHelperTest, FileNamesLeavingTheDocumentsFolderAreRefused) {
    auto helper = MailHelper::create();
    bool answered = false;
    helper->saveFile(Value::Bytes{'x'}, "../outside.pdf", "application/pdf", [&](bool ok) { answered = ok; });
    EXPECT_TRUE(answered);
    EXPECT_FALSE(fs::exists(platform::Paths::dataRoot() / "outside.pdf"));

    ASSERT_TRUE(platform::FileManager::writeAtomically(platform::Paths::dataRoot() / "kept.pdf", std::string_view("k")));
    helper->removeFiles({attachment("x", "../kept.pdf")});
    EXPECT_TRUE(fs::exists(platform::Paths::dataRoot() / "kept.pdf"));
}

}  // namespace mail_helper_test
