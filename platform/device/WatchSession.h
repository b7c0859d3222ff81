#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/Error.h"
#include "platform/Value.h"
#include "platform/device/WatchSessionDelegate.h"

namespace platform {
class DispatchQueue;
}

namespace platform::device {

// The session with a paired watch. No watch pairs with a desktop: the session is supported
// and activated but not paired and not reachable, so messages fail with the phone's
// "not reachable" error (on the main loop). Every message and context is recorded; tests can
// pair and reach a watch, and then messages get an empty reply. A shared instance.
//
// The delegate is held weakly; the screen shown last sets itself. Tests play the watch with
// receiveMessageFromWatch(), which delivers on the session's own serial queue as the phone does,
// and read what the phone answered with repliesToWatch().
class WatchSession : public std::enable_shared_from_this<WatchSession> {
public:
    static constexpr const char* kErrorDomain = "WCErrorDomain";
    static constexpr std::int64_t kNotReachable = 7007;

    static std::shared_ptr<WatchSession> defaultSession();
    static bool isSupported() { return true; }

    WatchSession();
    ~WatchSession();

    // The first activation tells the delegate (on the main loop); later ones change nothing.
    void activate();
    bool isActivated() const;
    WatchActivationState activationState() const;
    bool isPaired() const { return paired_; }
    bool isWatchAppInstalled() const { return paired_; }
    bool isReachable() const { return reachable_; }

    void setDelegate(std::weak_ptr<WatchSessionDelegate> delegate);
    std::shared_ptr<WatchSessionDelegate> delegate() const;

    void sendMessage(Value message, std::function<void(const Value&)> replyHandler,
                     std::function<void(const Error&)> errorHandler);
    void updateApplicationContext(Value context) { contexts_.push_back(std::move(context)); }
    void transferUserInfo(Value info) { userInfos_.push_back(std::move(info)); }

    // Controls and records.
    void setPaired(bool p) { paired_ = p; }
    void setReachable(bool r) { reachable_ = r; }
    const std::vector<Value>& sentMessages() const { return messages_; }
    const std::vector<Value>& applicationContexts() const { return contexts_; }
    const std::vector<Value>& transferredUserInfo() const { return userInfos_; }

    // The watch sends `message`, waiting for a reply or not. It reaches the delegate there is
    // when it is delivered; without one, or before activation, it is dropped (a waiting watch
    // then hears nothing).
    void receiveMessageFromWatch(Value message, bool waitsForReply = true);
    // The replies the phone gave, in the order given; a second reply to one message is not
    // recorded.
    std::vector<Value> repliesToWatch() const;
    // Messages handed to the session's queue and not yet through the delegate.
    std::size_t messagesInDelivery() const;

private:
    mutable std::mutex mutex_;
    bool activated_ = false, paired_ = false, reachable_ = false;
    std::weak_ptr<WatchSessionDelegate> delegate_;
    std::shared_ptr<DispatchQueue> queue_;
    std::size_t inDelivery_ = 0;
    std::vector<Value> messages_, contexts_, userInfos_, replies_;
};

}  // namespace platform::device
