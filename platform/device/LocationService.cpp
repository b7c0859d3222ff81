#include "platform/device/LocationService.h"

#include "platform/RunLoop.h"
#include "platform/Shared.h"

namespace platform::device {

std::shared_ptr<LocationService> LocationService::shared() { return platform::shared<LocationService>(); }

bool LocationService::locationServicesEnabled() const {
    std::lock_guard lock(mutex_);
    return enabled_;
}

LocationService::Authorization LocationService::authorizationStatus() const {
    std::lock_guard lock(mutex_);
    return authorization_;
}

void LocationService::startUpdatingLocation(Listener listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
    ++generation_;
    ++starts_;
}

void LocationService::stopUpdatingLocation() {
    std::lock_guard lock(mutex_);
    listener_.reset();
    ++generation_;
}

bool LocationService::isUpdating() const {
    std::lock_guard lock(mutex_);
    return listener_.has_value();
}

void LocationService::setLocationServicesEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    enabled_ = enabled;
}

void LocationService::setAuthorizationStatus(Authorization status) {
    std::lock_guard lock(mutex_);
    authorization_ = status;
}

std::optional<Location> LocationService::lastLocation() const {
    std::lock_guard lock(mutex_);
    return last_;
}

int LocationService::startCount() const {
    std::lock_guard lock(mutex_);
    return starts_;
}

void LocationService::pushLocations(std::vector<Location> locations) {
    std::uint64_t generation;
    {
        std::lock_guard lock(mutex_);
        if (!locations.empty()) last_ = locations.back();
        if (!listener_) return;
        generation = generation_;
    }
    std::weak_ptr<LocationService> weak = weak_from_this();
    RunLoop::main().post([weak, generation, locations = std::move(locations)] {
        auto self = weak.lock();
        if (!self) return;
        std::function<void(const std::vector<Location>&)> deliver;
        {
            std::lock_guard lock(self->mutex_);
            if (!self->listener_ || self->generation_ != generation) return;
            deliver = self->listener_->didUpdateLocations;
        }
        if (deliver) deliver(locations);
    });
}

void LocationService::fail(Error error) {
    std::uint64_t generation;
    {
        std::lock_guard lock(mutex_);
        if (!listener_) return;
        generation = generation_;
    }
    std::weak_ptr<LocationService> weak = weak_from_this();
    RunLoop::main().post([weak, generation, error = std::move(error)] {
        auto self = weak.lock();
        if (!self) return;
        std::function<void(const Error&)> deliver;
        {
            std::lock_guard lock(self->mutex_);
            if (!self->listener_ || self->generation_ != generation) return;
            deliver = self->listener_->didFail;
        }
        if (deliver) deliver(error);
    });
}

}  // namespace platform::device
