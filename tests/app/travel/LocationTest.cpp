// The one-shot position reader against the device's location test control, and the position
// report to the fake back office.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/travel/LocationManager.h"
#include "app/travel/TravelRequests.h"
#include "platform/device/LocationService.h"
#include "tests/app/soap/RequestTestSupport.h"
#include "tests/support/MainLoop.h"
#include "tests/support/TestCase.h"

namespace location_test {

using corvanta::LocationManager;
using platform::device::Location;
using platform::device::LocationService;

class PositionReader : public platform::testing::TestCase {
protected:
    struct Answer {
        int calls = 0;
        std::optional<Location> location;
    };
    std::shared_ptr<Answer> ask(const std::shared_ptr<LocationManager>& manager) {
        auto answer = std::make_shared<Answer>();
        manager->currentLocation([answer](const std::optional<Location>& location, const auto&) {
            ++answer->calls;
            answer->location = location;
        });
        return answer;
    }
    std::shared_ptr<LocationService> device = LocationService::shared();
};

TEST_F(PositionReader, FirstFixAnswersOnceWithTheNewestLocation) {
    auto manager = LocationManager::create();
    auto answer = ask(manager);
    EXPECT_TRUE(device->isUpdating());
    // A failure only logs; the reading goes on.
    device->fail(platform::Error::withDescription("kCLErrorDomain", 0, "no signal"));
    platform::testing::pump();
    EXPECT_EQ(answer->calls, 0);
    EXPECT_TRUE(device->isUpdating());

    device->pushLocations({{48.1, 11.5, 65, {}}, {48.2, 11.6, 10, {}}});
    device->pushLocations({{50.0, 8.0, 5, {}}});
    ASSERT_TRUE(platform::testing::pumpUntil([&] { return answer->calls > 0; }, 5, "fix"));
    platform::testing::pump();
    EXPECT_EQ(answer->calls, 1);
    ASSERT_TRUE(answer->location);
    EXPECT_DOUBLE_EQ(answer->location->latitude, 48.2);
    EXPECT_FALSE(device->isUpdating());
    EXPECT_FALSE(manager->isTracking());
}

TEST_F(PositionReader, WithoutServicesOrPermissionNothingIsAsked) {
    struct Case {
        bool enabled;
        LocationService::Authorization status;
        bool asks;
    };
    using A = LocationService::Authorization;
    const Case cases[] = {
        {false, A::authorizedAlways, false}, {true, A::denied, false},          {true, A::notDetermined, false},
        {true, A::restricted, false},        {true, A::authorizedAlways, true}, {true, A::authorizedWhenInUse, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.status) * 2 + c.enabled);
        device->setLocationServicesEnabled(c.enabled);
        device->setAuthorizationStatus(c.status);
        auto manager = LocationManager::create();
        const int before = device->startCount();
        auto answer = ask(manager);
        EXPECT_EQ(device->startCount() - before, c.asks ? 1 : 0);
        manager->cleanMemory();
    }
}

TEST_F(PositionReader, CleanedOrGoneReaderIsNeverCalledBack) {
    auto manager = LocationManager::create();
    auto answer = ask(manager);
    device->pushLocations({{1, 2, 3, {}}});
    // Queued before the clean-up, delivered after it: dropped.
    manager->cleanMemory();
    platform::testing::pump();
    EXPECT_EQ(answer->calls, 0);
    EXPECT_FALSE(device->isUpdating());

    answer = ask(manager);
    manager.reset();
    device->pushLocations({{1, 2, 3, {}}});
    platform::testing::pump();
    EXPECT_EQ(answer->calls, 0);
    EXPECT_FALSE(device->isUpdating());
}

class PositionReport : public request_test_support::BackOfficeRequestTest {
protected:
    PositionReport() { backOffice.addService("IEmployee", "OrganisationManager/EmployeeService.svc"); }
};

TEST_F(PositionReport, SendsTheFieldsInOrderAndFilesAFault) {
    auto request = corvanta::LocationUpdates::create();
    request->employeeNo = "E7", request->company = "100", request->latitude = "48.137154",
    request->longitude = "11.576124";
    backOffice.replyText("IEmployee/SaveEmployeeLocation", "");
    ASSERT_TRUE(send(request));
    EXPECT_EQ(request->errorText(), std::nullopt);
    const auto bodies = backOffice.requestBodies("IEmployee/SaveEmployeeLocation");
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_NE(bodies[0].find("<SaveEmployeeLocation xmlns=\"http://tempuri.org/\"><accesstoken><![CDATA[tok-123]]>"
                             "</accesstoken><EmployeeCode><![CDATA[E7]]></EmployeeCode><Company><![CDATA[100]]>"
                             "</Company><Latitude><![CDATA[48.137154]]></Latitude><Longitude><![CDATA[11.576124]]>"
                             "</Longitude></SaveEmployeeLocation>"),
              std::string::npos)
        << bodies[0];

    backOffice.fault("IEmployee/SaveEmployeeLocation", "Employee not found");
    auto refused = corvanta::LocationUpdates::create();
    ASSERT_TRUE(send(refused));
    EXPECT_EQ(refused->errorText(), std::optional<std::string>("Employee not found"));
}

}  // namespace location_test
