#include "platform/Timer.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "platform/Clock.h"
#include "platform/RunLoop.h"

namespace platform {

namespace {
// The shortest repeat interval; a repeating timer of zero would never let the loop idle.
constexpr double kMinimumRepeatInterval = 0.0001;
}  // namespace

struct Timer::State {
    std::mutex mutex;
    Handler fn;
    bool valid = true;
    RunLoop::TimerId id = 0;
    Date fireDate;
    std::uint64_t epoch = 0;
};

Timer::Timer(double interval, bool repeats, Handler fn)
    : interval_(repeats ? std::max(interval, kMinimumRepeatInterval) : std::max(interval, 0.0)),
      repeats_(repeats),
      state_(std::make_unique<State>()) {
    state_->fn = std::move(fn);
}

Timer::~Timer() = default;

std::shared_ptr<Timer> Timer::scheduled(double interval, bool repeats, Handler fn) {
    std::shared_ptr<Timer> timer(new Timer(interval, repeats, std::move(fn)));
    std::lock_guard lock(timer->state_->mutex);
    timer->state_->epoch = RunLoop::main().epoch();
    timer->scheduleLocked(Clock::now().addingTimeInterval(timer->interval_));
    return timer;
}

std::shared_ptr<Timer> Timer::scheduled(double interval, bool repeats, std::function<void()> fn) {
    return scheduled(interval, repeats, Handler([fn = std::move(fn)](Timer&) { fn(); }));
}

void Timer::scheduleLocked(Date deadline) {
    state_->fireDate = deadline;
    // The run loop keeps the timer alive while it is scheduled.
    state_->id = RunLoop::main().scheduleAt(deadline, [self = shared_from_this()] { self->onDue(); });
}

void Timer::onDue() {
    Handler fn;
    {
        std::lock_guard lock(state_->mutex);
        if (!state_->valid || state_->epoch != RunLoop::main().epoch()) return;
        if (repeats_) {
            // After a long jump fire once and go on an interval from now; no catch-up storm.
            const Date now = Clock::now();
            Date next = state_->fireDate.addingTimeInterval(interval_);
            if (next <= now) next = now.addingTimeInterval(interval_);
            scheduleLocked(next);
        }
        fn = state_->fn;
    }
    if (fn) fn(*this);
    if (!repeats_) {
        Handler dropped;
        std::lock_guard lock(state_->mutex);
        state_->valid = false;
        dropped = std::move(state_->fn);
    }
}

void Timer::invalidate() {
    Handler dropped;  // the handler's captures die outside the lock
    RunLoop::TimerId id = 0;
    {
        std::lock_guard lock(state_->mutex);
        if (!state_->valid) return;
        state_->valid = false;
        id = std::exchange(state_->id, 0);
        dropped = std::move(state_->fn);
    }
    if (id) RunLoop::main().cancel(id);
}

bool Timer::isValid() const {
    std::lock_guard lock(state_->mutex);
    return state_->valid && state_->epoch == RunLoop::main().epoch();
}

void Timer::fire() {
    Handler fn;
    {
        std::lock_guard lock(state_->mutex);
        if (!state_->valid) return;
        fn = state_->fn;
    }
    auto keep = shared_from_this();
    if (fn) fn(*this);
    if (!repeats_) invalidate();
}

Date Timer::fireDate() const {
    std::lock_guard lock(state_->mutex);
    return state_->fireDate;
}

void Timer::setFireDate(Date date) {
    RunLoop::TimerId old = 0;
    {
        std::lock_guard lock(state_->mutex);
        if (!state_->valid) return;
        old = state_->id;
        scheduleLocked(date);
    }
    RunLoop::main().cancel(old);
}

}  // namespace platform
