// Clock-in and clock-out from the side menu against the fake back office with a real store:
// the requests as sent, the journal rows, the employee record and the menu's clock entry,
// online and offline, with running work ended through the confirmation alert; last, the flows
// installed on the real side menu.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/core/offline/OfflineServiceCalls.h"
#include "app/core/offline/WorkflowSupport.h"
#include "app/core/support/LocalizeManager.h"
#include "app/labor/LaborDetailsVC.h"
#include "app/labor/LaborEntryRequests.h"
#include "app/shell/MenuForm.h"
#include "app/shell/ShellWorkflowScreens.h"
#include "app/shell/ShiftFlows.h"
#include "platform/NotificationCenter.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewFinder.h"
#include "tests/app/gateway/WorkflowGatewayTestSupport.h"
#include "tests/app/shell/SideMenuTestSupport.h"

namespace shift_flows_test {

using namespace corvanta;
using platform::Value;
using platform::testing::pumpUntil;
using workflow_gateway_test_support::WorkflowGatewayTest;

std::string L(const char* key) { return LocalizeManager::localizedStringForKey(key); }

// A table-form menu: shift entries by position (clock first, meal second when there is more).
class TestMenu : public MenuForm {
public:
    std::vector<std::string> items, images;
    bool offline = false, buttonForm = false;
    int reloads = 0, assignedOrdersOpened = 0, loaderDepth = 0;

    std::optional<std::size_t> indexForMenuItem(int item) const override {
        if (items.empty() || (item > 0 && items.size() < 2) || static_cast<std::size_t>(item) >= items.size()) {
            return std::nullopt;
        }
        return static_cast<std::size_t>(item);
    }
    std::size_t menuItemCount() const override { return items.size(); }
    std::string menuItemText(std::size_t row) const override { return row < items.size() ? items[row] : ""; }
    std::string menuItemImage(std::size_t row) const override { return row < images.size() ? images[row] : ""; }
    void relabelMenuItem(std::size_t row, const std::string& text, const std::string& image) override {
        if (row >= items.size()) return;
        items[row] = text, images[row] = image;
    }
    void setMenuItemImage(std::size_t row, const std::string& image) override {
        if (row < images.size()) images[row] = image;
    }
    void insertMenuItem(std::size_t row, const std::string& text, const std::string& image) override {
        if (row > items.size()) return;
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(row), text);
        images.insert(images.begin() + static_cast<std::ptrdiff_t>(row), image);
    }
    void removeMenuItem(std::size_t row) override {
        if (row >= items.size()) return;
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(row));
        images.erase(images.begin() + static_cast<std::ptrdiff_t>(row));
    }
    void reloadMenu() override { ++reloads; }
    bool isButtonForm() const override { return buttonForm; }
    bool isofflinerequest() const override { return offline; }
    void setIsofflinerequest(bool value) override { offline = value; }
    bool isTravelStarted() const override { return false; }
    void addloader() override { ++loaderDepth; }
    void removeloader() override { loaderDepth = 0; }
    void callAssignedOrders() override { ++assignedOrdersOpened; }
    void updateTravelMenu() override {}
    std::string menuClassName() const override { return "SideMenuViewController"; }

    // "text|image" of each entry.
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < items.size(); ++i) out.push_back(items[i] + "|" + images[i]);
        return out;
    }
};

// The employee record the back office returns from a clock action.
std::string employeeXml(const std::string& clockedIn, const std::string& clockInTime, const std::string& company) {
    return "<EmployeeNo>E1</EmployeeNo><EmployeeName>Ann</EmployeeName><AccessToken>tok</AccessToken>"
           "<Company>C1</Company><ServiceCenter>SC1</ServiceCenter><ClockInCompany>" + company +
           "</ClockInCompany><ClockInServiceCenter>" + (company.empty() ? "" : "SC1") +
           "</ClockInServiceCenter><ClockInTime>" + clockInTime + "</ClockInTime><IsClockedIn>" + clockedIn +
           "</IsClockedIn><TimeZoneOffset>0</TimeZoneOffset><TraceModule>RR</TraceModule>";
}

