// The location and travel timers on the manual clock: the device-location report against the
// fake back office, the travel ticks against a fake distance service and the back office's
// travel reports, and what a stop leaves behind.

#include <memory>
#include <string>

#include "app/core/base/Common.h"
#include "app/core/offline/Sync.h"
#include "app/core/soap/google/GoogleBaseDO.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/Entities.h"
#include "app/travel/GoogleMapAPIHelper.h"
#include "app/travel/LocationManager.h"
#include "platform/Timer.h"
#include "platform/UserDefaults.h"
#include "platform/device/LocationService.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "tests/app/gateway/GatewayTestSupport.h"
#include "tests/support/FakeJsonService.h"

namespace common_timers_test {

using corvanta::AppDelegate;
using corvanta::Common;
using corvanta::CoreDataHelper;
using gateway_test_support::element;
using gateway_test_support::GatewayTest;
using platform::Value;
using platform::device::Location;
using platform::device::LocationService;
using platform::testing::advanceBy;
using platform::testing::pump;
using platform::testing::pumpUntil;

const char* kPosition = "IEmployee/SaveEmployeeLocation";
const char* kDelay = "IServiceOrder/SaveNotification";
const char* kArrival = "IServiceOrder/WorkSiteSMS";
const char* kDistance = "/distancematrix/json";
const char* kBegin = "BEGIN : LocationUpdates API|LOW";
const char* kPositionEnd = "END : LocationUpdates API|HIGH";
const char* kDelayEnd = "END : UpdateTravelETA API|HIGH";

std::string distanceReply(int metres, int seconds) {
    return R"({"status":"OK","rows":[{"elements":[{"status":"OK","distance":{"value":)" + std::to_string(metres) +
           R"(,"text":"x"},"duration":{"value":)" + std::to_string(seconds) + R"(,"text":"y"}}]}]})";
}

class CommonTimersTest : public GatewayTest {
protected:
    CommonTimersTest() {
        auto app = AppDelegate::shared();
        app->emp->dict()["AccessRights"] = Value::list(
            {Value::dictionary({{"capturedevicelocation", Value::dictionary({{"Authorize", Value("true")}})}})});
        app->emp->dict()["EmployeeForeman"] = Value("F1");
        CoreDataHelper::saveCredentials(Value("E7"), "employeeNo");
        CoreDataHelper::saveCredentials(Value("C7"), "company");
        CoreDataHelper::saveCredentials(Value("15"), "locationInterval");
        online(true);
        // Refused reports: only that they were asked matters here.
        backOffice.fault(kPosition, "Employee not found");
        backOffice.fault(kDelay, "Not now");
        backOffice.replyText(kArrival, "true");
        platform::UserDefaults::standard()->set(corvanta::GoogleBaseDO::kBaseURLSetting,
                                                Value(distance.baseUrl() + "/"));
        corvanta::GoogleMapAPIHelper::initGoogleMapAPIService("map-key");
    }

