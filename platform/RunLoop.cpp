#include "platform/RunLoop.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <exception>
#include <limits>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/DispatchQueue.h"

namespace platform {

namespace {

std::atomic<std::thread::id> mainThreadId{};

// A guard against a loop that never goes idle (a timer of zero interval in real time).
constexpr std::size_t kMaxTurnsPerPump = 100000;
// Waits poll at this interval so predicates fed by other threads are seen promptly.
constexpr auto kPollInterval = std::chrono::milliseconds(2);
// How long advancing waits for delayed background work it let fall due.
constexpr double kDelayedWorkWaitSeconds = 5.0;

using SteadyTime = std::chrono::steady_clock::time_point;

SteadyTime deadlineAfter(double seconds) {
    const auto now = MonotonicClock::now();
    if (!(seconds < 1e9)) return SteadyTime::max();
    return now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                     std::chrono::duration<double>(std::max(0.0, seconds)));
}

}  // namespace

struct RunLoop::State {
    using TimerKey = std::pair<double, std::uint64_t>;  // deadline, sequence
    struct TimerEntry {
        TimerId id;
        std::function<void()> fn;
    };

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> posted;
    std::map<TimerKey, TimerEntry> timers;
    std::unordered_map<TimerId, TimerKey> timerKeys;
    std::uint64_t nextSequence = 1;
    std::uint64_t changes = 0;  // bumped on every post, schedule, stop and clock move
    bool stopRequested = false;
    std::vector<std::shared_ptr<void>> keptAlive;
    std::map<HookId, std::shared_ptr<std::function<void()>>> turnEndHooks;
    HookId nextHookId = 1;
    std::atomic<std::uint64_t> epoch{0};
    int turnDepth = 0;  // main thread only

    void bumpLocked() {
        ++changes;
        wake.notify_all();
    }

    // Sleeps until something may have changed or `until` passes.
    void waitForWork(SteadyTime until) {
        std::unique_lock lock(mutex);
        const auto seen = changes;
        if (!posted.empty()) return;
        auto wakeAt = std::min(until, MonotonicClock::now() + kPollInterval);
        if (!timers.empty()) {
            const double now = Clock::now().timeIntervalSinceReferenceDate();
            const double due = timers.begin()->first.first;
            if (due <= now) return;
            if (!Clock::isManual()) wakeAt = std::min(wakeAt, deadlineAfter(due - now));
        }
        wake.wait_until(lock, wakeAt, [&] { return changes != seen; });
    }
};

RunLoop& RunLoop::main() {
    static RunLoop* loop = new RunLoop;
    std::thread::id none{};
    mainThreadId.compare_exchange_strong(none, std::this_thread::get_id());
    return *loop;
}

bool RunLoop::isMainThread() { return mainThreadId.load() == std::this_thread::get_id(); }

RunLoop::RunLoop() : state_(new State) {
    State* state = state_;
    Clock::addChangeListener([state] {
        std::lock_guard lock(state->mutex);
        state->bumpLocked();
    });
}

void RunLoop::adoptCurrentThread() { mainThreadId.store(std::this_thread::get_id()); }

void RunLoop::post(std::function<void()> fn) {
    std::lock_guard lock(state_->mutex);
    state_->posted.push_back(std::move(fn));
    state_->bumpLocked();
}

RunLoop::TimerId RunLoop::scheduleAt(Date deadline, std::function<void()> fn) {
    std::lock_guard lock(state_->mutex);
    const auto id = state_->nextSequence++;
    const State::TimerKey key{deadline.timeIntervalSinceReferenceDate(), id};
    state_->timers.emplace(key, State::TimerEntry{id, std::move(fn)});
    state_->timerKeys.emplace(id, key);
    state_->bumpLocked();
    return id;
}

RunLoop::TimerId RunLoop::scheduleAfter(double seconds, std::function<void()> fn) {
    return scheduleAt(Clock::now().addingTimeInterval(seconds), std::move(fn));
}

