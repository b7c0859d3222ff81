#include "platform/device/LocationPermission.h"

#include "platform/RunLoop.h"
#include "platform/Shared.h"

namespace platform::device {

std::shared_ptr<LocationPermission> LocationPermission::shared() { return platform::shared<LocationPermission>(); }

void LocationPermission::requestAlwaysAuthorization(Listener didChangeAuthorization) {
    auto service = LocationService::shared();
    Authorization status;
    {
        std::lock_guard lock(mutex_);
        ++requests_;
        status = service->authorizationStatus();
        if (status == Authorization::notDetermined) {
            if (!reply_) {
                if (didChangeAuthorization) waiting_.push_back(std::move(didChangeAuthorization));
                return;
            }
            status = *reply_;
            service->setAuthorizationStatus(status);
        }
    }
    if (didChangeAuthorization)
        RunLoop::main().post([listener = std::move(didChangeAuthorization), status] { listener(status); });
}

void LocationPermission::setReplyOnRequest(std::optional<Authorization> reply) {
    std::lock_guard lock(mutex_);
    reply_ = reply;
}

void LocationPermission::decide(Authorization status) {
    std::vector<Listener> waiting;
    {
        std::lock_guard lock(mutex_);
        LocationService::shared()->setAuthorizationStatus(status);
        waiting.swap(waiting_);
    }
    for (auto& listener : waiting) RunLoop::main().post([listener = std::move(listener), status] { listener(status); });
}

bool LocationPermission::isPromptOpen() const {
    std::lock_guard lock(mutex_);
    return !waiting_.empty();
}

int LocationPermission::requestCount() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

}  // namespace platform::device
