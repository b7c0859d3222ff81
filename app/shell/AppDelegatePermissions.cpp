#include <string>

#include "app/shell/AppDelegate.h"
#include "platform/DebugLog.h"
#include "platform/device/AccessPermission.h"
#include "platform/device/CameraPermission.h"
#include "platform/device/LocationPermission.h"

namespace corvanta {

void AppDelegate::requestForLocationAccess() {
    platform::device::LocationPermission::shared()->requestAlwaysAuthorization({});
}

void AppDelegate::requestForAudioSession() {
    platform::device::MicrophonePermission::shared()->requestAccess([](platform::device::AccessPermission::Status s) {
        bool granted = s == platform::device::AccessPermission::Status::Authorized;
        platform::debugLog(std::string("requestForAudioSession : granted ") + (granted ? "TRUE" : "FALSE"));
    });
}

void AppDelegate::requestForCamera() {
    platform::device::CameraPermission::shared()->requestAccess([](bool granted) {
        platform::debugLog(std::string("requestForCamera : granted ") + (granted ? "TRUE" : "FALSE"));
    });
}

}  // namespace corvanta
