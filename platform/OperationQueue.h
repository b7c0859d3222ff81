#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace platform {

class Operation;

// Runs operations in the order added, at most maxConcurrentOperationCount at once, each on its
// own thread (operations may block). Thread-safe. Dropping the queue cancels what waits and
// waits for the running operations to finish.
class OperationQueue {
public:
    static constexpr int kDefaultMaxConcurrentOperationCount = -1;  // no limit

    static std::shared_ptr<OperationQueue> create();
    OperationQueue();
    ~OperationQueue();
    OperationQueue(const OperationQueue&) = delete;
    OperationQueue& operator=(const OperationQueue&) = delete;

    int maxConcurrentOperationCount() const;
    void setMaxConcurrentOperationCount(int count);

    // An operation already finished or on a queue is refused.
    void addOperation(std::shared_ptr<Operation> operation);
    void addOperation(std::function<void()> block);
    // Cancels every operation waiting or running; waiting ones then finish without running.
    void cancelAllOperations();

    // Waiting and running operations.
    std::size_t operationCount() const;
    std::size_t runningOperationCount() const;
    void waitUntilAllOperationsAreFinished() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace platform
