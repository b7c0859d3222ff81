#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileManager.h"
#include "platform/Paths.h"
#include "platform/RunLoop.h"
#include "platform/device/MailComposer.h"
#include "platform/device/ShareSheet.h"
#include "platform/device/UrlOpener.h"
#include "platform/device/WatchSession.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "tests/support/TestCase.h"
#include "tests/support/UiDriver.h"

namespace ui_device_services_test {

using namespace platform;
using namespace platform::device;

struct Recorder : MailComposerDelegate {
    void mailComposeControllerDidFinish(MailComposer& composer, MailComposeResult result,
                                        const std::optional<Error>& error) override {
        results.push_back(result);
        errors.push_back(error);
        composer.dismiss(true);
    }
    std::vector<MailComposeResult> results;
    std::vector<std::optional<Error>> errors;
};

class UiDeviceServicesTest : public platform::testing::TestCase {
protected:
    UiDeviceServicesTest() {
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        ui.settle();
    }
    std::shared_ptr<MailComposer> composer() {
        auto c = MailComposer::create();
        c->setToRecipients({"support@example.invalid"});
        c->setCcRecipients({"lead@example.invalid", "office@example.invalid"});
        c->setSubject("Diagnose – Techniker 42");
        c->setMessageBody("<p>Logs attached.</p>\n", true);
        c->addAttachmentData({'P', 'K', 3, 4, 0xFF, 0x00, 'z'}, "application/zip", "Log Trace.zip");
        c->setMailComposeDelegate(delegate);
        return c;
    }
    std::shared_ptr<ui::Window> window = ui::Window::create();
    std::shared_ptr<ui::ViewController> screen = ui::ViewController::create();
    std::shared_ptr<Recorder> delegate = std::make_shared<Recorder>();
    platform::testing::UiDriver ui;
};

TEST_F(UiDeviceServicesTest, SendingWritesAnEmlWithTheAttachmentIntoTheOutbox) {
    auto c = composer();
    screen->present(c, true);
    ui.settle();
    ASSERT_TRUE(ui.tap(ui.byText("Send")));
    EXPECT_TRUE(delegate->results.empty()) << "the delegate hears on the main loop";
    ui.settle();
    ASSERT_EQ(delegate->results, std::vector<MailComposeResult>{MailComposeResult::Sent});
    EXPECT_FALSE(delegate->errors[0].has_value());
    EXPECT_EQ(screen->presentedViewController(), nullptr);

    auto outbox = Paths::documents() / "Outbox";
    auto names = FileManager::contentsOfDirectory(outbox);
    ASSERT_TRUE(names.ok());
    ASSERT_EQ(names->size(), 1u);
    auto eml = FileManager::contentsAsText(outbox / names->front());
    ASSERT_TRUE(eml.ok());
    const std::string expected =
        "Date: Sun, 15 Jun 2025 10:00:00 +0000\r\n"
        "Message-ID: <1749981600.1@corvanta.invalid>\r\n"
        "To: support@example.invalid\r\n"
        "Cc: lead@example.invalid, office@example.invalid\r\n"
        "Subject: =?UTF-8?B?RGlhZ25vc2Ug4oCTIFRlY2huaWtlciA0Mg==?=\r\n"
        "MIME-Version: 1.0\r\n"
        "Content-Type: multipart/mixed; boundary=\"corvanta-part-1\"\r\n"
        "\r\n"
        "--corvanta-part-1\r\n"
        "Content-Type: text/html; charset=UTF-8\r\n"
        "Content-Transfer-Encoding: 8bit\r\n"
        "\r\n"
        "<p>Logs attached.</p>\r\n"
        "\r\n"
        "--corvanta-part-1\r\n"
        "Content-Type: application/zip; name=\"Log Trace.zip\"\r\n"
        "Content-Transfer-Encoding: base64\r\n"
        "Content-Disposition: attachment; filename=\"Log Trace.zip\"\r\n"
        "\r\n"
        "UEsDBP8Aeg==\r\n"
        "--corvanta-part-1--\r\n";
    EXPECT_EQ(*eml, expected);
}

TEST_F(UiDeviceServicesTest, TheResultFollowsTheTestControlAndAFailedWriteReportsFailed) {
    struct Case {
        MailComposeResult chosen;
        std::optional<Error> failure;
        MailComposeResult reported;
        const char* folder;
    };
    const std::vector<Case> cases = {
        {MailComposeResult::Cancelled, std::nullopt, MailComposeResult::Cancelled, nullptr},
        {MailComposeResult::Saved, std::nullopt, MailComposeResult::Saved, "Drafts"},
        {MailComposeResult::Sent, Error("NSCocoaErrorDomain", 640), MailComposeResult::Failed, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.chosen));
        delegate->results.clear();
        MailComposer::setAutomaticResult(c.chosen);
        MailComposer::setFailure(c.failure);
        screen->present(composer(), false);
        ui.settle();
        ASSERT_EQ(delegate->results, std::vector<MailComposeResult>{c.reported});
        EXPECT_EQ(delegate->errors.back().has_value(), c.reported == MailComposeResult::Failed);
        if (c.folder) {
            EXPECT_EQ(FileManager::contentsOfDirectory(Paths::documents() / c.folder)->size(), 1u);
        }
    }
    EXPECT_FALSE(FileManager::fileExists(Paths::documents() / "Outbox"));
    EXPECT_TRUE(MailComposer::canSendMail());
    MailComposer::setCanSendMail(false);
    EXPECT_FALSE(MailComposer::canSendMail());
}

