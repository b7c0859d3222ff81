#include "platform/DebugLog.h"

#include <cstdio>
#include <mutex>

#include "platform/Testing.h"

namespace platform {

namespace {

struct Sink {
    std::mutex mutex;
    std::function<void(const std::string&)> fn;
};

Sink& sink() {
    static Sink* s = [] {
        auto* made = new Sink;
        testing::addResetHook("platform.debugLog", [] { setDebugLogSink({}); });
        return made;
    }();
    return *s;
}

}  // namespace

void debugLog(std::string_view line) {
    Sink& s = sink();
    std::function<void(const std::string&)> fn;
    {
        std::lock_guard lock(s.mutex);
        fn = s.fn;
    }
    if (fn) {
        fn(std::string(line));
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void setDebugLogSink(std::function<void(const std::string&)> fn) {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    s.fn = std::move(fn);
}

}  // namespace platform
