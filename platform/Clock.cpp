#include "platform/Clock.h"

#include <atomic>
#include <chrono>

namespace platform {

namespace {

std::atomic<bool> manual{false};
std::atomic<double> manualSeconds{0};

Date systemNow() {
    using namespace std::chrono;
    const double unix = duration<double>(system_clock::now().time_since_epoch()).count();
    return Date::fromTimeIntervalSince1970(unix);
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
}

void Clock::set(Date date) { manualSeconds.store(date.timeIntervalSinceReferenceDate()); }

void Clock::advance(double seconds) {
    double current = manualSeconds.load();
    while (!manualSeconds.compare_exchange_weak(current, current + seconds)) {
    }
}

void Clock::useSystemTime() { manual.store(false); }

}  // namespace platform
