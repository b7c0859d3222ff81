// The travel reports against the fake back office: the delay a report carries, when no report
// goes out, and the one arrival report.

#include <clocale>
#include <string>
#include <vector>

#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/Entities.h"
#include "platform/UserDefaults.h"
#include "tests/app/gateway/GatewayTestSupport.h"

namespace gateway_travel_reports_test {

using corvanta::AppDelegate;
using corvanta::CoreDataHelper;
using corvanta::ServiceCalls;
using corvanta::Timelog;
using gateway_test_support::element;
using gateway_test_support::GatewayTest;
using platform::Value;

const char* kDelay = "IServiceOrder/SaveNotification";
const char* kArrival = "IServiceOrder/WorkSiteSMS";

class GatewayTravelReportsTest : public GatewayTest {
public:
    GatewayTravelReportsTest() {
        auto state = AppDelegate::shared();
        state->emp->dict()["EmployeeForeman"] = Value("F1");
        state->settings->setDict({{"TravelDelayEnabled", Value("true")}});
        state->isHrsSO = true;
        setDefault("isNeartoEqOrWorksite", "true");
        setDefault("IsUpdatedTravelLocation", "false");
        // A refused report is traced, which tells when its answer has been handled.
        backOffice.fault(kDelay, "Not now");
        backOffice.replyText(kArrival, "true");
    }

    static void setDefault(const char* key, const char* value) {
        platform::UserDefaults::standard()->set(key, Value(value));
    }
    static std::string defaultText(const char* key) {
        return platform::UserDefaults::standard()->string(key).value_or("");
    }

    // The technician's running travel, as the travel start journals it.
    std::shared_ptr<Timelog> journalTravel(const std::string& estimatedStart, const std::string& task = "-5") {
        auto row = CoreDataHelper::makeObject<Timelog>();
        row->set(Timelog::technician, "E1");
        row->set(Timelog::startedcompany, "C1");
        row->set(Timelog::task, task);
        row->set(Timelog::taskstatus, "WIP");
        row->set(Timelog::otherInfo,
                 Value::dictionary(
                     {{"ServiceOrder",
                       Value::list({Value::dictionary({{"Company", Value("C1")}}),
                                    Value::dictionary({{"TaskStartedServiceCenter", Value("SC1")}})})},
                      {"Task", Value::list({Value::dictionary(
                                   {{"SONumber", Value("S1")},
                                    {"SOSNumber", Value("10")},
                                    {"EstimatedStartTime", Value(estimatedStart)},
                                    {"EstimatedEndTime", Value("2025-06-15T12:00:00")},
                                    {"travelinfo", Value::dictionary({{"TravelSONumber", Value("T9")},
                                                                      {"TravelSOSNumber", Value("90")},
                                                                      {"TravelEstimatedStartTime",
                                                                       Value("2025-06-15T09:00:00")},
                                                                      {"TravelEstimatedEndTime",
                                                                       Value("2025-06-15T09:30:00")}})}})})}}));
        CoreDataHelper::saveAllCDStuff();
        return row;
    }

    // The message code of the delay report `duration` seconds ahead, or "" when none went out.
    std::string reportDelay(float duration) {
        const auto before = backOffice.callCount(kDelay);
        traces.clear();
        ServiceCalls::create()->updateTechnicianTravelETA(duration, 12.5f, 52.370216f, 4.895168f);
        if (!traced("BEGIN : UpdateTravelETA API|LOW")) return "";
        EXPECT_TRUE(answered([&] { return traced("END : UpdateTravelETA API|HIGH"); }));
        EXPECT_EQ(backOffice.callCount(kDelay), before + 1);
        EXPECT_TRUE(console.contains("error Not now"));
        const std::string body = lastBody(kDelay);
        const auto start = body.find("<messageCode><![CDATA[");
        if (start == std::string::npos) return "?";
        const auto from = start + std::string("<messageCode><![CDATA[").size();
        return body.substr(from, body.find("]]>", from) - from);
    }
};

TEST_F(GatewayTravelReportsTest, DelayIsWholeMinutesAgainstThePlannedStart) {
    journalTravel("2025-06-15T10:00:00");  // now is 10:00:00 on the employee's clock
    struct Case {
        float duration;
        const char* code;
    };
    for (const Case& c : {Case{90, "NtfTravelDelayed_1_12.500000_52.370216_4.895168"},
                          Case{91, "NtfTravelDelayed_2_12.500000_52.370216_4.895168"},
                          Case{30, "NtfTravelDelayed_0_12.500000_52.370216_4.895168"},
                          Case{-91, "NtfTravelDelayed_-1_12.500000_52.370216_4.895168"},
                          Case{0, "NtfTravelDelayed_0_12.500000_52.370216_4.895168"}}) {
        SCOPED_TRACE(c.duration);
        EXPECT_EQ(reportDelay(c.duration), c.code);
    }
    EXPECT_TRUE(console.contains("Reaching on time : 0.000000"));
    const std::string body = lastBody(kDelay);
    for (const auto& fragment : {element("serviceOrder", "S1"), element("seg", "10"), element("company", "C1"),
                                 element("serviceCenter", "SC1"), element("lineNo", "0"),
                                 element("employeeForemen", "F1"), element("estStartTime", "2025-06-15T10:00:00")}) {
        EXPECT_NE(body.find(fragment), std::string::npos) << fragment;
    }
    EXPECT_FALSE(corvanta::Common::isLoaderShown());
    EXPECT_TRUE(presenter->alerts.empty());
}

TEST_F(GatewayTravelReportsTest, DelayCodeIgnoresADecimalCommaLocale) {
    journalTravel("2025-06-15T10:00:00");
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    bool commaLocale = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"}) {
        if (std::setlocale(LC_NUMERIC, name)) {
            commaLocale = true;
            break;
        }
    }
    const std::string code = reportDelay(90);
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(code, "NtfTravelDelayed_1_12.500000_52.370216_4.895168") << (commaLocale ? "comma locale" : "C locale");
}

