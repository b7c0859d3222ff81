#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace platform {

class OperationQueue;

// One unit of work for an OperationQueue. A plain operation is finished when main() returns;
// an asynchronous one (isAsynchronous() YES) returns from main() and calls finish() later, from
// any thread. Cancelling only sets the flag: main() decides how to stop, and an operation
// cancelled before it started finishes without running main().
class Operation : public std::enable_shared_from_this<Operation> {
public:
    virtual ~Operation() = default;

    void cancel();
    bool isCancelled() const;
    bool isExecuting() const;
    bool isFinished() const;
    // Blocks until the operation has finished.
    void waitUntilFinished() const;

protected:
    virtual void main() {}
    virtual bool isAsynchronous() const { return false; }
    // Ends an asynchronous operation; a second call does nothing.
    void finish();

private:
    friend class OperationQueue;
    // Runs on the thread the queue gave the operation.
    void start();

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool cancelled_ = false, executing_ = false, finished_ = false;
    // The queue's hook, heard once when the operation finishes.
    std::function<void()> onFinish_;
};

// An operation running a block.
class BlockOperation : public Operation {
public:
    static std::shared_ptr<BlockOperation> create(std::function<void()> block);
    explicit BlockOperation(std::function<void()> block) : block_(std::move(block)) {}

protected:
    void main() override {
        if (block_) block_();
    }

private:
    std::function<void()> block_;
};

}  // namespace platform
