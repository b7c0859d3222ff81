#include "tests/support/MainLoop.h"

#include <string>

#include "platform/Clock.h"
#include "platform/DispatchQueue.h"
#include "platform/RunLoop.h"

namespace platform::testing {

namespace {

std::string loopState() {
    auto& loop = RunLoop::main();
    std::string text = "main loop holds " + std::to_string(loop.pendingWorkCount()) + " queued item(s) and " +
                       std::to_string(loop.pendingTimerCount()) + " timer(s)";
    if (auto next = loop.nextDeadline()) {
        text += ", next due in " + std::to_string(next->timeIntervalSince(Clock::now())) + " s of app time";
    }
    text += "; background work in flight: " + std::to_string(DispatchQueue::backgroundWorkInFlight());
    if (Clock::isManual()) text += "; the clock is manual (timers fall due only when it is moved)";
    return text;
}

}  // namespace

::testing::AssertionResult pumpUntil(const std::function<bool()>& pred, double seconds, std::string_view what) {
    if (RunLoop::main().runUntil(pred, seconds)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << " not met within " << seconds << " s; " << loopState();
}

void pump() { RunLoop::main().pump(); }

::testing::AssertionResult advanceUntilIdle(std::size_t maxSteps) {
    if (!Clock::isManual()) return ::testing::AssertionFailure() << "advanceUntilIdle needs a manual clock";
    if (RunLoop::main().advanceUntilIdle(maxSteps)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "not idle after " << maxSteps
                                         << " clock moves (a repeating timer?); " << loopState();
}

void advanceBy(double seconds) { RunLoop::main().advanceBy(seconds); }

}  // namespace platform::testing
