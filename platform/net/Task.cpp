#include "platform/net/Task.h"

#include "platform/net/Session.h"
#include "platform/net/TransferEngine.h"

namespace platform::net {

Task::Task(Kind kind, std::uint64_t identifier, Request request, std::weak_ptr<Session> session)
    : kind_(kind), identifier_(identifier), request_(std::move(request)), session_(std::move(session)) {
    bytesExpectedToSend_ = static_cast<std::int64_t>(request_.body.size());
}

Task::~Task() = default;

Task::State Task::state() const {
    std::lock_guard lock(mutex_);
    return state_;
}

std::optional<Response> Task::response() const {
    std::lock_guard lock(mutex_);
    return response_;
}

std::optional<Error> Task::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

std::string Task::taskDescription() const {
    std::lock_guard lock(mutex_);
    return description_;
}

void Task::setTaskDescription(std::string text) {
    std::lock_guard lock(mutex_);
    description_ = std::move(text);
}

void Task::resume() {
    {
        std::lock_guard lock(mutex_);
        if (state_ != State::Suspended) return;
        state_ = State::Running;
    }
    if (auto session = session_.lock()) session->taskStarted();
    TransferEngine::instance().start(shared_from_this());
}

void Task::cancel() {
    bool wasSuspended = false;
    {
        std::lock_guard lock(mutex_);
        if (state_ == State::Completed || state_ == State::Canceling) return;
        wasSuspended = state_ == State::Suspended;
        cancelRequested_ = true;
        state_ = State::Canceling;
    }
    if (wasSuspended) {
        // Never started: complete it as cancelled through the worker, like a running one.
        if (auto session = session_.lock()) session->taskStarted();
        TransferEngine::instance().start(shared_from_this());
    } else {
        TransferEngine::instance().cancel(shared_from_this());
    }
}

}  // namespace platform::net
