#include "Brindle/Extensions.h"

#include <cmath>
#include <limits>

#include "platform/DateFormatter.h"
#include "platform/TimeZone.h"

namespace brindle {

namespace Double {
double rounded(double value, std::int64_t places) {
    const double divisor = std::pow(10.0, static_cast<double>(places));
    return std::round(value * divisor) / divisor;
}
}  // namespace Double

namespace Date {
std::int64_t millisecondsSince1970(platform::Date date) {
    const double ms = std::round(date.timeIntervalSince1970() * 1000.0);
    // Out-of-range dates clamp instead of overflowing.
    if (!(ms > static_cast<double>(std::numeric_limits<std::int64_t>::min()))) {
        return std::numeric_limits<std::int64_t>::min();
    }
    if (ms >= static_cast<double>(std::numeric_limits<std::int64_t>::max())) {
        return std::numeric_limits<std::int64_t>::max();
    }
    return static_cast<std::int64_t>(ms);
}

platform::Date fromMilliseconds(std::int64_t milliseconds) {
    return platform::Date::fromTimeIntervalSince1970(static_cast<double>(milliseconds) / 1000.0);
}

std::string getUTCFormateDate(platform::Date date, const std::string& format) {
    platform::DateFormatter formatter;
    formatter.setTimeZone(platform::TimeZone::utc());
    formatter.setDateFormat(format);
    return formatter.string(date);
}
}  // namespace Date

}  // namespace brindle
