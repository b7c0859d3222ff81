// The base screen's shared work-flow operations over a real store file: the clock-in journal
// rows of a company switch, the start time offered for the next activity, the cached order
// list, the last-activity card, the labor-details form in the window and the data wipe.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/base/Common.h"
#include "app/core/gateway/ServiceCallsDelegate.h"
#include "app/core/offline/WorkflowScreens.h"
#include "app/core/offline/WorkflowSupport.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/labor/LaborDetailsVC.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/AppScenes.h"
#include "platform/Keychain.h"
#include "platform/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewFinder.h"
#include "platform/ui/Window.h"
#include "tests/app/gateway/GatewayTestSupport.h"
#include "tests/app/store/OrderCacheTestSupport.h"
#include "tests/support/MainLoop.h"

namespace common_workflow_test {

using namespace corvanta;
namespace fs = std::filesystem;
namespace ui = platform::ui;
using platform::Value;
using platform::testing::pump;

// A screen that starts work-flow actions, as the order and task screens do.
class CallerScreen : public ui::ViewController, public ServiceCallsDelegate {};
// A caller that is no screen.
class PlainCaller : public ServiceCallsDelegate {};

class CommonWorkflowTest : public order_cache_test_support::OrderCacheTest {
protected:
    CommonWorkflowTest() { AppScenes::registerAll(); }

    void useWindow(ui::UserInterfaceIdiom idiom, std::shared_ptr<ui::ViewController> root) {
        ui::DeviceTraits traits;
        traits.idiom = idiom;
        traits.bounds = {0, 0, 375, 667};
        ui::Screen::setTraits(traits);
        window = ui::Window::create(ui::Rect{0, 0, 375, 667});
        window->setRootViewController(std::move(root));
        window->makeKeyAndVisible();
        AppDelegate::shared()->window = window;
        pump();
    }

    // "task status updatestatus company" of every journal row, in writing order.
    std::string journalRows() {
        return fileQuery(
            "SELECT task || ' ' || taskstatus || ' ' || updatestatus || ' ' || startedcompany FROM Timelog ORDER BY rowid");
    }

    static Value employee(const std::string& company, const std::string& clockIn) {
        return Value::dictionary({{"EmployeeNo", Value("E1")},
                                  {"ClockInCompany", Value(company)},
                                  {"ClockInServiceCenter", Value("SC-" + company)},
                                  {"ClockInTime", Value(clockIn)},
                                  {"CurrentShift", Value::list({Value::dictionary({{"ShiftID", Value("SH1")}})})}});
    }

