#include "app/core/support/TracerManager.h"

#include <mutex>

#include "Brindle/LogManager/Logging/LogTracerManager.h"
#include "app/shell/AppDelegate.h"
#include "platform/Testing.h"

namespace corvanta {

namespace {

brindle::LOG_TRACE_TYPE traceType(const std::string& type) {
    if (type == "UI") return brindle::LOG_TRACE_TYPE::UI;
    if (type == "API") return brindle::LOG_TRACE_TYPE::API;
    return brindle::LOG_TRACE_TYPE::EXCEPTION;
}

brindle::SEVERITY_TYPE severityType(const std::string& severity) {
    if (severity == "MEDIUM") return brindle::SEVERITY_TYPE::MEDIUM;
    if (severity == "LOW") return brindle::SEVERITY_TYPE::LOW;
    if (severity == "CRITICAL") return brindle::SEVERITY_TYPE::CRITICAL;
    return brindle::SEVERITY_TYPE::HIGH;
}

bool tracingEnabled() {
    const auto& emp = AppDelegate::shared()->emp;
    return emp && emp->text("TraceModule") == "RR";
}

struct Sink {
    std::mutex mutex;
    std::function<void(const TraceEntry&)> fn;
};

Sink& sink() {
    static Sink* s = [] {
        auto* made = new Sink;
        platform::testing::addResetHook("corvanta.TracerManager", [made] {
            std::lock_guard lock(made->mutex);
            made->fn = nullptr;
        });
        return made;
    }();
    return *s;
}

}  // namespace

void TracerManager::TraceInfo(const std::string& type, const std::string& inClass, const std::string& forMethod,
                              const std::string& severity, std::int64_t line, const std::any& withErr,
                              const std::string& Content, const std::string& Module, const std::string& text,
                              const std::string& cause, const std::string& extra) {
    try {
        if (!tracingEnabled()) return;
        std::function<void(const TraceEntry&)> fn;
        {
            std::lock_guard lock(sink().mutex);
            fn = sink().fn;
        }
        if (fn) {
            fn(TraceEntry{type, inClass, forMethod, severity, line, Content, Module, text, cause, extra});
            return;
        }
        brindle::LogTracerManager::traceInfo(
            traceType(type), inClass, forMethod, severityType(severity), line, withErr, Content, Module,
            text == "ERROR" ? brindle::ERROR_MESSAGE::ERROR : brindle::ERROR_MESSAGE::INFO, cause, std::any(extra),
            [](bool) {});
    } catch (const std::exception&) {
        // Tracing never fails towards the caller.
    }
}

void TracerManager::setSink(std::function<void(const TraceEntry&)> fn) {
    std::lock_guard lock(sink().mutex);
    sink().fn = std::move(fn);
}

}  // namespace corvanta
