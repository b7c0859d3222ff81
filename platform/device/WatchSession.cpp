#include "platform/device/WatchSession.h"

#include "platform/RunLoop.h"
#include "platform/Shared.h"

namespace platform::device {

std::shared_ptr<WatchSession> WatchSession::defaultSession() { return platform::shared<WatchSession>(); }

void WatchSession::sendMessage(Value message, std::function<void(const Value&)> replyHandler,
                               std::function<void(const Error&)> errorHandler) {
    messages_.push_back(std::move(message));
    if (reachable_ && activated_) {
        if (replyHandler) RunLoop::main().post([replyHandler] { replyHandler(Value(Value::Dictionary{})); });
        return;
    }
    if (errorHandler)
        RunLoop::main().post([errorHandler] {
            errorHandler(Error::withDescription(kErrorDomain, kNotReachable, "The paired watch is not reachable."));
        });
}

}  // namespace platform::device
