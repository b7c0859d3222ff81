#include "app/travel/LocationManager.h"

#include "platform/DebugLog.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Application.h"

namespace corvanta {

using platform::device::LocationService;

std::shared_ptr<LocationManager> LocationManager::create() {
    auto manager = std::shared_ptr<LocationManager>(new LocationManager);
    std::weak_ptr<LocationManager> weak = manager;
    manager->backgroundObserver_ = platform::NotificationCenter::defaultCenter().addObserver(
        platform::ui::Application::kDidEnterBackgroundNotification, [weak](const platform::Notification&) {
            // A one-shot reading that has not come yet keeps running in the background.
            if (auto self = weak.lock(); self && self->tracking_) platform::debugLog("Location update in background");
        });
    return manager;
}

LocationManager::~LocationManager() {
    platform::NotificationCenter::defaultCenter().removeObserver(backgroundObserver_);
    if (tracking_) LocationService::shared()->stopUpdatingLocation();
}

void LocationManager::currentLocation(Completion completion) {
    auto service = LocationService::shared();
    const auto status = service->authorizationStatus();
    const bool authorised = status == LocationService::Authorization::authorizedAlways ||
                            status == LocationService::Authorization::authorizedWhenInUse;
    if (!service->locationServicesEnabled() || !authorised) return;
    completion_ = std::move(completion);
    tracking_ = true;
    std::weak_ptr<LocationManager> weak = weak_from_this();
    service->startUpdatingLocation(
        {[weak](const std::vector<platform::device::Location>& locations) {
             if (auto self = weak.lock()) self->didUpdateLocations(locations);
         },
         [](const platform::Error& error) {
             platform::debugLog("Location manager failed: " + error.localizedDescription());
         }});
}

void LocationManager::didUpdateLocations(const std::vector<platform::device::Location>& locations) {
    if (!tracking_ || locations.empty()) return;
    // Taken before stopping: the completion may ask for the next reading.
    Completion completion = std::move(completion_);
    cleanMemory();
    if (completion) completion(locations.back(), std::nullopt);
}

void LocationManager::cleanMemory() {
    if (tracking_) LocationService::shared()->stopUpdatingLocation();
    tracking_ = false;
    completion_ = nullptr;
}

}  // namespace corvanta
