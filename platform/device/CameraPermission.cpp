#include "platform/device/CameraPermission.h"

#include "platform/RunLoop.h"
#include "platform/Shared.h"

namespace platform::device {

std::shared_ptr<CameraPermission> CameraPermission::shared() { return platform::shared<CameraPermission>(); }

CameraPermission::Status CameraPermission::authorizationStatus() const {
    std::lock_guard lock(mutex_);
    return status_;
}

bool CameraPermission::isCameraAvailable() const {
    std::lock_guard lock(mutex_);
    return available_;
}

void CameraPermission::setCameraAvailable(bool available) {
    std::lock_guard lock(mutex_);
    available_ = available;
}

void CameraPermission::requestAccess(std::function<void(bool granted)> completion) {
    bool granted;
    {
        std::lock_guard lock(mutex_);
        ++requests_;
        if (status_ == Status::NotDetermined) status_ = grants_ ? Status::Authorized : Status::Denied;
        granted = status_ == Status::Authorized;
    }
    if (completion) RunLoop::main().post([completion = std::move(completion), granted] { completion(granted); });
}

void CameraPermission::setAuthorizationStatus(Status status) {
    std::lock_guard lock(mutex_);
    status_ = status;
}

void CameraPermission::setGrantsOnRequest(bool grants) {
    std::lock_guard lock(mutex_);
    grants_ = grants;
}

int CameraPermission::requestCount() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

}  // namespace platform::device