bool RunLoop::cancel(TimerId id) {
    std::function<void()> dropped;  // destroyed outside the lock
    std::lock_guard lock(state_->mutex);
    auto it = state_->timerKeys.find(id);
    if (it == state_->timerKeys.end()) return false;
    auto entry = state_->timers.find(it->second);
    dropped = std::move(entry->second.fn);
    state_->timers.erase(entry);
    state_->timerKeys.erase(it);
    return true;
}

bool RunLoop::isScheduled(TimerId id) const {
    std::lock_guard lock(state_->mutex);
    return state_->timerKeys.count(id) > 0;
}

std::optional<Date> RunLoop::nextDeadline() const {
    std::lock_guard lock(state_->mutex);
    if (state_->timers.empty()) return std::nullopt;
    return Date(state_->timers.begin()->first.first);
}

std::size_t RunLoop::pendingTimerCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->timers.size();
}

std::size_t RunLoop::pendingWorkCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->posted.size();
}

bool RunLoop::runTurn() {
    std::deque<std::function<void()>> work;
    std::vector<std::function<void()>> due;
    {
        const double now = Clock::now().timeIntervalSinceReferenceDate();
        std::lock_guard lock(state_->mutex);
        work.swap(state_->posted);
        while (!state_->timers.empty() && state_->timers.begin()->first.first <= now) {
            auto node = state_->timers.extract(state_->timers.begin());
            state_->timerKeys.erase(node.mapped().id);
            due.push_back(std::move(node.mapped().fn));
        }
    }
    if (work.empty() && due.empty()) return false;

    // Objects kept alive before an outermost turn belong to it; a nested turn releases only
    // what was kept during itself.
    std::size_t keptMark = 0;
    {
        std::lock_guard lock(state_->mutex);
        keptMark = state_->turnDepth == 0 ? 0 : state_->keptAlive.size();
        ++state_->turnDepth;
    }
    std::exception_ptr failure;
    auto runOne = [&](std::function<void()>& fn) {
        try {
            if (fn) fn();
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
        fn = nullptr;  // captures die inside the turn, before kept objects are released
    };
    for (auto& fn : work) runOne(fn);
    for (auto& fn : due) runOne(fn);

    std::vector<std::pair<HookId, std::shared_ptr<std::function<void()>>>> hooks;
    {
        std::lock_guard lock(state_->mutex);
        hooks.assign(state_->turnEndHooks.begin(), state_->turnEndHooks.end());
    }
    for (auto& [id, hook] : hooks) {
        {
            std::lock_guard lock(state_->mutex);
            if (!state_->turnEndHooks.count(id)) continue;
        }
        std::function<void()> call = *hook;
        runOne(call);
    }

    std::vector<std::shared_ptr<void>> release;
    {
        std::lock_guard lock(state_->mutex);
        --state_->turnDepth;
        auto& kept = state_->keptAlive;
        keptMark = std::min(keptMark, kept.size());
        release.assign(std::make_move_iterator(kept.begin() + static_cast<std::ptrdiff_t>(keptMark)),
                       std::make_move_iterator(kept.end()));
        kept.resize(keptMark);
    }
    release.clear();
    if (failure) std::rethrow_exception(failure);
    return true;
}

std::size_t RunLoop::pump() {
    assert(isMainThread() && "RunLoop::pump() off the main thread");
    std::size_t turns = 0;
    while (turns < kMaxTurnsPerPump && runTurn()) ++turns;
    return turns;
}

bool RunLoop::runUntil(const std::function<bool()>& pred, double timeoutSeconds) {
    assert(isMainThread() && "RunLoop::runUntil() off the main thread");
    const auto until = deadlineAfter(timeoutSeconds);
    for (;;) {
        if (pred()) return true;
        pump();
        if (pred()) return true;
        if (MonotonicClock::now() >= until) return false;
        state_->waitForWork(until);
    }
}

namespace {

std::optional<Date> earliest(std::optional<Date> a, std::optional<Date> b) {
    if (!a) return b;
    if (!b) return a;
    return std::min(*a, *b);
}

}  // namespace

bool RunLoop::advanceUntilIdle(std::size_t maxSteps) {
    auto settle = [this] {
        pump();
        if (DispatchQueue::delayedWorkInFlight() > 0) {
            runUntil([] { return DispatchQueue::delayedWorkInFlight() == 0; }, kDelayedWorkWaitSeconds);
        }
    };
    for (std::size_t steps = 0;; ++steps) {
        settle();
        const auto next = earliest(nextDeadline(), DispatchQueue::nextDelayedDeadline());
        if (!next) return pendingWorkCount() == 0;
        if (!Clock::isManual()) return false;
        if (steps >= maxSteps) {
            std::fprintf(stderr, "RunLoop::advanceUntilIdle: still not idle after %zu clock moves\n", maxSteps);
            return false;
        }
        if (*next > Clock::now()) Clock::set(*next);
    }
}

void RunLoop::advanceBy(double seconds) {
    auto settle = [this] {
        pump();
        if (DispatchQueue::delayedWorkInFlight() > 0) {
            runUntil([] { return DispatchQueue::delayedWorkInFlight() == 0; }, kDelayedWorkWaitSeconds);
        }
    };
    if (!Clock::isManual()) {
        settle();
        return;
    }
    const Date target = Clock::now().addingTimeInterval(seconds);
    for (std::size_t steps = 0; steps < kMaxTurnsPerPump; ++steps) {
        settle();
        const auto next = earliest(nextDeadline(), DispatchQueue::nextDelayedDeadline());
        if (!next || *next > target) break;
        if (*next > Clock::now()) Clock::set(*next);
    }
    if (target > Clock::now()) Clock::set(target);
    settle();
}

void RunLoop::run() {
    runUntil(
        [this] {
            std::lock_guard lock(state_->mutex);
            return state_->stopRequested;
        },
        std::numeric_limits<double>::infinity());
    std::lock_guard lock(state_->mutex);
    state_->stopRequested = false;
}

void RunLoop::stop() {
    // Queued like work, so whatever was posted before the stop still runs before run() returns.
    post([state = state_] {
        std::lock_guard lock(state->mutex);
        state->stopRequested = true;
    });
}

void RunLoop::keepAlive(std::shared_ptr<void> object) {
    if (!object) return;
    std::lock_guard lock(state_->mutex);
    state_->keptAlive.push_back(std::move(object));
}

bool RunLoop::isInTurn() const {
    if (!isMainThread()) return false;
    std::lock_guard lock(state_->mutex);
    return state_->turnDepth > 0;
}

RunLoop::HookId RunLoop::addTurnEndHook(std::function<void()> hook) {
    std::lock_guard lock(state_->mutex);
    const auto id = state_->nextHookId++;
    state_->turnEndHooks.emplace(id, std::make_shared<std::function<void()>>(std::move(hook)));
    return id;
}

void RunLoop::removeTurnEndHook(HookId id) {
    std::shared_ptr<std::function<void()>> dropped;
    std::lock_guard lock(state_->mutex);
    if (auto it = state_->turnEndHooks.find(id); it != state_->turnEndHooks.end()) {
        dropped = std::move(it->second);
        state_->turnEndHooks.erase(it);
    }
}

void RunLoop::reset() {
    // Destructors of dropped work may post or cancel; run them outside the lock, and repeat
    // for what they queued.
    for (int round = 0; round < 8; ++round) {
        std::deque<std::function<void()>> posted;
        std::map<State::TimerKey, State::TimerEntry> timers;
        std::vector<std::shared_ptr<void>> kept;
        {
            std::lock_guard lock(state_->mutex);
            ++state_->epoch;
            posted.swap(state_->posted);
            timers.swap(state_->timers);
            state_->timerKeys.clear();
            if (state_->turnDepth == 0) kept.swap(state_->keptAlive);
            state_->stopRequested = false;
            state_->bumpLocked();
        }
        if (posted.empty() && timers.empty() && kept.empty()) break;
    }
}

std::uint64_t RunLoop::epoch() const { return state_->epoch.load(); }

}  // namespace platform
