#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/net/Request.h"
#include "platform/net/Response.h"

namespace platform::net {

class Session;

// One transfer of a session. Made suspended by the session; resume() starts it.
class Task : public std::enable_shared_from_this<Task> {
public:
    enum class Kind { Data, Upload, Download };
    enum class State { Running, Suspended, Canceling, Completed };

    using DataCompletion = std::function<void(const std::vector<std::uint8_t>& data, const std::optional<Response>&,
                                              const std::optional<Error>&)>;
    // The file is removed when the handler returns; move it to keep it.
    using DownloadCompletion = std::function<void(const std::optional<std::filesystem::path>& location,
                                                  const std::optional<Response>&, const std::optional<Error>&)>;

    Kind kind() const { return kind_; }
    std::uint64_t taskIdentifier() const { return identifier_; }
    const Request& originalRequest() const { return request_; }
    std::shared_ptr<Session> session() const { return session_.lock(); }

    State state() const;
    // Set once the response headers arrived.
    std::optional<Response> response() const;
    // Set when the task completed with an error.
    std::optional<Error> error() const;

    std::int64_t countOfBytesSent() const { return bytesSent_; }
    std::int64_t countOfBytesExpectedToSend() const { return bytesExpectedToSend_; }
    std::int64_t countOfBytesReceived() const { return bytesReceived_; }
    std::int64_t countOfBytesExpectedToReceive() const { return bytesExpectedToReceive_; }

    std::string taskDescription() const;
    void setTaskDescription(std::string text);

    // Starts a suspended task; nothing otherwise.
    void resume();
    // Ends the task with URLError::Cancelled unless it already completed. Any thread.
    void cancel();

    ~Task();
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

private:
    friend class Session;
    friend class TransferEngine;
    friend struct Transfer;

    Task(Kind kind, std::uint64_t identifier, Request request, std::weak_ptr<Session> session);

    const Kind kind_;
    const std::uint64_t identifier_;
    const Request request_;
    const std::weak_ptr<Session> session_;
    // Upload source when the body comes from a file.
    std::optional<std::filesystem::path> uploadFile_;
    DataCompletion dataCompletion_;
    DownloadCompletion downloadCompletion_;

    mutable std::mutex mutex_;
    State state_ = State::Suspended;
    bool cancelRequested_ = false;
    std::optional<Response> response_;
    std::optional<Error> error_;
    std::string description_;

    std::atomic<std::int64_t> bytesSent_{0};
    std::atomic<std::int64_t> bytesExpectedToSend_{0};
    std::atomic<std::int64_t> bytesReceived_{0};
    std::atomic<std::int64_t> bytesExpectedToReceive_{-1};
};

}  // namespace platform::net
