#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/Date.h"
#include "platform/Error.h"

namespace platform::device {

struct Location {
    double latitude = 0;
    double longitude = 0;
    // Metres.
    double horizontalAccuracy = 0;
    Date timestamp;
};

// The device's position. The desktop has no receiver: services are on and the app is
// authorised while in use, but no fix ever arrives. Tests push fixes, deny or fail through the
// controls. Updates go to the one listener that started them, on the main loop. A shared
// instance (fresh for each test).
class LocationService : public std::enable_shared_from_this<LocationService> {
public:
    enum class Authorization { notDetermined, restricted, denied, authorizedAlways, authorizedWhenInUse };

    struct Listener {
        std::function<void(const std::vector<Location>&)> didUpdateLocations;
        std::function<void(const Error&)> didFail;
    };

    static std::shared_ptr<LocationService> shared();

    bool locationServicesEnabled() const;
    Authorization authorizationStatus() const;
    // Replaces the listener of any earlier start.
    void startUpdatingLocation(Listener listener);
    void stopUpdatingLocation();
    bool isUpdating() const;
    // The newest fix the device has had, also while no updates run; nothing before the first.
    std::optional<Location> lastLocation() const;

    // Controls.
    void setLocationServicesEnabled(bool enabled);
    void setAuthorizationStatus(Authorization status);
    // Kept as the last fix; delivered (on the main loop) when updates are running.
    void pushLocations(std::vector<Location> locations);
    void fail(Error error);
    // How often updates were started.
    int startCount() const;

private:
    mutable std::mutex mutex_;
    bool enabled_ = true;
    Authorization authorization_ = Authorization::authorizedWhenInUse;
    std::optional<Listener> listener_;
    std::optional<Location> last_;
    // Deliveries check it, so a fix queued before a stop is not delivered after it.
    std::uint64_t generation_ = 0;
    int starts_ = 0;
};

}  // namespace platform::device
