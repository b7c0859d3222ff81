#pragma once

#include <functional>
#include <memory>
#include <mutex>

namespace platform::device {

// Camera (video) access. A desktop has no prompt to ask, so the status is held here and a
// request is answered from a settable reply, on the main loop, as if the person had chosen.
// By default nobody has decided yet and a request is granted. A shared instance (fresh for
// each test).
class CameraPermission {
public:
    enum class Status { NotDetermined, Restricted, Denied, Authorized };

    static std::shared_ptr<CameraPermission> shared();

    Status authorizationStatus() const;
    // Whether the machine has a camera to take pictures with (the default assumes one).
    bool isCameraAvailable() const;
    // Asks once; the answer becomes the status (Authorized or Denied). An already decided
    // status is answered as it stands.
    void requestAccess(std::function<void(bool granted)> completion);

    // Controls.
    void setAuthorizationStatus(Status status);
    void setGrantsOnRequest(bool grants);
    void setCameraAvailable(bool available);
    int requestCount() const;

private:
    mutable std::mutex mutex_;
    Status status_ = Status::NotDetermined;
    bool grants_ = true;
    bool available_ = true;
    int requests_ = 0;
};

}  // namespace platform::device
