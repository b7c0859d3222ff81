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

std::optional<platform::Date> NewCommon::datefromstring1(const std::string& text, const std::string& timezone) {
    auto zone = platform::TimeZone::named(timezone);
    if (!zone || text.size() < 19) return std::nullopt;
    auto formatter = posixFormatter("yyyy-MM-dd'T'HH:mm:ss");
    formatter.setTimeZone(*zone);
    const auto date = formatter.date(text);
    if (!date) return std::nullopt;
    const std::string seconds = text.substr(17, 2);
    if (!std::isdigit(static_cast<unsigned char>(seconds[0])) || !std::isdigit(static_cast<unsigned char>(seconds[1]))) {
        return date;
    }
    return date->addingTimeInterval(-std::stod(seconds));
}

std::string NewCommon::removewhitespace(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool pending = false;
    for (char c : text) {
        if (c == ' ' || c == '\t') {
            pending = !out.empty();
            continue;
        }
        if (pending) out += ' ';
        pending = false;
        out += c;
    }
    return out;
}

std::string NewCommon::stringtodatestring(const std::string& text) { return rewrite(text, "MM/dd/yyyy", "dd-MMM-yyyy"); }

std::string NewCommon::getValueFromDictionaryforKey(const std::string& key, int index, bool desc, bool lineBreak,
                                                    const platform::Value& dict) {
    (void)index;
    std::string value = removewhitespace(StoreSupport::textOrEmpty(dict[key]));
    bool blank = true;
    for (char c : value) {
        if (!std::isspace(static_cast<unsigned char>(c))) blank = false;
    }
    if (blank) {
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
        value = rewrite(value, "MM/dd/yyyy hh:mm:ss a", "dd-MMM-yyyy | HH:mm");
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
