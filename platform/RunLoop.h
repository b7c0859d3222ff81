#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/Date.h"

namespace platform {

// The main thread's run loop. UI, store helpers and everything said to run on the main queue
// run here. The program calls run(); tests pump it (pump(), runUntil(), advanceUntilIdle()).
//
// A turn runs the work posted before it started, then the timers due at its start in
// deadline order; work posted during a turn runs in a later turn. Objects handed to keepAlive()
// live until the current turn ends.
//
// Timer deadlines are in app time (platform::Clock): under a manual clock they fall due only
// when the clock is moved; the clock wakes a waiting loop whenever it moves.
class RunLoop {
public:
    using TimerId = std::uint64_t;
    using HookId = std::uint64_t;

    // The one main run loop. The first thread to call main() becomes the main thread unless
    // a thread adopts it explicitly.
    static RunLoop& main();
    // Whether the calling thread is the main thread.
    static bool isMainThread();

    // Makes the calling thread the main thread (the program's main(), each test's fixture).
    void adoptCurrentThread();

    // Queues `fn` for a later turn. Any thread.
    void post(std::function<void()> fn);

    // Runs `fn` in the first turn at or after `deadline` (app time). Any thread.
    TimerId scheduleAt(Date deadline, std::function<void()> fn);
    TimerId scheduleAfter(double seconds, std::function<void()> fn);
    // Cancels a scheduled timer; answers whether it was still pending. Any thread.
    bool cancel(TimerId id);
    bool isScheduled(TimerId id) const;
    // Earliest pending timer deadline.
    std::optional<Date> nextDeadline() const;
    std::size_t pendingTimerCount() const;
    std::size_t pendingWorkCount() const;

    // Runs turns until nothing posted and no timer due remain; answers the number of turns.
    // Main thread only.
    std::size_t pump();

    // Runs the loop until `pred` answers true or `timeoutSeconds` of monotonic time pass,
    // sleeping while idle and waking for posted work, timers and clock moves. Answers whether
    // `pred` became true. Main thread only.
    bool runUntil(const std::function<bool()>& pred, double timeoutSeconds);

    // For a manual clock: runs due work, then moves the clock to the next deadline (main-loop
    // timers and delayed background work) and repeats until no work and no deadline remain.
    // Answers false when `maxSteps` clock moves were not enough (a repeating timer never lets
    // the loop go idle; use advanceBy() for those). Without a manual clock it only pumps.
    bool advanceUntilIdle(std::size_t maxSteps = 1000);
    // For a manual clock: moves the clock forward by `seconds`, stopping at each deadline on
    // the way to run what falls due there, in order.
    void advanceBy(double seconds);

    // Runs until stop() (the program). stop() may be called from any thread; work posted
    // before it still runs before run() returns.
    void run();
    void stop();

    // Keeps `object` alive until the current turn ends (outside a turn: the next turn's end).
    void keepAlive(std::shared_ptr<void> object);
    // Whether the calling thread is inside a turn of this loop.
    bool isInTurn() const;

    // Hooks run at the end of every turn that ran something, on the main thread (layout passes,
    // deferred cleanup). Removing a hook during a turn takes effect at once.
    HookId addTurnEndHook(std::function<void()> hook);
    void removeTurnEndHook(HookId id);

    // Drops queued work, timers and kept-alive objects (testing::resetProcess()). Turn hooks
    // stay. Bumps epoch() so handles to dropped timers know they are gone.
    void reset();
    std::uint64_t epoch() const;

    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

private:
    RunLoop();
    ~RunLoop() = delete;  // lives for the whole process

    struct State;
    bool runTurn();
    State* state_;
};

}  // namespace platform
