#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Brindle/BrindleConfiguration.h"
#include "Brindle/BrindleManager.h"
#include "Brindle/SpeedTest/SpeedTestViewController.h"
#include "app/core/session/Employee.h"
#include "app/core/session/SettingsBO.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/support/DiagnosisVC.h"
#include "app/core/support/LocalizeManager.h"
#include "app/shell/AppDelegate.h"
#include "platform/FileManager.h"
#include "platform/Paths.h"
#include "platform/UserDefaults.h"
#include "platform/crypto/Base64.h"
#include "platform/device/Geocoder.h"
#include "platform/device/LocationService.h"
#include "platform/device/MailComposer.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "tests/app/support/DiagnosticsTestSupport.h"
#include "tests/support/MainLoop.h"
#include "tests/support/TestCase.h"
#include "tests/support/UiDriver.h"

namespace diagnosis_vc_test {

using corvanta::AppDelegate;
using corvanta::DiagnosisVC;
using corvanta::LocalizeManager;
using platform::Value;
namespace device = platform::device;
namespace ui = platform::ui;
namespace fs = std::filesystem;
namespace support = diagnostics_test_support;

std::string text(const char* key) { return LocalizeManager::localizedStringForKey(key); }

class DiagnosisVCTest : public platform::testing::TestCase {
protected:
    DiagnosisVCTest() {
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        platform::testing::pump();
    }
    ~DiagnosisVCTest() override { ui::Storyboard::removeAll(); }

    std::shared_ptr<DiagnosisVC> open() {
        DiagnosisVC::registerScene();
        auto screen = std::dynamic_pointer_cast<DiagnosisVC>(
            ui::Storyboard::named(DiagnosisVC::kStoryboard).instantiate(DiagnosisVC::kSceneIdentifier));
        nav->pushViewController(screen, false);
        platform::testing::pump();
        return screen;
    }

    static bool sendEnabled(const DiagnosisVC& screen) {
        auto button = screen.btnSend();
        const bool on = button->isUserInteractionEnabled();
        EXPECT_EQ(button->alpha(), on ? 1.0 : 0.6);
        return on;
    }

    // Signed in with a dealer, an environment and an employee number.
    static void signIn() {
        corvanta::CoreDataHelper::makeAndSaveSetting_IfNotDone();
        ASSERT_TRUE(corvanta::CoreDataHelper::savesettingforLogin("yes"));
        ASSERT_TRUE(corvanta::CoreDataHelper::savesettingforAppEnvironment("QA"));
        auto app = AppDelegate::shared();
        const Value settings = support::companySettings(true);
        app->settings = corvanta::SettingsBO::create(*settings.dictionaryPtr());
        app->emp = corvanta::Employee::create({{"EmployeeNo", Value("E1")}, {"EmployeeName", Value("Ann")}});
    }

