#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "platform/Date.h"

namespace platform {

// The app-visible clock. Real time by default; tests switch it to manual and move it by hand.
// No code reads the system clock directly.
class Clock {
public:
    static Date now();

    static bool isManual();
    // Freezes the clock at `date`; it moves only through set() and advance() from then on.
    static void setManual(Date date);
    static void set(Date date);
    static void advance(double seconds);
    // Back to real time (done by testing::resetProcess()).
    static void useSystemTime();

    // Listeners run after every setManual/set/advance/useSystemTime, on the thread that moved
    // the clock, so waiters on app-time deadlines (run loop, delayed work) re-check at once.
    // A listener must not add or remove listeners.
    static std::uint64_t addChangeListener(std::function<void()> listener);
    static void removeChangeListener(std::uint64_t id);
};

// Monotonic time for time-outs and test deadlines; never manual.
struct MonotonicClock {
    using time_point = std::chrono::steady_clock::time_point;
    static time_point now() { return std::chrono::steady_clock::now(); }
};

}  // namespace platform