    std::shared_ptr<ui::Window> window;
};

// ===== Clock-in journal rows =====

TEST_F(CommonWorkflowTest, CompanySwitchWritesTheJournalRowsOfItsMode) {
    const Value oldEmp = employee("C1", "2025-06-15T07:00:00");
    const Value newEmp = employee("C2", "2025-06-15T09:30:00");
    struct Case {
        const char* name;
        const char* flag;
        const char* expected;
    };
    const Case cases[] = {
        // The old clock-in row goes; the new one is already known to the back office.
        {"online", "true", "-3 WIP 1 C2"},
        // Both rows wait for the synchronisation run.
        {"offline", "false", "-3 APPROVED 0 C1,-3 WIP 0 C2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoreDataHelper::deleteCDEntityObjects({Timelog::entityName}, platform::store::Predicate::all());
        // Clocked in to C1 online earlier in the day.
        Common::clockoutclockindatastorewithdict(oldEmp, "true", "ClockIn");
        ASSERT_EQ(journalRows(), "-3 WIP 1 C1");

        Common::clockoutclockindatastorewithdict(oldEmp, c.flag, "ClockOut");
        Common::clockoutclockindatastorewithdict(newEmp, c.flag, "ClockIn");
        EXPECT_EQ(journalRows(), c.expected);
    }
    EXPECT_EQ(fileQuery("SELECT DISTINCT shift || ' ' || serviceOrderNo || ' ' || segmentNo FROM Timelog"),
              "SH1 CLOCKIN 100");
}

// ===== Task times =====

TEST_F(CommonWorkflowTest, NextActivityStartsAtTheLastEndOrNow) {
    auto defaults = platform::UserDefaults::standard();
    EXPECT_EQ(Common::timeForTaskActivityStart(), "2025-06-15T10:00:00");  // nothing stored: now
    defaults->set(WorkflowSupport::kLastActivatedTaskEndTime, Value(""));
    EXPECT_EQ(Common::timeForTaskActivityStart(), "2025-06-15T10:00:00");

    Common::updateEndTimeForTask("2025-06-15T09:41:00");
    // Written through at once: a fresh read of the defaults file sees it.
    platform::UserDefaults::resetStandardUserDefaults();
    EXPECT_EQ(Common::timeForTaskActivityStart(), "2025-06-15T09:41:00");

    AppDelegate::shared()->emp->dict()["TimeZoneOffset"] = Value(19800);
    platform::UserDefaults::standard()->set("emp_TimeZoneOffset", Value(19800));
    EXPECT_EQ(Common::timeForTaskActivityStartWithEmployeeLocalZone("2024-03-10T23:45:10"), "2024-03-11T05:15:00");
    EXPECT_EQ(Common::timeForTaskActivityStartWithEmployeeLocalZone("not a time"), "");
}

// ===== Cached order list =====

TEST_F(CommonWorkflowTest, OrderListEntriesOfTheSegmentAreUpdatedInPlace) {
    using order_cache_test_support::order;
    struct Case {
        const char* action;
        const char* status;
    };
    for (const Case& c : {Case{"Completed", "Complete"}, Case{"Released", "Realesed"}}) {
        SCOPED_TRACE(c.action);
        Value::List orders = {order("S1", "2"), order("S1", "3"), order("S1", "2"), order("S12", "2")};
        Common::updateordersArraywithserviceNo("S1", "2", c.action, orders);
        auto app = AppDelegate::shared();
        EXPECT_EQ(app->updatebellcounter, 2);
        for (std::size_t i : {0u, 2u}) {
            EXPECT_EQ(orders[i]["Action"].stringValue(), c.action);
            EXPECT_EQ(orders[i]["ServiceOrderStatus"].stringValue(), c.status);
        }
        for (std::size_t i : {1u, 3u}) EXPECT_EQ(orders[i]["Action"].stringValue(), "Unactioned");
        EXPECT_EQ(app->ordersArray, orders);
    }

    // The app's own list passed in: changed in place, nothing lost.
    auto app = AppDelegate::shared();
    app->ordersArray = {order("S1", "2"), order("S2", "2")};
    Common::updateordersArraywithserviceNo("S2", "2", Value("4"), "PendingCount", app->ordersArray);
    ASSERT_EQ(app->ordersArray.size(), 2u);
    EXPECT_TRUE(app->ordersArray[0]["PendingCount"].isNull());
    EXPECT_EQ(app->ordersArray[1]["PendingCount"].stringValue(), "4");
}

// ===== Last-activity card =====

TEST_F(CommonWorkflowTest, LastActivityCardShowsTheEndedTaskButNoMealBreak) {
    useWindow(ui::UserInterfaceIdiom::Phone, ui::ViewController::create());
    for (const char* segmentId : {"-2", "7"}) {
        SCOPED_TRACE(segmentId);
        Common::removePopup();
        pump();
        AppDelegate::shared()->segment->setDict(
            {{"Task", Value::list({Value::dictionary({{"SegmentID", Value(segmentId)}}),
                                   Value::dictionary({{"SONumber", Value("S1")}}),
                                   Value::dictionary({{"SOSNumber", Value("2")}}),
                                   Value::dictionary({{"TaskCode", Value("T7")}}),
                                   Value::dictionary({{"TimeSpent", Value("1.50")}}),
                                   Value::dictionary({{"TaskEnd", Value("2025-06-15T10:00:00")}})})}});
        Common::create()->callLastPerformedActivity("2025-06-15T08:30:00");
        pump();
        auto card = ui::ViewFinder(window).byTag(Common::kActivityPopupTag);
        if (std::string(segmentId) == "-2") {
            EXPECT_EQ(card, nullptr);
        } else {
            ASSERT_NE(card, nullptr);
            EXPECT_NE(ui::ViewFinder(window).byText("S1 - 2"), nullptr);
        }
    }
}

// ===== Labor-details form =====

TEST_F(CommonWorkflowTest, LaborFormAnswersOnSubmitAndStaysSilentOnCancel) {
    struct Case {
        const char* name;
        ui::UserInterfaceIdiom idiom;
        const char* button;
        bool answered;
    };
    const Case cases[] = {
        {"phone submit", ui::UserInterfaceIdiom::Phone, "submit", true},
        {"phone cancel", ui::UserInterfaceIdiom::Phone, "cancel", false},
        {"pad submit", ui::UserInterfaceIdiom::Pad, "submit", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto caller = std::make_shared<CallerScreen>();
        useWindow(c.idiom, caller);
        WindowWorkflowScreens::installInWindow();
        int calls = 0;
        Value received;
        WorkflowScreens::installed()->showLaborDetails(
            caller, "2025-06-15T09:00:00", "15-Jun-2025 10:00", false, Value::dictionary({{"NT", Value("8")}}),
            [&](const Value& details) {
                ++calls;
                received = details;
            });
        pump();

        auto sheet = std::dynamic_pointer_cast<ui::NavigationController>(caller->presentedViewController());
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->modalPresentationStyle(), ui::ModalPresentationStyle::FormSheet);
        auto form = std::dynamic_pointer_cast<LaborDetailsVC>(sheet->topViewController());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->storyboardIdentifier(), "LaborDetailsVC");
        EXPECT_EQ(form->startTime, "2025-06-15T09:00:00");
        EXPECT_FALSE(form->showReadOnly);
        const bool pad = c.idiom == ui::UserInterfaceIdiom::Pad;
        EXPECT_EQ(form->preferredContentSize.width, pad ? 600 : 0);
        EXPECT_EQ(form->preferredContentSize.height, pad ? 790 : 0);
        EXPECT_TRUE(form->setValue("OT", Value("1")));

        auto button = ui::ViewFinder(window).byAccessibilityIdAs<ui::Button>(c.button);
        ASSERT_NE(button, nullptr);
        button->sendActions(ui::ControlEvent::TouchUpInside);
        button->sendActions(ui::ControlEvent::TouchUpInside);  // a second tap while it closes
        pump();

        EXPECT_EQ(caller->presentedViewController(), nullptr);
        EXPECT_EQ(calls, c.answered ? 1 : 0);
        if (c.answered) {
            EXPECT_EQ(received["NT"].stringValue(), "8");
            EXPECT_EQ(received["OT"].stringValue(), "1");
            EXPECT_EQ(received["EndTime"].stringValue(), "15-Jun-2025 10:00");
        }
    }
}

TEST_F(CommonWorkflowTest, LaborFormNeedsAScreenToPresentFrom) {
    auto root = std::make_shared<CallerScreen>();
    useWindow(ui::UserInterfaceIdiom::Phone, root);
    WindowWorkflowScreens::installInWindow();
    bool answered = false;
    const auto completion = [&](const Value&) { answered = true; };
    Common::create()->showLaborDetails(nullptr, "", "", false, Value(), completion);
    WorkflowScreens::installed()->showLaborDetails(std::make_shared<PlainCaller>(), "", "", false, Value(),
                                                   completion);
    pump();
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_FALSE(answered);

    // A read-only form shows a recorded entry: nothing can be typed in.
    auto form = LaborDetailsVC::create();
    form->showReadOnly = true;
    EXPECT_FALSE(form->setValue("NT", Value("9")));
}

// ===== Wiping local data =====

TEST_F(CommonWorkflowTest, ClearDataLeavesTheFirstRunStateWithoutAToken) {
    auto app = AppDelegate::shared();
    app->emp->dict()["AccessToken"] = Value("tok-E1");
    CoreDataHelper::makeAndSaveSetting_IfNotDone();
    ASSERT_TRUE(CoreDataHelper::saveCredentials(Value("E1"), "employeeNo").ok());
    CoreDataHelper::saveBindedCompanyEntity({"C1"}, "E1");
    ASSERT_TRUE(CoreDataHelper::saveCredentials(Value("true"), "appmode").ok());
    ASSERT_TRUE(CoreDataHelper::saveCredentials(Value("5"), "locationInterval").ok());
    ASSERT_TRUE(CoreDataHelper::saveCredentials(Value(false), "calendarSyncMode").ok());
    ASSERT_TRUE(CoreDataHelper::saveusersettings(Value(app->emp->dict()), "empobj").ok());
    ASSERT_TRUE(CoreDataHelper::savesettingforLogin("yes").ok());
    ASSERT_EQ(CoreDataHelper::getsettingforLogin(), std::optional<std::string>("yes"));
    ASSERT_TRUE(platform::Keychain::getString(CoreDataHelper::kTokenKeychainService, "E1").has_value());
    Common::clockoutclockindatastorewithdict(employee("C1", "2025-06-15T07:00:00"), "false", "ClockIn");
    EXPECT_FALSE(Common::isAppAlreadyLaunchedOnce());
    EXPECT_TRUE(Common::isAppAlreadyLaunchedOnce());
    Common::updateEndTimeForTask("2025-06-15T09:41:00");
    const fs::path data = homePath() / "Documents" / "Data" / "S1" / "2";
    fs::create_directories(data);
    std::ofstream(data / "photo.jpg") << "x";

    std::optional<bool> result;
    Common::create()->clearData([&](bool ok) { result = ok; });
    ASSERT_TRUE(result.has_value());  // answered before the calendar and forms wipes finish
    EXPECT_TRUE(*result);
    pump();

    EXPECT_EQ(fileQuery("SELECT COUNT(*) FROM Timelog"), "0");
    EXPECT_EQ(fileQuery("SELECT COUNT(*) FROM Users"), "0");
    EXPECT_FALSE(fs::exists(homePath() / "Documents" / "Data"));
    EXPECT_EQ(CoreDataHelper::getCredentials("appmode"), Value("false"));
    EXPECT_EQ(CoreDataHelper::getCredentials("locationInterval"), Value("15"));
    EXPECT_EQ(CoreDataHelper::getCredentials("calendarSyncMode"), Value(true));
    EXPECT_EQ(CoreDataHelper::getCredentials("anyNewAssignOrder"), Value(false));
    EXPECT_TRUE(CoreDataHelper::getCredentials("employeeNo").isNull());
    EXPECT_EQ(CoreDataHelper::getsettingforLogin(), std::optional<std::string>("no"));
    EXPECT_FALSE(platform::Keychain::getString(CoreDataHelper::kTokenKeychainService, "E1").has_value());
    // The user defaults are gone, on disk too.
    platform::UserDefaults::resetStandardUserDefaults();
    EXPECT_TRUE(platform::UserDefaults::standard()->object(WorkflowSupport::kLastActivatedTaskEndTime).isNull());
    EXPECT_FALSE(Common::isAppAlreadyLaunchedOnce());
}

TEST_F(CommonWorkflowTest, ClearDataAnswersNoWhenTheStoreCannotBeWiped) {
    ASSERT_TRUE(platform::Keychain::set(CoreDataHelper::kTokenKeychainService, "E1", "tok-E1").ok());
    // The next launch finds a damaged store file.
    relaunch();
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(dbFile().string() + suffix);
    std::ofstream(dbFile()) << std::string(8192, 'x');

    std::optional<bool> result;
    Common::create()->clearData([&](bool ok) { result = ok; });
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(*result);
    // The session token goes all the same.
    EXPECT_FALSE(platform::Keychain::getString(CoreDataHelper::kTokenKeychainService, "E1").has_value());
    EXPECT_FALSE(CoreDataHelper::deleteCDEntityObjects().ok());
}

// ===== Environment code refresh =====

class CommonEnvironmentRefreshTest : public gateway_test_support::GatewayTest {};

TEST_F(CommonEnvironmentRefreshTest, EnvironmentCodeComesFromTheBackOfficeOnlyOnAGoodReply) {
    constexpr const char* kAction = "ISettings/GetSettings";
    struct Case {
        const char* name;
        bool offline;
        std::function<void(platform::testing::FakeBackOffice&)> answer;
        const char* expected;  // in the app and in the stored settings
        const char* expectedADUser;
    };
    const std::vector<Case> cases = {
        {"offline: the stored values", true, nullptr, "UAT", "true"},
        {"online: a code", false,
         [&](auto& office) { office.reply(kAction, "<EnvironmentCode>PROD</EnvironmentCode><ADCheck>ad</ADCheck>"); },
         "PROD", "-"},
        {"online: no code", false, [&](auto& office) { office.reply(kAction, "<ADCheck>ad</ADCheck>"); }, "UAT", "-"},
        {"online: a fault", false, [&](auto& office) { office.fault(kAction, "Server busy"); }, "UAT", "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto app = AppDelegate::shared();
        app->appEnvironment = c.offline ? "" : "UAT";
        app->isADUser = "-";
        ASSERT_TRUE(CoreDataHelper::savesettingforAppEnvironment("UAT").ok());
        ASSERT_TRUE(CoreDataHelper::savesettingforIsADUser("true").ok());
        ASSERT_TRUE(CoreDataHelper::saveCredentials(Value(c.offline ? "true" : "false"), "appmode").ok());
        if (c.answer) c.answer(backOffice);
        const std::size_t callsBefore = backOffice.callCount(kAction);
        const int removalsBefore = presenter->loaderRemovals;

        Common::create()->FetchEnv();
        if (c.offline) {
            ASSERT_TRUE(answered([&] { return app->appEnvironment == "UAT"; }));
            EXPECT_EQ(backOffice.callCount(kAction), callsBefore);
        } else {
            // The loader goes down in every case.
            ASSERT_TRUE(answered([&] { return presenter->loaderRemovals > removalsBefore; }));
            EXPECT_EQ(backOffice.callCount(kAction), callsBefore + 1);
            EXPECT_FALSE(Common::isLoaderShown());
        }
        EXPECT_EQ(app->appEnvironment, c.expected);
        EXPECT_EQ(CoreDataHelper::getsettingForAppEvironment(), std::optional<std::string>(c.expected));
        EXPECT_EQ(app->isADUser, c.expectedADUser);
    }
}

}  // namespace common_workflow_test
