#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/device/LocationService.h"

namespace corvanta {

// The app's one-shot position reader: asks the device for updates and answers with the first
// fix. Without location services or permission nothing is asked and nobody is called back.
class LocationManager : public std::enable_shared_from_this<LocationManager> {
public:
    using Completion = std::function<void(const std::optional<platform::device::Location>& location,
                                          const std::optional<platform::Error>& error)>;

    static std::shared_ptr<LocationManager> create();
    ~LocationManager();
    LocationManager(const LocationManager&) = delete;
    LocationManager& operator=(const LocationManager&) = delete;

    // Calls back once, on the main loop, with the newest location of the first update.
    void currentLocation(Completion completion);
    // Stops updates and drops the waiting completion.
    void cleanMemory();
    bool isTracking() const { return tracking_; }

private:
    LocationManager() = default;
    void didUpdateLocations(const std::vector<platform::device::Location>& locations);

    Completion completion_;
    bool tracking_ = false;
    std::uint64_t backgroundObserver_ = 0;
};

}  // namespace corvanta
