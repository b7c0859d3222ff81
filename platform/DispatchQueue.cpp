#include "platform/DispatchQueue.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/RunLoop.h"

namespace platform {

namespace {

using SteadyTime = std::chrono::steady_clock::time_point;

thread_local DispatchQueue* currentQueue = nullptr;

struct CurrentQueueScope {
    explicit CurrentQueueScope(DispatchQueue* queue) : previous(std::exchange(currentQueue, queue)) {}
    ~CurrentQueueScope() { currentQueue = previous; }
    DispatchQueue* previous;
};

template <class Fn>
struct ScopeExit {
    Fn fn;
    ~ScopeExit() { fn(); }
};
template <class Fn>
ScopeExit(Fn) -> ScopeExit<Fn>;

// Runs `fn` when the last copy of the work item holding it is destroyed, whether the item
// ran or was dropped unrun (a reset of the main loop drops queued work).
template <class Fn>
std::shared_ptr<void> onDestroy(Fn fn) {
    return std::shared_ptr<void>(nullptr, [fn = std::move(fn)](void*) { fn(); });
}

// Background work has no caller to report to; an escaping exception is logged and the
// thread goes on with the next item.
void runLogged(const DispatchQueue::Work& work, const std::string& label) {
    try {
        if (work) work();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "uncaught exception in work on queue '%s': %s\n", label.c_str(), e.what());
    } catch (...) {
        std::fprintf(stderr, "uncaught exception in work on queue '%s'\n", label.c_str());
    }
}

template <class Pred>
bool waitFor(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, double timeoutSeconds, Pred pred) {
    if (!(timeoutSeconds < 1e9)) {
        cv.wait(lock, pred);
        return true;
    }
    return cv.wait_for(lock, std::chrono::duration<double>(std::max(0.0, timeoutSeconds)), pred);
}

// The worker pool behind every queue but the main one. It starts with as many threads as
// cores and adds one whenever queued work has waited kStarvedAfter while no worker was idle
// (workers blocked in their work), up to kMaxThreads. Extra threads leave after idling.
class Pool {
public:
    static Pool& instance() {
        static auto* pool = new Pool;  // never destroyed: detached workers outlive statics
        return *pool;
    }

    void submit(DispatchQueue::Work work) {
        std::lock_guard lock(mutex_);
        queue_.push_back({std::move(work), std::chrono::steady_clock::now()});
        ++inFlight_;
        // An idle worker counts as free until it wakes, so compare with the queue's length:
        // an idle count that several submissions all saw must not leave work without a thread.
        if (queue_.size() <= idle_ + starting_) {
            workAvailable_.notify_one();
        } else if (threads_ >= coreThreads_ || !spawnLocked()) {
            startMonitorLocked();
            monitorWake_.notify_one();
        }
    }

    std::size_t inFlight() const {
        std::lock_guard lock(mutex_);
        return inFlight_;
    }

    bool waitIdle(double timeoutSeconds) {
        std::unique_lock lock(mutex_);
        return waitFor(drained_, lock, timeoutSeconds, [&] { return inFlight_ == 0; });
    }

private:
    static constexpr std::size_t kMaxThreads = 64;
    static constexpr auto kStarvedAfter = std::chrono::milliseconds(3);
    static constexpr auto kExtraThreadIdle = std::chrono::seconds(10);

    struct Task {
        DispatchQueue::Work work;
        SteadyTime queuedAt;
    };

    Pool() : coreThreads_(std::clamp<std::size_t>(std::thread::hardware_concurrency(), 4, 16)) {}

    // Answers false when the system has no thread to give now; the monitor tries again.
    bool spawnLocked() {
        try {
            std::thread([this] { workerLoop(); }).detach();
        } catch (const std::system_error&) {
            return false;
        }
        ++threads_;  // the new thread waits for our lock before it counts itself in
        ++starting_;
        return true;
    }

    // Queued work that no idle or starting worker is going to take.
    bool starvedLocked() const { return queue_.size() > idle_ + starting_; }

    void startMonitorLocked() {
        if (monitorStarted_) return;
        try {
            std::thread([this] { monitorLoop(); }).detach();
            monitorStarted_ = true;
        } catch (const std::system_error&) {
            // Tried again with the next submission.
        }
    }

    void workerLoop() {
        std::unique_lock lock(mutex_);
        --starting_;
        for (;;) {
            ++idle_;
            const bool got = workAvailable_.wait_for(lock, kExtraThreadIdle, [&] { return !queue_.empty(); });
            --idle_;
            if (!got) {
                if (threads_ > coreThreads_) {
                    --threads_;
                    return;
                }
                continue;
            }
            Task task = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            runLogged(task.work, "global");
            task.work = nullptr;  // captures die before the work counts as done
            lock.lock();
            if (--inFlight_ == 0) drained_.notify_all();
        }
    }

