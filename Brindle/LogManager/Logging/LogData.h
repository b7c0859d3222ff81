#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>

namespace brindle {

// A value type with no fields.
struct LoggerData {};

// The public entry record; nothing on the trace path uses it.
class LogData {
public:
    std::optional<std::string> logText;
    std::optional<std::string> logMethod;
    std::optional<std::string> logClass;
    std::optional<std::string> logCause;
    std::optional<std::string> logType;
    std::optional<std::string> logModule;
    std::int64_t logLineNo = 0;
    std::any logException;  // empty when none
    bool isAllowToTrace = false;
    std::optional<std::string> logApiError;
    std::optional<std::string> logSeverity;
    std::optional<std::string> content;

    // Changes no field.
    void initLogTracewith(const std::optional<LoggerData>&) {}
};

}  // namespace brindle
