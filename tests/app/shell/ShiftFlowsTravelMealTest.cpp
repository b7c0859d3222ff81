// Meal breaks and travel from the side menu, tapped on the real table menu inside its
// container, against the fake back office and a real store: the requests as sent, the journal
// rows, the session flags and the menu's entries, online and offline.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/core/base/ConfirmationView.h"
#include "app/core/offline/OfflineServiceCalls.h"
#include "app/core/support/LocalizeManager.h"
#include "app/shell/AppScenes.h"
#include "app/shell/ShiftFlows.h"
#include "app/shell/SideMenuViewController.h"
#include "app/travel/BeginTravelViewController.h"
#include "app/travel/TravelCoreDataHelper.h"
#include "platform/NotificationCenter.h"
#include "platform/net/Reachability.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Nib.h"
#include "platform/ui/SideMenuContainer.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "tests/app/gateway/WorkflowGatewayTestSupport.h"

namespace shift_flows_travel_meal_test {

using namespace corvanta;
using platform::Value;
using platform::testing::pumpUntil;
using workflow_gateway_test_support::WorkflowGatewayTest;
namespace ui = platform::ui;

std::string L(const char* key) { return LocalizeManager::localizedStringForKey(key); }

constexpr const char* kStart = "2025-06-15T08:00:00";
constexpr const char* kEnd = "2025-06-15T20:00:00";

// A segment record as the back office returns it: one order line and one task.
std::string segmentXml(const std::string& so, const std::string& sos, const std::string& segmentId) {
    return "<ServiceOrder><ServiceOrderNo>" + so + "</ServiceOrderNo><ServiceOrderSegmentNo>" + sos +
           "</ServiceOrderSegmentNo><EstimatedStartTime>" + kStart + "</EstimatedStartTime><EstimatedEndTime>" + kEnd +
           "</EstimatedEndTime><Company>C1</Company><ServiceCenter>SC1</ServiceCenter>"
           "<ServiceOrderStatus>Open</ServiceOrderStatus></ServiceOrder>"
           "<Task><SegmentID>" + segmentId + "</SegmentID><SONumber>" + so + "</SONumber><SOSNumber>" + sos +
           "</SOSNumber><TaskCode>T" + segmentId + "</TaskCode><TaskStartedServiceCenter>SC1</TaskStartedServiceCenter>"
           "<TaskStart>2025-06-15T10:00:00</TaskStart><TaskEnd>2025-06-15T10:00:00</TaskEnd>"
           "<EstimatedStartTime>" + kStart + "</EstimatedStartTime><EstimatedEndTime>" + kEnd +
           "</EstimatedEndTime></Task>";
}

class ShiftFlowsTravelMealTest : public WorkflowGatewayTest {
protected:
    ShiftFlowsTravelMealTest() {
        AppScenes::registerAll();
        window->setRootViewController(container);
        window->makeKeyAndVisible();
        menu->view();
        platform::testing::pump();
        auto app = AppDelegate::shared();
        app->settings->setDict({{"SendLaborData", Value("false")},
                                {"GeneralSegmentID", Value("-1")},
                                {"LunchSegmentID", Value("-2")},
                                {"ShowStopButton", Value("true")}});
        app->loggedInServiceCentre = "SC1";
        app->isTravelSetupConfigured = true;
        app->traveltaskcode = "TRV";
        auto& e = app->emp->dict();
        e["ClockInTime"] = Value("2025-06-15T07:00:00");
        e["ExtendServiceCenter"] = Value("SCX");
        e["EmployeeTimeZone"] = Value("+00:00");
        e["CurrentShift"] = Value::list({Value::dictionary({{"ShiftID", Value("SH1")}})});
        e["AccessRights"] = Value::list({Value::dictionary(
            {{"startstopmeal", Value::dictionary({{"View", Value(true)}, {"Authorize", Value(true)}})}})});
        CoreDataHelper::saveCredentials(Value("C1"), "loggedInCompany");
        const Value monthly = Value::dictionary(
            {{"MonthlyWOHours", Value::list({Value::dictionary({{"Company", Value("C1")},
                                                                {"ServiceCenter", Value("SC1")},
                                                                {"TravelMode", Value("Hours")},
                                                                {"MWONo", Value("MH")},
                                                                {"MWOSeg", Value("1")}})})},
             {"MonthlyWOMiles", Value::list({Value::dictionary({{"Company", Value("C1")},
                                                                {"ServiceCenter", Value("SC1")},
                                                                {"TravelMode", Value("Miles")},
                                                                {"MWONo", Value("MM")},
                                                                {"MWOSeg", Value("3")}})})}});
        EXPECT_TRUE(TravelCoreDataHelper::saveTravelData(monthly, "C1"));
        setEntries({{"Menuitem1a", "icon_stop"}, {"Menuitem2", "icon_start"}, {"BeginTravel", "icon_start"},
                    {"Menuitem3", "orders"}});
        reloadToken = platform::NotificationCenter::defaultCenter().addObserver(
            "reloadDataForDate", [this](const platform::Notification&) { ++reloadDataPosts_; });
    }
    ~ShiftFlowsTravelMealTest() override {
        platform::NotificationCenter::defaultCenter().removeObserver(reloadToken);
        platform::net::Reachability::setSimulatedStatus(std::nullopt);
        ui::Storyboard::removeAll();
        ui::Nib::removeAll();
    }

