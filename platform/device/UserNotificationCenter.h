#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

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
class UserNotificationCenter {
public:
    using Completion = std::function<void(const std::optional<std::string>& error)>;

    static std::shared_ptr<UserNotificationCenter> shared();

    void add(const NotificationRequest& request, Completion completion);

    // Controls.
    // Refused requests are answered with an error and not recorded.
    void setAllowed(bool allowed);
    // Every accepted request, in order.
    std::vector<NotificationRequest> addedRequests() const;
    // What is waiting now: one per identifier.
    std::vector<NotificationRequest> pendingRequests() const;

    static constexpr const char* kNotAllowedError = "Notifications are not allowed for this application";

private:
    mutable std::mutex mutex_;
    bool allowed_ = true;
    std::vector<NotificationRequest> added_;
    std::vector<NotificationRequest> pending_;
};

}  // namespace platform::device
