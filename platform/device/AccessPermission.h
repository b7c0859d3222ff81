#pragma once

#include <functional>
#include <memory>
#include <mutex>

namespace platform::device {

// A privacy permission of the device. A desktop has no prompt, so the status is held here and
// a request is answered from a settable reply, on the main loop, as if the person had chosen.
// By default nobody has decided yet and a request grants full access.
class AccessPermission {
public:
    // Limited: the photo library's partial grant.
    enum class Status { NotDetermined, Restricted, Denied, Authorized, Limited };

    virtual ~AccessPermission() = default;

    Status authorizationStatus() const;
    // Asks when nobody has decided yet; the reply becomes the status. The completion gets the
    // status after the ask (a decided status as it stands), on the main loop.
    void requestAccess(std::function<void(Status)> completion);

    // Controls.
    void setAuthorizationStatus(Status status);
    void setReplyOnRequest(Status reply);
    int requestCount() const;

protected:
    AccessPermission() = default;

private:
    mutable std::mutex mutex_;
    Status status_ = Status::NotDetermined;
    Status reply_ = Status::Authorized;
    int requests_ = 0;
};

// The kinds, one shared instance each (fresh for each test).
class ContactsPermission : public AccessPermission {
public:
    static std::shared_ptr<ContactsPermission> shared();
};

// Access to calendar events.
class CalendarPermission : public AccessPermission {
public:
    static std::shared_ptr<CalendarPermission> shared();
};

class PhotoLibraryPermission : public AccessPermission {
public:
    static std::shared_ptr<PhotoLibraryPermission> shared();
};

// The record permission; it knows no restricted or limited state. The machine may have no
// audio input at all (the default assumes one).
class MicrophonePermission : public AccessPermission {
public:
    static std::shared_ptr<MicrophonePermission> shared();

    bool isInputAvailable() const;
    void setInputAvailable(bool available);

private:
    mutable std::mutex inputMutex_;
    bool inputAvailable_ = true;
};

}  // namespace platform::device