    void monitorLoop() {
        std::unique_lock lock(mutex_);
        for (;;) {
            monitorWake_.wait(lock, [&] { return starvedLocked(); });
            monitorWake_.wait_for(lock, kStarvedAfter);
            if (!starvedLocked() || threads_ >= kMaxThreads) continue;
            if (std::chrono::steady_clock::now() - queue_.front().queuedAt >= kStarvedAfter) spawnLocked();
        }
    }

    mutable std::mutex mutex_;
    std::condition_variable workAvailable_;
    std::condition_variable monitorWake_;
    std::condition_variable drained_;
    std::deque<Task> queue_;
    const std::size_t coreThreads_;
    std::size_t threads_ = 0;
    std::size_t idle_ = 0;
    std::size_t starting_ = 0;  // spawned, not yet waiting for work
    std::size_t inFlight_ = 0;
    bool monitorStarted_ = false;
};

class MainQueue final : public DispatchQueue {
public:
    MainQueue() : DispatchQueue(Kind::Main, "main") {}
    void async(Work work) override {
        RunLoop::main().post([this, work = std::move(work)] {
            CurrentQueueScope scope(this);
            work();
        });
    }
    bool isCurrent() const override { return RunLoop::isMainThread(); }
};

class GlobalQueue final : public DispatchQueue {
public:
    GlobalQueue() : DispatchQueue(Kind::Global, "global") {}
    void async(Work work) override {
        Pool::instance().submit([this, work = std::move(work)] {
            CurrentQueueScope scope(this);
            runLogged(work, label());
        });
    }
};

class SerialQueue final : public DispatchQueue {
public:
    explicit SerialQueue(std::string label) : DispatchQueue(Kind::Serial, std::move(label)) {}

    void async(Work work) override {
        std::lock_guard lock(mutex_);
        items_.push_back(std::move(work));
        if (!draining_) {
            draining_ = true;
            submitDrainLocked();
        }
    }

private:
    // Items this many at a time, then back to the pool's end so one busy queue cannot hog it.
    static constexpr int kBatch = 16;

    void submitDrainLocked() {
        Pool::instance().submit([self = std::static_pointer_cast<SerialQueue>(shared_from_this())] { self->drain(); });
    }

    void drain() {
        CurrentQueueScope scope(this);
        for (int n = 0;; ++n) {
            Work work;
            {
                std::lock_guard lock(mutex_);
                if (items_.empty()) {
                    draining_ = false;
                    return;
                }
                if (n == kBatch) {
                    submitDrainLocked();
                    return;
                }
                work = std::move(items_.front());
                items_.pop_front();
            }
            runLogged(work, label());
        }
    }

    std::mutex mutex_;
    std::deque<Work> items_;
    bool draining_ = false;
};

class ConcurrentQueue final : public DispatchQueue {
public:
    explicit ConcurrentQueue(std::string label) : DispatchQueue(Kind::Concurrent, std::move(label)) {}

    void async(Work work) override { enqueue(std::move(work), false); }
    void asyncBarrier(Work work) override { enqueue(std::move(work), true); }

private:
    struct Item {
        Work work;
        bool barrier;
    };

    void enqueue(Work work, bool barrier) {
        std::lock_guard lock(mutex_);
        items_.push_back({std::move(work), barrier});
        startLocked();
    }

    void startLocked() {
        while (!items_.empty() && !barrierRunning_) {
            if (items_.front().barrier) {
                if (running_ > 0) return;
                barrierRunning_ = true;
            }
            Item item = std::move(items_.front());
            items_.pop_front();
            ++running_;
            const bool barrier = item.barrier;
            Pool::instance().submit([self = std::static_pointer_cast<ConcurrentQueue>(shared_from_this()),
                                     work = std::move(item.work), barrier] {
                {
                    CurrentQueueScope scope(self.get());
                    runLogged(work, self->label());
                }
                self->finished(barrier);
            });
            if (barrier) return;
        }
    }

    void finished(bool barrier) {
        std::lock_guard lock(mutex_);
        --running_;
        if (barrier) barrierRunning_ = false;
        startLocked();
    }

    std::mutex mutex_;
    std::deque<Item> items_;
    std::size_t running_ = 0;
    bool barrierRunning_ = false;
};

// Delayed work for queues other than the main one (the main queue uses run-loop timers).
// Under a manual clock it falls due on the thread that moves the clock; in real time a
// thread of its own waits for the next deadline.
class Delayed {
public:
    static Delayed& instance() {
        static auto* delayed = new Delayed;
        return *delayed;
    }

    void add(Date deadline, std::shared_ptr<DispatchQueue> queue, DispatchQueue::Work work) {
        {
            std::lock_guard lock(mutex_);
            entries_.emplace(Key{deadline.timeIntervalSinceReferenceDate(), nextSequence_++},
                             Entry{std::move(queue), std::move(work)});
            if (!threadStarted_) {
                threadStarted_ = true;
                std::thread([this] { loop(); }).detach();
            }
            ++changes_;
        }
        changed_.notify_all();
        fireDue();
    }