    static void online(bool on) {
        using platform::net::NetworkStatus;
        platform::net::Reachability::setSimulatedStatus(
            Common::reachabilityHostName(), on ? NetworkStatus::ReachableViaWiFi : NetworkStatus::NotReachable);
    }
    static void setDefault(const char* key, const char* value) {
        platform::UserDefaults::standard()->set(key, Value(value));
    }
    static std::shared_ptr<LocationService> device() { return LocationService::shared(); }
    // Log entries span several lines (the app log's frame); a part of one is enough.
    bool logged(const std::string& part) const {
        for (const auto& line : console.lines()) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::size_t tracedCount(const std::string& entry) const {
        std::size_t n = 0;
        for (const auto& t : traces) n += t == entry;
        return n;
    }
    std::size_t begins() const { return tracedCount(kBegin); }
    // Refused reports are traced, which tells when each answer has been handled.
    ::testing::AssertionResult reportsAnswered() {
        return pumpUntil([&] { return tracedCount(kPositionEnd) == begins(); }, 5, "reports answered");
    }

    // A travel running towards the destination, on the segment and in the journal the travel
    // reports read, with delay reports switched on.
    void travelTo(const Value& latitude, const Value& longitude) {
        auto app = AppDelegate::shared();
        const Value task = Value::dictionary(
            {{"SONumber", Value("S1")},
             {"SOSNumber", Value("10")},
             {"EstimatedStartTime", Value("2025-06-15T10:00:00")},
             {"EstimatedEndTime", Value("2025-06-15T12:00:00")},
             {"travelinfo",
              Value::dictionary({{"DestinationLatitude", latitude}, {"DestinationLongitude", longitude}})}});
        app->segment->setDict({{"Task", Value::list({task})}});
        app->settings->dict()["TravelDelayEnabled"] = Value("true");
        app->isHrsSO = true;
        setDefault("isNeartoEqOrWorksite", "true");
        setDefault("IsUpdatedTravelLocation", "false");
        CoreDataHelper::deleteCDEntityObjects({corvanta::Timelog::entityName}, platform::store::Predicate::all());
        auto row = CoreDataHelper::makeObject<corvanta::Timelog>();
        row->set(corvanta::Timelog::technician, "E1");
        row->set(corvanta::Timelog::startedcompany, "C1");
        row->set(corvanta::Timelog::task, "-5");
        row->set(corvanta::Timelog::taskstatus, "WIP");
        row->set(corvanta::Timelog::otherInfo,
                 Value::dictionary({{"ServiceOrder", Value::list({Value::dictionary({{"Company", Value("C1")}}),
                                                                  Value::dictionary({{"TaskStartedServiceCenter",
                                                                                      Value("SC1")}})})},
                                    {"Task", Value::list({task})}}));
        CoreDataHelper::saveAllCDStuff();
    }

    // Waits for the tick's position request, answers it with the fix and lets the tick go on.
    ::testing::AssertionResult answerPosition(double latitude, double longitude) {
        auto asked = pumpUntil([] { return device()->isUpdating(); }, 5, "position asked");
        if (!asked) return asked;
        device()->pushLocations({Location{latitude, longitude, 5, {}}});
        return pumpUntil([] { return !device()->isUpdating(); }, 5, "position answered");
    }

    // The report the tick ended with: "eta", "arrival" or "" when none came.
    std::string travelReport(std::size_t delaysBefore, std::size_t arrivalsBefore) {
        const std::size_t delayEnds = tracedCount(kDelayEnd);
        const bool sent = pumpUntil(
            [&] { return backOffice.callCount(kDelay) > delaysBefore || backOffice.callCount(kArrival) > arrivalsBefore; },
            5, "travel report");
        if (!sent) return "";
        if (backOffice.callCount(kArrival) > arrivalsBefore) {
            // The answered arrival stops the tracking.
            EXPECT_TRUE(pumpUntil([] { return !AppDelegate::shared()->traveltimer->isValid(); }, 5, "stopped"));
            return "arrival";
        }
        EXPECT_TRUE(pumpUntil([&] { return tracedCount(kDelayEnd) > delayEnds; }, 5, "delay answered"));
        return "eta";
    }

    platform::testing::FakeJsonService distance;
    std::shared_ptr<Common> screen = std::make_shared<Common>();
};

TEST_F(CommonTimersTest, DeviceTimerRunsEveryStoredIntervalOfMinutes) {
    device()->pushLocations({Location{52.370216, 4.895168, 5, {}}});
    struct Case {
        const char* name;
        const char* minutes;
        bool authorised;
        double interval;  // 0: no timer runs
    };
    const Case cases[] = {
        {"fifteen minutes", "15", true, 900},
        {"one minute", "1", true, 60},
        {"zero", "0", true, 0},
        {"empty", "", true, 0},
        {"not a number", "soon", true, 0},
        {"no access right", "15", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto app = AppDelegate::shared();
        app->timer.reset();
        traces.clear();
        CoreDataHelper::saveCredentials(Value(c.minutes), "locationInterval");
        app->emp->dict()["AccessRights"] = Value::list({Value::dictionary(
            {{"capturedevicelocation", Value::dictionary({{"Authorize", Value(c.authorised ? "true" : "false")}})}})});
        screen->startlocationupdates();
        if (c.interval == 0) {
            EXPECT_TRUE(!app->timer || !app->timer->isValid());
            continue;
        }
        ASSERT_TRUE(app->timer && app->timer->isValid());
        EXPECT_EQ(app->timer->timeInterval(), c.interval);
        // The first start waits one whole interval before it reports.
        advanceBy(c.interval - 1);
        EXPECT_EQ(begins(), 0u);
        advanceBy(1);
        ASSERT_TRUE(pumpUntil([&] { return begins() == 1; }, 5, "report"));
        ASSERT_TRUE(reportsAnswered());
        app->timer->invalidate();
    }
    EXPECT_EQ(backOffice.callCount(kPosition), 2u);
    const std::string body = lastBody(kPosition);
    for (const auto& fragment : {element("EmployeeCode", "E7"), element("Company", "C7"),
                                 element("Latitude", "52.370216"), element("Longitude", "4.895168")}) {
        EXPECT_NE(body.find(fragment), std::string::npos) << fragment;
    }
    bool tracedContent = false;
    for (const auto& content : traceContents) {
        tracedContent |= content == "Company : C7 | Employee No.:: E7 | Latitude : 52.370216 | Longitude : 4.895168";
    }
    EXPECT_TRUE(tracedContent);
}

TEST_F(CommonTimersTest, RestartReportsAtOnceByApplicationState) {
    device()->pushLocations({Location{48.1, 11.5, 5, {}}});
    auto application = platform::ui::Application::shared();
    struct Case {
        const char* name;
        platform::ui::Application::State state;
        const char* captureEnabled;  // nullptr: never set
        bool reportsAtOnce;
    };
    using State = platform::ui::Application::State;
    const Case cases[] = {
        {"active", State::Active, nullptr, true},
        {"background, switch never set", State::Background, nullptr, true},
        {"background, switch on", State::Background, "true", true},
        {"background, switch off", State::Background, "false", false},
        {"inactive", State::Inactive, nullptr, false},
    };
    screen->startlocationupdates();  // the first start of the process
    pump();
    EXPECT_EQ(begins(), 0u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        traces.clear();
        platform::UserDefaults::standard()->remove("CAPTURE_LOCATION_ENABLED");
        if (c.captureEnabled) setDefault("CAPTURE_LOCATION_ENABLED", c.captureEnabled);
        if (c.state == State::Background) application->enterBackground();
        if (c.state == State::Inactive) application->resignActive();
        // A stop in between: a later start still counts as a restart.
        screen->stoplocationupdates();
        screen->startlocationupdates();
        pump();
        EXPECT_EQ(begins(), c.reportsAtOnce ? 1u : 0u);
        ASSERT_TRUE(reportsAnswered());
        ASSERT_TRUE(AppDelegate::shared()->timer->isValid());
        if (c.state == State::Background) application->enterForeground();
        if (c.state == State::Inactive) application->becomeActive();
    }
}

TEST_F(CommonTimersTest, DeviceReportNeedsAFixAndTracesAFailure) {
    // Nothing known yet, then a fix at exactly 0, 0: neither is sent.
    screen->updatelocation();
    pump();
    device()->pushLocations({Location{0, 0, 5, {}}});
    screen->updatelocation();
    pump();
    EXPECT_EQ(begins(), 0u);
    EXPECT_TRUE(logged("Location update skipped: no position known"));

    device()->setAuthorizationStatus(LocationService::Authorization::denied);
    device()->pushLocations({Location{48.1, 0, 5, {}}});
    screen->updatelocation();
    pump();
    EXPECT_EQ(begins(), 0u);

    device()->setAuthorizationStatus(LocationService::Authorization::authorizedAlways);
    screen->updatelocation();
    ASSERT_TRUE(pumpUntil([&] { return traced(kPositionEnd); }, 5, "failure traced"));
    EXPECT_EQ(begins(), 1u);
    EXPECT_NE(lastBody(kPosition).find(element("Longitude", "0.000000")), std::string::npos);
    EXPECT_TRUE(presenter->alerts.empty());
}

TEST_F(CommonTimersTest, ArrivalRadiusDecidesBetweenExpectedArrivalAndArrival) {
    travelTo(Value("48.750000"), Value(9.0));
    struct Case {
        const char* name;
        const char* notificationMiles;
        int metres;
        const char* report;
    };
    const Case cases[] = {
        // 402 m is 0.2498 miles, 403 m 0.2504.
        {"empty radius is a quarter mile, inside", "", 402, "arrival"},
        {"empty radius is a quarter mile, outside", "", 403, "eta"},
        {"exactly the radius", "0.62137", 1000, "arrival"},
        {"just beyond the radius", "0.62137", 1001, "eta"},
        {"radius 0 arrives at once", "0", 500000, "arrival"},
        {"radius that is no number reads 0", "near", 500000, "arrival"},
        {"one mile", "1", 1610, "eta"},
    };
    auto app = AppDelegate::shared();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setDefault("IsUpdatedTravelLocation", "false");
        setDefault("isNeartoEqOrWorksite", "true");
        app->settings->dict()["NotificationMiles"] = Value(c.notificationMiles);
        distance.reply(kDistance, 200, distanceReply(c.metres, 600));
        const auto delays = backOffice.callCount(kDelay), arrivals = backOffice.callCount(kArrival);
        screen->startTechnicianTravelLocationupdates();
        ASSERT_TRUE(answerPosition(48.5, 9.25));
        EXPECT_EQ(travelReport(delays, arrivals), c.report);
        const bool arrived = std::string(c.report) == "arrival";
        // The arrival stops tracking once reported; an expected arrival keeps the timer.
        EXPECT_EQ(app->traveltimer->isValid(), !arrived);
        EXPECT_EQ(screen->locationTracker == nullptr, arrived);
        EXPECT_EQ(platform::UserDefaults::standard()->string("IsUpdatedTravelLocation").value_or(""),
                  arrived ? "true" : "false");
    }
    const auto requests = distance.requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().query,
              "origins=48.500000,9.250000&destinations=48.750000,9.000000&units=metric&key=map-key&language=en");
    EXPECT_NE(lastBody(kDelay).find("NtfTravelDelayed_"), std::string::npos);
}

TEST_F(CommonTimersTest, TicksSkipAZeroFixAndWaitOutAFailedLookup) {
    travelTo(Value(48.75), Value(9.0));
    AppDelegate::shared()->settings->dict()["NotificationMiles"] = Value("");
    distance.reply(kDistance, 200, R"({"status":"REQUEST_DENIED","rows":[]})");
    screen->startTechnicianTravelLocationupdates();
    EXPECT_TRUE(logged("START TECH TRAVEL LOCATION UPDATE"));
    ASSERT_TRUE(answerPosition(0, 0));
    pump();
    EXPECT_EQ(distance.requestCount(kDistance), 0u);

    // Next tick, 300 s on: one coordinate 0 is a real place; the lookup fails and that is
    // no arrival.
    advanceBy(299);
    EXPECT_FALSE(device()->isUpdating());
    advanceBy(1);
    ASSERT_TRUE(answerPosition(0, 9.1));
    ASSERT_TRUE(pumpUntil([&] { return logged("Travel distance not known: "); }, 5, "lookup failed"));
    pump();
    EXPECT_EQ(distance.requestCount(kDistance), 1u);
    EXPECT_EQ(backOffice.callCount(kArrival), 0u);
    EXPECT_EQ(backOffice.callCount(kDelay), 0u);
    EXPECT_TRUE(AppDelegate::shared()->traveltimer->isValid());

    distance.reply(kDistance, 200, distanceReply(100, 60));
    advanceBy(300);
    ASSERT_TRUE(answerPosition(48.7, 9.0));
    EXPECT_EQ(travelReport(0, 0), "arrival");
}

TEST_F(CommonTimersTest, TravelTrackingDoesNotStartWithoutItsConditions) {
    struct Case {
        const char* name;
        Value latitude, longitude;
        const char* reported;
        bool authorised;
    };
    const Case cases[] = {
        {"arrival already reported", Value("48.75"), Value("9.0"), "true", true},
        {"no access right", Value("48.75"), Value("9.0"), "false", false},
        {"destination latitude 0", Value("0"), Value("9.0"), "false", true},
        {"destination longitude 0", Value(48.75), Value(0), "false", true},
        {"no destination", Value(), Value(), "false", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        travelTo(c.latitude, c.longitude);
        setDefault("IsUpdatedTravelLocation", c.reported);
        AppDelegate::shared()->emp->dict()["AccessRights"] = Value::list({Value::dictionary(
            {{"capturedevicelocation", Value::dictionary({{"Authorize", Value(c.authorised ? "true" : "false")}})}})});
        screen->startTechnicianTravelLocationupdates();
        pump();
        EXPECT_FALSE(AppDelegate::shared()->traveltimer);
        EXPECT_FALSE(screen->locationTracker);
        EXPECT_EQ(device()->startCount(), 0);
    }
    AppDelegate::shared()->segment->setDict({});
    screen->startTechnicianTravelLocationupdates();
    EXPECT_FALSE(AppDelegate::shared()->traveltimer);
    EXPECT_FALSE(logged("START TECH TRAVEL LOCATION UPDATE"));

    // Running, then reported elsewhere: later ticks do nothing.
    travelTo(Value(48.75), Value(9.0));
    online(false);
    screen->startTechnicianTravelLocationupdates();
    pump();
    setDefault("IsUpdatedTravelLocation", "true");
    online(true);
    advanceBy(600);
    pump();
    EXPECT_TRUE(AppDelegate::shared()->traveltimer->isValid());
    EXPECT_EQ(device()->startCount(), 0);
}

TEST_F(CommonTimersTest, StoppedTimersStayHeldButNeverFire) {
    device()->pushLocations({Location{48.1, 11.5, 5, {}}});
    auto app = AppDelegate::shared();
    screen->startlocationupdates();
    travelTo(Value(48.75), Value(9.0));
    online(false);  // the travel's first tick does nothing
    screen->startTechnicianTravelLocationupdates();
    pump();
    online(true);
    int documentPolls = 0;
    app->documentTimer = platform::Timer::scheduled(180, true, [&] { ++documentPolls; });
    ASSERT_TRUE(screen->locationTracker);

    screen->stoplocationupdates();
    screen->stopTechnicianTravelLocationupdates();
    screen->invalidateDocumentTimer();
    for (const auto& timer : {app->timer, app->traveltimer, app->documentTimer}) {
        ASSERT_TRUE(timer);
        EXPECT_FALSE(timer->isValid());
    }
    EXPECT_FALSE(screen->locationTracker);
    for (const char* line : {"STOP LOCATION UPDATE", "INVALIDATE LOCATION TIMER", "STOP TECH TRAVEL LOCATION UPDATE",
                             "INVALIDATE TECH TRAVEL LOCATION TIMER"}) {
        EXPECT_TRUE(logged(line)) << line;
    }
    advanceBy(3600);
    pump();
    EXPECT_EQ(begins(), 0u);
    EXPECT_EQ(device()->startCount(), 0);
    EXPECT_EQ(documentPolls, 0);
}

TEST_F(CommonTimersTest, SynchronisationRunFollowsTheClockIn) {
    int bells = 0;
    corvanta::Sync::AppServices services;
    services.updatebellcounter = [&] { ++bells; };
    corvanta::Sync::setAppServices(services);
    Common::installLocationServices();
    auto app = AppDelegate::shared();
    for (const bool clockedIn : {true, false}) {
        SCOPED_TRACE(clockedIn ? "clocked in" : "clocked out");
        app->emp->dict()["IsClockedIn"] = Value(clockedIn ? "true" : "false");
        corvanta::Sync::create()->syncCompletion();
        ASSERT_TRUE(pumpUntil([&] { return bells == (clockedIn ? 1 : 2); }, 5, "run ended"));
        ASSERT_TRUE(app->timer);
        EXPECT_EQ(app->timer->isValid(), clockedIn);
        EXPECT_EQ(app->timer->timeInterval(), 900);
    }
}

}  // namespace common_timers_test
