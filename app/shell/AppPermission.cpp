#include "app/shell/AppPermission.h"

#include <string>

#include "platform/DebugLog.h"
#include "platform/DispatchQueue.h"
#include "platform/Shared.h"
#include "platform/device/AccessPermission.h"
#include "platform/device/CameraPermission.h"
#include "platform/device/EventStore.h"
#include "platform/device/LocationPermission.h"
#include "platform/device/UserNotificationCenter.h"
#include "platform/ui/Application.h"

namespace corvanta {

namespace {

using platform::device::AccessPermission;
using Status = AccessPermission::Status;
using Authorization = platform::device::LocationService::Authorization;

bool isKnownKind(int type) { return type >= AppPermission::notifications && type <= AppPermission::photoLibrary; }

void answerNow(const AppPermission::Granted& completion, bool granted) {
    if (completion) completion(granted);
}

const char* trueFalse(bool granted) { return granted ? "TRUE" : "FALSE"; }

// Badge, sound and alert.
constexpr int kNotificationOptions = platform::device::UserNotificationCenter::kOptionBadge |
                                     platform::device::UserNotificationCenter::kOptionSound |
                                     platform::device::UserNotificationCenter::kOptionAlert;

}  // namespace

std::shared_ptr<AppPermission> AppPermission::sharedInstance() { return platform::shared<AppPermission>(); }

void AppPermission::requestAccess(Delegate delegate, std::vector<int> types, std::function<void()> completion) {
    platform::DispatchQueue::main()->async(
        [self = shared_from_this(), delegate = std::move(delegate), types = std::move(types),
         completion = std::move(completion)]() mutable {
            if (types.empty()) return;
            self->runLoopAfterRequestCompletion(std::move(delegate), 0, std::move(types), std::move(completion));
        });
}

void AppPermission::runLoopAfterRequestCompletion(Delegate delegate, std::size_t index, std::vector<int> types,
                                                  std::function<void()> completion) {
    platform::debugLog("runLoopAfterRequestCompletion called");
    // A kind nobody knows would never answer and the rest of the chain would not run.
    while (index < types.size() && !isKnownKind(types[index])) {
        platform::debugLog("skipped unknown permission kind " + std::to_string(types[index]));
        ++index;
    }
    if (index >= types.size()) {
        platform::debugLog("Done request Access");
        if (completionBlock_) completionBlock_ = nullptr;
        if (completion) completion();
        return;
    }
    int type = types[index];
    askPermissionForType(type, delegate,
                         [self = shared_from_this(), delegate, index, types = std::move(types),
                          completion = std::move(completion)](bool) {
                             platform::debugLog("askPermissionForType completion");
                             self->runLoopAfterRequestCompletion(delegate, index + 1, types, completion);
                         });
}

void AppPermission::askPermissionForType(int type, Delegate delegate, Granted completion) {
    switch (type) {
    case notifications: return isAllowedNotificationsAccess(std::move(delegate), std::move(completion));
    case location: return isAllowedLocationAccess(std::move(delegate), std::move(completion));
    case camera: return isAllowedCameraAccess(std::move(completion));
    case calendar: return isAllowedCalendarAccess(std::move(completion));
    case contacts: return isAllowedContactsAccess(std::move(completion));
    case microphone: return isAllowedMicrophoneAccess(std::move(completion));
    case photoLibrary: return isAllowedPhotoLibraryAccess(std::move(completion));
    default:
        // Left unanswered, a caller waiting on it would wait for ever.
        answerNow(completion, false);
    }
}

void AppPermission::isAllowedNotificationsAccess(Delegate delegate, Granted completion) {
    platform::ui::Application::shared()->setApplicationIconBadgeNumber(0);
    auto center = platform::device::UserNotificationCenter::shared();
    center->setDelegate(delegate);
    center->requestAuthorization(
        kNotificationOptions, [self = shared_from_this(), completion = std::move(completion)](
                                  bool, const std::optional<std::string>& error) mutable {
            if (error) return self->callCompletion(false, std::move(completion));
            // Registered whatever the person chose: the push service decides what it may show.
            platform::DispatchQueue::main()->async([self, completion = std::move(completion)]() mutable {
                platform::ui::Application::shared()->registerForRemoteNotifications();
                self->callCompletion(true, std::move(completion));
            });
        });
}

void AppPermission::isAllowedLocationAccess(Delegate, Granted completion) {
    auto service = platform::device::LocationService::shared();
    if (!service->locationServicesEnabled()) return answerNow(completion, false);
    switch (service->authorizationStatus()) {
    case Authorization::restricted:
    case Authorization::denied: return answerNow(completion, false);
    case Authorization::authorizedAlways:
    case Authorization::authorizedWhenInUse: return answerNow(completion, true);
    default: break;
    }
    auto ask = ++locationAsk_;
    completionBlock_ = std::move(completion);
    platform::device::LocationPermission::shared()->requestAlwaysAuthorization(
        [weak = weak_from_this(), ask](Authorization status) {
            auto self = weak.lock();
            if (self && self->locationAsk_ == ask) self->locationManagerDidChangeAuthorizationStatus(status);
        });
}

void AppPermission::locationManagerDidChangeAuthorizationStatus(Authorization status) {
    bool granted;
    switch (status) {
    case Authorization::restricted:
    case Authorization::denied: granted = false; break;
    case Authorization::authorizedAlways:
    case Authorization::authorizedWhenInUse: granted = true; break;
    default: return;
    }
    if (completionBlock_) callCompletion(granted, completionBlock_);
}

void AppPermission::isAllowedCameraAccess(Granted completion) {
    using CameraStatus = platform::device::CameraPermission::Status;
    auto camera = platform::device::CameraPermission::shared();
    if (!camera->isCameraAvailable()) return answerNow(completion, false);
    switch (camera->authorizationStatus()) {
    case CameraStatus::Restricted:
    case CameraStatus::Denied: return answerNow(completion, false);
    case CameraStatus::Authorized: return answerNow(completion, true);
    default: break;
    }
    camera->requestAccess([self = shared_from_this(), completion = std::move(completion)](bool granted) mutable {
        platform::debugLog(std::string("requestCameraAccess : granted ") + trueFalse(granted));
        self->callCompletion(granted, std::move(completion));
    });
}

void AppPermission::isAllowedCalendarAccess(Granted completion) {
    switch (platform::device::EventStore::authorizationStatusForEvents()) {
    case Status::Restricted:
    case Status::Denied: return answerNow(completion, false);
    case Status::Authorized: return answerNow(completion, true);
    default: break;
    }
    platform::device::EventStore::create()->requestAccessToEvents(
        [self = shared_from_this(), completion = std::move(completion)](
            bool granted, const std::optional<platform::Error>&) mutable {
            self->callCompletion(granted, std::move(completion));
        });
}

void AppPermission::isAllowedContactsAccess(Granted completion) {
    auto contacts = platform::device::ContactsPermission::shared();
    switch (contacts->authorizationStatus()) {
    case Status::Restricted:
    case Status::Denied: return answerNow(completion, false);
    case Status::Authorized: return answerNow(completion, true);
    default: break;
    }
    contacts->requestAccess([self = shared_from_this(), completion = std::move(completion)](Status status) mutable {
        bool granted = status == Status::Authorized;
        platform::debugLog(std::string("isAllowedContactsAccess : granted ") + trueFalse(granted));
        self->callCompletion(granted, std::move(completion));
    });
}

void AppPermission::isAllowedMicrophoneAccess(Granted completion) {
    auto microphone = platform::device::MicrophonePermission::shared();
    if (!microphone->isInputAvailable()) return answerNow(completion, false);
    switch (microphone->authorizationStatus()) {
    case Status::Authorized: return answerNow(completion, true);
    case Status::NotDetermined: break;
    default: return answerNow(completion, false);
    }
    microphone->requestAccess([self = shared_from_this(), completion = std::move(completion)](Status status) mutable {
        bool granted = status == Status::Authorized;
        platform::debugLog(std::string("requestForAudioSession : granted ") + trueFalse(granted));
        self->callCompletion(granted, std::move(completion));
    });
}

void AppPermission::isAllowedPhotoLibraryAccess(Granted completion) {
    auto photos = platform::device::PhotoLibraryPermission::shared();
    switch (photos->authorizationStatus()) {
    case Status::Restricted:
    case Status::Denied: return answerNow(completion, false);
    case Status::Authorized: return answerNow(completion, true);
    default: break;
    }
    // A limited grant is not enough for picking any photo.
    photos->requestAccess([self = shared_from_this(), completion = std::move(completion)](Status status) mutable {
        self->callCompletion(status == Status::Authorized, std::move(completion));
    });
}

void AppPermission::callCompletion(bool granted, Granted completion) {
    if (!completion) return;
    platform::DispatchQueue::main()->async([completion = std::move(completion), granted] { completion(granted); });
}

}  // namespace corvanta
