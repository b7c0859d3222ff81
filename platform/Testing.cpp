#include "platform/Testing.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/Shared.h"

namespace platform::testing {

namespace {

struct Hooks {
    std::mutex mutex;
    std::vector<std::pair<std::string, std::function<void()>>> list;
};

Hooks& hooks() {
    static auto* instance = new Hooks;
    return *instance;
}

constexpr double kDrainSeconds = 5.0;

}  // namespace

void addResetHook(std::string name, std::function<void()> hook) {
    auto& h = hooks();
    std::lock_guard lock(h.mutex);
    for (auto& entry : h.list) {
        if (entry.first == name) {
            entry.second = std::move(hook);
            return;
        }
    }
    h.list.emplace_back(std::move(name), std::move(hook));
}

void removeResetHook(const std::string& name) {
    auto& h = hooks();
    std::lock_guard lock(h.mutex);
    std::erase_if(h.list, [&](const auto& entry) { return entry.first == name; });
}

void resetProcess() {
    auto& loop = RunLoop::main();
    // Delayed work must not fall due while we wait for the rest to finish.
    DispatchQueue::cancelDelayedWork();
    if (!DispatchQueue::drainBackground(kDrainSeconds)) {
        std::fprintf(stderr, "resetProcess: background work still running after %.0f s\n", kDrainSeconds);
    }

    std::vector<std::pair<std::string, std::function<void()>>> toRun;
    {
        auto& h = hooks();
        std::lock_guard lock(h.mutex);
        toRun = h.list;
    }
    for (auto& [name, hook] : toRun) {
        if (hook) hook();
    }

    resetSharedInstances();
    // Dropping instances may have queued more work or timers; drop those too.
    DispatchQueue::cancelDelayedWork();
    loop.reset();
    NotificationCenter::defaultCenter().removeAllObservers();
    DispatchQueue::drainBackground(kDrainSeconds);
    loop.reset();
    // Work that was still running may have scheduled more; at the switch to real time its
    // manual-clock deadlines would all be past and fire at once.
    DispatchQueue::cancelDelayedWork();
    Clock::useSystemTime();
}

}  // namespace platform::testing
