#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Error.h"
#include "platform/Value.h"

namespace platform::device {

// The session with a paired watch. No watch pairs with a desktop: the session is supported
// and activated but not paired and not reachable, so messages fail with the phone's
// "not reachable" error (on the main loop). Every message and context is recorded; tests can
// pair and reach a watch, and then messages get an empty reply. A shared instance.
class WatchSession {
public:
    static constexpr const char* kErrorDomain = "WCErrorDomain";
    static constexpr std::int64_t kNotReachable = 7007;

    static std::shared_ptr<WatchSession> defaultSession();
    static bool isSupported() { return true; }

    void activate() { activated_ = true; }
    bool isActivated() const { return activated_; }
    bool isPaired() const { return paired_; }
    bool isWatchAppInstalled() const { return paired_; }
    bool isReachable() const { return reachable_; }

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

private:
    bool activated_ = false, paired_ = false, reachable_ = false;
    std::vector<Value> messages_, contexts_, userInfos_;
};

}  // namespace platform::device
