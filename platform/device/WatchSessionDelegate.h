#pragma once

#include <functional>
#include <optional>

#include "platform/Error.h"
#include "platform/Value.h"

namespace platform::device {

enum class WatchActivationState { NotActivated = 0, Inactive = 1, Activated = 2 };

// What the watch session tells its delegate. Messages arrive on the session's own queue; the
// other callbacks on the main loop. Every callback does nothing by default.
class WatchSessionDelegate {
public:
    using ReplyHandler = std::function<void(const Value& reply)>;

    virtual ~WatchSessionDelegate() = default;

    virtual void sessionActivationDidComplete(WatchActivationState state, const std::optional<Error>& error) {
        (void)state, (void)error;
    }
    virtual void sessionDidBecomeInactive() {}
    virtual void sessionDidDeactivate() {}
    // A message the watch sent without waiting for a reply.
    virtual void sessionDidReceiveMessage(const Value& message) { (void)message; }
    // A message the watch waits on; the handler may be called once, from any thread.
    virtual void sessionDidReceiveMessageReplyHandler(const Value& message, ReplyHandler replyHandler) {
        (void)message, (void)replyHandler;
    }
};

}  // namespace platform::device