    std::optional<Date> next() const {
        std::lock_guard lock(mutex_);
        if (entries_.empty()) return std::nullopt;
        return Date(entries_.begin()->first.first);
    }

    std::size_t inFlight() const { return inFlight_.load(); }

    void cancelAll() {
        std::map<Key, Entry> dropped;
        std::lock_guard lock(mutex_);
        dropped.swap(entries_);
    }

private:
    using Key = std::pair<double, std::uint64_t>;
    struct Entry {
        std::shared_ptr<DispatchQueue> queue;
        DispatchQueue::Work work;
    };

    Delayed() {
        Clock::addChangeListener([this] {
            fireDue();
            {
                std::lock_guard lock(mutex_);
                ++changes_;
            }
            changed_.notify_all();
        });
    }

    void fireDue() {
        std::vector<Entry> due;
        {
            const double now = Clock::now().timeIntervalSinceReferenceDate();
            std::lock_guard lock(mutex_);
            while (!entries_.empty() && entries_.begin()->first.first <= now) {
                due.push_back(std::move(entries_.extract(entries_.begin()).mapped()));
            }
            inFlight_ += due.size();
        }
        for (auto& entry : due) {
            entry.queue->async([this, work = std::move(entry.work)] {
                ScopeExit done{[this] { --inFlight_; }};
                work();
            });
        }
    }

    void loop() {
        std::unique_lock lock(mutex_);
        for (;;) {
            const auto seen = changes_;
            auto wait = std::chrono::duration<double>(1.0);  // re-check now and then: wall time may jump
            if (!entries_.empty() && !Clock::isManual()) {
                const double left = entries_.begin()->first.first - Clock::now().timeIntervalSinceReferenceDate();
                wait = std::chrono::duration<double>(std::clamp(left, 0.0, 1.0));
            }
            changed_.wait_for(lock, wait, [&] { return changes_ != seen; });
            if (Clock::isManual()) continue;  // the clock's mover fires due work
            lock.unlock();
            fireDue();
            lock.lock();
        }
    }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<Key, Entry> entries_;
    std::uint64_t nextSequence_ = 1;
    std::uint64_t changes_ = 0;
    std::atomic<std::size_t> inFlight_{0};
    bool threadStarted_ = false;
};

}  // namespace

DispatchQueue::DispatchQueue(Kind kind, std::string label) : kind_(kind), label_(std::move(label)) {}

DispatchQueue::~DispatchQueue() = default;

const std::shared_ptr<DispatchQueue>& DispatchQueue::main() {
    static auto* queue = new std::shared_ptr<DispatchQueue>(std::make_shared<MainQueue>());
    return *queue;
}

const std::shared_ptr<DispatchQueue>& DispatchQueue::global(QoS) {
    static auto* queue = new std::shared_ptr<DispatchQueue>(std::make_shared<GlobalQueue>());
    return *queue;
}

std::shared_ptr<DispatchQueue> DispatchQueue::makeSerial(std::string label) {
    return std::make_shared<SerialQueue>(std::move(label));
}

std::shared_ptr<DispatchQueue> DispatchQueue::makeConcurrent(std::string label) {
    return std::make_shared<ConcurrentQueue>(std::move(label));
}

void DispatchQueue::asyncAfter(double seconds, Work work) {
    asyncAfter(Clock::now().addingTimeInterval(seconds), std::move(work));
}

void DispatchQueue::asyncAfter(Date deadline, Work work) {
    if (kind_ == Kind::Main) {
        RunLoop::main().scheduleAt(deadline, [this, work = std::move(work)] {
            CurrentQueueScope scope(this);
            work();
        });
        return;
    }
    Delayed::instance().add(deadline, shared_from_this(), std::move(work));
}

namespace {

// Runs `submit` with a work item that runs `work` and wakes the caller; waits for it and
// passes on what it threw. An item dropped unrun wakes the caller too.
void runAndWait(const DispatchQueue::Work& work, const std::function<void(DispatchQueue::Work)>& submit) {
    struct Waiter {
        std::mutex mutex;
        std::condition_variable cv;
        bool done = false;
        std::exception_ptr failure;
    };
    auto waiter = std::make_shared<Waiter>();
    auto signal = onDestroy([waiter] {
        std::lock_guard lock(waiter->mutex);
        waiter->done = true;
        waiter->cv.notify_all();
    });
    submit([&work, waiter, signal = std::move(signal)] {
        try {
            work();
        } catch (...) {
            waiter->failure = std::current_exception();
        }
    });
    std::unique_lock lock(waiter->mutex);
    waiter->cv.wait(lock, [&] { return waiter->done; });
    if (waiter->failure) std::rethrow_exception(waiter->failure);
}

}  // namespace