    static void goOffline(bool offline) {
        platform::net::Reachability::setSimulatedStatus(
            offline ? std::optional(platform::net::NetworkStatus::NotReachable) : std::nullopt);
    }
    static void setFlags(bool hrsMon, bool milesMon, bool inMiles) {
        auto app = AppDelegate::shared();
        app->isHrsSO = app->isMilesSO = false;
        app->isHrsMon = hrsMon, app->isMilesMon = milesMon, app->isTravelInMiles = inMiles;
    }
    void setEntries(const std::vector<std::pair<std::string, std::string>>& entries) {
        menu->menuitems.clear();
        menu->menuitemimages.clear();
        for (const auto& [key, image] : entries) {
            menu->menuitems.push_back(L(key.c_str()));
            menu->menuitemimages.push_back(image);
        }
        menu->reloadMenu();
    }
    std::size_t rowOf(const char* key) const {
        for (std::size_t i = 0; i < menu->menuitems.size(); ++i) {
            if (SideMenuViewController::titleMatches(menu->menuitems[i], key)) return i;
        }
        ADD_FAILURE() << "no entry " << key;
        return menu->menuitems.size();
    }
    void tap(const char* key) { menu->selectRow(rowOf(key)); }
    bool shows(const char* key) const {
        for (const auto& item : menu->menuitems) {
            if (SideMenuViewController::titleMatches(item, key)) return true;
        }
        return false;
    }
    std::shared_ptr<BeginTravelViewController> beginTravelScreen() const {
        return std::dynamic_pointer_cast<BeginTravelViewController>(nav->topViewController());
    }

    int reloadDataPosts() const { return reloadDataPosts_; }
    int reloadDataPosts_ = 0;
    platform::NotificationCenter::ObserverToken reloadToken;

