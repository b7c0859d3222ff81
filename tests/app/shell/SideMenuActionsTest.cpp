// The side menu's sign-out against the fake back office and a real store, on a manual clock.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/base/Common.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/LoginController.h"
#include "app/shell/SideMenuViewController.h"
#include "app/shell/SideMenuViewControllerDetail.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "tests/app/shell/SideMenuTestSupport.h"
#include "tests/support/MainLoop.h"

namespace side_menu_actions_test {

using corvanta::AppDelegate;
using corvanta::CoreDataHelper;
using corvanta::SideMenuViewController;
using platform::Value;
using side_menu_test_support::L;

constexpr const char* kLogout = "IAuthentication/Logout";
constexpr const char* kJournal = "ISynchronize/OfflineSyncTimelog";

// Alerts with their buttons, so a test can answer them.
class TappableAlerts : public gateway_test_support::AlertRecorder {
public:
    std::vector<std::function<void(int)>> taps;
    void showAlertReportingButtons(const std::string& title, const std::string& message, const std::string& b1,
                                   const std::string& b2, int tag, std::function<void(int)> tapped) override {
        showAlert(title, message, b1, b2, tag);
        taps.resize(alerts.size());
        taps.back() = std::move(tapped);
    }
};

class SideMenuLogoutTest : public side_menu_test_support::SideMenuTest {
protected:
    SideMenuLogoutTest() {
        platform::Clock::setManual(platform::testing::kFixedTestDate);
        corvanta::Common::setPresenter(alerts);
        CoreDataHelper::saveCredentials(Value("C1"), "company");
        backOffice.reply("ISettings/GetSettings", "<ADCheck>localdb</ADCheck>");
        platform::UserDefaults::standard()->set("employeeimagedata", Value(Value::Bytes{1, 2, 3}));
    }
    ~SideMenuLogoutTest() override { platform::net::Reachability::setSimulatedStatus(std::nullopt); }

    static void goOffline(bool offline) {
        platform::net::Reachability::setSimulatedStatus(
            offline ? std::optional(platform::net::NetworkStatus::NotReachable) : std::nullopt);
    }
    // One journal row per task, recorded offline and waiting for upload.
    static void journalUnsent(const std::vector<std::string>& tasks) {
        for (const auto& task : tasks) {
            CoreDataHelper::saveTimelogwithdict(
                Value::dictionary({{"employeeNo", Value("E1")},
                                   {"company", Value("C1")},
                                   {"serviceCenter", Value("SC1")},
                                   {"serviceOrder", Value("SO1")},
                                   {"segmentNo", Value("1")},
                                   {"task", Value(task)},
                                   {"taskstatus", Value("APPROVED")},
                                   {"starttime", Value(platform::testing::kFixedTestDate)},
                                   {"endtime", Value(platform::testing::kFixedTestDate)},
                                   {"updatestatus", Value("0")}}),
                "StartTask");
        }
    }
    bool touchesOn() const { return window->isUserInteractionEnabled(); }
    bool showsLogin() const {
        auto login = std::dynamic_pointer_cast<corvanta::LoginController>(centreTop());
        return login && login->isLogut && nav->viewControllers().size() == 1;
    }
    bool signedInStill() const { return AppDelegate::shared()->emp->dict().count("EmployeeNo") == 1; }
    std::vector<std::string> alertTexts() const {
        std::vector<std::string> out;
        for (const auto& a : alerts->alerts) out.push_back(a.title + "/" + a.message);
        return out;
    }
    // Runs the sign-out until it has either asked, answered or scheduled the login screen.
    // The menu in the container now: a shown base screen puts a fresh one in place.
    void signOut() {
        AppDelegate::shared()->isADUser.clear();
        current()->logout();
        ASSERT_TRUE(platform::testing::pumpUntil(
            [&] {
                return !alerts->alerts.empty() || !AppDelegate::shared()->emp->dict().count("EmployeeNo");
            },
            5, "sign-out settled"));
        platform::testing::pump();
    }
    // The login screen is due 3 s after the local half, not earlier; the settings are fetched
    // again when online.
    void expectLoginAfterThreeSeconds(bool online) {
        if (online) {
            EXPECT_TRUE(platform::testing::pumpUntil([] { return AppDelegate::shared()->isADUser == "false"; }, 5,
                                                     "settings fetched again"));
        }
        EXPECT_FALSE(showsLogin());
        EXPECT_FALSE(touchesOn());
        platform::testing::advanceBy(2.9);
        EXPECT_FALSE(showsLogin());
        platform::testing::advanceBy(0.2);
        EXPECT_TRUE(showsLogin());
        EXPECT_TRUE(touchesOn());
        EXPECT_FALSE(corvanta::Common::isLoaderShown());
        auto defaults = platform::UserDefaults::standard();
        EXPECT_FALSE(defaults->data("employeeimagedata").has_value());
        EXPECT_TRUE(defaults->boolean("isAppLoggedout"));
        EXPECT_EQ(CoreDataHelper::getsettingforLogin(), std::optional<std::string>("no"));
    }