void DispatchQueue::sync(const Work& work) {
    if (isCurrent()) {
        // Waiting on the queue we run on would never return.
        assert((kind_ == Kind::Concurrent || kind_ == Kind::Global) && "sync onto the current serial queue");
        work();
        return;
    }
    runAndWait(work, [this](Work w) { async(std::move(w)); });
}

void DispatchQueue::asyncBarrier(Work work) { async(std::move(work)); }

void DispatchQueue::syncBarrier(const Work& work) {
    if (kind_ != Kind::Concurrent) {
        sync(work);
        return;
    }
    assert(!isCurrent() && "syncBarrier onto the current queue");
    runAndWait(work, [this](Work w) { asyncBarrier(std::move(w)); });
}

bool DispatchQueue::isCurrent() const { return currentQueue == this; }

DispatchQueue* DispatchQueue::current() { return currentQueue; }

std::optional<Date> DispatchQueue::nextDelayedDeadline() { return Delayed::instance().next(); }

std::size_t DispatchQueue::delayedWorkInFlight() { return Delayed::instance().inFlight(); }

std::size_t DispatchQueue::backgroundWorkInFlight() { return Pool::instance().inFlight(); }

bool DispatchQueue::drainBackground(double timeoutSeconds) {
    if (RunLoop::isMainThread()) {
        return RunLoop::main().runUntil([] { return Pool::instance().inFlight() == 0; }, timeoutSeconds);
    }
    return Pool::instance().waitIdle(timeoutSeconds);
}

void DispatchQueue::cancelDelayedWork() { Delayed::instance().cancelAll(); }

// DispatchGroup

struct DispatchGroup::State {
    std::mutex mutex;
    std::condition_variable empty;
    long count = 0;
    std::vector<std::pair<std::shared_ptr<DispatchQueue>, DispatchQueue::Work>> notifications;
};

DispatchGroup::DispatchGroup() : state_(std::make_unique<State>()) {}
DispatchGroup::~DispatchGroup() = default;

std::shared_ptr<DispatchGroup> DispatchGroup::create() { return std::shared_ptr<DispatchGroup>(new DispatchGroup); }

void DispatchGroup::enter() {
    std::lock_guard lock(state_->mutex);
    ++state_->count;
}

void DispatchGroup::leave() {
    std::vector<std::pair<std::shared_ptr<DispatchQueue>, DispatchQueue::Work>> ready;
    {
        std::lock_guard lock(state_->mutex);
        assert(state_->count > 0 && "DispatchGroup::leave() without enter()");
        if (state_->count == 0) return;
        if (--state_->count > 0) return;
        ready.swap(state_->notifications);
        state_->empty.notify_all();
    }
    for (auto& [queue, work] : ready) queue->async(std::move(work));
}

void DispatchGroup::async(const std::shared_ptr<DispatchQueue>& queue, DispatchQueue::Work work) {
    enter();
    // Leaves when the item is gone, run or dropped unrun, so the group cannot stay full.
    queue->async([leave = onDestroy([self = shared_from_this()] { self->leave(); }), work = std::move(work)] { work(); });
}

void DispatchGroup::notify(const std::shared_ptr<DispatchQueue>& queue, DispatchQueue::Work work) {
    {
        std::lock_guard lock(state_->mutex);
        if (state_->count > 0) {
            state_->notifications.emplace_back(queue, std::move(work));
            return;
        }
    }
    queue->async(std::move(work));
}

bool DispatchGroup::wait(double timeoutSeconds) {
    std::unique_lock lock(state_->mutex);
    return waitFor(state_->empty, lock, timeoutSeconds, [&] { return state_->count == 0; });
}

// DispatchSemaphore

struct DispatchSemaphore::State {
    std::mutex mutex;
    std::condition_variable available;
    long value = 0;
    long waiters = 0;
};

std::shared_ptr<DispatchSemaphore> DispatchSemaphore::create(long value) {
    return std::make_shared<DispatchSemaphore>(value);
}

DispatchSemaphore::DispatchSemaphore(long value) : state_(std::make_unique<State>()) { state_->value = value; }
DispatchSemaphore::~DispatchSemaphore() = default;

bool DispatchSemaphore::signal() {
    std::lock_guard lock(state_->mutex);
    ++state_->value;
    state_->available.notify_one();
    return state_->waiters > 0;
}

bool DispatchSemaphore::wait(double timeoutSeconds) {
    std::unique_lock lock(state_->mutex);
    ++state_->waiters;
    const bool ok = waitFor(state_->available, lock, timeoutSeconds, [&] { return state_->value > 0; });
    --state_->waiters;
    if (ok) --state_->value;
    return ok;
}

}  // namespace platform
