#pragma once

#include <cstdint>
#include <string>

#include "platform/Date.h"

namespace brindle {

namespace Double {
// The value rounded to `places` decimals, halves away from zero (2.125 -> 2.13, -2.125 -> -2.13).
double rounded(double value, std::int64_t places);
}  // namespace Double

namespace Date {
// Milliseconds since 1970, rounded to the nearest, halves away from zero.
std::int64_t millisecondsSince1970(platform::Date date);
// The date `milliseconds` after 1970-01-01 00:00:00 UTC.
platform::Date fromMilliseconds(std::int64_t milliseconds);
// `date` in `format`, in UTC with the device's locale.
std::string getUTCFormateDate(platform::Date date, const std::string& format);
}  // namespace Date

}  // namespace brindle