class ShiftFlowsTest : public WorkflowGatewayTest {
protected:
    ShiftFlowsTest() {
        auto app = AppDelegate::shared();
        app->settings->setDict({{"SendLaborData", Value("false")},
                                {"GeneralSegmentID", Value("-1")},
                                {"LunchSegmentID", Value("-2")}});
        app->emp->dict()["CurrentShift"] = Value::list({Value::dictionary({{"ShiftID", Value("SH1")}})});
        app->emp->dict()["AccessRights"] = Value::dictionary({{"X", Value("1")}});
        menu->items = {L("Menuitem1"), L("Menuitem2"), L("Menuitem3")};
        menu->images = {"icon_start", "icon_start", "orders"};
        reloadToken = platform::NotificationCenter::defaultCenter().addObserver(
            "reloadDataForDate", [this](const platform::Notification&) { ++reloadDataPosts; });
    }
    ~ShiftFlowsTest() override {
        platform::NotificationCenter::defaultCenter().removeObserver(reloadToken);
        platform::net::Reachability::setSimulatedStatus(std::nullopt);
    }

    static void goOffline(bool offline) {
        platform::net::Reachability::setSimulatedStatus(
            offline ? std::optional(platform::net::NetworkStatus::NotReachable) : std::nullopt);
    }
    static void clockedOut() {
        auto& e = AppDelegate::shared()->emp->dict();
        e["IsClockedIn"] = Value("false");
        e["ClockInCompany"] = Value(""), e["ClockInServiceCenter"] = Value("");
        e["ClockInTime"] = Value("1970-01-01T00:00:00");
    }
    // A shift running since 07:00, journalled as sent ("true") or waiting for upload ("false").
    static void clockedInAt7(const char* sent) {
        auto& e = AppDelegate::shared()->emp->dict();
        e["IsClockedIn"] = Value("true");
        e["ClockInTime"] = Value("2025-06-15T07:00:00");
        WorkflowSupport::clockoutclockindatastorewithdict(Value(e), sent, "ClockIn");
    }
    std::vector<std::string> alertsShown() const {
        std::vector<std::string> out;
        for (const auto& a : presenter->alerts) out.push_back(a.title + "/" + a.message + "/" + std::to_string(a.tag));
        return out;
    }

    std::shared_ptr<TestMenu> menu = std::make_shared<TestMenu>();
    std::shared_ptr<ShiftFlows> flows = ShiftFlows::create(menu);
    int reloadDataPosts = 0;
    platform::NotificationCenter::ObserverToken reloadToken;
};

// ===== Requests =====