    std::shared_ptr<ui::Window> window = ui::Window::create(ui::Rect{0, 0, 375, 667});
    std::shared_ptr<ui::NavigationController> nav = ui::NavigationController::create(ui::ViewController::create());
    std::shared_ptr<SideMenuViewController> menu = SideMenuViewController::create();
    std::shared_ptr<ui::SideMenuContainer> container = ui::SideMenuContainer::create(nav, menu, nullptr);
};

// ===== Travel order defaults =====

TEST_F(ShiftFlowsTravelMealTest, TravelOrderFollowsTheMonthlyWorkOrderOfTheModeInUse) {
    struct Case {
        const char* name;
        bool hrsMon, milesMon, inMiles;
        const char* so;
        const char* sos;
    };
    const Case cases[] = {
        {"hours", true, false, false, "MH", "1"},
        {"hours wins over miles, even in miles", true, true, true, "MH", "1"},
        {"miles", false, true, true, "MM", "3"},
        {"miles order but travel not in miles", false, true, false, "", ""},
        {"no monthly order in use", false, false, true, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setFlags(c.hrsMon, c.milesMon, c.inMiles);
        EXPECT_EQ(ShiftFlows::getServiceOrderObj(),
                  Value::dictionary({{"Company", Value("C1")},
                                     {"ServiceCenter", Value("SC1")},
                                     {"ServiceOrderNo", Value(c.so)},
                                     {"ServiceOrderSegmentNo", Value(c.sos)},
                                     {"EstStartTime", Value("1970-01-01T00:00:00")},
                                     {"EstEndTime", Value("1970-01-01T00:00:00")},
                                     {"EstimatedStartTime", Value("1970-01-01T00:00:00")},
                                     {"EstimatedEndTime", Value("1970-01-01T00:00:00")},
                                     {"UnitNo", Value("")}}));
    }
    // Nothing stored for the employee's service centre: empty numbers, the request still goes.
    setFlags(true, true, true);
    AppDelegate::shared()->emp->dict()["ServiceCenter"] = Value("SC7");
    EXPECT_EQ(ShiftFlows::getServiceOrderObj()["ServiceOrderNo"], Value(""));
    EXPECT_EQ(ShiftFlows::getTravelInfo()["EstimatedMiles"], Value("0.0"));
    EXPECT_EQ(ShiftFlows::getTravelInfo()["TravelEstimatedEndTime"], Value("1970-01-01T00:00:00"));
}

// ===== Travel from the menu =====

// Map hidden: the map-less start on the monthly order, then the end; the entry follows.
TEST_F(ShiftFlowsTravelMealTest, TravelBegunAndEndedFromTheMenuOnline) {
    setFlags(true, false, false);
    AppDelegate::shared()->settings->dict()["HideTravelMap"] = Value("true");
    backOffice.reply("IServiceOrder/GetStartedSegmentTask", "");
    backOffice.reply("IServiceOrder/StartTravel", segmentXml("MH", "1", "-5"));
    backOffice.reply("IServiceOrder/EndTravel", "");

    tap("BeginTravel");
    ASSERT_TRUE(pumpUntil([&] { return shows("EndTravel"); }));
    const std::string body = lastBody("IServiceOrder/StartTravel");
    EXPECT_NE(body.find("<d4p1:ServiceOrderNo><![CDATA[MH]]></d4p1:ServiceOrderNo>"), std::string::npos) << body;
    EXPECT_NE(body.find("<d4p1:EstimatedMiles><![CDATA[0.0]]></d4p1:EstimatedMiles>"), std::string::npos) << body;
    EXPECT_TRUE(AppDelegate::shared()->isTravelStarted);
    EXPECT_EQ(journalRows(), (std::vector<std::string>{"MH/1/-5/WIP/1"}));
    EXPECT_EQ(reloadDataPosts(), 1);
    EXPECT_EQ(beginTravelScreen(), nullptr);

    tap("EndTravel");
    ASSERT_TRUE(pumpUntil([&] { return shows("BeginTravel"); }));
    EXPECT_EQ(backOffice.callCount("IServiceOrder/EndTravel"), 1u);
    EXPECT_FALSE(AppDelegate::shared()->isTravelStarted);
    EXPECT_TRUE(journalRows().empty());
    EXPECT_TRUE(presenter->alerts.empty());
}

TEST_F(ShiftFlowsTravelMealTest, TravelBegunAndEndedFromTheMenuOffline) {
    goOffline(true);
    tap("BeginTravel");
    ASSERT_TRUE(pumpUntil([&] { return shows("EndTravel"); }));
    ASSERT_EQ(journalRows().size(), 1u);
    EXPECT_NE(journalRows()[0].find("/-5/WIP/0"), std::string::npos) << journalRows()[0];
    EXPECT_TRUE(AppDelegate::shared()->isTravelStarted);

    tap("EndTravel");
    ASSERT_TRUE(pumpUntil([&] { return shows("BeginTravel"); }));
    ASSERT_EQ(journalRows().size(), 1u);
    EXPECT_NE(journalRows()[0].find("/-5/APPROVED/0"), std::string::npos) << journalRows()[0];
    EXPECT_FALSE(AppDelegate::shared()->isTravelStarted);
    EXPECT_TRUE(backOffice.calls().empty());
}

// Offline and not clocked in: the clock-in alert, no travel.
TEST_F(ShiftFlowsTravelMealTest, OfflineTravelNeedsAClockIn) {
    AppDelegate::shared()->emp->dict()["IsClockedIn"] = Value("false");
    goOffline(true);
    tap("BeginTravel");
    ASSERT_TRUE(pumpUntil([&] { return !presenter->alerts.empty(); }));
    EXPECT_EQ(presenter->alerts[0].title + "/" + presenter->alerts[0].message + "/" +
                  std::to_string(presenter->alerts[0].tag),
              L("ClockinHeader") + "/" + L("TravelClockInMessage") + "/1001");
    EXPECT_TRUE(journalRows().empty());
    EXPECT_TRUE(shows("BeginTravel"));
}

// Map shown: the truck-route question (or none) opens the begin-travel screen on the stack.
TEST_F(ShiftFlowsTravelMealTest, MapShownOpensTheBeginTravelScreenAfterTheRouteQuestion) {
    struct Case {
        const char* name;
        const char* truckRouting;
        int button;  // -1 no question; 0 no, 1 yes, 2 close
        bool opened, truckRoute;
    };
    const Case cases[] = {
        {"no truck routing", "false", -1, true, false},
        {"question: yes", "true", 1, true, true},
        {"question: no", "true", 0, true, false},
        {"question: closed", "true", 2, false, false},
    };
    setFlags(false, true, true);
    backOffice.reply("IServiceOrder/GetStartedSegmentTask", "");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        nav->setViewControllers({ui::ViewController::create()}, false);
        container->setMenuState(ui::SideMenuState::LeftMenuOpen);
        AppDelegate::shared()->settings->dict()["EnableTruckRouting"] = Value(c.truckRouting);
        const auto shownQuestion = [&]() -> std::shared_ptr<ConfirmationView> {
            for (const auto& view : window->subviews()) {
                auto q = std::dynamic_pointer_cast<ConfirmationView>(view);
                if (q && !q->isHidden()) return q;
            }
            return nullptr;
        };
        tap("BeginTravel");
        if (c.button >= 0) {
            ASSERT_TRUE(pumpUntil([&] { return shownQuestion() != nullptr; }));
            auto question = shownQuestion();
            const auto& pressed = c.button == 0   ? question->noButtonPressed()
                                  : c.button == 1 ? question->yesButtonPressed()
                                                  : question->closeButtonPressed();
            ASSERT_TRUE(pressed);
            pressed();
            EXPECT_TRUE(question->isHidden());
        }
        if (c.opened) {
            ASSERT_TRUE(pumpUntil([&] { return beginTravelScreen() != nullptr; }));
            auto screen = beginTravelScreen();
            EXPECT_EQ(screen->isTruckFriendlyRoute, c.truckRoute);
            EXPECT_EQ(screen->dictSelectedSO["ServiceOrderNo"], Value("MM"));
            EXPECT_EQ(nav->viewControllers().size(), 2u);  // pushed over the screen below
            EXPECT_EQ(container->menuState(), ui::SideMenuState::Closed);
            // The screen's report refreshes the travel entry.
            AppDelegate::shared()->isTravelStarted = true;
            screen->travelStarted(true);
            EXPECT_TRUE(shows("EndTravel"));
            AppDelegate::shared()->isTravelStarted = false;
            menu->updateTravelMenu();
        } else {
            platform::testing::pump();
            EXPECT_EQ(beginTravelScreen(), nullptr);
        }
        EXPECT_EQ(backOffice.callCount("IServiceOrder/StartTravel"), 0u);
    }
}

// ===== Meal breaks =====

TEST_F(ShiftFlowsTravelMealTest, MealStartedOnlineCreatesTheLunchOrderAndTaskAndStartsIt) {
    backOffice.reply("IServiceOrder/GetStartedSegmentTask", "");
    backOffice.reply("IServiceOrder/CreateLunchOrder",
                     "<ServiceOrderNo>L1</ServiceOrderNo><ServiceOrderSegmentNo>100</ServiceOrderSegmentNo>");
    backOffice.reply("IServiceOrder/CreateLunchTask", "<SegmentID>-2</SegmentID><SONumber>L1</SONumber>"
                                                      "<SOSNumber>100</SOSNumber><TaskCode>LUNCH</TaskCode>");
    backOffice.reply("IServiceOrder/StartTask", segmentXml("L1", "100", "-2"));

    tap("Menuitem2");
    ASSERT_TRUE(pumpUntil([&] { return AppDelegate::shared()->isMealStarted; }));
    platform::testing::pump();
    // No meal-idle setting, no mapped pair: the employee's own extended service centre.
    EXPECT_NE(lastBody("IServiceOrder/CreateLunchOrder").find("<ServiceCenter><![CDATA[SCX]]>"), std::string::npos);
    const std::string taskBody = lastBody("IServiceOrder/CreateLunchTask");
    EXPECT_NE(taskBody.find("<ServiceCenter><![CDATA[SCX]]>"), std::string::npos);
    EXPECT_NE(taskBody.find("L1"), std::string::npos);
    EXPECT_NE(lastBody("IServiceOrder/StartTask").find("LUNCH"), std::string::npos);
    EXPECT_TRUE(shows("Menuitem2a"));
    EXPECT_FALSE(menu->isofflinerequest());
    EXPECT_TRUE(traced("BEGIN : CreateLunchOrder API|LOW|Company : C1 | Service Center : SCX | Time ZONE : +00:00 | "
                       "Employee NO : E1"));
    EXPECT_TRUE(traced("SUCCESS : CreateLunchTask API|LOW"));
    EXPECT_TRUE(traced("START : startmealsuccess Method|LOW"));
    EXPECT_FALSE(Common::isLoaderShown());
}

TEST_F(ShiftFlowsTravelMealTest, MealStartedOfflineIsOneJournalRow) {
    CoreDataHelper::saveCredentials(Value("C1"), "company");
    goOffline(true);
    tap("Menuitem2");
    ASSERT_TRUE(pumpUntil([&] { return AppDelegate::shared()->isMealStarted; }));
    EXPECT_EQ(journalRows(), (std::vector<std::string>{"LunchOrder/100/-2/WIP/0"}));
    EXPECT_TRUE(backOffice.calls().empty());
    EXPECT_EQ(menu->menuitems[1], L("Menuitem2a"));
    EXPECT_EQ(menu->menuitemimages[1], "icon_stop");
}

TEST_F(ShiftFlowsTravelMealTest, RefusedLunchOrderRecordsNoBreak) {
    backOffice.reply("IServiceOrder/GetStartedSegmentTask", "");
    backOffice.fault("IServiceOrder/CreateLunchOrder", "No lunch today");
    tap("Menuitem2");
    ASSERT_TRUE(pumpUntil([&] { return !presenter->alerts.empty(); }));
    EXPECT_EQ(presenter->alerts[0].message, "No lunch today");
    EXPECT_FALSE(AppDelegate::shared()->isMealStarted);
    EXPECT_TRUE(shows("Menuitem2"));
    EXPECT_EQ(backOffice.callCount("IServiceOrder/CreateLunchTask"), 0u);
    EXPECT_TRUE(traced("END : CreateLunchOrder API|MEDIUM"));
    EXPECT_FALSE(Common::isLoaderShown());
}

// The break started online, then ended with the question's first button: the meal task ends,
// the earlier task's order is fetched and the task started again.
TEST_F(ShiftFlowsTravelMealTest, MealEndResumesTheEarlierTask) {
    backOffice.reply("IServiceOrder/GetStartedSegmentTask", "");
    backOffice.reply("IServiceOrder/CreateLunchOrder", "<ServiceOrderNo>L1</ServiceOrderNo>");
    backOffice.reply("IServiceOrder/CreateLunchTask", "<SegmentID>-2</SegmentID><SONumber>L1</SONumber>");
    backOffice.reply("IServiceOrder/StartTask", segmentXml("L1", "100", "-2"));
    tap("Menuitem2");
    ASSERT_TRUE(pumpUntil([&] { return AppDelegate::shared()->isMealStarted; }));
    platform::testing::pump();

    backOffice.reply("ITask/GetLastActivatedTask",
                     "<SegmentID>7</SegmentID><SONumber>S4</SONumber><SOSNumber>2</SOSNumber><TaskCode>REP</TaskCode>"
                     "<TaskStartedServiceCenter> SC1 </TaskStartedServiceCenter><TimeLogID>55</TimeLogID>"
                     "<EstimatedStartTime>" + std::string(kStart) + "</EstimatedStartTime><EstimatedEndTime>" + kEnd +
                     "</EstimatedEndTime>");
    backOffice.reply("IServiceOrder/EndTask", segmentXml("L1", "100", "-2"));
    backOffice.reply("IServiceOrder/GetServiceOrder", "<ServiceOrderNo>S4</ServiceOrderNo>"
                                                      "<ServiceOrderSegmentNo>2</ServiceOrderSegmentNo>");
    backOffice.reply("IServiceOrder/StartTask", segmentXml("S4", "2", "7"));
    tap("Menuitem2a");
    ASSERT_TRUE(pumpUntil([&] { return !presenter->alerts.empty(); }));
    const auto& question = presenter->alerts.back();
    EXPECT_EQ(question.title, L("StopMealHeader"));
    EXPECT_EQ(question.message, L("StopMealTaskMessage") + " : S4 " + L("StopMealServiceOrderString") + " 2");
    EXPECT_EQ(question.tag, 1005);
    ASSERT_TRUE(question.tap);
    question.tap(0);
    // Both task starts answered: the break's and the resumed task's.
    const auto startsAnswered = [&] {
        int n = 0;
        for (const auto& t : traces) n += t.rfind("SUCCESS : StartTask", 0) == 0 ? 1 : 0;
        return n;
    };
    ASSERT_TRUE(pumpUntil([&] { return startsAnswered() == 2; }));
    platform::testing::pump();
    EXPECT_EQ(backOffice.callCount("IServiceOrder/StartTask"), 2u);

    EXPECT_FALSE(AppDelegate::shared()->isMealStarted);
    EXPECT_TRUE(shows("Menuitem2"));
    EXPECT_EQ(backOffice.callCount("IServiceOrder/EndTask"), 1u);
    const std::string fetch = lastBody("IServiceOrder/GetServiceOrder");
    EXPECT_NE(fetch.find("S4"), std::string::npos) << fetch;
    const std::string restart = lastBody("IServiceOrder/StartTask");
    EXPECT_NE(restart.find("REP"), std::string::npos) << restart;
    EXPECT_EQ(menu->shiftFlows()->taskDict()["TimeLogID"], Value("0"));
}

// The second button only ends the break; a task of another service centre is never offered.
TEST_F(ShiftFlowsTravelMealTest, MealEndWithoutResumption) {
    struct Case {
        const char* name;
        const char* centre;
        bool asked;
    };
    const Case cases[] = {{"second button", "SC1", true}, {"task of another centre", "SC2", false}};
    backOffice.reply("IServiceOrder/EndTask", segmentXml("L1", "100", "-2"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppDelegate::shared()->isMealStarted = true;
        setEntries({{"Menuitem1a", "icon_stop"}, {"Menuitem2a", "icon_stop"}, {"Menuitem3", "orders"}});
        presenter->alerts.clear();
        backOffice.reply("ITask/GetLastActivatedTask", "<SegmentID>7</SegmentID><SONumber>S4</SONumber>"
                                                       "<TaskStartedServiceCenter>" + std::string(c.centre) +
                                                           "</TaskStartedServiceCenter>");
        const std::size_t ends = backOffice.callCount("IServiceOrder/EndTask");
        tap("Menuitem2a");
        if (c.asked) {
            ASSERT_TRUE(pumpUntil([&] { return !presenter->alerts.empty(); }));
            presenter->alerts.back().tap(1);
        }
        ASSERT_TRUE(pumpUntil([&] { return backOffice.callCount("IServiceOrder/EndTask") == ends + 1; }));
        ASSERT_TRUE(pumpUntil([&] { return !AppDelegate::shared()->isMealStarted; }));
        EXPECT_EQ(presenter->alerts.size(), c.asked ? 1u : 0u);
        EXPECT_TRUE(shows("Menuitem2"));
        EXPECT_EQ(backOffice.callCount("IServiceOrder/GetServiceOrder"), 0u);
    }
}

}  // namespace shift_flows_travel_meal_test
