#include "Brindle/Utility/Utility.h"

#include <cstdio>
#include <mutex>

#include "Brindle/BrindleManager.h"
#include "platform/Clock.h"
#include "platform/DateFormatter.h"
#include "platform/Locale.h"
#include "platform/Value.h"

namespace brindle {

namespace {
constexpr const char* kDisplayFormat = "yyyy-MMM-dd HH:mm:ss ZZZ";
}

std::string Utility::getFormattedTime(bool timeZoneIdentifierRequired) {
    platform::DateFormatter formatter;
    formatter.setDateFormat(kDisplayFormat);
    const auto zone = platform::TimeZone::current();
    formatter.setTimeZone(zone);
    formatter.setLocale(platform::Locale::current());
    std::string text = formatter.string(platform::Clock::now());
    if (timeZoneIdentifierRequired) text += " " + zone.identifier();
    return text;
}

std::string Utility::getDateAsString(const std::string& dateStr, const std::string& format,
                                     const std::optional<platform::TimeZone>& timeZone) {
    platform::DateFormatter formatter;
    formatter.setDateFormat(format);
    formatter.setLocale(platform::Locale::posix());
    formatter.setTimeZone(timeZone ? *timeZone : platform::TimeZone::current());
    const auto date = formatter.date(dateStr);
    if (!date) return "";
    const auto zone = platform::TimeZone::current();
    formatter.setTimeZone(zone);
    formatter.setDateFormat(kDisplayFormat);
    return formatter.string(*date) + " " + zone.identifier();
}

void Utility::textPrint(std::string_view text) {
    if (!BrindleManager::sharedInstance()->printLog()) return;
    // One write per line keeps lines of different threads apart.
    std::string line(text);
    line += '\n';
    static std::mutex consoleMutex;
    std::lock_guard lock(consoleMutex);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

void Utility::textPrint(const platform::Value& value) {
    if (const auto* text = value.stringPtr()) {
        textPrint(std::string_view(*text));
    } else {
        textPrint(std::string_view(value.describe()));
    }
}

}  // namespace brindle
