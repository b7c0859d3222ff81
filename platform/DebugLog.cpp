#include "platform/DebugLog.h"

#include <cstdio>
#include <cstdlib>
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
    if (debugEchoRequested()) writeDebugLineToStderr(line);
}

void setDebugLogSink(std::function<void(const std::string&)> fn) {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    s.fn = std::move(fn);
}

bool debugEchoRequested() {
    const char* value = std::getenv("CORVANTA_DEBUG");
    return value && *value && std::string_view(value) != "0";
}

void writeDebugLineToStderr(std::string_view line) {
    std::string text(line);
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

}  // namespace platform