TEST_F(ShiftFlowsTest, ShiftRequestsSendTheirBodiesAndReadTheirResults) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<BaseDO>()> make;
        std::string action, path;
        std::vector<std::string> bodyParts;  // in order
        std::string resultXml;
        std::function<Value()> result;
        Value expected;
    };
    std::shared_ptr<ClockOut> clockOut;
    std::shared_ptr<CreateLunchOrder> lunchOrder;
    std::shared_ptr<CreateLunchTask> lunchTask;
    const std::string el = "><![CDATA[";
    const std::vector<Case> cases = {
        {"clock-out",
         [&] {
             clockOut = ClockOut::create();
             clockOut->empobj = "<d4p1:EmployeeNo><![CDATA[E1]]></d4p1:EmployeeNo>";
             clockOut->company = "C1", clockOut->appServiceCenter = "SC1", clockOut->computerName = "ios";
             clockOut->MealIdleServiceCenter = "1", clockOut->createdBy = "Ann";
             clockOut->endTime = "2025-06-15T10:00:00";
             return clockOut;
         },
         "IAuthentication/ClockOut", "/OrganisationManager/AuthenticationService.svc",
         {"<accesstoken" + el + "tok]]>", "<outFrom" + el + "]]>", "<currentuser ",
          "<d4p1:EmployeeNo><![CDATA[E1]]></d4p1:EmployeeNo></currentuser>", "<company" + el + "C1]]>",
          "<appServicecenter" + el + "SC1]]>", "<computername" + el + "ios]]>",
          "<MealIdleServiceCenter" + el + "1]]>", "<createdBy" + el + "Ann]]>",
          "<dtUTCEndTime" + el + "2025-06-15T10:00:00]]>"},
         employeeXml("false", "1970-01-01T00:00:00", ""),
         [] { return Value(AppDelegate::shared()->emp->text("IsClockedIn")); }, Value("false")},
        {"lunch order",
         [&] {
             lunchOrder = CreateLunchOrder::create();
             lunchOrder->companyName = "C1", lunchOrder->TimeZone = "+01:00", lunchOrder->empNo = "E1";
             lunchOrder->setServiceCenter("SC2");
             return lunchOrder;
         },
         "IServiceOrder/CreateLunchOrder", "/ServiceManager/ServiceOrderService.svc",
         {"<accesstoken" + el + "tok]]>", "<companyName" + el + "C1]]>", "<ServiceCenter" + el + "SC2]]>",
          "<TimeZone" + el + "+01:00]]>", "<employeeNo" + el + "E1]]>"},
         "<ServiceOrderNo>L1</ServiceOrderNo><ServiceOrderSegmentNo>100</ServiceOrderSegmentNo>",
         [&] { return lunchOrder->ServiceOrder["ServiceOrderNo"]; }, Value("L1")},
        {"lunch task",
         [&] {
             lunchTask = CreateLunchTask::create();
             lunchTask->companyName = "C1", lunchTask->TimeZone = "+01:00", lunchTask->empNo = "E1";
             lunchTask->setServiceCenter("SC2");
             lunchTask->objServiceOrder = "<d4p1:ServiceOrderNo><![CDATA[L1]]></d4p1:ServiceOrderNo>";
             return lunchTask;
         },
         "IServiceOrder/CreateLunchTask", "/ServiceManager/ServiceOrderService.svc",
         {"<accesstoken" + el + "tok]]>", "<companyName" + el + "C1]]>", "<ServiceCenter" + el + "SC2]]>",
          "<objServiceOrder ", "<d4p1:ServiceOrderNo><![CDATA[L1]]></d4p1:ServiceOrderNo></objServiceOrder>",
          "<TimeZone" + el + "+01:00]]>", "<employeeNo" + el + "E1]]>"},
         "<SegmentID>-2</SegmentID><SONumber>L1</SONumber>", [&] { return lunchTask->lunchtask["SegmentID"]; },
         Value("-2")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backOffice.reply(c.action, c.resultXml);
        auto request = c.make();
        bool answered = false;
        request->queryTheServer([&](const std::shared_ptr<BaseDO>&) { answered = true; });
        ASSERT_TRUE(pumpUntil([&] { return answered; }));
        EXPECT_FALSE(request->errorText()) << *request->errorText();
        EXPECT_EQ(c.result(), c.expected);
        const auto sent = backOffice.calls().back();
        EXPECT_EQ(sent.action, c.action);
        EXPECT_EQ(sent.path, c.path);
        std::size_t at = 0;
        for (const auto& part : c.bodyParts) {
            const auto found = sent.body.find(part, at);
            ASSERT_NE(found, std::string::npos) << part << " in order in " << sent.body;
            at = found + part.size();
        }
    }
    // The returned record replaced the signed-in one, keeping its rights.
    EXPECT_EQ(AppDelegate::shared()->emp->dict()["AccessRights"], Value::dictionary({{"X", Value("1")}}));

    // A fault leaves the record alone and reaches errorText.
    AppDelegate::shared()->emp->dict()["IsClockedIn"] = Value("true");
    backOffice.fault("IAuthentication/ClockOut", "Shift locked");
    auto failing = ClockOut::create();
    bool answered = false;
    failing->queryTheServer([&](const std::shared_ptr<BaseDO>&) { answered = true; });
    ASSERT_TRUE(pumpUntil([&] { return answered; }));
    ASSERT_TRUE(failing->errorText());
    EXPECT_EQ(AppDelegate::shared()->emp->text("IsClockedIn"), "true");
}

// ===== Clock-in =====

