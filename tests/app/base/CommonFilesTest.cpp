#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/base/Common.h"
#include "app/shell/AppDelegate.h"
#include "platform/DispatchQueue.h"
#include "platform/FileManager.h"
#include "platform/Locale.h"
#include "platform/Paths.h"
#include "platform/TimeZone.h"
#include "platform/UserDefaults.h"
#include "tests/support/DebugLogCapture.h"
#include "tests/support/FakeHttpServer.h"
#include "tests/support/TestCase.h"

namespace common_files_test {

using corvanta::Common;
using platform::FileManager;
using platform::Value;
namespace fs = std::filesystem;

// The fixed test clock, 2025-06-15 10:00:00 UTC.
constexpr const char* kStamp = "15062025_100000000";

class CommonFilesTest : public platform::testing::TestCase {
protected:
    CommonFilesTest() {
        corvanta::AppDelegate::shared()->emp =
            corvanta::Employee::create({{"EmployeeNo", Value("77")}, {"EmployeeName", Value("John Smith")}});
    }
    static std::string docs(const std::string& relative) { return (platform::Paths::documents() / relative).string(); }
    static std::string contents(const fs::path& file) {
        auto text = FileManager::contentsAsText(file);
        return text ? text.value() : std::string("<missing>");
    }
};

TEST_F(CommonFilesTest, FoldersStayBelowTheDocumentsFolderAndCreateNothing) {
    struct Case {
        std::string type, so, sos, expected;
    };
    const std::vector<Case> cases = {
        {"images", "5001", "2", "Data/5001/2/Images"},
        {"videos", "5001", "2", "Data/5001/2/Videos"},
        {"others", "5001", "2", "Data/5001/2/others"},
        {"Forms", "5001", "2", "Data/5001/2/Forms"},
        {"", "5001", "2", "Data/5001/2/Others"},
        {"Images", "5001", "2", "Data/5001/2/Images"},  // a kind folder of its own name
        {"images", "..", "2", ""},
        {"images", "5001", "../../..", ""},
        {"images", "", "2", ""},
        {"../../x", "5001", "2", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type + " " + c.so + " " + c.sos);
        EXPECT_EQ(Common::filePathForFileType(c.type, c.so, c.sos), c.expected.empty() ? "" : docs(c.expected));
    }

    EXPECT_EQ(Common::applicationDocumentsDirectory("/Data/5001/2/Sign Off Reports"),
              docs("Data/5001/2/Sign Off Reports"));
    EXPECT_EQ(Common::applicationDocumentsDirectory("/Data/../../elsewhere"), "");
    EXPECT_EQ(Common::pathForFile("report.pdf", "/Data/5001/2/Forms/"), docs("Data/5001/2/Forms/report.pdf"));
    EXPECT_EQ(Common::pathForFile("../x.pdf", "/Data/5001/2/Forms"), docs("Data/5001/2/Forms/x.pdf"));
    EXPECT_EQ(Common::pathForFile("a/b/c.pdf", "/Data/5001/2/Forms"), docs("Data/5001/2/Forms/c.pdf"));
    for (const std::string bad : {"", ".", "..", "reports/", "/.."}) {
        EXPECT_EQ(Common::pathForFile(bad, "/Data/5001/2/Forms"), "") << bad;
    }
    EXPECT_FALSE(FileManager::fileExists(platform::Paths::documents() / "Data"));
}

TEST_F(CommonFilesTest, NamesKeepSpacesAndCleanTheRest) {
    // The stamp is UTC with Western digits whatever the device's zone and language.
    platform::TimeZone::setCurrent(*platform::TimeZone::named("Asia/Tokyo"));
    platform::Locale::setCurrent("ar_EG");
    platform::UserDefaults::standard()->set("emp_TimeZoneOffset", Value(32400.0));
    const std::string s = kStamp;

    struct Case {
        std::string model, extension, expected;
    };
    const std::vector<Case> media = {
        {"AB 12/34", "jpg", "AB 12_34_77_" + s + ".jpg"},
        {"", "jpg", "77_" + s + ".jpg"},
        {"  AB   12  ", "mov", "AB 12_77_" + s + ".mov"},
        {"a\\b:c*d?e\"f<g>h|i#j@k", "jpg", "a_b_c_d_e_f_g_h_i_j_k_77_" + s + ".jpg"},
        {"X+Y=$5^`~", "png", "X_Y__5____77_" + s + ".png"},
        {"Line\nbreak", "jpg", "Linebreak_77_" + s + ".jpg"},
    };
    for (const auto& c : media) {
        EXPECT_EQ(Common::generatefilenameWithExtensionModelNo(c.extension, c.model), c.expected) << c.model;
    }

    EXPECT_EQ(Common::generatefilenameWithExtension("pdf", "SignOff"), "SignOff_John Smith_77_" + s + ".pdf");
    corvanta::AppDelegate::shared()->emp =
        corvanta::Employee::create({{"EmployeeNo", Value("77")}, {"EmployeeName", Value("Zoë\r\n+Müller€")}});
    EXPECT_EQ(Common::generatefilenameWithExtension("png", "5001_2"), "5001_2_Zoë_Müller__77_" + s + ".png");

    const std::vector<std::pair<std::string, std::string>> lasso = {
        {"IMG_7.jpg", "IMG_7_lasso.jpg"}, {"a.b.png", "a.b_lasso.png"}, {"scan", "scan_lasso"}};
    for (const auto& [name, expected] : lasso) EXPECT_EQ(Common::createLassoFileName(name), expected);
}

TEST_F(CommonFilesTest, RemovingAFileOnlyReportsToTheConsole) {
    platform::testing::DebugLogCapture log;
    const fs::path file = platform::Paths::documents() / "old.jpg";
    ASSERT_TRUE(FileManager::writeAtomically(file, std::string_view("x")));

    Common::removeLocalFileAtPath("");
    Common::removeLocalFileAtPath(file.string());
    EXPECT_FALSE(FileManager::fileExists(file));
    EXPECT_TRUE(log.contains("file deleted " + file.string()));

    Common::removeLocalFileAtPath(file.string());
    EXPECT_TRUE(log.contains("file does not exists " + file.string()));
}

class CommonDownloadTest : public CommonFilesTest {
protected:
    CommonDownloadTest() {
        server.reply("/report.pdf", platform::testing::FakeReply::with(200, "%PDF-1.4 new", "application/pdf"));
        server.reply("/empty.pdf", platform::testing::FakeReply::with(200, "", "application/pdf"));
        server.reply("/broken.pdf", platform::testing::FakeReply::with(500, "<html>down</html>", "text/html"));
    }
    // Waits for the reply to be handled and any write behind it to finish.
    void settle(std::size_t requests) {
        ASSERT_TRUE(server.waitForRequests(requests));
        for (int i = 0; i < 20; ++i) {
            platform::testing::pump();
            platform::DispatchQueue::drainBackground(0.05);
        }
    }
    platform::testing::FakeHttpServer server;
    std::shared_ptr<Common> screen = std::make_shared<Common>();
    const std::string folder = "/Data/5001/2/Sign Off Reports";
};

TEST_F(CommonDownloadTest, ASuccessfulReplyIsSavedInTheFolder) {
    screen->downloadPDFFromURL(server.url("/report.pdf"), "SignOff_77.pdf", folder);
    const std::string saved = Common::pathForFile("SignOff_77.pdf", folder);
    ASSERT_TRUE(platform::testing::pumpUntil([&] { return contents(saved) == "%PDF-1.4 new"; }, 5, "report saved"));
}

TEST_F(CommonDownloadTest, AnErrorReplyOrAnEmptyBodyKeepsTheStoredReport) {
    const std::string saved = Common::pathForFile("SignOff_77.pdf", folder);
    ASSERT_TRUE(FileManager::createDirectory(fs::path(saved).parent_path()));
    ASSERT_TRUE(FileManager::writeAtomically(saved, std::string_view("%PDF-1.4 old")));

    screen->downloadPDFFromURL(server.url("/missing.pdf"), "SignOff_77.pdf", folder);  // 404
    screen->downloadPDFFromURL(server.url("/broken.pdf"), "SignOff_77.pdf", folder);   // 500
    screen->downloadPDFFromURL(server.url("/empty.pdf"), "SignOff_77.pdf", folder);
    screen->downloadPDFFromURL("http://127.0.0.1:1/refused.pdf", "SignOff_77.pdf", folder);
    settle(3);
    EXPECT_EQ(contents(saved), "%PDF-1.4 old");
}

TEST_F(CommonDownloadTest, NamesFromTheServerCannotLeaveTheFolder) {
    screen->downloadPDFFromURL(server.url("/report.pdf"), "../x.pdf", folder);
    const fs::path inside = Common::pathForFile("x.pdf", folder);
    ASSERT_TRUE(platform::testing::pumpUntil([&] { return contents(inside) == "%PDF-1.4 new"; }, 5, "saved inside"));
    EXPECT_FALSE(FileManager::fileExists(platform::Paths::documents() / "Data/5001/2/x.pdf"));

    // Refused before anything is fetched.
    for (const std::string bad : {"", ".", "..", "reports/"}) {
        screen->downloadPDFFromURL(server.url("/report.pdf"), bad, folder);
    }
    screen->downloadPDFFromURL(server.url("/report.pdf"), "y.pdf", "/Data/../../..");
    settle(1);
    EXPECT_EQ(server.requests().size(), 1u);
    auto entries = FileManager::contentsOfDirectory(Common::applicationDocumentsDirectory(folder));
    ASSERT_TRUE(entries);
    EXPECT_EQ(entries.value(), std::vector<std::string>{"x.pdf"});
}

}  // namespace common_files_test
