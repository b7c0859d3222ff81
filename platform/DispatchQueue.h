#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "platform/Date.h"

namespace platform {

// Waits without a time-out.
inline constexpr double kWaitForever = std::numeric_limits<double>::infinity();

// A queue of work items: the main queue (the main run loop), the global concurrent pool, and
// serial or concurrent queues of our own that run on that pool.
//
// The pool grows when every worker is busy and queued work has waited a few milliseconds
// (up to 64 threads), so work that blocks (on a semaphore, a group, a network reply) never
// starves the work that would unblock it.
//
// Delayed work (asyncAfter) is due in app time (platform::Clock): under a manual clock it falls
// due when the clock is moved (RunLoop::advanceUntilIdle(), advanceBy(), Clock::advance()).
class DispatchQueue : public std::enable_shared_from_this<DispatchQueue> {
public:
    using Work = std::function<void()>;
    enum class Kind { Main, Global, Serial, Concurrent };
    // Service classes of the global queue; all share one pool here.
    enum class QoS { Background, Utility, Default, UserInitiated, UserInteractive };

    static const std::shared_ptr<DispatchQueue>& main();
    static const std::shared_ptr<DispatchQueue>& global(QoS qos = QoS::Default);
    static std::shared_ptr<DispatchQueue> makeSerial(std::string label);
    static std::shared_ptr<DispatchQueue> makeConcurrent(std::string label);

    virtual ~DispatchQueue();

    const std::string& label() const { return label_; }
    Kind kind() const { return kind_; }

    // Queues `work`. Any thread.
    virtual void async(Work work) = 0;
    // Queues `work` to start once `seconds` of app time have passed.
    void asyncAfter(double seconds, Work work);
    void asyncAfter(Date deadline, Work work);
    // Runs `work` on this queue and waits for it. Calling it on the queue the caller is
    // running on deadlocks on the phone; here that asserts in debug builds (and runs inline
    // in release builds).
    void sync(const Work& work);
    // On a concurrent queue of our own: `work` runs alone, after everything queued before it
    // and before everything queued after it. Elsewhere the same as async()/sync().
    virtual void asyncBarrier(Work work);
    void syncBarrier(const Work& work);

    // Whether the calling thread is running work of this queue (for the main queue: whether
    // it is the main thread).
    virtual bool isCurrent() const;

    // The queue whose work the calling thread is running, if any (null on the main thread
    // outside main-queue work and on threads of our own).
    static DispatchQueue* current();

    // Delayed background work not yet due: earliest deadline and count. The run loop's
    // advanceUntilIdle() moves a manual clock to these deadlines too.
    static std::optional<Date> nextDelayedDeadline();
    // Delayed work that fell due and has not finished yet (queued or running).
    static std::size_t delayedWorkInFlight();
    // Background work queued or running anywhere in the pool.
    static std::size_t backgroundWorkInFlight();
    // Waits (bounded by monotonic time) until no background work is queued or running;
    // pumps the main loop meanwhile when called on the main thread. Answers whether it drained.
    static bool drainBackground(double timeoutSeconds);
    // Cancels all delayed work not yet due (testing::resetProcess()).
    static void cancelDelayedWork();

    DispatchQueue(const DispatchQueue&) = delete;
    DispatchQueue& operator=(const DispatchQueue&) = delete;

protected:
    DispatchQueue(Kind kind, std::string label);

private:
    Kind kind_;
    std::string label_;
};

// Tracks a set of work items: enter()/leave() pairs, notify() when all have left, wait().
class DispatchGroup : public std::enable_shared_from_this<DispatchGroup> {
public:
    static std::shared_ptr<DispatchGroup> create();
    ~DispatchGroup();

    void enter();
    void leave();
    // Queues `work` on `queue` as a member of the group.
    void async(const std::shared_ptr<DispatchQueue>& queue, DispatchQueue::Work work);
    // Queues `work` on `queue` once the group is empty (at once if it is empty now).
    void notify(const std::shared_ptr<DispatchQueue>& queue, DispatchQueue::Work work);
    // Blocks until the group is empty; answers false on time-out.
    bool wait(double timeoutSeconds = kWaitForever);

    DispatchGroup(const DispatchGroup&) = delete;
    DispatchGroup& operator=(const DispatchGroup&) = delete;

private:
    DispatchGroup();
    struct State;
    std::unique_ptr<State> state_;
};

// A counting semaphore.
class DispatchSemaphore {
public:
    static std::shared_ptr<DispatchSemaphore> create(long value = 0);
    explicit DispatchSemaphore(long value = 0);
    ~DispatchSemaphore();

    // Answers whether a waiter was woken.
    bool signal();
    // Answers false on time-out.
    bool wait(double timeoutSeconds = kWaitForever);

    DispatchSemaphore(const DispatchSemaphore&) = delete;
    DispatchSemaphore& operator=(const DispatchSemaphore&) = delete;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace platform
