// The gateway's travel against the fake back office with a real store: the travel set-up,
// which order travel is booked on, the cached order's marks, the running journal row and the
// end of travel by method word.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/core/offline/WorkflowScreens.h"
#include "app/core/offline/WorkflowSupport.h"
#include "app/core/store/ServiceOrderCoreDataHelper.h"
#include "app/core/store/StoreSupport.h"
#include "app/orders/AllServiceOrderCoreDataHelper.h"
#include "app/travel/TravelCoreDataHelper.h"
#include "platform/UserDefaults.h"
#include "tests/app/gateway/WorkflowGatewayTestSupport.h"

namespace service_calls_travel_test {

using namespace corvanta;
using namespace workflow_gateway_test_support;
using platform::testing::pumpUntil;

constexpr const char* kStart = "2025-06-15T08:00:00";
constexpr const char* kEnd = "2025-06-15T20:00:00";
constexpr const char* kNoPlannedTime = "1970-01-01T00:00:00";

std::string defaultText(const char* key) { return platform::UserDefaults::standard()->string(key).value_or(""); }

// The travel segment the back office answers a start with.
std::string travelSegment(const std::string& lineSo, const std::string& travelSo, const std::string& travelSos,
                          const std::string& start = kStart, const std::string& end = kEnd) {
    return "<ServiceOrder><ServiceOrderNo>" + lineSo + "</ServiceOrderNo><ServiceOrderSegmentNo>2</ServiceOrderSegmentNo>"
           "<EstimatedStartTime>" + start + "</EstimatedStartTime><EstimatedEndTime>" + end + "</EstimatedEndTime>"
           "<Action>TravelStarted</Action><IsTravelStarted>true</IsTravelStarted><IsSegmentStarted>false</IsSegmentStarted>"
           "<Company>C1</Company></ServiceOrder>"
           "<Task><SegmentID>-5</SegmentID><SONumber>S1</SONumber><SOSNumber>2</SOSNumber>"
           "<TaskStart>2025-06-15T10:00:00</TaskStart><TaskEnd>2025-06-15T10:00:00</TaskEnd>"
           "<EstimatedStartTime>" + std::string(kStart) + "</EstimatedStartTime><EstimatedEndTime>" + kEnd +
           "</EstimatedEndTime><travelinfo><TravelSONumber>" + travelSo + "</TravelSONumber><TravelSOSNumber>" +
           travelSos + "</TravelSOSNumber><TravelEstimatedStartTime>" + kStart +
           "</TravelEstimatedStartTime><TravelEstimatedEndTime>" + kEnd + "</TravelEstimatedEndTime></travelinfo></Task>";
}

Value presetTravelInfo() {
    return Value::dictionary({{"DestinationLatitude", Value("52.1")},
                              {"TravelSONumber", Value("")},
                              {"TravelSOSNumber", Value("")},
                              {"TravelEstimatedStartTime", Value(kNoPlannedTime)},
                              {"TravelEstimatedEndTime", Value(kNoPlannedTime)}});
}

class ServiceCallsTravelTest : public WorkflowGatewayTest {
protected:
    ServiceCallsTravelTest() {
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
    }

