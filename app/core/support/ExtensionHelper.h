#pragma once

#include <optional>
#include <string>

#include "platform/Value.h"

namespace corvanta {

// The few values the app shares with the notification extension through the app group, and
// the extension's date and text conversions over them.
class ExtensionHelper {
public:
    static void updateTimeZoneOffset(const platform::Value& offset);
    // Null when absent.
    static platform::Value timeZoneOffset();
    static void updateLocaleCode(const std::optional<std::string>& code);
    static std::optional<std::string> localeCode();
    static void updateServerDateFormat(const std::optional<std::string>& format);
    static std::optional<std::string> serverDateFormat();
    static void updateUserDateFormat(const std::optional<std::string>& format);
    static std::optional<std::string> userDateFormat();

    // The server time as the technician's wall clock in the technician's format; "" when it
    // does not read with the stored server format.
    static std::string technicianDateStringFromUTC(const std::string& text);
    // The key's text in the shared language; absent when this program has no folder for it.
    static std::optional<std::string> localisedString(const std::string& key);
    static std::string getGroupidentifier() { return "group.Halvex.Corvanta"; }
};

}  // namespace corvanta
