#include "platform/device/AccessPermission.h"

#include "platform/RunLoop.h"
#include "platform/Shared.h"

namespace platform::device {

AccessPermission::Status AccessPermission::authorizationStatus() const {
    std::lock_guard lock(mutex_);
    return status_;
}

void AccessPermission::requestAccess(std::function<void(Status)> completion) {
    Status answer;
    {
        std::lock_guard lock(mutex_);
        ++requests_;
        if (status_ == Status::NotDetermined) status_ = reply_;
        answer = status_;
    }
    if (completion) RunLoop::main().post([completion = std::move(completion), answer] { completion(answer); });
}

void AccessPermission::setAuthorizationStatus(Status status) {
    std::lock_guard lock(mutex_);
    status_ = status;
}

void AccessPermission::setReplyOnRequest(Status reply) {
    std::lock_guard lock(mutex_);
    reply_ = reply;
}

int AccessPermission::requestCount() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::shared_ptr<ContactsPermission> ContactsPermission::shared() { return platform::shared<ContactsPermission>(); }
std::shared_ptr<CalendarPermission> CalendarPermission::shared() { return platform::shared<CalendarPermission>(); }
std::shared_ptr<PhotoLibraryPermission> PhotoLibraryPermission::shared() {
    return platform::shared<PhotoLibraryPermission>();
}
std::shared_ptr<MicrophonePermission> MicrophonePermission::shared() {
    return platform::shared<MicrophonePermission>();
}

bool MicrophonePermission::isInputAvailable() const {
    std::lock_guard lock(inputMutex_);
    return inputAvailable_;
}

void MicrophonePermission::setInputAvailable(bool available) {
    std::lock_guard lock(inputMutex_);
    inputAvailable_ = available;
}

}  // namespace platform::device
