#include "platform/Operation.h"

namespace platform {

void Operation::cancel() {
    std::lock_guard lock(mutex_);
    cancelled_ = true;
}

bool Operation::isCancelled() const {
    std::lock_guard lock(mutex_);
    return cancelled_;
}

bool Operation::isExecuting() const {
    std::lock_guard lock(mutex_);
    return executing_;
}

bool Operation::isFinished() const {
    std::lock_guard lock(mutex_);
    return finished_;
}

void Operation::waitUntilFinished() const {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return finished_; });
}

void Operation::start() {
    bool run = false;
    {
        std::lock_guard lock(mutex_);
        if (finished_) return;
        run = !cancelled_;
        executing_ = run;
    }
    if (run) {
        main();
        if (isAsynchronous()) return;
    }
    finish();
}

void Operation::finish() {
    std::function<void()> hook;
    {
        std::lock_guard lock(mutex_);
        if (finished_) return;
        executing_ = false;
        finished_ = true;
        hook = std::move(onFinish_);
        onFinish_ = nullptr;
    }
    changed_.notify_all();
    if (hook) hook();
}

std::shared_ptr<BlockOperation> BlockOperation::create(std::function<void()> block) {
    return std::make_shared<BlockOperation>(std::move(block));
}

}  // namespace platform
