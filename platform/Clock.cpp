#include "platform/Clock.h"

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {

namespace {

std::atomic<bool> manual{false};
std::atomic<double> manualSeconds{0};

Date systemNow() {
    using namespace std::chrono;
    const double unix = duration<double>(system_clock::now().time_since_epoch()).count();
    return Date::fromTimeIntervalSince1970(unix);
}

struct Listeners {
    std::mutex mutex;
    std::uint64_t nextId = 1;
    std::map<std::uint64_t, std::function<void()>> byId;
};

Listeners& listeners() {
    static auto* instance = new Listeners;  // never destroyed: used from static destructors
    return *instance;
}

void notifyChanged() {
    std::vector<std::function<void()>> toCall;
    {
        auto& l = listeners();
        std::lock_guard lock(l.mutex);
        toCall.reserve(l.byId.size());
        for (auto& [id, fn] : l.byId) toCall.push_back(fn);
    }
    for (auto& fn : toCall) fn();
}

}  // namespace

Date Date::now() { return Clock::now(); }

Date Clock::now() {
    return manual.load() ? Date(manualSeconds.load()) : systemNow();
}

bool Clock::isManual() { return manual.load(); }

void Clock::setManual(Date date) {
    manualSeconds.store(date.timeIntervalSinceReferenceDate());
    manual.store(true);
    notifyChanged();
}

void Clock::set(Date date) {
    manualSeconds.store(date.timeIntervalSinceReferenceDate());
    notifyChanged();
}

void Clock::advance(double seconds) {
    double current = manualSeconds.load();
    while (!manualSeconds.compare_exchange_weak(current, current + seconds)) {
    }
    notifyChanged();
}

void Clock::useSystemTime() {
    manual.store(false);
    notifyChanged();
}

std::uint64_t Clock::addChangeListener(std::function<void()> listener) {
    auto& l = listeners();
    std::lock_guard lock(l.mutex);
    const auto id = l.nextId++;
    l.byId.emplace(id, std::move(listener));
    return id;
}

void Clock::removeChangeListener(std::uint64_t id) {
    auto& l = listeners();
    std::lock_guard lock(l.mutex);
    l.byId.erase(id);
}

}  // namespace platform