TEST_F(GatewayTravelReportsTest, NoDelayReportUnlessEveryGateIsOpen) {
    struct Case {
        const char* name;
        std::function<void(GatewayTravelReportsTest&)> close;
    };
    const Case cases[] = {
        {"delay reports off", [](auto&) { AppDelegate::shared()->settings->setDict({{"TravelDelayEnabled", Value("false")}}); }},
        {"delay setting empty", [](auto&) { AppDelegate::shared()->settings->setDict({{"TravelDelayEnabled", Value("")}}); }},
        {"destination elsewhere", [](auto&) { setDefault("isNeartoEqOrWorksite", "false"); }},
        {"travel not on the order", [](auto&) { AppDelegate::shared()->isHrsSO = false; }},
        {"running work is no travel", [](auto& t) { t.journalTravel("2025-06-15T10:00:00", "7"); }},
        {"no running work", [](auto&) {}},
        // Nothing to compare the arrival with.
        {"unreadable planned start", [](auto& t) { t.journalTravel("soon"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoreDataHelper::deleteCDEntityObjects({Timelog::entityName}, platform::store::Predicate::all());
        AppDelegate::shared()->settings->setDict({{"TravelDelayEnabled", Value("true")}});
        AppDelegate::shared()->isHrsSO = true;
        setDefault("isNeartoEqOrWorksite", "true");
        c.close(*this);
        EXPECT_EQ(reportDelay(90), "");
    }
    EXPECT_EQ(backOffice.callCount(kDelay), 0u);
    EXPECT_TRUE(traced("END : UpdateTravelETA API|MEDIUM"));
}

TEST_F(GatewayTravelReportsTest, MilesOnlyOnTheOrderReportsTheTravelOrder) {
    journalTravel("2025-06-15T10:00:00");
    auto state = AppDelegate::shared();
    state->isHrsSO = false;
    state->isTravelInMiles = true;
    state->isMilesSO = true;
    // Planned 09:00 on the travel order, arriving 10:01:30: 61 minutes and 30 seconds late.
    EXPECT_EQ(reportDelay(90), "NtfTravelDelayed_61_12.500000_52.370216_4.895168");
    const std::string body = lastBody(kDelay);
    EXPECT_NE(body.find(element("serviceOrder", "T9")), std::string::npos);
    EXPECT_NE(body.find(element("estEndTime", "2025-06-15T09:30:00")), std::string::npos);
}

TEST_F(GatewayTravelReportsTest, ArrivalIsReportedOnceFailedOrNot) {
    journalTravel("2025-06-15T10:00:00");
    for (const bool fails : {true, false}) {
        SCOPED_TRACE(fails ? "fault" : "reply");
        setDefault("IsUpdatedTravelLocation", "false");
        setDefault("isNeartoEqOrWorksite", "true");
        traces.clear();
        if (fails) {
            backOffice.fault(kArrival, "SMS gateway down");
        } else {
            backOffice.replyText(kArrival, "true");
        }
        int stopped = 0;
        ServiceCalls::create()->updateTechnicianTravelLocation([&] { ++stopped; });
        ASSERT_TRUE(answered([&] { return stopped > 0; }));
        EXPECT_EQ(stopped, 1);
        EXPECT_EQ(defaultText("IsUpdatedTravelLocation"), "true");
        EXPECT_EQ(defaultText("isNeartoEqOrWorksite"), "false");
        EXPECT_EQ(traced("END : TravelLocationUpdate API|LOW"), fails);
        const std::string body = lastBody(kArrival);
        EXPECT_NE(body.find(element("sendCustomerMsg", "true")), std::string::npos);
        EXPECT_NE(body.find(element("SO", "S1")), std::string::npos);
        EXPECT_TRUE(presenter->alerts.empty());
    }
    // Reported: later firings send nothing and leave the completion alone.
    const auto sent = backOffice.callCount(kArrival);
    int stopped = 0;
    ServiceCalls::create()->updateTechnicianTravelLocation([&] { ++stopped; });
    platform::testing::pump();
    EXPECT_EQ(stopped, 0);
    EXPECT_EQ(backOffice.callCount(kArrival), sent);
}

}  // namespace gateway_travel_reports_test