    std::shared_ptr<TappableAlerts> alerts = std::make_shared<TappableAlerts>();
};

TEST_F(SideMenuLogoutTest, SignsOutLocallyOrThroughTheServerAndShowsTheLoginAfterThreeSeconds) {
    struct Case {
        const char* name;
        const char* loginFlag;
        bool offline;
        std::size_t logoutRequests;
    };
    const Case cases[] = {
        {"offline", "yes", true, 0},
        {"not marked signed in, online", "no", false, 0},
        {"online, confirmed", "yes", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backOffice.replyText(kLogout, "true");
        CoreDataHelper::savesettingforLogin(c.loginFlag);
        goOffline(c.offline);
        const std::size_t before = backOffice.callCount(kLogout);
        signOut();
        EXPECT_EQ(backOffice.callCount(kLogout) - before, c.logoutRequests);
        EXPECT_TRUE(alerts->alerts.empty()) << alertTexts().front();
        EXPECT_FALSE(signedInStill());
        expectLoginAfterThreeSeconds(!c.offline);
        // Next case: signed in again.
        AppDelegate::shared()->emp->setDict({{"EmployeeNo", Value("E1")}, {"Company", Value("C1")}});
        nav->setViewControllers({platform::ui::ViewController::create()}, false);
    }
}

TEST_F(SideMenuLogoutTest, RefusedOrFailedServerSignOutGivesTheScreenBackAndKeepsTheSession) {
    struct Case {
        const char* name;
        bool fault;
        std::string alert;
    };
    const Case cases[] = {
        {"refused", false, "Information/" + L("LogoutRefusedMsg")},
        {"request failed", true, L("ATError") + "/Not signed in"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        alerts->alerts.clear();
        if (c.fault) {
            backOffice.fault(kLogout, "Not signed in");
        } else {
            backOffice.replyText(kLogout, "false");
        }
        CoreDataHelper::savesettingforLogin("yes");
        signOut();
        EXPECT_EQ(alertTexts(), std::vector<std::string>{c.alert});
        EXPECT_FALSE(corvanta::Common::isLoaderShown());
        EXPECT_TRUE(touchesOn());
        platform::testing::advanceBy(5);
        EXPECT_TRUE(signedInStill());
        EXPECT_FALSE(showsLogin());
        EXPECT_EQ(CoreDataHelper::getsettingforLogin(), std::optional<std::string>("yes"));
    }
}

TEST_F(SideMenuLogoutTest, UnsentJournalRowsAreUploadedFirstAndTheirLossIsAskedFor) {
    struct Case {
        const char* name;
        bool offline;
        int button;  // 0 sign out anyway, 1 cancel
        std::size_t uploads, logoutRequests;
        bool signedOut;
    };
    const Case cases[] = {
        {"online, upload fails, cancel", false, 1, 1, 0, false},
        {"offline, cancel", true, 1, 0, 0, false},
        {"online, upload fails, sign out anyway", false, 0, 1, 1, true},
    };
    backOffice.fault(kJournal, "Server busy");
    backOffice.replyText(kLogout, "true");
    journalUnsent({"T1", "T2"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        alerts->alerts.clear();
        alerts->taps.clear();
        CoreDataHelper::savesettingforLogin("yes");
        goOffline(c.offline);
        const std::size_t uploads = backOffice.callCount(kJournal), logouts = backOffice.callCount(kLogout);
        signOut();
        EXPECT_EQ(backOffice.callCount(kJournal) - uploads, c.uploads);
        // The failed upload tells of itself in its own alert; the question names the two rows.
        std::size_t asked = alerts->alerts.size();
        for (std::size_t i = 0; i < alerts->alerts.size(); ++i) {
            if (alerts->alerts[i].tag == SideMenuViewController::kUnsentJournalAlertTag) asked = i;
        }
        ASSERT_LT(asked, alerts->alerts.size()) << alertTexts().back();
        EXPECT_EQ(alerts->alerts[asked].message,
                  corvanta::side_menu_detail::format(L("LogoutUnsentActionsMsg"), {"2"}));
        EXPECT_FALSE(corvanta::Common::isLoaderShown());
        EXPECT_TRUE(touchesOn());
        ASSERT_TRUE(alerts->taps[asked]);
        alerts->taps[asked](c.button);
        ASSERT_TRUE(platform::testing::pumpUntil(
            [&] { return !c.signedOut || !AppDelegate::shared()->emp->dict().count("EmployeeNo"); }));
        EXPECT_EQ(backOffice.callCount(kLogout) - logouts, c.logoutRequests);
        if (c.signedOut) {
            expectLoginAfterThreeSeconds(!c.offline);
            AppDelegate::shared()->emp->setDict({{"EmployeeNo", Value("E1")}, {"Company", Value("C1")}});
            EXPECT_EQ(SideMenuViewController::unsentJournalCount(), 0u);
        } else {
            platform::testing::advanceBy(5);
            EXPECT_TRUE(signedInStill());
            EXPECT_FALSE(showsLogin());
            EXPECT_TRUE(touchesOn());
            EXPECT_EQ(SideMenuViewController::unsentJournalCount(), 2u);
        }
    }
}

}  // namespace side_menu_actions_test
