#include "platform/device/UserNotificationCenter.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/DebugLog.h"
#include "platform/DispatchQueue.h"
#include "platform/Json.h"
#include "platform/Paths.h"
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

std::vector<std::uint8_t> UserNotificationCenter::desktopDeviceToken() {
    std::vector<std::uint8_t> token(32);
    for (std::size_t i = 0; i < token.size(); ++i) token[i] = static_cast<std::uint8_t>(0xD0 + i);
    return token;
}

void UserNotificationCenter::registerForRemoteNotifications() {
    std::vector<std::uint8_t> device;
    std::string messaging;
    {
        std::lock_guard lock(mutex_);
        remoteRegistered_ = true;
        device = deviceToken_;
        messaging = messagingToken_;
    }
    DispatchQueue::main()->async([self = shared_from_this(), device, messaging] {
        auto delegate = self->delegate();
        if (!delegate) return;
        delegate->didRegisterForRemoteNotificationsWithDeviceToken(device);
        delegate->didReceiveRegistrationToken(messaging);
    });
}

bool UserNotificationCenter::isRegisteredForRemoteNotifications() const {
    std::lock_guard lock(mutex_);
    return remoteRegistered_;
}

void UserNotificationCenter::setRemoteTokens(std::vector<std::uint8_t> deviceToken, std::string messagingToken) {
    std::lock_guard lock(mutex_);
    deviceToken_ = std::move(deviceToken);
    messagingToken_ = std::move(messagingToken);
}

void UserNotificationCenter::deliver(const Value& payload, Delivery delivery, const std::string& identifier) {
    DispatchQueue::main()->async([self = shared_from_this(), payload, delivery, identifier] {
        auto delegate = self->delegate();
        if (!delegate) return;
        std::weak_ptr<UserNotificationCenter> weak = self;
        switch (delivery) {
        case Delivery::Background:
            delegate->didReceiveRemoteNotification(payload, [weak](UserNotificationCenterDelegate::FetchResult r) {
                if (auto center = weak.lock()) {
                    std::lock_guard lock(center->mutex_);
                    center->fetchResults_.push_back(r);
                }
            });
            break;
        case Delivery::Foreground:
            delegate->willPresentNotification(identifier, payload, [weak](int options) {
                if (auto center = weak.lock()) {
                    std::lock_guard lock(center->mutex_);
                    center->presentationOptions_.push_back(options);
                }
            });
            break;
        case Delivery::Tap:
            delegate->didReceiveNotificationResponse(identifier, payload, [] {});
            break;
        }
    });
}

std::filesystem::path UserNotificationCenter::pushFolder() {
    auto folder = Paths::temporary() / "Pushes";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder;
}

int UserNotificationCenter::deliverDroppedPayloads(Delivery delivery) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(pushFolder(), ec)) {
        if (entry.is_regular_file(ec) && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    int delivered = 0;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        std::filesystem::remove(file, ec);
        auto payload = json::read(text);
        if (!payload || !payload->isDictionary()) {
            debugLog("Dropped push " + file.filename().string() + " is not a JSON object; ignored");
            continue;
        }
        deliver(*payload, delivery);
        ++delivered;
    }
    return delivered;
}

std::vector<int> UserNotificationCenter::presentationOptions() const {
    std::lock_guard lock(mutex_);
    return presentationOptions_;
}

std::vector<UserNotificationCenterDelegate::FetchResult> UserNotificationCenter::fetchResults() const {
    std::lock_guard lock(mutex_);
    return fetchResults_;
}

}  // namespace platform::device
