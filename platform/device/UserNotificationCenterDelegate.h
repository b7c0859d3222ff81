#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace platform::device {

// The receiver of what the notification centre reports to the app. Every call comes on the
// main queue; a completion may be called later, once.
class UserNotificationCenterDelegate {
public:
    // Fetch results of a background receipt.
    enum class FetchResult { NewData = 0, NoData = 1, Failed = 2 };
    using FetchCompletion = std::function<void(FetchResult)>;
    // Presentation options, combined as bits (badge 1, sound 2, alert 4).
    using PresentationCompletion = std::function<void(int options)>;

    virtual ~UserNotificationCenterDelegate() = default;

    // Remote registration: the push service's device token, then the messaging token.
    virtual void didRegisterForRemoteNotificationsWithDeviceToken(const std::vector<std::uint8_t>&) {}
    virtual void didReceiveRegistrationToken(const std::string&) {}
    // A push received while in the background or active (no notice shown).
    virtual void didReceiveRemoteNotification(const Value&, FetchCompletion completion) {
        if (completion) completion(FetchResult::NoData);
    }
    // A notice about to show while the app is in the foreground.
    virtual void willPresentNotification(const std::string&, const Value&, PresentationCompletion completion) {
        if (completion) completion(0);
    }
    // The person tapped a notice.
    virtual void didReceiveNotificationResponse(const std::string&, const Value&, std::function<void()> completion) {
        if (completion) completion();
    }
};

}  // namespace platform::device
