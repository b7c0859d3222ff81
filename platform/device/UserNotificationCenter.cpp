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

std::shared_ptr<UserNotificationCenterDelegate> UserNotificationCenter::delegate() const {
    std::lock_guard lock(mutex_);
    return delegate_.lock();
}

void UserNotificationCenter::setDelegate(std::weak_ptr<UserNotificationCenterDelegate> delegate) {
    std::lock_guard lock(mutex_);
    delegate_ = std::move(delegate);
}

void UserNotificationCenter::requestAuthorization(int options, AuthorizationCompletion completion) {
    bool granted = false;
    std::optional<std::string> error;
    {
        std::lock_guard lock(mutex_);
        ++authorizationRequests_;
        lastOptions_ = options;
        if (authorizationError_) {
            error = authorizationError_;
        } else {
            if (!decision_) decision_ = grants_;
            granted = *decision_;
        }
    }
    if (completion)
        DispatchQueue::global()->async(
            [completion = std::move(completion), granted, error] { completion(granted, error); });
}

void UserNotificationCenter::setGrantsAuthorization(bool grants) {
    std::lock_guard lock(mutex_);
    grants_ = grants;
}

void UserNotificationCenter::setAuthorizationError(std::optional<std::string> error) {
    std::lock_guard lock(mutex_);
    authorizationError_ = std::move(error);
}

int UserNotificationCenter::authorizationRequestCount() const {
    std::lock_guard lock(mutex_);
    return authorizationRequests_;
}

int UserNotificationCenter::lastAuthorizationOptions() const {
    std::lock_guard lock(mutex_);
    return lastOptions_;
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
