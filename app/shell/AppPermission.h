#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/device/LocationService.h"

namespace platform::device {
class UserNotificationCenterDelegate;
}

namespace corvanta {

// Asks the operating system for the app's privacy permissions, one kind at a time, and
// answers each ask with a granted flag. A denial is only answered NO: no alert, no settings.
class AppPermission : public std::enable_shared_from_this<AppPermission> {
public:
    // The kinds, as callers pass them.
    enum Kind : int {
        notifications = 0,
        location = 1,
        camera = 2,
        calendar = 3,
        contacts = 4,
        microphone = 5,
        photoLibrary = 6,
    };
    using Delegate = std::shared_ptr<platform::device::UserNotificationCenterDelegate>;
    using Granted = std::function<void(bool granted)>;

    static std::shared_ptr<AppPermission> sharedInstance();
    static std::shared_ptr<AppPermission> create() { return std::shared_ptr<AppPermission>(new AppPermission); }

    // On the main queue asks every kind in order, each after the previous one answered, then
    // calls the completion. An empty list does nothing; unknown kinds are skipped.
    void requestAccess(Delegate delegate, std::vector<int> types, std::function<void()> completion);
    void runLoopAfterRequestCompletion(Delegate delegate, std::size_t index, std::vector<int> types,
                                       std::function<void()> completion);
    // One kind; an unknown kind answers NO at once.
    void askPermissionForType(int type, Delegate delegate, Granted completion);

    void isAllowedNotificationsAccess(Delegate delegate, Granted completion);
    void isAllowedLocationAccess(Delegate delegate, Granted completion);
    void isAllowedCameraAccess(Granted completion);
    void isAllowedCalendarAccess(Granted completion);
    void isAllowedContactsAccess(Granted completion);
    void isAllowedMicrophoneAccess(Granted completion);
    void isAllowedPhotoLibraryAccess(Granted completion);

    // The location prompt's answer.
    void locationManagerDidChangeAuthorizationStatus(platform::device::LocationService::Authorization status);
    // Answers asynchronously on the main queue.
    void callCompletion(bool granted, Granted completion);
    // What to offer after a denial is left open.
    void openSettings() {}

    // The pending answer of a location ask; kept until the chain ends.
    bool hasPendingLocationAnswer() const { return static_cast<bool>(completionBlock_); }

private:
    AppPermission() = default;

    Granted completionBlock_;
    // Stands for the location manager of the latest ask: answers meant for an earlier one are
    // dropped with it.
    std::uint64_t locationAsk_ = 0;
};

}  // namespace corvanta
