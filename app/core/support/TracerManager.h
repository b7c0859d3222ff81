#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Value.h"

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
    platform::Value extra;
};

// The app's door to the common library's trace log.
class TracerManager {
public:
    TracerManager() = delete;

    // One trace entry. `type` "UI" or "API" (anything else counts as an exception);
    // `severity` "HIGH", "MEDIUM" or "CRITICAL" (anything else is low); `text` "ERROR" counts
    // as an error entry, anything else as information. `extra`: a dictionary whose
    // "MobileView" "YES" sets the library's mobile-view flag (any other call clears it) and
    // whose "quilletTraceModule" becomes its module code. Written only while the signed-in
    // employee's "TraceModule" is exactly "RR". `withErr`: a caught exception
    // (std::exception_ptr or brindle::TraceException), which is also reported to the back
    // office, or an API error text. Never fails towards the caller.
    static void TraceInfo(const std::string& type, const std::string& inClass, const std::string& forMethod,
                          const std::string& severity, std::int64_t line, const std::any& withErr,
                          const std::string& Content, const std::string& Module, const std::string& text,
                          const std::string& cause, const platform::Value& extra);

    // After an online sign-in: removes old library logs, then (for "RR" employees) sets the
    // mobile-view flag from the employee's "MobileView" and, with an employee number, writes
    // the trace file's header block.
    static void TraceWithUser(const std::string& user, const std::string& withCompany,
                              const std::string& withserviceCenter, const std::string& serviceURL);

    // Receives the entries in place of the trace log (tests). Dropped at process reset.
    static void setSink(std::function<void(const TraceEntry&)> sink);
};

}  // namespace corvanta