TEST_F(UiDeviceServicesTest, SharingWritesTheItemsIntoTheExportFolder) {
    auto source = Paths::documents() / "report.pdf";
    ASSERT_TRUE(FileManager::writeAtomically(source, std::string("%PDF-1.4")).ok());
    auto sheet = ShareSheet::create({ShareItem::ofText("Order 7"), ShareItem::ofData({1, 2, 3}, "../escape.bin"),
                                     ShareItem::ofFile(source)});
    sheet->setExcludedActivityTypes({"Print"});
    std::vector<std::string> log;
    sheet->setCompletionWithItemsHandler([&](std::optional<std::string> type, bool completed, const std::optional<Error>& e) {
        log.push_back(type.value_or("none") + (completed ? " completed" : " not completed") + (e ? " error" : ""));
    });
    EXPECT_FALSE(sheet->choose(std::string("Print")).has_value()) << "excluded activities cannot be chosen";
    auto folder = sheet->choose(std::string(ShareSheet::kSaveToFilesActivity));
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(*FileManager::contentsOfDirectory(*folder), (std::vector<std::string>{"item-1.txt", "item-2", "report.pdf"}))
        << "a name leaving the folder is replaced";
    ui.settle();
    EXPECT_EQ(log, std::vector<std::string>{"SaveToFiles completed"});
}

TEST_F(UiDeviceServicesTest, UrlsAndWatchMessagesAreRecordedAndAnsweredOnTheMainLoop) {
    std::vector<std::string> log;
    auto app = ui::Application::shared();
    EXPECT_TRUE(app->canOpenURL("tel:+4930123"));
    EXPECT_FALSE(app->canOpenURL("maps://?q=Berlin"));
    app->openURL("https://example.invalid/help", [&](bool ok) { log.push_back(ok ? "opened" : "refused"); });
    app->openURL("maps://?q=Berlin", [&](bool ok) { log.push_back(ok ? "opened" : "refused"); });
    EXPECT_TRUE(log.empty());
    ui.settle();
    EXPECT_EQ(log, (std::vector<std::string>{"opened", "refused"}));
    EXPECT_EQ(UrlOpener::shared()->openedURLs().size(), 2u);

    auto watch = WatchSession::defaultSession();
    watch->activate();
    EXPECT_FALSE(watch->isPaired());
    watch->sendMessage(Value::dictionary({{"AlertMessages", Value::dictionary({{"Title", "Clock out?"}})}}), nullptr,
                       [&](const Error& e) { log.push_back("error " + std::to_string(e.code())); });
    ui.settle();
    EXPECT_EQ(log.back(), "error 7007");
    EXPECT_EQ(watch->sentMessages().size(), 1u);
}

}  // namespace ui_device_services_test
