#pragma once

#include <memory>

namespace platform::net {

class Task;

// The one libcurl multi handle and the worker thread that drives every session's transfers.
// Internal to Session and Task.
class TransferEngine {
public:
    static TransferEngine& instance();

    // Starts a resumed task (or completes one cancelled before it started).
    void start(std::shared_ptr<Task> task);
    // Ends a running task as cancelled.
    void cancel(std::shared_ptr<Task> task);
    // Drops every transfer without reporting anything (process reset between tests).
    void discardAll();
    // Transfers currently running.
    std::size_t activeCount() const;

    struct State;

private:
    TransferEngine();
    ~TransferEngine() = delete;  // lives for the whole process
    State* state_;
};

}  // namespace platform::net
