#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace brindle {

// Trace category; the app passes the raw values as integers.
enum class LOG_TRACE_TYPE : std::int64_t { UI = 0, API = 1, EXCEPTION = 2 };
// Severity grade; CRITICAL is the last value, not the first.
enum class SEVERITY_TYPE : std::int64_t { HIGH = 0, MEDIUM = 1, LOW = 2, CRITICAL = 3 };
// Entry kind.
enum class ERROR_MESSAGE : std::int64_t { ERROR = 0, INFO = 1 };
// Product; the raw value is its text.
enum class ProductName { Stellin, Varnock, Corvanta };

// The texts written into trace records.
std::string traceTypeString(LOG_TRACE_TYPE type);
std::string severityString(SEVERITY_TYPE severity);
std::string errorMessageString(ERROR_MESSAGE message);

constexpr std::int64_t rawValue(LOG_TRACE_TYPE v) { return static_cast<std::int64_t>(v); }
constexpr std::int64_t rawValue(SEVERITY_TYPE v) { return static_cast<std::int64_t>(v); }
constexpr std::int64_t rawValue(ERROR_MESSAGE v) { return static_cast<std::int64_t>(v); }
std::string rawValue(ProductName product);

// The case of a raw value; absent for one outside the table.
template <class E>
constexpr std::optional<E> fromRawValue(std::int64_t raw) {
    constexpr std::int64_t last = std::is_same_v<E, SEVERITY_TYPE> ? 3 : std::is_same_v<E, LOG_TRACE_TYPE> ? 2 : 1;
    if (raw < 0 || raw > last) return std::nullopt;
    return static_cast<E>(raw);
}
// Exact, case-sensitive match of the text.
std::optional<ProductName> productNameFromRawValue(std::string_view raw);

namespace StringConstants {
inline constexpr const char* NETWORK_SPEED_VIEW_CONTROLLER = "NetworkSpeedViewController";
}

}  // namespace brindle
