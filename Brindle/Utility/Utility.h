#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/TimeZone.h"

namespace platform {
class Value;
}

namespace brindle {

// Time texts for people and the library's switchable console print.
class Utility {
public:
    // The current time, "yyyy-MMM-dd HH:mm:ss ZZZ" in the device's zone and locale; with the
    // flag, one space and the zone's identifier follow.
    static std::string getFormattedTime(bool timeZoneIdentifierRequired);
    // `dateStr` read with `format` (en_US_POSIX) in `timeZone` (absent: the device's zone),
    // written in the display format in the device's zone with English months, a space and the
    // zone's identifier. Empty when the text does not match.
    static std::string getDateAsString(const std::string& dateStr, const std::string& format,
                                       const std::optional<platform::TimeZone>& timeZone = platform::TimeZone::utc());
    // Prints the text and a line feed on standard output while BrindleManager's printLog is on.
    static void textPrint(std::string_view text);
    static void textPrint(const std::string& text) { textPrint(std::string_view(text)); }
    static void textPrint(const char* text) { textPrint(std::string_view(text ? text : "")); }
    static void textPrint(const platform::Value& value);
};

}  // namespace brindle
