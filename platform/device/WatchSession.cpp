#include "platform/device/WatchSession.h"

#include <atomic>

#include "platform/DispatchQueue.h"
#include "platform/RunLoop.h"
#include "platform/Shared.h"

namespace platform::device {

std::shared_ptr<WatchSession> WatchSession::defaultSession() { return platform::shared<WatchSession>(); }

WatchSession::WatchSession() : queue_(DispatchQueue::makeSerial("com.corvanta.watch-session")) {}

WatchSession::~WatchSession() = default;

void WatchSession::activate() {
    std::shared_ptr<WatchSessionDelegate> told;
    {
        std::lock_guard lock(mutex_);
        if (activated_) return;
        activated_ = true;
        told = delegate_.lock();
    }
    if (!told) return;
    std::weak_ptr<WatchSessionDelegate> weak = told;
    RunLoop::main().post([weak] {
        if (auto d = weak.lock()) d->sessionActivationDidComplete(WatchActivationState::Activated, std::nullopt);
    });
}

bool WatchSession::isActivated() const {
    std::lock_guard lock(mutex_);
    return activated_;
}

WatchActivationState WatchSession::activationState() const {
    return isActivated() ? WatchActivationState::Activated : WatchActivationState::NotActivated;
}

void WatchSession::setDelegate(std::weak_ptr<WatchSessionDelegate> delegate) {
    std::lock_guard lock(mutex_);
    delegate_ = std::move(delegate);
}

std::shared_ptr<WatchSessionDelegate> WatchSession::delegate() const {
    std::lock_guard lock(mutex_);
    return delegate_.lock();
}

void WatchSession::sendMessage(Value message, std::function<void(const Value&)> replyHandler,
                               std::function<void(const Error&)> errorHandler) {
    messages_.push_back(std::move(message));
    if (reachable_ && isActivated()) {
        if (replyHandler) RunLoop::main().post([replyHandler] { replyHandler(Value(Value::Dictionary{})); });
        return;
    }
    if (errorHandler)
        RunLoop::main().post([errorHandler] {
            errorHandler(Error::withDescription(kErrorDomain, kNotReachable, "The paired watch is not reachable."));
        });
}

void WatchSession::receiveMessageFromWatch(Value message, bool waitsForReply) {
    {
        std::lock_guard lock(mutex_);
        ++inDelivery_;
    }
    // Held until delivered, even when the shared instance is dropped meanwhile.
    auto self = shared_from_this();
    queue_->async([self, message = std::move(message), waitsForReply] {
        std::shared_ptr<WatchSessionDelegate> target;
        {
            std::lock_guard lock(self->mutex_);
            if (self->activated_) target = self->delegate_.lock();
        }
        if (target) {
            if (waitsForReply) {
                std::weak_ptr<WatchSession> weak = self;
                auto answered = std::make_shared<std::atomic<bool>>(false);
                target->sessionDidReceiveMessageReplyHandler(message, [weak, answered](const Value& reply) {
                    auto session = weak.lock();
                    if (!session || answered->exchange(true)) return;
                    std::lock_guard lock(session->mutex_);
                    session->replies_.push_back(reply);
                });
            } else {
                target->sessionDidReceiveMessage(message);
            }
            // Screens go away on the main loop only.
            RunLoop::main().post([last = std::move(target)] {});
        }
        std::lock_guard lock(self->mutex_);
        --self->inDelivery_;
    });
}

std::vector<Value> WatchSession::repliesToWatch() const {
    std::lock_guard lock(mutex_);
    return replies_;
}

std::size_t WatchSession::messagesInDelivery() const {
    std::lock_guard lock(mutex_);
    return inDelivery_;
}

}  // namespace platform::device
