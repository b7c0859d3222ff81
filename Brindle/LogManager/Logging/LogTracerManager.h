#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Brindle/LogManager/Logging/LogTypes.h"

namespace brindle {

// A raised exception as a trace sees it. Passed as `withErr` it makes an exception record;
// so does a std::exception_ptr (its what() is the reason, with no call stack).
struct TraceException {
    std::string name;
    std::optional<std::string> reason;
    std::vector<std::string> callStackSymbols;
};

// The door through which the app and the forms framework trace. A trace call returns at once;
// the record is built on the global queue and written on the trace writer's serial queue.
class LogTracerManager {
public:
    // `withErr`: a TraceException (or std::exception_ptr) gives an exception record, a text
    // (std::string or const char*) an API record with that API error, anything else an API
    // record without one. `module` and `extra` are not used. `errorException` is called once,
    // on a worker thread, with true after an exception record was queued, else false.
    static void traceInfo(LOG_TRACE_TYPE type, const std::string& inClass, const std::string& forMethod,
                          SEVERITY_TYPE severity, std::int64_t line, const std::any& withErr,
                          const std::string& content, const std::string& module, ERROR_MESSAGE text,
                          const std::string& cause, const std::any& extra,
                          std::function<void(bool)> errorException);
    // By-name form: raw values as integers, absent texts as empty. A raw value outside its
    // table writes no record; the callback is still told false.
    static void traceInfo(std::int64_t type, const std::optional<std::string>& inClass,
                          const std::optional<std::string>& forMethod, std::int64_t severity, std::int64_t line,
                          const std::any& withErr, const std::optional<std::string>& content,
                          const std::optional<std::string>& module, std::int64_t text,
                          const std::optional<std::string>& cause, const std::any& extra,
                          std::function<void(bool)> errorException);

    // Session header at sign-in, written on the caller's thread.
    static void traceUser(const std::optional<std::string>& user, const std::string& withCompany,
                          const std::string& withserviceCenter, const std::string& serviceURL);
    // By-name form: the user stays absent when absent, the other texts count as empty.
    static void traceUserWithUser(const std::optional<std::string>& user, const std::optional<std::string>& withCompany,
                                  const std::optional<std::string>& withserviceCenter,
                                  const std::optional<std::string>& serviceURL);

    // Removes the trace file of the retention period (or, with the flag, the trace folder)
    // once the period is older than `days`, and forgets the period.
    static void clearLogsAfterNDays(std::int64_t days, bool removeLogsFolder);
};

}  // namespace brindle
