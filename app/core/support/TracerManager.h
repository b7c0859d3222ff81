#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>

namespace corvanta {

// One trace entry as the app hands it over.
struct TraceEntry {
    std::string type;
    std::string className;
    std::string method;
    std::string severity;
    std::int64_t line = 0;
    std::string content;
    std::string module;
    std::string kind;
    std::string cause;
    std::string extra;
};

// The app's door to the common library's trace log.
class TracerManager {
public:
    TracerManager() = delete;

    // One trace entry. `type` is "Exception", "UI" or "API" (anything else counts as an
    // exception); `severity` "HIGH", "MEDIUM", "LOW" or "CRITICAL"; `text` "ERROR" counts as an
    // error entry, anything else as information. Written only while the signed-in employee's
    // "TraceModule" is "RR". `withErr`: the caught exception (std::exception_ptr) or an API
    // error text. Never fails towards the caller.
    static void TraceInfo(const std::string& type, const std::string& inClass, const std::string& forMethod,
                          const std::string& severity, std::int64_t line, const std::any& withErr,
                          const std::string& Content, const std::string& Module, const std::string& text,
                          const std::string& cause, const std::string& extra);

    // Receives the entries in place of the trace log (tests). Dropped at process reset.
    static void setSink(std::function<void(const TraceEntry&)> sink);
};

}  // namespace corvanta
