#include "app/core/base/NewCommon.h"

#include <cctype>

#include "app/core/store/StoreSupport.h"
#include "platform/DateFormatter.h"
#include "platform/Locale.h"
#include "platform/TimeZone.h"

namespace corvanta {

namespace {

platform::DateFormatter posixFormatter(const std::string& pattern) {
    platform::DateFormatter formatter;
    formatter.setLocale(platform::Locale::posix());
    formatter.setDateFormat(pattern);
    return formatter;
}

std::string rewrite(const std::string& text, const std::string& from, const std::string& to) {
    const auto date = posixFormatter(from).date(text);
    return date ? posixFormatter(to).string(*date) : "";
}

// The leading whole number, as the phone reads a text's integer value.
long long leadingNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && value < 1'000'000'000; ++i) {
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

}  // namespace

namespace {

// Length of the blank (tab or a Unicode space separator) that starts at `i`, or 0.
std::size_t blankAt(const std::string& text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u; };
    const unsigned b0 = byte(i);
    if (b0 == ' ' || b0 == '\t') return 1;
    if (b0 == 0xC2 && byte(i + 1) == 0xA0) return 2;                       // U+00A0
    if (b0 == 0xE1 && byte(i + 1) == 0x9A && byte(i + 2) == 0x80) return 3;  // U+1680
    if (b0 == 0xE2 && byte(i + 1) == 0x80) {
        const unsigned b2 = byte(i + 2);
        if ((b2 >= 0x80 && b2 <= 0x8A) || b2 == 0xAF) return 3;              // U+2000-200A, U+202F
    }
    if (b0 == 0xE2 && byte(i + 1) == 0x81 && byte(i + 2) == 0x9F) return 3;  // U+205F
    if (b0 == 0xE3 && byte(i + 1) == 0x80 && byte(i + 2) == 0x80) return 3;  // U+3000
    return 0;
}

// The zone named by the abbreviation; the device's zone when it names none.
platform::TimeZone zoneNamed(const std::string& abbreviation) {
    auto zone = platform::TimeZone::named(abbreviation);
    return zone ? *zone : platform::TimeZone::current();
}

// Seconds of characters 18-19, taken off so the instant starts its minute. A text cut short
// there counts its seconds as 0 instead of reading past its end.
platform::Date toWholeMinute(platform::Date date, const std::string& text) {
    if (text.size() <= 17) return date;
    const long long seconds = leadingNumber(text.substr(17, 2));
    return date.addingTimeInterval(-static_cast<double>(seconds));
}

}  // namespace

std::optional<platform::Date> NewCommon::datefromstring1(const std::string& text, const std::string& timezone) {
    return datefromstring2(text, timezone, "yyyy-MM-dd'T'HH:mm:ss");
}

std::optional<platform::Date> NewCommon::datefromstring2(const std::string& text, const std::string& timezone,
                                                         const std::string& format) {
    auto formatter = posixFormatter(format);
    formatter.setTimeZone(zoneNamed(timezone));
    const auto date = formatter.date(text);
    if (!date) return std::nullopt;
    return toWholeMinute(*date, text);
}

std::string NewCommon::removewhitespace(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool pending = false;
    for (std::size_t i = 0; i < text.size();) {
        if (const auto blank = blankAt(text, i)) {
            pending = !out.empty();
            i += blank;
            continue;
        }
        if (pending) out += ' ';
        pending = false;
        out += text[i++];
    }
    return out;
}

std::string NewCommon::stringtodatestring(const std::string& text) { return rewrite(text, "MM/dd/yyyy", "dd-MMM-yyyy"); }

std::string NewCommon::stringtodatetimestring(const std::string& text) {
    return rewrite(text, "MM/dd/yyyy hh:mm:ss a", "dd-MMM-yyyy | HH:mm");
}

std::string NewCommon::getValueFromDictionaryforKey(const std::string& key, int index, bool desc, bool lineBreak,
                                                    const platform::Value& dict) {
    (void)index;
    std::string value = removewhitespace(StoreSupport::textOrEmpty(dict[key]));
    if (value.empty()) {
        value = "N/A";
    } else if (key == "PromiseDate") {
        if (value == "1/1/1970") {
            value = "N/A";
            lineBreak = false;
        } else {
            value = stringtodatestring(value);
            if (value.empty()) return "";
        }
    } else if (key == "EstimatedStartTimeString" || key == "EstimatedEndTimeString") {
        value = stringtodatetimestring(value);
        if (value.empty()) return "";
    } else if (key == "EstStartTime" || key == "EstEndTime") {
        const bool epoch = value.find("1969") != std::string::npos || value.find("1970") != std::string::npos;
        if (epoch && leadingNumber(value) <= 1970) {
            value = "N/A";
            lineBreak = false;
        }
    }
    if (desc) value = " (" + value + ")";
    if (lineBreak) value = "\n" + value;
    return value;
}

}  // namespace corvanta
