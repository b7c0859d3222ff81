#include "platform/device/UserNotificationCenter.h"

#include <algorithm>

#include "platform/DispatchQueue.h"
#include "platform/Shared.h"

namespace platform::device {

std::shared_ptr<UserNotificationCenter> UserNotificationCenter::shared() {
    return platform::shared<UserNotificationCenter>();
}

void UserNotificationCenter::add(const NotificationRequest& request, Completion completion) {
    std::optional<std::string> error;
    {
        std::lock_guard lock(mutex_);
        if (!allowed_) {
            error = kNotAllowedError;
        } else {
            added_.push_back(request);
            std::erase_if(pending_, [&](const NotificationRequest& r) { return r.identifier == request.identifier; });
            pending_.push_back(request);
        }
    }
    if (completion)
        DispatchQueue::global()->async([completion = std::move(completion), error] { completion(error); });
}

void UserNotificationCenter::setAllowed(bool allowed) {
    std::lock_guard lock(mutex_);
    allowed_ = allowed;
}

std::vector<NotificationRequest> UserNotificationCenter::addedRequests() const {
    std::lock_guard lock(mutex_);
    return added_;
}

std::vector<NotificationRequest> UserNotificationCenter::pendingRequests() const {
    std::lock_guard lock(mutex_);
    return pending_;
}

}  // namespace platform::device
