#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Brindle/BrindleConfiguration.h"
#include "Brindle/LogManager/BrindleLogManager.h"
#include "Brindle/Utility/System/System.h"
#include "platform/FileManager.h"
#include "platform/Paths.h"
#include "platform/device/MailComposer.h"
#include "platform/device/ShareSheet.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/zip/ZipArchive.h"
#include "tests/support/MainLoop.h"
#include "tests/support/TestCase.h"

namespace brindle_log_report_test {

namespace fs = std::filesystem;
using brindle::BrindleLogManager;
using brindle::LogEmailModel;
using platform::FileManager;
using platform::device::MailComposer;
using platform::device::MailComposeResult;
using platform::device::ShareSheet;

struct Outcome {
    bool success;
    MailComposeResult result;
};

class BrindleLogReportTest : public platform::testing::TestCase {
protected:
    BrindleLogReportTest() {
        brindle::System::setFactsRoot(fs::path(CORVANTA_FIXTURES_DIR) / "brindle/device");
        const char* model = std::getenv("SIMULATOR_MODEL_IDENTIFIER");
        if (model) savedModel = model;
        setenv("SIMULATOR_MODEL_IDENTIFIER", "iPhone13,2", 1);

        const auto documents = platform::Paths::documents();
        EXPECT_TRUE(FileManager::createDirectory(documents / "Logs"));
        EXPECT_TRUE(FileManager::writeAtomically(documents / "Logs/UserJourneyLog_15-Jun-2025.txt", "line\n"));
        EXPECT_TRUE(FileManager::writeAtomically(documents / "Corvantas.sqlite", "SQLite format 3"));
        EXPECT_TRUE(FileManager::writeAtomically(documents / "store.db", "rows"));

        window->setRootViewController(root);
        window->makeKeyAndVisible();
        details->setAppName("Corvanta");
        details->setUserId("1042");
        details->setUserName("Technician");
        details->setCompany("10");
        details->setServiceCenter("NORTH");
        details->setVersionNumber("4.2.0");
        details->setSubject("Logs");
        details->setEmailList(std::vector<std::string>{"support@example.com"});
        details->setSqlDbPaths({documents / "Corvantas.sqlite", documents / "store.db"});
    }
    ~BrindleLogReportTest() override {
        if (savedModel)
            setenv("SIMULATOR_MODEL_IDENTIFIER", savedModel->c_str(), 1);
        else
            unsetenv("SIMULATOR_MODEL_IDENTIFIER");
        MailComposer::setCanSendMail(true);
        MailComposer::setAutomaticResult(std::nullopt);
        ShareSheet::setAutomaticActivity(std::nullopt);
    }

    void report(bool mail) {
        manager->emailLogs(root, details, mail, [this](bool success, MailComposeResult result) {
            outcomes.push_back({success, result});
        });
    }
    template <class T>
    std::shared_ptr<T> presented() {
        return std::dynamic_pointer_cast<T>(root->presentedViewController());
    }

