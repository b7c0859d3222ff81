#pragma once

namespace platform::device {

// The receiver of what the notification centre reports to the app; the handlers come with the
// push handling that needs them.
class UserNotificationCenterDelegate {
public:
    virtual ~UserNotificationCenterDelegate() = default;
};

}  // namespace platform::device
