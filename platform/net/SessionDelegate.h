#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Error.h"

namespace platform::net {

class Session;
class Task;
struct Response;

// Events of a session's tasks, delivered on the session's delegate queue in the order they
// happened. Every method defaults to doing nothing. A task made with a completion handler
// reports its response, data, downloaded file and completion to that handler instead; its
// progress still comes here.
class SessionDelegate {
public:
    virtual ~SessionDelegate() = default;

    // Data and upload tasks: the final response (after redirects), before any data.
    virtual void didReceiveResponse(const std::shared_ptr<Session>&, const std::shared_ptr<Task>&, const Response&) {}
    // Data and upload tasks: the next bytes of the body.
    virtual void didReceiveData(const std::shared_ptr<Session>&, const std::shared_ptr<Task>&,
                                const std::vector<std::uint8_t>&) {}
    // Request body progress: bytes sent since the last call, in all, and expected in all.
    virtual void didSendBodyData(const std::shared_ptr<Session>&, const std::shared_ptr<Task>&, std::int64_t /*bytesSent*/,
                                 std::int64_t /*totalBytesSent*/, std::int64_t /*totalBytesExpectedToSend*/) {}
    // Download tasks: bytes written since the last call, in all, and expected (-1 unknown).
    virtual void didWriteData(const std::shared_ptr<Session>&, const std::shared_ptr<Task>&, std::int64_t /*bytesWritten*/,
                              std::int64_t /*totalBytesWritten*/, std::int64_t /*totalBytesExpectedToWrite*/) {}
    // Download tasks: the body is complete in a temporary file, whatever the status. The file
    // is removed when this returns; move it to keep it.
    virtual void didFinishDownloadingToURL(const std::shared_ptr<Session>&, const std::shared_ptr<Task>&,
                                           const std::filesystem::path& /*location*/) {}
    // Every task, last: no error, or why it failed (cancelled: URLError::Cancelled).
    virtual void didCompleteWithError(const std::shared_ptr<Session>&, const std::shared_ptr<Task>&,
                                      const std::optional<Error>&) {}
    // After an invalidation, once its tasks are done; the session then lets go of its delegate.
    virtual void didBecomeInvalidWithError(const std::shared_ptr<Session>&, const std::optional<Error>&) {}
};

}  // namespace platform::net
