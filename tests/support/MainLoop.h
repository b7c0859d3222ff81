#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include <gtest/gtest.h>

// Main-loop helpers for tests, answering AssertionResults with a message that says what was
// awaited and what the loop still held:
//   ASSERT_TRUE(platform::testing::pumpUntil([&] { return done; }, 5, "reply handled"));
namespace platform::testing {

// Runs the main loop until `pred` holds or `seconds` of monotonic time pass.
::testing::AssertionResult pumpUntil(const std::function<bool()>& pred, double seconds = 5.0,
                                     std::string_view what = "condition");
// Runs everything due now (the manual clock stays where it is).
void pump();
// Moves the manual clock through every pending deadline until nothing is left.
::testing::AssertionResult advanceUntilIdle(std::size_t maxSteps = 1000);
// Moves the manual clock forward by `seconds`, running what falls due on the way.
void advanceBy(double seconds);

}  // namespace platform::testing
