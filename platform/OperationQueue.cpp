#include "platform/OperationQueue.h"

#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/Operation.h"

namespace platform {

struct OperationQueue::State : std::enable_shared_from_this<OperationQueue::State> {
    struct Worker {
        std::thread thread;
        bool exited = false;
    };

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    int maxConcurrent = kDefaultMaxConcurrentOperationCount;
    std::deque<std::shared_ptr<Operation>> waiting;
    std::size_t running = 0;
    // The operations started and not yet finished.
    std::vector<std::shared_ptr<Operation>> active;
    std::list<Worker> workers;

    // Starts waiting operations while slots are free; joins threads that have returned.
    void schedule() {
        std::vector<std::thread> done;
        {
            std::lock_guard lock(mutex);
            for (auto it = workers.begin(); it != workers.end();) {
                if (it->exited) {
                    done.push_back(std::move(it->thread));
                    it = workers.erase(it);
                } else {
                    ++it;
                }
            }
            while (!waiting.empty() && (maxConcurrent < 0 || running < static_cast<std::size_t>(maxConcurrent))) {
                auto operation = std::move(waiting.front());
                waiting.pop_front();
                ++running;
                active.push_back(operation);
                auto& worker = workers.emplace_back();
                worker.thread = std::thread([self = shared_from_this(), operation, &worker] {
                    operation->start();
                    std::lock_guard inner(self->mutex);
                    worker.exited = true;
                });
            }
        }
        for (auto& thread : done) thread.join();
        changed.notify_all();
    }

    void finished(const Operation* operation) {
        {
            std::lock_guard lock(mutex);
            std::erase_if(active, [&](const auto& o) { return o.get() == operation; });
            --running;
        }
        schedule();
    }
};

std::shared_ptr<OperationQueue> OperationQueue::create() { return std::make_shared<OperationQueue>(); }

OperationQueue::OperationQueue() : state_(std::make_shared<State>()) {}

OperationQueue::~OperationQueue() {
    cancelAllOperations();
    waitUntilAllOperationsAreFinished();
    std::list<State::Worker> workers;
    {
        std::lock_guard lock(state_->mutex);
        workers.swap(state_->workers);
    }
    for (auto& worker : workers) {
        if (worker.thread.joinable()) worker.thread.join();
    }
}

int OperationQueue::maxConcurrentOperationCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->maxConcurrent;
}

void OperationQueue::setMaxConcurrentOperationCount(int count) {
    {
        std::lock_guard lock(state_->mutex);
        state_->maxConcurrent = count;
    }
    state_->schedule();
}

void OperationQueue::addOperation(std::shared_ptr<Operation> operation) {
    if (!operation) return;
    {
        std::lock_guard opLock(operation->mutex_);
        if (operation->finished_ || operation->onFinish_) return;
        operation->onFinish_ = [weak = std::weak_ptr<State>(state_), raw = operation.get()] {
            if (auto state = weak.lock()) state->finished(raw);
        };
    }
    {
        std::lock_guard lock(state_->mutex);
        state_->waiting.push_back(std::move(operation));
    }
    state_->schedule();
}

void OperationQueue::addOperation(std::function<void()> block) { addOperation(BlockOperation::create(std::move(block))); }

void OperationQueue::cancelAllOperations() {
    std::vector<std::shared_ptr<Operation>> all;
    {
        std::lock_guard lock(state_->mutex);
        all.assign(state_->waiting.begin(), state_->waiting.end());
        all.insert(all.end(), state_->active.begin(), state_->active.end());
    }
    for (auto& operation : all) operation->cancel();
}

std::size_t OperationQueue::operationCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->waiting.size() + state_->running;
}

std::size_t OperationQueue::runningOperationCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->running;
}

void OperationQueue::waitUntilAllOperationsAreFinished() const {
    std::unique_lock lock(state_->mutex);
    state_->changed.wait(lock, [this] { return state_->waiting.empty() && state_->running == 0; });
}

}  // namespace platform