    std::optional<std::string> savedModel;
    std::shared_ptr<BrindleLogManager> manager = BrindleLogManager::shared();
    std::shared_ptr<LogEmailModel> details = LogEmailModel::create();
    std::shared_ptr<platform::ui::Window> window = platform::ui::Window::create();
    std::shared_ptr<platform::ui::ViewController> root = platform::ui::ViewController::create();
    std::vector<Outcome> outcomes;
};

const char* kBody =
    "Corvanta Diagnostics details :\n"
    "\n"
    "\u2022 User : 1042 - Technician\n"
    "\u2022 Company : 10\n"
    "\u2022 Service Center : NORTH\n"
    "\u2022 Service URL : \n"
    "\u2022 App Version : 4.2.0\n"
    "\u2022 Device Info : iPhone 12 - Corvix Linux 7.1\n"
    "\u2022 Device Resolution : 750x1334(pixels) 375x667(logical)\n"
    "\n";

TEST_F(BrindleLogReportTest, BodyVariantsAndFallbacks) {
    EXPECT_EQ(manager->reportBody(*details), kBody);

    // Nothing filled in; the warehouse product swaps the service-centre line.
    auto empty = LogEmailModel::create();
    brindle::BrindleConfiguration::sharedInstance()->setProductName("Stellin");
    EXPECT_EQ(manager->reportBody(*empty),
              " Diagnostics details :\n\n"
              "\u2022 User :  - N/A\n"
              "\u2022 Company : \n"
              "\u2022 Warehouse : \n"
              "\u2022 Tenant Code : N/A\n"
              "\u2022 Service URL : \n"
              "\u2022 App Version : N/A\n"
              "\u2022 Device Info : iPhone 12 - Corvix Linux 7.1\n"
              "\u2022 Device Resolution : 750x1334(pixels) 375x667(logical)\n\n");
}

TEST_F(BrindleLogReportTest, MailCarriesArchivesAndTellsTheComposersResult) {
    struct Case {
        MailComposeResult chosen;
        bool success;
    };
    for (const auto& c : {Case{MailComposeResult::Sent, true}, Case{MailComposeResult::Saved, true},
                          Case{MailComposeResult::Cancelled, false}, Case{MailComposeResult::Failed, false}}) {
        SCOPED_TRACE(static_cast<int>(c.chosen));
        outcomes.clear();
        report(true);
        ASSERT_TRUE(platform::testing::pumpUntil([&] { return presented<MailComposer>() != nullptr; }));
        auto mail = presented<MailComposer>();
        EXPECT_EQ(mail->toRecipients(), std::vector<std::string>{"support@example.com"});
        EXPECT_EQ(mail->subject(), "Logs");
        EXPECT_EQ(mail->messageBody(), kBody);
        EXPECT_FALSE(mail->isHTML());
        ASSERT_EQ(mail->attachments().size(), 3u);
        const std::vector<std::string> names = {mail->attachments()[0].fileName, mail->attachments()[1].fileName,
                                                mail->attachments()[2].fileName};
        EXPECT_EQ(names, (std::vector<std::string>{"Corvanta_Diagnostics.zip", "Corvantassqlite.zip", "store.db"}));
        for (const auto& attachment : mail->attachments()) EXPECT_EQ(attachment.mimeType, "application/json");
        auto logs = platform::zip::ZipArchive::entries(mail->attachments()[0].data);
        ASSERT_TRUE(logs);
        bool hasLog = false;
        for (const auto& entry : *logs) hasLog = hasLog || entry.name == "Logs/UserJourneyLog_15-Jun-2025.txt";
        EXPECT_TRUE(hasLog);
        auto database = platform::zip::ZipArchive::read(mail->attachments()[1].data, "Corvantas.sqlite");
        ASSERT_TRUE(database);
        EXPECT_EQ(std::string(database->begin(), database->end()), "SQLite format 3");

        mail->finish(c.chosen);
        ASSERT_TRUE(platform::testing::pumpUntil([&] { return !outcomes.empty(); }));
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0].success, c.success);
        EXPECT_EQ(outcomes[0].result, c.chosen);
        // The archives are gone; the list still names them.
        EXPECT_FALSE(manager->zipFileUrls().empty());
        for (const auto& url : manager->zipFileUrls()) EXPECT_FALSE(FileManager::fileExists(url)) << url;
        EXPECT_TRUE(FileManager::fileExists(platform::Paths::documents() / "Corvantas.sqlite"));
        platform::testing::pump();
        EXPECT_EQ(root->presentedViewController(), nullptr);
    }
}

