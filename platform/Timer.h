#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Date.h"

namespace platform {

// A one-shot or repeating timer on the main run loop, due in app time (platform::Clock).
// The run loop keeps a scheduled timer alive until it is invalidated (or, one-shot, has
// fired), so the handle may be dropped. Timers fire in deadline order. A repeating timer that
// fell behind (a long clock jump) fires once and is rescheduled an interval from now.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    using Handler = std::function<void(Timer&)>;

    static std::shared_ptr<Timer> scheduled(double interval, bool repeats, Handler fn);
    static std::shared_ptr<Timer> scheduled(double interval, bool repeats, std::function<void()> fn);

    // Stops the timer for good. Any thread; safe from inside its own handler.
    void invalidate();
    bool isValid() const;
    // Runs the handler now. A one-shot timer is invalidated by it; a repeating timer keeps
    // its schedule.
    void fire();

    double timeInterval() const { return interval_; }
    bool repeats() const { return repeats_; }
    Date fireDate() const;
    // Moves the next firing (a valid timer only).
    void setFireDate(Date date);

    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer();

private:
    Timer(double interval, bool repeats, Handler fn);
    void scheduleLocked(Date deadline);
    void onDue();

    struct State;
    double interval_;
    bool repeats_;
    std::unique_ptr<State> state_;
};

}  // namespace platform
