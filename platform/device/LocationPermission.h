#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/device/LocationService.h"

namespace platform::device {

// Asking for location authorization. The status itself is the location service's. A request
// while nobody has decided opens the prompt; the person's reply (settable: "always" by
// default, or none, leaving the prompt open until decide()) becomes that status. A request
// after a decision changes nothing. Each requester hears the status once, on the main loop.
// A shared instance (fresh for each test).
class LocationPermission {
public:
    using Authorization = LocationService::Authorization;
    using Listener = std::function<void(Authorization)>;

    static std::shared_ptr<LocationPermission> shared();

    void requestAlwaysAuthorization(Listener didChangeAuthorization);

    // Controls.
    void setReplyOnRequest(std::optional<Authorization> reply);
    // The person answers the open prompt.
    void decide(Authorization status);
    bool isPromptOpen() const;
    int requestCount() const;

private:
    mutable std::mutex mutex_;
    std::optional<Authorization> reply_ = Authorization::authorizedAlways;
    std::vector<Listener> waiting_;
    int requests_ = 0;
};

}  // namespace platform::device
