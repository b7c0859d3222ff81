// The timers that report the technician's position: the device-location timer while he is
// clocked in and the travel timer while he travels to a job. The app delegate holds them so
// that any screen can stop what another one started.

#include <any>
#include <cstdio>
#include <memory>
#include <string>

#include "app/core/base/Common.h"
#include "app/core/gateway/ServiceCalls.h"
#include "app/core/offline/Sync.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/support/TracerManager.h"
#include "app/shell/AppDelegate.h"
#include "app/travel/GoogleMapAPIHelper.h"
#include "app/travel/LocationManager.h"
#include "app/travel/TravelRequests.h"
#include "platform/DebugLog.h"
#include "platform/Timer.h"
#include "platform/UserDefaults.h"
#include "platform/Value.h"
#include "platform/device/LocationService.h"
#include "platform/ui/Application.h"

namespace corvanta {

namespace {

using platform::Value;
using platform::device::LocationService;

constexpr const char* kCaptureRight = "capturedevicelocation";
constexpr const char* kIsUpdatedTravelLocation = "IsUpdatedTravelLocation";
constexpr const char* kCaptureLocationEnabled = "CAPTURE_LOCATION_ENABLED";
constexpr double kTravelInterval = 300;
constexpr double kMilesPerMetre = 0.00062137;
constexpr float kDefaultArrivalMiles = 0.25f;

bool captureAuthorised() { return Common::getaccessrightsformenu(kCaptureRight)["Authorize"].boolValue(); }

// Stored as the text "true" or "false".
bool travelLocationReported() {
    return Value(platform::UserDefaults::standard()->string(kIsUpdatedTravelLocation).value_or("")).boolValue();
}

// The running segment's destination record; empty when none.
Value runningTravelInfo() {
    const Value segment(AppDelegate::shared()->segment->dict());
    const Value task = Common::createdictionarywithdata(segment["Task"]);
    return Common::createdictionarywithdata(task["travelinfo"]);
}

float coordinate(const Value& travel, const char* key) { return static_cast<float>(travel[key].doubleValue()); }

std::string sixDecimals(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    return text;
}

bool authorisedForLocation(const LocationService& service) {
    const auto status = service.authorizationStatus();
    return service.locationServicesEnabled() && (status == LocationService::Authorization::authorizedAlways ||
                                                 status == LocationService::Authorization::authorizedWhenInUse);
}

// Whether a start after an earlier one reports at once, by the application's state.
bool reportsOnRestart() {
    switch (platform::ui::Application::shared()->applicationState()) {
    case platform::ui::Application::State::Active: return true;
    case platform::ui::Application::State::Background: {
        const Value enabled = platform::UserDefaults::standard()->object(kCaptureLocationEnabled);
        return enabled.isNull() || enabled.boolValue();
    }
    case platform::ui::Application::State::Inactive: return false;
    }
    return false;
}

}  // namespace

// --- Device-location timer ---

void Common::startlocationupdates() {
    if (!captureAuthorised()) return;
    logText("START LOCATION UPDATE");
    const double interval =
        static_cast<double>(Value(CoreDataHelper::getCredentials("locationInterval").stringValue()).intValue()) * 60;
    auto app = AppDelegate::shared();
    bool restart = false;
    if (app->timer) {
        invalidatetimer();
        restart = true;
    }
    if (!(interval > 0)) return;
    // The timer keeps this object, as its target, until it is invalidated.
    app->timer = platform::Timer::scheduled(interval, true, [self = std::static_pointer_cast<Common>(shared_from_this())] {
        self->updatelocation();
    });
    if (restart && reportsOnRestart()) updatelocation();
}

void Common::stoplocationupdates() {
    logText("STOP LOCATION UPDATE");
    invalidatetimer();
}

void Common::invalidatetimer() {
    logText("INVALIDATE LOCATION TIMER");
    if (auto& timer = AppDelegate::shared()->timer) timer->invalidate();
}

void Common::updatelocation() {
    isNetworkAvailable([](bool online) {
        if (!online) return;
        auto service = LocationService::shared();
        if (!authorisedForLocation(*service)) return;
        const auto fix = service->lastLocation();
        const float latitude = fix ? static_cast<float>(fix->latitude) : 0.f;
        const float longitude = fix ? static_cast<float>(fix->longitude) : 0.f;
        // Without a fix there is nothing to report; 0, 0 would put the technician at sea.
        if (latitude == 0 && longitude == 0) {
            platform::debugLog("Location update skipped: no position known");
            return;
        }
        auto request = LocationUpdates::create();
        request->latitude = sixDecimals(latitude);
        request->longitude = sixDecimals(longitude);
        request->employeeNo = CoreDataHelper::getCredentials("employeeNo").stringValue();
        request->company = CoreDataHelper::getCredentials("company").stringValue();
        TracerManager::TraceInfo("API", "Common", "updatelocation", "LOW", __LINE__, std::any{},
                                 "Company : " + request->company + " | Employee No.:: " + request->employeeNo +
                                     " | Latitude : " + request->latitude + " | Longitude : " + request->longitude,
                                 "EX", "INFO", "BEGIN : LocationUpdates API", Value(""));
        request->queryTheServer([](const std::shared_ptr<LocationUpdates>& done) {
            if (!done->errorText()) return;
            TracerManager::TraceInfo("API", "Common", "updatelocation", "HIGH", __LINE__, std::any{*done->errorText()},
                                     "", "EX", "ERROR", "END : LocationUpdates API", Value(""));
        });
    });
}

// --- Travel-location timer ---

void Common::startTechnicianTravelLocationupdates() {
    if (travelLocationReported() || !captureAuthorised()) return;
    const Value travel = runningTravelInfo();
    if (travel.dictionaryPtr() == nullptr || travel.dictionaryPtr()->empty()) return;
    if (coordinate(travel, "DestinationLatitude") == 0 || coordinate(travel, "DestinationLongitude") == 0) return;
    logText("START TECH TRAVEL LOCATION UPDATE");
    if (!locationTracker) locationTracker = LocationManager::create();
    invalidateTechnicianTravelLocationtimer();
    // The timer keeps this object, as its target, until it is invalidated.
    AppDelegate::shared()->traveltimer = platform::Timer::scheduled(
        kTravelInterval, true,
        [self = std::static_pointer_cast<Common>(shared_from_this())] { self->updateTechnicianTravelLocation(); });
    updateTechnicianTravelLocation();
}

void Common::stopTechnicianTravelLocationupdates() {
    logText("STOP TECH TRAVEL LOCATION UPDATE");
    invalidateTechnicianTravelLocationtimer();
    if (locationTracker) {
        locationTracker->cleanMemory();
        locationTracker.reset();
    }
}

void Common::invalidateTechnicianTravelLocationtimer() {
    logText("INVALIDATE TECH TRAVEL LOCATION TIMER");
    if (auto& timer = AppDelegate::shared()->traveltimer) timer->invalidate();
}

void Common::updateTechnicianTravelLocation() {
    const std::string radiusText = AppDelegate::shared()->settings->text("NotificationMiles");
    auto self = std::static_pointer_cast<Common>(shared_from_this());
    isNetworkAvailable([self, radiusText](bool online) {
        if (!online || travelLocationReported()) return;
        const Value travel = runningTravelInfo();
        if (travel.dictionaryPtr() == nullptr || travel.dictionaryPtr()->empty()) return;
        if (!self->locationTracker) return;
        // Weak: the tracker holds the callback and this object holds the tracker.
        std::weak_ptr<Common> weak = self;
        self->locationTracker->currentLocation([weak, travel, radiusText](const auto& location, const auto&) {
            auto owner = weak.lock();
            if (!owner || !location) return;
            const float latitude = static_cast<float>(location->latitude);
            const float longitude = static_cast<float>(location->longitude);
            if (latitude == 0 && longitude == 0) return;
            GoogleMapAPIHelper::getDistance(
                latitude, longitude, coordinate(travel, "DestinationLatitude"),
                coordinate(travel, "DestinationLongitude"),
                [owner, radiusText, latitude, longitude](const std::optional<Value>& result,
                                                         const std::optional<std::string>& error) {
                    // An unknown distance is no arrival: the next tick asks again.
                    if (!result) {
                        platform::debugLog("Travel distance not known: " + error.value_or(""));
                        return;
                    }
                    const float metres = static_cast<float>((*result)["distance"].doubleValue());
                    const float miles = static_cast<float>(static_cast<double>(metres) * kMilesPerMetre);
                    const float radius = radiusText.empty() ? kDefaultArrivalMiles
                                                            : static_cast<float>(Value(radiusText).doubleValue());
                    if (radius != 0 && miles > radius) {
                        const float duration = static_cast<float>((*result)["duration"].doubleValue());
                        ServiceCalls::create()->updateTechnicianTravelETA(duration, miles, latitude, longitude);
                        return;
                    }
                    ServiceCalls::create()->updateTechnicianTravelLocation(
                        [owner] { owner->stopTechnicianTravelLocationupdates(); });
                });
        });
    });
}

// --- Document timer ---

void Common::invalidateDocumentTimer() {
    if (auto& timer = AppDelegate::shared()->documentTimer) timer->invalidate();
}

void Common::installLocationServices() {
    Sync::AppServices services = Sync::installedAppServices();
    services.startlocationupdates = [] { Common::create()->startlocationupdates(); };
    services.stoplocationupdates = [] { Common::create()->stoplocationupdates(); };
    Sync::setAppServices(std::move(services));
}

}  // namespace corvanta