    std::shared_ptr<ui::Window> window = ui::Window::create(ui::Rect{0, 0, 375, 667});
    std::shared_ptr<ui::ViewController> list = ui::ViewController::create();
    std::shared_ptr<ui::NavigationController> nav = ui::NavigationController::create(list);
    platform::testing::UiDriver driver{window};
};

TEST_F(DiagnosisVCTest, SendFollowsTheSelectedTypeAndTheComment) {
    // Steps: "rowN" taps a row, "+x" types, "-" deletes one character, "done" ends editing.
    struct Case {
        const char* name;
        std::vector<std::string> steps;
        std::vector<bool> enabled;  // after each step
    };
    const Case cases[] = {
        {"any other type needs no comment", {"row0"}, {true}},
        {"something else needs one", {"row6", "+a", "-", "row1"}, {false, true, false, true}},
        {"a comment alone is enough", {"+a"}, {true}},
        {"an emptied comment disables until a row is chosen", {"row0", "+ab", "-", "-", "done", "row2"},
         {true, true, true, false, false, true}},
        {"done keeps something else honest", {"+a", "row6", "done"}, {true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = open();
        EXPECT_FALSE(sendEnabled(*screen)) << "disabled at load";
        EXPECT_EQ(screen->txtCommet()->text(), DiagnosisVC::placeholderText());
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const std::string& step = c.steps[i];
            SCOPED_TRACE(step);
            if (step.rfind("row", 0) == 0) {
                ASSERT_TRUE(driver.tapRow(screen->tblView(), ui::IndexPath{0, std::stoi(step.substr(3))}));
            } else if (step[0] == '+') {
                ASSERT_TRUE(driver.type(screen->txtCommet(), step.substr(1)));
            } else if (step == "-") {
                ASSERT_TRUE(screen->txtCommet()->deleteBackward());
            } else if (step == "done") {
                ASSERT_TRUE(driver.keyboardDone(screen->keyboardControls()));
            }
            platform::testing::pump();
            EXPECT_EQ(sendEnabled(*screen), c.enabled[i]);
        }
        EXPECT_LE(screen->selectListError().size(), 1u);
        nav->popToRootViewController(false);
        platform::testing::pump();
    }
}

TEST_F(DiagnosisVCTest, CommentHoldsAtMostTwoHundredUnitsAndLongerChangesAreRefusedWhole) {
    auto screen = open();
    auto field = screen->txtCommet();
    ASSERT_TRUE(driver.tap(field));
    // The first keystroke replaces the placeholder.
    ASSERT_TRUE(field->insertText(std::string(199, 'a')));
    EXPECT_EQ(field->text(), std::string(199, 'a'));
    // An emoji is two UTF-16 units: 201 would pass the limit.
    EXPECT_FALSE(field->insertText("\xF0\x9F\x98\x80"));
    EXPECT_FALSE(field->insertText("bc"));
    EXPECT_EQ(field->text(), std::string(199, 'a'));
    EXPECT_TRUE(field->insertText("b"));
    EXPECT_FALSE(field->insertText("c"));
    EXPECT_EQ(field->text(), std::string(199, 'a') + "b");

    // An emptied field stays empty after editing ends.
    while (field->deleteBackward()) {
    }
    ASSERT_TRUE(driver.keyboardDone(screen->keyboardControls()));
    field->resignFirstResponder();
    platform::testing::pump();
    EXPECT_EQ(field->text(), "");
}

TEST_F(DiagnosisVCTest, ContinueHandsTheSpeedTestThePlaceOrEmptyTextsWhenTheLookupFails) {
    struct Case {
        const char* name;
        std::optional<device::Geocoder::Answer> answer;
        std::string city, country;
    };
    device::Placemark lyon;
    lyon.locality = "Lyon";
    lyon.country = "France";
    const Case cases[] = {
        {"desktop: no place known", std::nullopt, "", ""},
        {"lookup error", device::Geocoder::Answer{{}, platform::Error::withDescription("kCLErrorDomain", 2, "net")}, "",
         ""},
        {"placemark", device::Geocoder::Answer{{lyon}, std::nullopt}, "Lyon", "France"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        device::Geocoder::setAnswer(c.answer);
        device::Location fix;
        fix.latitude = 45.76;
        fix.longitude = 4.83;
        device::LocationService::shared()->pushLocations({fix});
        auto screen = open();
        // The device's last fix is what gets looked up.
        ASSERT_FALSE(device::Geocoder::requests().empty());
        ASSERT_TRUE(device::Geocoder::requests().back());
        EXPECT_EQ(device::Geocoder::requests().back()->latitude, 45.76);
        ASSERT_TRUE(driver.tapRow(screen->tblView(), ui::IndexPath{0, 0}));
        ASSERT_TRUE(driver.tap(screen->btnSend()));
        auto configuration = brindle::BrindleConfiguration::sharedInstance();
        EXPECT_FALSE(configuration->showMenuButton()) << "nobody signed in";
        platform::testing::pump();
        // The speed test covers the screen, which hands the menu button back.
        EXPECT_TRUE(configuration->showMenuButton());

        EXPECT_EQ(configuration->addressDetails(),
                  (brindle::BrindleConfiguration::Texts{{"City", c.city}, {"Country", c.country}}));
        EXPECT_EQ(screen->errorString(), text("errorcode0"));
        EXPECT_EQ(configuration->localizationDetails().size(), 24u);
        EXPECT_EQ(configuration->localizationDetails().at("NoInternetTitle"), text("ATNoInternet"));
        EXPECT_EQ(brindle::BrindleManager::sharedInstance()->userLogDelegate().get(),
                  static_cast<brindle::UserLogDelegate*>(screen.get()));
        EXPECT_TRUE(std::dynamic_pointer_cast<brindle::SpeedTestViewController>(nav->topViewController()));
        EXPECT_TRUE(fs::exists(platform::Paths::documents() / "Log Trace" / "Networklogs_15062025.txt"));
        nav->popToRootViewController(false);
        platform::testing::pump();
    }
}

TEST_F(DiagnosisVCTest, SubjectFallsBackWhenAValueIsMissing) {
    struct Case {
        bool signedIn;
        std::optional<std::string> environment, employeeNo;
        std::string expected;
    };
    const Case cases[] = {
        {true, "QA", "E1", "Diagnostics Report - Corvanta iOS - D042 - QA - E1"},
        {false, "QA", "E1", "Diagnostics Report - Corvanta iOS - QA"},
        {true, "QA", std::nullopt, "Corvanta Diagnostics - D042(QA)"},
        {false, std::nullopt, std::nullopt, "Corvanta Diagnostics - D042((null))"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DiagnosisVC::reportSubject(c.signedIn, "D042", c.environment, c.employeeNo), c.expected);
}

class DiagnosisReportTest : public DiagnosisVCTest {
protected:
    fs::path logs() const { return platform::Paths::documents() / "Logs"; }
    fs::path dayLog() const { return logs() / "log_15062025.txt"; }
    fs::path zip() const { return platform::Paths::documents() / DiagnosisVC::kZipName; }

    // The list, the diagnostics screen and the speed test; the report goes from the last.
    void reportThroughSpeedTest(device::MailComposeResult result) {
        support::storeSecrets();
        signIn();
        ASSERT_TRUE(platform::FileManager::createDirectory(logs()));
        ASSERT_TRUE(platform::FileManager::writeAtomically(dayLog(), std::string_view("day log")));
        platform::UserDefaults::standard()->set(DiagnosisVC::kToRecipientsKey, Value("support@corvanta.invalid"));
        device::MailComposer::setAutomaticResult(result);

        auto screen = open();
        ASSERT_TRUE(driver.tapRow(screen->tblView(), ui::IndexPath{0, 1}));
        ASSERT_TRUE(driver.tap(screen->btnSend()));
        platform::testing::pump();
        ASSERT_EQ(nav->viewControllers().size(), 3u);
        auto speedTest = nav->topViewController();
        ASSERT_TRUE(driver.tap(driver.byId(brindle::SpeedTestViewController::kSendReportId)));
        platform::testing::pump();
        EXPECT_TRUE(screen->mailHelper());
        ASSERT_TRUE(driver.chooseAlertAction(text("AlertButtonTitle1")));
        platform::testing::pump();

        // Both screens are left, whatever the result.
        EXPECT_EQ(nav->viewControllers(), std::vector<std::shared_ptr<ui::ViewController>>{list});
        EXPECT_FALSE(screen->mailHelper());
        EXPECT_TRUE(AppDelegate::shared()->isEmailselected());
    }

    static std::vector<fs::path> outbox() {
        std::vector<fs::path> out;
        const fs::path folder = platform::Paths::documents() / "Outbox";
        if (fs::exists(folder))
            for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path());
        return out;
    }

    // The bytes of the named attachment of a written message.
    static std::optional<Value::Bytes> attachmentOf(const std::string& message, const std::string& fileName) {
        const std::string marker = "filename=\"" + fileName + "\"\r\n\r\n";
        auto start = message.find(marker);
        if (start == std::string::npos) return std::nullopt;
        start += marker.size();
        auto end = message.find("--corvanta-part", start);
        platform::crypto::Base64::DecodingOptions options;
        options.ignoreUnknownCharacters = true;
        return platform::crypto::Base64::decode(message.substr(start, end - start), options);
    }
};

TEST_F(DiagnosisReportTest, SentReportCarriesAStoreCopyWithoutSecretsAndTheLogsZip) {
    reportThroughSpeedTest(device::MailComposeResult::Sent);

    auto mails = outbox();
    ASSERT_EQ(mails.size(), 1u);
    const std::string message = platform::FileManager::contentsAsText(mails[0]).value();
    EXPECT_NE(message.find("To: support@corvanta.invalid\r\n"), std::string::npos);
    EXPECT_EQ(message.find("Cc:"), std::string::npos) << "no copy recipients are configured";
    EXPECT_NE(message.find("Subject: Diagnostics Report - Corvanta iOS - D042 - QA - E1\r\n"), std::string::npos)
        << message.substr(0, 300);
    EXPECT_NE(message.find("\xE2\x80\xA2 Error Type: " + text("TryAgain") + "\r\n"), std::string::npos);
    EXPECT_NE(message.find("Content-Type: application/x-sqlite3; name=\"Corvantas.sqlite\""), std::string::npos);

    auto store = attachmentOf(message, "Corvantas.sqlite");
    ASSERT_TRUE(store);
    const fs::path copy = homePath() / "mailed.sqlite";
    ASSERT_TRUE(platform::FileManager::writeAtomically(copy, *store));
    EXPECT_EQ(support::secretsIn(copy), std::vector<std::string>{});
    auto companies = support::decodedValues(copy, "CompanySettings", "settingObj");
    ASSERT_EQ(companies.size(), 1u);
    EXPECT_NE(companies[0].find("D042"), std::string::npos);
    for (const auto& [key, value] : support::secrets()) EXPECT_EQ(message.find(value), std::string::npos) << key;

    auto zipped = attachmentOf(message, DiagnosisVC::kZipName);
    ASSERT_TRUE(zipped);
    EXPECT_TRUE(support::bytesContain(*zipped, "log_15062025.txt"));

    // Sent: the zip and the day log go; no store copy is left behind.
    EXPECT_FALSE(fs::exists(zip()));
    EXPECT_FALSE(fs::exists(dayLog()));
    EXPECT_FALSE(fs::exists(platform::Paths::temporary() / "StoreCopies" / "1"));
}

TEST_F(DiagnosisReportTest, CancelledReportKeepsTheZipAndTheDayLog) {
    reportThroughSpeedTest(device::MailComposeResult::Cancelled);
    EXPECT_TRUE(outbox().empty());
    EXPECT_TRUE(fs::exists(zip()));
    EXPECT_TRUE(fs::exists(dayLog()));
}

}  // namespace diagnosis_vc_test
