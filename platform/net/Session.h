#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/net/SessionConfiguration.h"
#include "platform/net/SessionDelegate.h"
#include "platform/net/Task.h"

namespace platform {
class DispatchQueue;
}

namespace platform::net {

// URL loading: data, upload and download tasks over HTTP(S), driven by one libcurl worker
// shared by every session. Events go to the delegate (held until the session is invalidated)
// on the delegate queue: the one given, else a serial queue of the session's own.
//
// Any status is data: a 500 completes without error, with its response. TLS peers are verified.
class Session : public std::enable_shared_from_this<Session> {
public:
    static std::shared_ptr<Session> create(SessionConfiguration configuration = SessionConfiguration::defaultConfiguration(),
                                           std::shared_ptr<SessionDelegate> delegate = nullptr,
                                           std::shared_ptr<DispatchQueue> delegateQueue = nullptr);
    ~Session();

    const SessionConfiguration& configuration() const { return configuration_; }
    std::shared_ptr<SessionDelegate> delegate() const;
    const std::shared_ptr<DispatchQueue>& delegateQueue() const { return delegateQueue_; }

    // Tasks start suspended; call resume(). The body of a data task is the request's body.
    std::shared_ptr<Task> dataTask(Request request, Task::DataCompletion completion = nullptr);
    std::shared_ptr<Task> uploadTask(Request request, std::vector<std::uint8_t> body,
                                     Task::DataCompletion completion = nullptr);
    std::shared_ptr<Task> uploadTask(Request request, std::filesystem::path file, Task::DataCompletion completion = nullptr);
    std::shared_ptr<Task> downloadTask(Request request, Task::DownloadCompletion completion = nullptr);

    // Tasks made and not yet completed.
    std::vector<std::shared_ptr<Task>> allTasks() const;

    // No new tasks; once the running ones completed, the delegate hears
    // didBecomeInvalidWithError and is let go. Tasks made afterwards fail as cancelled.
    void finishTasksAndInvalidate();
    // The same after cancelling every task.
    void invalidateAndCancel();
    bool isInvalidated() const;

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

private:
    friend class TransferEngine;
    friend struct Transfer;
    friend class Task;

    Session(SessionConfiguration configuration, std::shared_ptr<SessionDelegate> delegate,
            std::shared_ptr<DispatchQueue> delegateQueue);
    std::shared_ptr<Task> makeTask(Task::Kind kind, Request request);
    // Bookkeeping of the worker, on the delegate queue.
    void taskStarted();
    void taskFinished(const std::shared_ptr<Task>& task);
    void becomeInvalidIfDone(std::unique_lock<std::mutex>& lock);

    const SessionConfiguration configuration_;
    const std::shared_ptr<DispatchQueue> delegateQueue_;

    mutable std::mutex mutex_;
    std::shared_ptr<SessionDelegate> delegate_;
    std::vector<std::weak_ptr<Task>> tasks_;
    std::size_t inFlight_ = 0;
    bool invalidated_ = false;
    bool invalidationReported_ = false;
};

}  // namespace platform::net
