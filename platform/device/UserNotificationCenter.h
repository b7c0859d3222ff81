#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/UserNotificationCenterDelegate.h"

namespace platform::device {

// A local notification asked of the system.
struct NotificationRequest {
    std::string identifier;
    std::string body;
    std::string categoryIdentifier;
    bool defaultSound = false;
    // One-shot or repeating time trigger, in seconds from scheduling.
    double triggerInterval = 0;
    bool repeats = false;
};

// Local notifications. A desktop shows none, so requests are recorded: a request replaces the
// pending one with the same identifier. The answer (an error description, or none on
// success) comes on a background queue, as the system's does. A shared instance (fresh for
// each test); by default notifications are allowed.
class UserNotificationCenter : public std::enable_shared_from_this<UserNotificationCenter> {
public:
    using Completion = std::function<void(const std::optional<std::string>& error)>;

    using AuthorizationCompletion = std::function<void(bool granted, const std::optional<std::string>& error)>;
    // Authorization options, combined as bits.
    static constexpr int kOptionBadge = 1, kOptionSound = 2, kOptionAlert = 4;

    static std::shared_ptr<UserNotificationCenter> shared();

    std::shared_ptr<UserNotificationCenterDelegate> delegate() const;
    void setDelegate(std::weak_ptr<UserNotificationCenterDelegate> delegate);
    // Asks the person once; later requests answer the decision as it stands. The answer comes on
    // a background queue.
    void requestAuthorization(int options, AuthorizationCompletion completion);

    void add(const NotificationRequest& request, Completion completion);

    // Controls.
    // Refused requests are answered with an error and not recorded.
    void setAllowed(bool allowed);
    // What the person answers to the first authorization request (granted by default).
    void setGrantsAuthorization(bool grants);
    // A request that fails with this error instead of asking (none by default).
    void setAuthorizationError(std::optional<std::string> error);
    int authorizationRequestCount() const;
    int lastAuthorizationOptions() const;
    // Every accepted request, in order.
    std::vector<NotificationRequest> addedRequests() const;
    // What is waiting now: one per identifier.
    std::vector<NotificationRequest> pendingRequests() const;

    static constexpr const char* kNotAllowedError = "Notifications are not allowed for this application";

    // --- Remote pushes. The desktop has no push service: registration answers fixed desktop
    // tokens (a control may change them), and payloads are delivered by the controls below or
    // dropped as JSON files into pushFolder(). ---
    enum class Delivery { Background, Foreground, Tap };
    static constexpr const char* kDesktopMessagingToken = "desktop-messaging-token";
    static std::vector<std::uint8_t> desktopDeviceToken();

    // Hands the delegate the device token and then the messaging token, on the main queue.
    void registerForRemoteNotifications();
    bool isRegisteredForRemoteNotifications() const;
    void setRemoteTokens(std::vector<std::uint8_t> deviceToken, std::string messagingToken);

    // Delivers one payload to the delegate as the system would, on the main queue, and records
    // the presentation options and the fetch result the app answers (a tap records neither).
    void deliver(const Value& payload, Delivery delivery, const std::string& identifier = "");
    // Where JSON payload files wait: "<data root>/tmp/Pushes" (made on first use).
    static std::filesystem::path pushFolder();
    // Delivers every ".json" file of pushFolder() (by name) in the given way and removes it;
    // a file that is not a JSON object is removed unread. Answers how many were delivered.
    int deliverDroppedPayloads(Delivery delivery);
    // Answers recorded so far, in order.
    std::vector<int> presentationOptions() const;
    std::vector<UserNotificationCenterDelegate::FetchResult> fetchResults() const;

private:
    mutable std::mutex mutex_;
    bool allowed_ = true;
    std::weak_ptr<UserNotificationCenterDelegate> delegate_;
    std::optional<bool> decision_;
    bool grants_ = true;
    std::optional<std::string> authorizationError_;
    int authorizationRequests_ = 0;
    int lastOptions_ = 0;
    std::vector<NotificationRequest> added_;
    std::vector<NotificationRequest> pending_;
    bool remoteRegistered_ = false;
    std::vector<std::uint8_t> deviceToken_ = desktopDeviceToken();
    std::string messagingToken_ = kDesktopMessagingToken;
    std::vector<int> presentationOptions_;
    std::vector<UserNotificationCenterDelegate::FetchResult> fetchResults_;
};

}  // namespace platform::device