    void setFlags(bool hrsSO, bool hrsMon, bool milesSO, bool milesMon, bool inMiles) {
        auto app = AppDelegate::shared();
        app->isHrsSO = hrsSO, app->isHrsMon = hrsMon, app->isMilesSO = milesSO, app->isMilesMon = milesMon;
        app->isTravelInMiles = inMiles;
    }
    static std::string cachedAction(const std::string& so, const std::string& sos) {
        auto context = CoreDataStack::shared()->managedObjectContext();
        auto rows = context->fetch<BindedServiceOrders>(BindedServiceOrders::fetchRequest().where(
            BindedServiceOrders::serviceOrderNo == so && BindedServiceOrders::segmentno == sos));
        return !rows || rows->empty() ? "-" : rows->front()->get(BindedServiceOrders::action).value_or("");
    }
};

// ===== Travel set-up =====

TEST_F(ServiceCallsTravelTest, TravelDetailsSetTheAppAndTheStoreAndAlwaysComplete) {
    backOffice.reply("ISettings/GetTravelDetails",
                     "<IsTravelinHours>true</IsTravelinHours><IsTravelinMiles> y</IsTravelinMiles>"
                     "<IsHoursWOS>0</IsHoursWOS><IsHoursMOS>1</IsHoursMOS><IsMilesWOS>T</IsMilesWOS>"
                     "<IsMilesMOS>false</IsMilesMOS><TravelTaskCode>TRV</TravelTaskCode><CostCompCode>CC</CostCompCode>"
                     "<DistanceUnit>km</DistanceUnit><TravelTaskDesc>Travel</TravelTaskDesc>"
                     "<MonthlyWOHours></MonthlyWOHours><MonthlyWOMiles></MonthlyWOMiles>");
    std::vector<bool> answers;
    ServiceCalls::create()->getTravelDetails("C1", [&](bool yes) { answers.push_back(yes); });
    ASSERT_TRUE(pumpUntil([&] { return !answers.empty(); }));
    auto app = AppDelegate::shared();
    EXPECT_TRUE(app->isTravelInHours && app->isTravelInMiles && app->isHrsMon && app->isMilesSO);
    EXPECT_FALSE(app->isHrsSO || app->isMilesMon || app->isDefaultEquipmentAddress);
    EXPECT_EQ(app->traveltaskcode, "TRV");
    EXPECT_EQ(app->travelcostcode, "CC");
    EXPECT_EQ(app->distanceUnit, "km");
    EXPECT_EQ(app->traveltaskdesc, "Travel");
    ASSERT_EQ(TravelCoreDataHelper::retrieveTravelDataForCompany("C1").size(), 1u);
    EXPECT_TRUE(TravelCoreDataHelper::retrieveTravelMonthlyWOForHoursTravelMode("C1", "SC1").empty());
    EXPECT_NE(lastBody("ISettings/GetTravelDetails").find("<DataLanguage><![CDATA[EN]]></DataLanguage>"), std::string::npos);
    EXPECT_TRUE(traced("SUCCESS : GetTravelDetails API|LOW"));

    // A failure alerts, keeps the set-up and still answers YES.
    backOffice.fault("ISettings/GetTravelDetails", "Not allowed");
    ServiceCalls::create()->getTravelDetails("C1", [&](bool yes) { answers.push_back(yes); });
    ASSERT_TRUE(pumpUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    EXPECT_EQ(app->traveltaskcode, "TRV");
    ASSERT_EQ(presenter->alerts.size(), 1u);
    EXPECT_EQ(presenter->alerts[0].message, "Not allowed");
    EXPECT_EQ(TravelCoreDataHelper::retrieveTravelDataForCompany("C1").size(), 1u);
}

// ===== Travel start: the booking flags =====

TEST_F(ServiceCallsTravelTest, BookingFlagsChooseTheTravelOrder) {
    struct Case {
        const char* name;
        bool hrsSO, hrsMon, milesSO, milesMon, inMiles;
        const char* lineSo;          // order line the back office answers with
        const char* travelInfoSo;    // the reply's travel information
        const char* bookedSo;        // TravelSONumber / TravelSOSNumber written, "" untouched
        const char* bookedSos;
        bool orderTimes;             // the order's planned times written too
        const char* mapSo;           // the map snapshot's order
        const char* mapSos;
        const char* cachedS1;        // S1/2's cached action afterwards
    };
    const Case cases[] = {
        {"hours on the order and monthly: the order wins", true, true, false, false, false, "S1", "", "", "", false,
         "S1", "2", "TravelStarted"},
        {"miles on the order but not recorded", false, false, true, false, false, "S1", "", "", "", false, "", "",
         "Unactioned"},
        {"hours and miles on the order", true, false, true, false, true, "S1", "X9", "S1", "2", true, "S1", "2",
         "TravelStarted"},
        {"only miles on the order: the travel order is cached", false, false, true, false, true, "X9", "S1", "S1", "2",
         true, "S1", "2", "TravelStarted"},
        {"hours on the monthly order", false, true, false, false, false, "S1", "", "", "", false, "MH", "1",
         "Unactioned"},
        {"miles on the monthly order", false, false, false, true, true, "S1", "", "MM", "3", false, "MM", "3",
         "Unactioned"},
        {"nothing booked", false, false, false, false, false, "S1", "", "", "", false, "", "", "Unactioned"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Value order = order_cache_test_support::order("S1", "2", kStart, kEnd);
        ServiceOrderCoreDataHelper::saveBindedServiceOrdersEntity({order}, "C1", "SC1");
        setFlags(c.hrsSO, c.hrsMon, c.milesSO, c.milesMon, c.inMiles);
        backOffice.reply("IServiceOrder/StartTravel", travelSegment(c.lineSo, c.travelInfoSo, "2"));
        platform::UserDefaults::standard()->set("IsUpdatedTravelLocation", Value("true"));
        screen->calls.clear();
        auto travelInfo = std::make_shared<Value>(presetTravelInfo());
        auto mapInfo = std::make_shared<Value>(Value::dictionary({{"Image", Value("png-bytes")}}));
        ServiceCalls::create()->startTravel(screen, order, travelInfo, mapInfo, "StartTravel");

        // Written before the request goes out.
        EXPECT_EQ((*travelInfo)["TravelSONumber"].stringValue(), c.bookedSo);
        EXPECT_EQ((*travelInfo)["TravelSOSNumber"].stringValue(), c.bookedSos);
        EXPECT_EQ((*travelInfo)["TravelEstimatedStartTime"].stringValue(), c.orderTimes ? kStart : kNoPlannedTime);
        EXPECT_EQ((*mapInfo)["ServiceOrderNumber"].stringValue(), c.mapSo);
        EXPECT_EQ((*mapInfo)["ServiceOrderSegment"].stringValue(), c.mapSos);
        EXPECT_EQ((*mapInfo)["Company"].stringValue(), "C1");
        EXPECT_EQ((*mapInfo)["FileName"].stringValue().rfind(std::string(c.mapSo) + "_" + c.mapSos + "_Ann_E1_", 0), 0u);

        ASSERT_TRUE(pumpUntil([&] { return !screen->calls.empty(); }));
        EXPECT_EQ(screen->calls, std::vector<std::string>{"startTravelSuccess:YES"});
        EXPECT_EQ(cachedAction("S1", "2"), c.cachedS1);
        // The order line as sent is never cached under its own number when it is substituted.
        if (std::string(c.lineSo) == "X9" && std::string(c.travelInfoSo) == "S1") {
            EXPECT_EQ(cachedAction("X9", "2"), "-");
        }
        EXPECT_EQ(journalRows(), std::vector<std::string>{"S1/2/-5/WIP/1"});
        const Value stored = journal().front()->get(Timelog::otherInfo);
        EXPECT_TRUE(stored["Task"].isList());
        EXPECT_EQ(defaultText("IsUpdatedTravelLocation"), "false");
        EXPECT_TRUE(AppDelegate::shared()->isTravelStarted);
        const std::string body = lastBody("IServiceOrder/StartTravel");
        EXPECT_NE(body.find("<d4p1:ServiceOrderNumber><![CDATA[" + std::string(c.mapSo) + "]]>"), std::string::npos);
        EXPECT_TRUE(traced("BEGIN : StartTravel Request API|LOW|SO-SOS: " + std::string(c.mapSo) + "-" + c.mapSos +
                           " | Company : C1 | Service Center : SC1 | Start Time : 2025-06-15T10:00:00"));
        CoreDataHelper::deleteCDEntityObjects({Timelog::entityName}, platform::store::Predicate::all());
        CoreDataHelper::deleteCDEntityObjects({BindedServiceOrders::entityName}, platform::store::Predicate::all());
    }
}

TEST_F(ServiceCallsTravelTest, StartOfAnUnassignedOrderGoesToTheAllOrdersCacheFromTheLastEndedActivity) {
    setFlags(true, false, false, false, false);
    WorkflowSupport::updateEndTimeForTask("2025-06-15T09:41:00");
    AllServiceOrderCoreDataHelper::saveAllServiceOrdersEntity({order_cache_test_support::order("S3", "2", "", "")}, "C1",
                                                              "SC1");
    backOffice.reply("IServiceOrder/StartTravel", travelSegment("S3", "", "", "", ""));
    ServiceCalls::create()->startTravel(screen, Value(), nullptr, nullptr, "StartTravel");
    ASSERT_TRUE(pumpUntil([&] { return !screen->calls.empty(); }));
    EXPECT_EQ(screen->calls, std::vector<std::string>{"startTravelSuccess:YES"});
    auto rows = AllServiceOrderCoreDataHelper::retrieve_AllServiceOrderswithSO("S3", "2", "C1", "SC1");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->get(AllServiceOrders::action).value_or(""), "TravelStarted");
    const std::string body = lastBody("IServiceOrder/StartTravel");
    EXPECT_NE(body.find("<dtUTCStartTime><![CDATA[2025-06-15T09:41:00]]>"), std::string::npos);
    EXPECT_NE(body.find("xsi:nil=\"true\"></objServiceOrder>"), std::string::npos);
    EXPECT_NE(body.find("xsi:nil=\"true\"></Triinfo>"), std::string::npos);
    EXPECT_NE(body.find("\"></map>"), std::string::npos);
}

TEST_F(ServiceCallsTravelTest, FailedStartAnswersNoAndLeavesNoTravelBehind) {
    setFlags(true, false, false, false, false);
    platform::UserDefaults::standard()->set("IsUpdatedTravelLocation", Value("true"));
    backOffice.fault("IServiceOrder/StartTravel", "Order closed");
    ServiceCalls::create()->startTravel(screen, order_cache_test_support::order("S1", "2", kStart, kEnd), nullptr,
                                        nullptr, "StartTravel");
    ASSERT_TRUE(pumpUntil([&] { return !screen->calls.empty(); }));
    EXPECT_EQ(screen->calls, std::vector<std::string>{"startTravelSuccess:NO"});
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(defaultText("IsUpdatedTravelLocation"), "true");
    EXPECT_FALSE(AppDelegate::shared()->isTravelStarted);
    ASSERT_EQ(presenter->alerts.size(), 1u);
    EXPECT_EQ(presenter->alerts[0].message, "Order closed");
    EXPECT_TRUE(traced("END : StartTravel Request API|HIGH|SO-SOS: S1-2 | Company : C1"
                       " | Service Center : SC1 | Start Time : 2025-06-15T10:00:00"));
    EXPECT_FALSE(platform::testing::pumpUntil([] { return corvanta::Common::isLoaderShown(); }, 0.1));
}

// ===== Travel end =====

// The running travel row as a start leaves it.
void journalRunningTravel(const std::string& status, const std::string& estimatedMiles) {
    const Value line = Value::dictionary({{"ServiceOrderNo", Value("S1")},
                                          {"ServiceOrderSegmentNo", Value("2")},
                                          {"EstimatedStartTime", Value(kStart)},
                                          {"EstimatedEndTime", Value(kEnd)},
                                          {"ServiceOrderStatus", Value(status)},
                                          {"Action", Value("TravelStarted")}});
    const Value task = Value::dictionary({{"SegmentID", Value("-5")},
                                          {"SONumber", Value("S1")},
                                          {"SOSNumber", Value("2")},
                                          {"EstimatedMiles", Value(estimatedMiles)}});
    const Value record = Value::dictionary({{"ServiceOrder", StoreSupport::createonelevelarraywithdict(line)},
                                            {"Task", StoreSupport::createonelevelarraywithdict(task)}});
    const platform::Date at = platform::testing::kFixedTestDate;
    CoreDataHelper::saveTimelogwithdict(Value::dictionary({{"serviceOrder", Value("S1")},
                                                           {"segmentNo", Value("2")},
                                                           {"eststarttime", Value(at)},
                                                           {"estendtime", Value(at)},
                                                           {"company", Value("C1")},
                                                           {"serviceCenter", Value("SC1")},
                                                           {"employeeNo", Value("E1")},
                                                           {"starttime", Value(at)},
                                                           {"endtime", Value(at)},
                                                           {"registrationdate", Value(at)},
                                                           {"task", Value("-5")},
                                                           {"taskstatus", Value("WIP")},
                                                           {"reason", Value("")},
                                                           {"otherInfo", record},
                                                           {"updatestatus", Value("1")}}),
                                        "StartTravel");
}

TEST_F(ServiceCallsTravelTest, EndActionsByMethodWord) {
    struct Case {
        const char* method;
        bool otherWork;       // ended because it stood in the way of another action
        const char* status;   // the line's "ServiceOrderStatus"
        const char* callback; // "" for none
        const char* cached;
    };
    const Case cases[] = {
        {"EndTravel", false, "Complete", "endTravelSuccess", "Completed"},
        {"StartTravel", true, "Completed", "checkclockincompany:StartTravel", "TravelStopped"},
        {"StartTask", true, "Open", "checkclockincompany:StartTask", "TravelStopped"},
        {"StartSegment", false, "Open", "checkclockincompany:StartSegment", "TravelStopped"},
        {"ClockOut", true, "Open", "endTaskClockOutSuccess", "TravelStopped"},
        {"StartMeal", false, "Open", "endTasksuccessForStartMeal", "TravelStopped"},
        {"EndTask", false, "Open", "", "TravelStopped"},
    };
    auto app = AppDelegate::shared();
    setFlags(true, false, false, false, false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        ServiceOrderCoreDataHelper::saveBindedServiceOrdersEntity(
            {order_cache_test_support::order("S1", "2", kStart, kEnd, "TravelStarted")}, "C1", "SC1");
        journalRunningTravel(c.status, "12.5");
        app->ordersArray = {order_cache_test_support::order("S1", "2", kStart, kEnd, "TravelStarted"),
                            order_cache_test_support::order("S5", "1", kStart, kEnd, "Started"),
                            order_cache_test_support::order("S6", "1", kStart, kEnd, "Unactioned")};
        app->ordersArray[1].set("ServiceOrderStatus", Value("Complete"));
        app->isTravelStarted = app->isSegmentStarted = app->isStartedTask = true;
        app->temparray = Value::dictionary({{"ServiceOrderNo", Value("S1")}});
        platform::UserDefaults::standard()->set("IsUpdatedTravelLocation", Value("false"));
        backOffice.reply("IServiceOrder/EndTravel", "");
        screen->calls.clear();
        const std::size_t sent = backOffice.callCount("IServiceOrder/EndTravel");
        auto calls = ServiceCalls::create();
        calls->isothersegmentstarted = c.otherWork;
        calls->endTravel(screen, c.method);
        ASSERT_TRUE(backOffice.waitForCalls(sent + 1));
        ASSERT_TRUE(pumpUntil([&] { return traced("SUCCESS : EndTravel API|LOW"); }));
        platform::testing::pump();
        EXPECT_EQ(screen->calls, std::string(c.callback).empty() ? std::vector<std::string>{}
                                                                 : std::vector<std::string>{c.callback});
        EXPECT_EQ(cachedAction("S1", "2"), c.cached);
        EXPECT_TRUE(journal().empty());
        EXPECT_FALSE(app->isTravelStarted || app->isSegmentStarted || app->isStartedTask);
        EXPECT_TRUE(app->temparray.isNull());
        EXPECT_EQ(defaultText("IsUpdatedTravelLocation"), "true");
        const std::vector<std::string> listed = {app->ordersArray[0]["Action"].stringValue(),
                                                 app->ordersArray[1]["Action"].stringValue(),
                                                 app->ordersArray[2]["Action"].stringValue()};
        const std::vector<std::string> ended = {"TravelStopped", "Completed", "Unactioned"};
        const std::vector<std::string> untouched = {"TravelStarted", "Started", "Unactioned"};
        EXPECT_EQ(listed, c.otherWork ? ended : untouched);
        const std::string body = lastBody("IServiceOrder/EndTravel");
        EXPECT_NE(body.find("<EstimateMiles><![CDATA[12.5]]></EstimateMiles><ActualMiles><![CDATA[0]]></ActualMiles>"),
                  std::string::npos);
        EXPECT_NE(body.find("<company><![CDATA[C1]]></company>"), std::string::npos);
        EXPECT_EQ(defaultText(WorkflowSupport::kLastActivatedTaskEndTime), "2025-06-15T10:00:00");
        traces.clear();
        CoreDataHelper::deleteCDEntityObjects({BindedServiceOrders::entityName}, platform::store::Predicate::all());
    }
}

// Records the distance pop-up and answers it when the test says.
class DistanceScreens : public WorkflowScreens {
public:
    std::vector<std::string> shown;
    int removed = 0;
    DistanceCompletion answer;
    void showLaborDetails(const std::shared_ptr<ServiceCallsDelegate>&, const std::string&, const std::string&, bool,
                          const Value&, LaborCompletion) override {}
    void showEndTravelPopup(const std::string& estimated, DistanceCompletion completion) override {
        shown.push_back(estimated);
        answer = std::move(completion);
    }
    void removeEndTravelPopup() override { ++removed; }
};

TEST_F(ServiceCallsTravelTest, DistanceIsAskedAfterTheCallAndACancelKeepsTheTravel) {
    auto screens = std::make_shared<DistanceScreens>();
    WorkflowScreens::install(screens);
    setFlags(true, false, false, false, true);
    journalRunningTravel("Open", "");
    backOffice.reply("IServiceOrder/EndTravel", "");

    ServiceCalls::create()->endTravel(screen, "EndTravel");
    EXPECT_TRUE(screens->shown.empty());  // queued, not shown yet
    ASSERT_TRUE(pumpUntil([&] { return !screens->shown.empty(); }));
    EXPECT_EQ(screens->shown, std::vector<std::string>{""});
    screens->answer("");  // cancel
    platform::testing::pump();
    EXPECT_EQ(screens->removed, 1);
    EXPECT_EQ(backOffice.callCount("IServiceOrder/EndTravel"), 0u);
    EXPECT_EQ(journal().size(), 1u);

    ServiceCalls::create()->endTravel(screen, "EndTravel");
    ASSERT_TRUE(pumpUntil([&] { return screens->shown.size() == 2; }));
    screens->answer("7.25");
    ASSERT_TRUE(pumpUntil([&] { return !screen->calls.empty(); }));
    EXPECT_EQ(screen->calls, std::vector<std::string>{"endTravelSuccess"});
    EXPECT_NE(lastBody("IServiceOrder/EndTravel").find(
                  "<EstimateMiles><![CDATA[0]]></EstimateMiles><ActualMiles><![CDATA[7.25]]></ActualMiles>"),
              std::string::npos);
    // The summary shows the texts as passed, before the "0" default.
    EXPECT_TRUE(traced("BEGIN : EndTravel API|LOW|SO-SOS: S1-2 | Company : C1 | Service Center : SC1"
                       " | Estimated Miles :  | Actual Miles : 7.25 | Created By : Ann | End Time : 2025-06-15T10:00:00"));
    EXPECT_TRUE(journal().empty());
}

TEST_F(ServiceCallsTravelTest, NothingHappensWithoutRunningTravel) {
    auto screens = std::make_shared<DistanceScreens>();
    WorkflowScreens::install(screens);
    setFlags(true, false, false, false, true);
    journalRunningTravel("Open", "3");
    // The running row is a task, not travel.
    auto row = journal().front();
    row->set(Timelog::task, "7");
    ASSERT_TRUE(CoreDataStack::shared()->saveContext());
    ServiceCalls::create()->endTravel(screen, "EndTravel");
    platform::testing::pump();
    EXPECT_TRUE(screens->shown.empty());
    EXPECT_FALSE(Common::isLoaderShown());
    EXPECT_TRUE(traces.empty());
    // A failed end keeps the travelling state.
    row->set(Timelog::task, "-5");
    ASSERT_TRUE(CoreDataStack::shared()->saveContext());
    AppDelegate::shared()->isTravelInMiles = false;
    AppDelegate::shared()->isTravelStarted = true;
    backOffice.fault("IServiceOrder/EndTravel", "Too late");
    ServiceCalls::create()->endTravel(screen, "EndTravel");
    ASSERT_TRUE(pumpUntil([&] { return !presenter->alerts.empty(); }));
    EXPECT_TRUE(screen->calls.empty());
    EXPECT_EQ(journal().size(), 1u);
    EXPECT_TRUE(AppDelegate::shared()->isTravelStarted);
}

}  // namespace service_calls_travel_test
