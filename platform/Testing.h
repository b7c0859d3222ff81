#pragma once

#include <functional>
#include <string>

#include "platform/Date.h"

// Process reset between tests. Modules that keep process-wide state (caches, test controls)
// register a reset hook here; the test fixture calls resetProcess() after every test.
namespace platform::testing {

// 2025-06-15 10:00:00 UTC, the date every test starts at.
inline constexpr Date kFixedTestDate = Date::fromTimeIntervalSince1970(1749981600.0);

// Registers `hook` under `name` (a second registration under the same name replaces the
// first). Hooks run in registration order on the thread calling resetProcess().
void addResetHook(std::string name, std::function<void()> hook);
void removeResetHook(const std::string& name);

// Brings the process back to a clean state. In order:
//  1. waits (bounded, pumping the main loop) for in-flight background work to finish;
//  2. runs the reset hooks;
//  3. drops every shared instance (platform::shared<T>());
//  4. cancels timers, delayed work and queued main-loop work, and forgets kept-alive objects;
//  5. removes every notification observer;
//  6. returns the clock to real time (the fixture sets a manual clock per test).
// Must be called on the main thread.
void resetProcess();

}  // namespace platform::testing