TEST_F(ShiftFlowsTest, ClockInOnlineOfflineAndRefused) {
    struct Case {
        const char* name;
        bool offline;
        std::optional<std::string> fault;
        std::vector<std::string> journal;
        std::string clockEntry;
        std::string clockedIn, clockInCompany;
        std::vector<std::string> alerts;
        std::size_t clockInCalls;
    };
    CoreDataHelper::saveCredentials(Value("C2"), "company");
    CoreDataHelper::saveCredentials(Value("SC2"), "serviceCenterKey");
    const std::vector<Case> cases = {
        {"online", false, std::nullopt, {"CLOCKIN/100/-3/WIP/1"}, L("Menuitem1a") + "|icon_stop", "true", "C1", {}, 1},
        {"offline: the stored login choice", true, std::nullopt, {"CLOCKIN/100/-3/WIP/0"},
         L("Menuitem1a") + "|icon_stop", "true", "C2", {}, 0},
        {"refused", false, "Shift locked", {}, L("Menuitem1") + "|icon_start", "false", "", {"Error/Shift locked/1001"},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoreDataHelper::removeTimelogs(journal());
        clockedOut();
        menu->items[0] = L("Menuitem1"), menu->images[0] = "icon_start";
        presenter->alerts.clear();
        traces.clear();
        reloadDataPosts = 0;
        goOffline(c.offline);
        const std::size_t callsBefore = backOffice.callCount("IAuthentication/ClockIn");
        if (c.fault) {
            backOffice.fault("IAuthentication/ClockIn", *c.fault);
        } else {
            backOffice.reply("IAuthentication/ClockIn", employeeXml("true", "2025-06-15T10:00:00", "C1"));
        }
        flows->clockinRequest();
        ASSERT_TRUE(pumpUntil([&] { return !journal().empty() || !presenter->alerts.empty(); }));
        platform::testing::pump();

        EXPECT_EQ(journalRows(), c.journal);
        EXPECT_EQ(menu->shown()[0], c.clockEntry);
        EXPECT_EQ(AppDelegate::shared()->emp->text("IsClockedIn"), c.clockedIn);
        EXPECT_EQ(AppDelegate::shared()->emp->text("ClockInCompany"), c.clockInCompany);
        EXPECT_EQ(alertsShown(), c.alerts);
        EXPECT_EQ(backOffice.callCount("IAuthentication/ClockIn") - callsBefore, c.clockInCalls);
        EXPECT_EQ(menu->offline, c.offline);
        EXPECT_EQ(menu->loaderDepth, 0);
        EXPECT_EQ(reloadDataPosts, c.journal.empty() ? 0 : 1);
    }
    // The offline clock-in is on the employee's clock with its seconds cleared; the trace names it.
    EXPECT_EQ(AppDelegate::shared()->emp->text("IsClockedIn"), "false");
    clockedOut();
    goOffline(true);
    platform::Clock::set(platform::testing::kFixedTestDate.addingTimeInterval(37));
    flows->clockinRequest();
    ASSERT_TRUE(pumpUntil([&] { return !journal().empty(); }));
    EXPECT_EQ(AppDelegate::shared()->emp->text("ClockInTime"), "2025-06-15T10:00:00");
    EXPECT_EQ(AppDelegate::shared()->emp->text("ClockInServiceCenter"), "SC2");
    EXPECT_TRUE(traced("OFFLINE :ClockIn API |LOW"));
}

TEST_F(ShiftFlowsTest, ClockInWhileClockedInAndClockOutWhileClockedOutOnlyAlert) {
    flows->clockinRequest();
    clockedOut();
    flows->clockoutcall();
    platform::testing::pump();
    EXPECT_EQ(alertsShown(), (std::vector<std::string>{"Information/" + L("AlreadyClockedIn") + "/1001",
                                                       "Information/" + L("AlreadyClockedOut") + "/1001"}));
    EXPECT_TRUE(journal().empty());
    EXPECT_TRUE(backOffice.calls().empty());
    EXPECT_EQ(menu->loaderDepth, 0);
}

// ===== Clock-out =====

TEST_F(ShiftFlowsTest, OnlineClockOutWithNothingRunningDeletesTheShiftRow) {
    CoreDataHelper::saveCredentials(Value("C1"), "loggedInCompany");
    ASSERT_TRUE(CompanySettings::savemultipleCompanySettings(Value::list({Value::dictionary(
        {{"Key", Value("C1")},
         {"Value", Value::list({Value::dictionary({{"MealIdleServiceCenter", Value("1")}})})}})})));
    clockedInAt7("true");
    menu->items[0] = L("Menuitem1a"), menu->images[0] = "icon_stop";
    ASSERT_EQ(journalRows(), (std::vector<std::string>{"CLOCKIN/100/-3/WIP/1"}));
    backOffice.reply("IServiceOrder/GetStartedSegmentTask", "");
    backOffice.reply("IAuthentication/ClockOut", employeeXml("false", "1970-01-01T00:00:00", ""));

    flows->clockoutcall();
    ASSERT_TRUE(pumpUntil([&] { return journal().empty(); }));
    platform::testing::pump();

    EXPECT_TRUE(presenter->alerts.empty());  // nothing ran: no question
    EXPECT_FALSE(menu->offline);
    const std::string body = lastBody("IAuthentication/ClockOut");
    for (const std::string part : {"<company><![CDATA[C1]]>", "<appServicecenter><![CDATA[SC1]]>",
                                   "<computername><![CDATA[ios]]>", "<MealIdleServiceCenter><![CDATA[1]]>",
                                   "<createdBy><![CDATA[Ann]]>", "<dtUTCEndTime><![CDATA[2025-06-15T10:00:00]]>"}) {
        EXPECT_NE(body.find(part), std::string::npos) << part;
    }
    auto app = AppDelegate::shared();
    EXPECT_EQ(app->emp->text("IsClockedIn"), "false");
    EXPECT_EQ(app->emp->text("ClockInTime"), "1970-01-01T00:00:00");
    EXPECT_EQ(app->emp->text("ClockInCompany"), "");
    EXPECT_EQ(menu->shown()[0], L("Menuitem1") + "|icon_start");
    EXPECT_EQ(WorkflowSupport::timeForTaskActivityStart(), "2025-06-15T10:00:00");
    EXPECT_EQ(reloadDataPosts, 1);
    EXPECT_EQ(menu->loaderDepth, 0);
    EXPECT_TRUE(traced("SUCCESS : ClockOut API|LOW"));
}

// Offline query, a running meal, the first button of the question: the meal and the shift are
// closed in the journal for upload. The network is back before the tap, but the flow stays
// offline and nothing is sent.
TEST_F(ShiftFlowsTest, OfflineClockOutEndsTheMealThroughTheQuestionAndStaysOffline) {
    clockedInAt7("false");
    OfflineServiceCalls::create()->StartStopMealbreakwithMethod("StartMeal");
    AppDelegate::shared()->isMealStarted = true;
    menu->items = {L("Menuitem1a"), L("Menuitem2a"), L("Menuitem3")};
    menu->images = {"icon_stop", "icon_stop", "orders"};

    goOffline(true);
    flows->clockoutcall();
    ASSERT_TRUE(pumpUntil([&] { return !presenter->alerts.empty(); }));
    EXPECT_EQ(alertsShown(),
              (std::vector<std::string>{L("ActiveTaskHeader") + "/" + L("ClockOutStopMealTaskMessage") + "/1003"}));
    EXPECT_TRUE(menu->offline);

    goOffline(false);
    platform::Clock::set(platform::testing::kFixedTestDate.addingTimeInterval(20 * 60));
    ASSERT_TRUE(presenter->alerts.back().tap);
    presenter->alerts.back().tap(0);
    ASSERT_TRUE(pumpUntil([&] { return AppDelegate::shared()->emp->text("IsClockedIn") == "false"; }));
    platform::testing::pump();

    EXPECT_EQ(journalRows(), (std::vector<std::string>{"CLOCKIN/100/-3/APPROVED/0", "LunchOrder/100/-2/APPROVED/0"}));
    EXPECT_TRUE(backOffice.calls().empty());
    EXPECT_FALSE(AppDelegate::shared()->isMealStarted);
    EXPECT_TRUE(flows->isendTaskSuccess());
    // The meal entry offers a new break, the clock entry a new shift.
    EXPECT_EQ(menu->shown(), (std::vector<std::string>{L("Menuitem1") + "|icon_start", L("Menuitem2") + "|icon_start",
                                                       L("Menuitem3") + "|orders"}));
    EXPECT_EQ(menu->loaderDepth, 0);
}

TEST_F(ShiftFlowsTest, SecondButtonOfTheQuestionLeavesTheWorkRunning) {
    clockedInAt7("false");
    OfflineServiceCalls::create()->StartStopMealbreakwithMethod("StartMeal");
    AppDelegate::shared()->isMealStarted = true;
    goOffline(true);
    flows->clockoutcall();
    ASSERT_TRUE(pumpUntil([&] { return !presenter->alerts.empty(); }));
    presenter->alerts.back().tap(1);
    platform::testing::pump();
    EXPECT_EQ(journalRows(), (std::vector<std::string>{"CLOCKIN/100/-3/WIP/0", "LunchOrder/100/-2/WIP/0"}));
    EXPECT_EQ(AppDelegate::shared()->emp->text("IsClockedIn"), "true");
    EXPECT_TRUE(AppDelegate::shared()->isMealStarted);
}

TEST_F(ShiftFlowsTest, ClockOutWhereStopEntriesAreHiddenOrTheOrderListIsOpen) {
    struct Case {
        const char* name;
        bool showStop, orderListOpen;
        std::vector<std::string> items;  // before
        std::vector<std::string> after;
        int assignedOrders, reloadData;
    };
    const std::vector<Case> cases = {
        {"stop entries hidden: the clock entry goes", false, false, {L("Menuitem1a"), L("Menuitem3")},
         {L("Menuitem3")}, 0, 1},
        {"order list open: opened afresh", true, true, {L("Menuitem1a"), L("Menuitem3")},
         {L("Menuitem1"), L("Menuitem3")}, 1, 0},
        // A menu without a clock entry keeps its first entry.
        {"no clock entry", false, false, {L("Menuitem3"), L("Menuitem4")}, {L("Menuitem3"), L("Menuitem4")}, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoreDataHelper::removeTimelogs(journal());
        clockedInAt7("false");
        AppDelegate::shared()->settings->dict()["ShowStopButton"] = Value(c.showStop ? "true" : "false");
        AppDelegate::shared()->orderlistopen = c.orderListOpen;
        menu->items = c.items;
        menu->images.assign(c.items.size(), "icon");
        menu->assignedOrdersOpened = 0;
        reloadDataPosts = 0;
        goOffline(true);
        flows->clockoutcall();
        ASSERT_TRUE(pumpUntil([&] { return AppDelegate::shared()->emp->text("IsClockedIn") == "false"; }));
        EXPECT_EQ(menu->items, c.after);
        EXPECT_EQ(menu->assignedOrdersOpened, c.assignedOrders);
        EXPECT_EQ(reloadDataPosts, c.reloadData);
        EXPECT_EQ(journalRows(), (std::vector<std::string>{"CLOCKIN/100/-3/APPROVED/0"}));
    }
    AppDelegate::shared()->orderlistopen = false;
}

// The meal entry after work was ended for another action: relabelled when it is a meal entry,
// put back when the menu had none (a running meal hides it), never taken from another entry.
TEST_F(ShiftFlowsTest, MealEntryAfterRunningWorkEnded) {
    struct Case {
        const char* name;
        std::vector<std::string> items, after;
    };
    const std::vector<Case> cases = {
        {"end-meal entry", {L("Menuitem1a"), L("Menuitem2a"), L("Menuitem3")},
         {L("Menuitem1a"), L("Menuitem2"), L("Menuitem3")}},
        {"hidden meal entry", {L("Menuitem1a"), L("Menuitem3")}, {L("Menuitem1a"), L("Menuitem2"), L("Menuitem3")}},
        {"start-meal entry already", {L("Menuitem1a"), L("Menuitem2"), L("Menuitem3")},
         {L("Menuitem1a"), L("Menuitem2"), L("Menuitem3")}},
        {"only the clock entry", {L("Menuitem1a")}, {L("Menuitem1a")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        menu->items = c.items;
        menu->images.assign(c.items.size(), "icon");
        AppDelegate::shared()->isMealStarted = true;
        flows->checkclockincompany("StartTask");  // same company: nothing more
        EXPECT_EQ(menu->items, c.after);
        EXPECT_FALSE(AppDelegate::shared()->isMealStarted);
    }
    EXPECT_TRUE(backOffice.calls().empty());
}

// ===== On the real side menu =====

class ShiftFlowsMenuTest : public side_menu_test_support::SideMenuTest {
protected:
    ShiftFlowsMenuTest() { platform::net::Reachability::setSimulatedStatus(platform::net::NetworkStatus::NotReachable); }
    ~ShiftFlowsMenuTest() override { platform::net::Reachability::setSimulatedStatus(std::nullopt); }

    // "task/status/updatestatus" of each journal row.
    static std::vector<std::string> journal() {
        std::vector<std::string> out;
        auto context = CoreDataStack::shared()->managedObjectContext();
        const auto rows = context->fetch<Timelog>(Timelog::fetchRequest()).value();
        for (const auto& row : rows) {
            out.push_back(row->get(Timelog::task).value_or("") + "/" + row->get(Timelog::taskstatus).value_or("") + "/" +
                          row->get(Timelog::updatestatus).value_or(""));
        }
        return out;
    }
};

TEST_F(ShiftFlowsMenuTest, ClockEntryTapsClockInAndOutOffline) {
    std::vector<std::string> otherActions;
    menu->entryActionHandler = [&](SideMenuViewController&, const std::string& a) { otherActions.push_back(a); };
    auto flows = ShiftFlows::install(menu);
    ASSERT_TRUE(flows);
    CoreDataHelper::saveCredentials(Value("C1"), "company");
    CoreDataHelper::saveCredentials(Value("SC1"), "serviceCenterKey");
    clockedIn(false);
    showStopButton(true);
    setEntries({{"Menuitem1", "icon_start"}, {"Menuitem3", "orders"}});

    menu->selectRow(0);
    ASSERT_TRUE(pumpUntil([&] { return !journal().empty(); }));
    EXPECT_EQ(journal(), (std::vector<std::string>{"-3/WIP/0"}));
    EXPECT_EQ(menu->menuitems, (std::vector<std::string>{L("Menuitem1a"), L("Menuitem3")}));
    EXPECT_EQ(menu->menuitemimages[0], "icon_stop");
    EXPECT_TRUE(menu->isofflinerequest());

    menu->selectRow(0);
    ASSERT_TRUE(pumpUntil([&] { return AppDelegate::shared()->emp->text("IsClockedIn") == "false"; }));
    EXPECT_EQ(journal(), (std::vector<std::string>{"-3/APPROVED/0"}));
    EXPECT_EQ(menu->menuitems, (std::vector<std::string>{L("Menuitem1"), L("Menuitem3")}));
    EXPECT_TRUE(backOffice.calls().empty());
    EXPECT_TRUE(otherActions.empty());
}

// The gateway recognises the menu by the flows object the menu hands it, and puts the labor
// form of work it ends for the menu on the menu screen.
TEST_F(ShiftFlowsMenuTest, WorkEndedForTheMenuAsksForLaborOnTheMenuScreen) {
    namespace ui = platform::ui;
    auto shown = current();
    ASSERT_TRUE(shown);
    ShellWorkflowScreens::installInWindow();
    auto screens = WorkflowScreens::installed();
    ASSERT_EQ(screens->currentMenubarDelegate(), std::static_pointer_cast<ServiceCallsDelegate>(shown->shiftFlows()));

    int answers = 0;
    screens->showLaborDetails(shown->shiftFlows(), "2025-06-15T09:00:00", "", false, Value(),
                              [&](const Value&) { ++answers; });
    platform::testing::pump();
    auto sheet = std::dynamic_pointer_cast<ui::NavigationController>(shown->presentedViewController());
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(std::dynamic_pointer_cast<LaborDetailsVC>(sheet->topViewController()), nullptr);
    auto submit = ui::ViewFinder(window).byAccessibilityIdAs<ui::Button>("submit");
    ASSERT_NE(submit, nullptr);
    submit->sendActions(ui::ControlEvent::TouchUpInside);
    platform::testing::pump();
    EXPECT_EQ(answers, 1);
}

}  // namespace shift_flows_test