TEST_F(BrindleLogReportTest, MailFailsWithoutAccountOrLogsFolder) {
    MailComposer::setCanSendMail(false);
    report(true);
    ASSERT_TRUE(platform::testing::pumpUntil([&] { return !outcomes.empty(); }));
    EXPECT_FALSE(outcomes[0].success);
    EXPECT_EQ(outcomes[0].result, MailComposeResult::Failed);

    MailComposer::setCanSendMail(true);
    ASSERT_TRUE(FileManager::removeItem(platform::Paths::documents() / "Logs"));
    report(true);
    ASSERT_TRUE(platform::testing::pumpUntil([&] { return outcomes.size() == 2; }));
    EXPECT_EQ(outcomes[1].result, MailComposeResult::Failed);
    platform::testing::pump();
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(BrindleLogReportTest, ShareSheetOffersArchivesAndBody) {
    ShareSheet::setAutomaticActivity(std::optional<std::string>(std::nullopt));  // the person cancels
    report(false);
    ASSERT_TRUE(platform::testing::pumpUntil([&] { return !outcomes.empty(); }));
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(outcomes[0].success);
    EXPECT_EQ(outcomes[0].result, MailComposeResult::Cancelled);

    const auto documents = platform::Paths::documents();
    EXPECT_EQ(manager->zipFileUrls(), (std::vector<fs::path>{documents / "Diagnostics.zip", documents / "Corvantas.sqlite.zip",
                                                             documents / "store.db.zip"}));
    for (const auto& url : manager->zipFileUrls()) EXPECT_FALSE(FileManager::fileExists(url)) << url;
    EXPECT_EQ(manager->activityViewControllerPlaceholderItem(), "Logs");
    EXPECT_EQ(manager->activityViewControllerItemForActivityType(std::nullopt), kBody);
    const std::string html = manager->activityViewControllerItemForActivityType(BrindleLogManager::kOutlookActivityType);
    EXPECT_EQ(html.rfind("\r <html><body><p>Corvanta Diagnostics details :<br><br>", 0), 0u);
    EXPECT_EQ(html.substr(html.size() - 26), "<br><br></p></body></html>");
}

TEST_F(BrindleLogReportTest, ShareSheetWithoutLogsFolderReportsTheFailureOnce) {
    ASSERT_TRUE(FileManager::removeItem(platform::Paths::documents() / "Logs"));
    report(false);
    ASSERT_TRUE(platform::testing::pumpUntil([&] { return !outcomes.empty() && presented<ShareSheet>() != nullptr; }));
    // The sheet still offers the text, but its completed action is no success to the host.
    auto sheet = presented<ShareSheet>();
    ASSERT_EQ(sheet->activityItems().size(), 1u);
    EXPECT_EQ(sheet->activityItems()[0].text, manager->activityViewControllerItemForActivityType(std::nullopt));
    ASSERT_TRUE(sheet->choose(std::string(ShareSheet::kSaveToFilesActivity)).has_value());
    platform::testing::pump();
    platform::testing::pump();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].result, MailComposeResult::Failed);
    EXPECT_TRUE(manager->zipFileUrls().empty());
    EXPECT_EQ(root->presentedViewController(), nullptr) << "the sheet leaves once a target was chosen";
}

// The share sheet goes away when the person is done, so the same screen can send again.
TEST_F(BrindleLogReportTest, AReportCanFollowAClosedShareSheet) {
    ShareSheet::setAutomaticActivity(std::optional<std::string>(std::nullopt));
    report(false);
    ASSERT_TRUE(platform::testing::pumpUntil([&] { return !outcomes.empty(); }));
    EXPECT_EQ(outcomes[0].result, MailComposeResult::Cancelled);
    EXPECT_EQ(root->presentedViewController(), nullptr);

    report(true);
    ASSERT_TRUE(platform::testing::pumpUntil([&] { return presented<MailComposer>() != nullptr; }, 5,
                                             "the mail composer of the second report"));
    presented<MailComposer>()->finish(MailComposeResult::Sent);
    ASSERT_TRUE(platform::testing::pumpUntil([&] { return outcomes.size() == 2; }));
    EXPECT_TRUE(outcomes[1].success);
}

}  // namespace brindle_log_report_test
