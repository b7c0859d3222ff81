#include "app/core/base/Common.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <exception>
#include <regex>
#include <stdexcept>

#include "app/core/support/LocalizeManager.h"
#include "app/core/support/TracerManager.h"
#include "platform/DateFormatter.h"
#include "platform/DebugLog.h"
#include "platform/Locale.h"
#include "platform/NotificationCenter.h"
#include "platform/TimeZone.h"
#include "platform/crypto/Base64.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

namespace corvanta {

using platform::Value;

namespace {

bool allOf(std::string_view text, std::string_view allowed) {
    return text.find_first_not_of(allowed) == std::string_view::npos;
}

bool isNestedKey(std::string_view key) {
    return key == "WorksiteAddress" || key == "EquipmentAddress" || key == "travelinfo";
}

bool isHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Whether the text reads as a URL: only the characters a URL may hold, escapes complete and
// at most one fragment mark.
bool readsAsUrl(std::string_view text) {
    static constexpr std::string_view kAllowed = "-._~:/?#[]@!$&'()*+,;=";
    bool fragment = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            if (i + 2 >= text.size()) return false;
            if (!isHexDigit(text[i + 1]) || !isHexDigit(text[i + 2])) return false;
            i += 2;
        } else if (c == '#') {
            if (fragment) return false;
            fragment = true;
        } else if (!std::isalnum(static_cast<unsigned char>(c)) && kAllowed.find(c) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

// Escapes every byte outside the characters a URL fragment may hold.
std::string percentEncodedForFragment(std::string_view text) {
    static constexpr std::string_view kAllowed = "!$&'()*+,-./:;=?@_~";
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x80 && std::isalnum(byte)) || kAllowed.find(c) != std::string_view::npos) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

std::optional<platform::Date> readServerDate(const Value& value) {
    if (!value.isString()) return std::nullopt;
    for (const char* pattern : {"yyyy-MM-dd'T'HH:mm:ss.SSS", "yyyy-MM-dd'T'HH:mm:ss"}) {
        platform::DateFormatter formatter;
        formatter.setLocale(platform::Locale::posix());
        formatter.setTimeZone(platform::TimeZone::current());
        formatter.setDateFormat(pattern);
        if (auto date = formatter.date(value.stringValue())) return date;
    }
    return std::nullopt;
}

// The values' own ordering: numbers by value, texts by their characters, dates by time; values
// of different kinds by kind, so the sort stays well defined.
bool valueLess(const Value& a, const Value& b) {
    if (a.isNumber() && b.isNumber()) return a.doubleValue() < b.doubleValue();
    if (a.kind() != b.kind()) return static_cast<int>(a.kind()) < static_cast<int>(b.kind());
    if (a.isString()) return *a.stringPtr() < *b.stringPtr();
    if (a.isDate()) return a.asDate()->timeIntervalSinceReferenceDate() < b.asDate()->timeIntervalSinceReferenceDate();
    return false;
}

Value flatten(const Value& record) {
    const auto* dict = record.dictionaryPtr();
    if (!dict) throw std::invalid_argument("not a record");
    Value::List out;
    // The dictionary is ordered by key already.
    for (const auto& [key, value] : *dict) {
        if (isNestedKey(key)) {
            out.push_back(Value::dictionary({{key, flatten(value)}}));
        } else {
            if (!value.isString() && !value.isNull()) throw std::invalid_argument("value of " + key + " is not a text");
            out.push_back(Value::dictionary({{key, Value(value.stringValue())}}));
        }
    }
    return Value(std::move(out));
}

}  // namespace

// --- Texts ---

std::string Common::stringByRemovingLeadingAndTrailingWhiteSpaces(const std::string& text) {
    if (text.find(' ') == std::string::npos) return text;
    std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string::npos) return "";
    std::size_t end = text.find_last_not_of(' ');
    return text.substr(begin, end - begin + 1);
}

std::string Common::removeAllSpacesWithSingleSpace(const std::string& text) {
    static const std::regex spaces("[ ]+");
    const std::string single = std::regex_replace(text, spaces, " ");
    const auto blank = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    std::size_t begin = 0, end = single.size();
    while (begin < end && blank(single[begin])) ++begin;
    while (end > begin && blank(single[end - 1])) --end;
    return single.substr(begin, end - begin);
}

std::optional<std::string> Common::URLEncodedValue(const std::string& text) {
    if (text.empty()) return std::nullopt;
    if (readsAsUrl(text)) return text;
    std::string encoded = percentEncodedForFragment(text);
    if (readsAsUrl(encoded)) return encoded;
    return std::nullopt;
}

std::string Common::base64StringFromData(const std::optional<Value::Bytes>& data) {
    if (!data) return "";
    platform::crypto::Base64::EncodingOptions options;
    options.lineLength = platform::crypto::Base64::LineLength::Length64;
    return platform::crypto::Base64::encode(*data, options);
}

// --- Numbers and input checks ---

std::string Common::roundedDecimalValue(const std::string& text) {
    char out[64];
    std::snprintf(out, sizeof out, "%0.2f", Value(text.empty() ? std::string("0") : text).doubleValue());
    return out;
}

bool Common::qtyValidation(const std::string& text) {
    if (text.empty()) return true;
    if (Value(text).doubleValue() == 0) return false;
    if (text.size() > 4 || text.find('\n') != std::string::npos) return false;
    return allOf(text, "0123456789");
}

bool Common::digitValidation(const std::string& text, std::size_t textLimit) {
    if (text.empty()) return true;
    if (text.size() > textLimit || text.find('\n') != std::string::npos) return false;
    return allOf(text, "0123456789");
}

bool Common::decimalValidation(const std::string& text, std::size_t allowedDigits, std::size_t decimals) {
    if (text.empty()) return true;
    const std::size_t point = text.find('.');
    if (point != std::string::npos && text.find('.', point + 1) != std::string::npos) return false;
    const std::size_t before = point == std::string::npos ? text.size() : point;
    const std::size_t after = point == std::string::npos ? 0 : text.size() - point - 1;
    if (before > allowedDigits || after > decimals) return false;
    return allOf(text, "0123456789.");
}

// --- Time texts ---

std::int64_t Common::secondsFromHrs(const std::string& hours) { return Value(hours).intValue() * 3600; }

std::int64_t Common::secondsFromMinsStr(const std::string& minutes) { return Value(minutes).intValue() * 60; }

std::int64_t Common::secondsFromHrs(const std::string& hours, const std::string& minutes) {
    return secondsFromHrs(hours) + secondsFromMinsStr(minutes);
}

std::string Common::hrsFromTime(const std::string& hours, const std::string& minutes) {
    char out[64];
    std::snprintf(out, sizeof out, "%.2f", static_cast<double>(secondsFromHrs(hours, minutes)) / 3600.0);
    return out;
}

std::string Common::hrsMinsSecsText(const std::string& decimalHours) {
    const double x = Value(decimalHours).doubleValue();
    const long long h = static_cast<long long>(std::floor(x));
    const long long m = std::llround(x * 60) % 60;
    char hoursPart[64], minutesPart[64];
    std::snprintf(hoursPart, sizeof hoursPart, "%02lld ", h);
    std::snprintf(minutesPart, sizeof minutesPart, " %02lld ", m);
    return hoursPart + LocalizeManager::localizedStringForKey("h") + minutesPart +
           LocalizeManager::localizedStringForKey("m");
}

platform::ui::AttributedString Common::hrsMinsSecsAttributedText(const std::string& decimalHours) {
    const platform::ui::Font font = platform::ui::Font::named("HelveticaNeueLTCom-Roman", scaledSize(12));
    const platform::ui::Color color = platform::ui::Color::rgb255(133, 126, 126);
    if (decimalHours.empty()) {
        platform::ui::AttributedString none("--");
        setFontColorForText("--", font, color, none);
        return none;
    }
    const double x = Value(decimalHours).doubleValue();
    const long long h = static_cast<long long>(std::floor(x));
    const long long m = std::llround(x * 60) % 60;
    const std::string hourUnit = LocalizeManager::localizedStringForKey("h");
    const std::string minuteUnit = LocalizeManager::localizedStringForKey("m");
    char hoursPart[64], minutesPart[64];
    std::snprintf(hoursPart, sizeof hoursPart, "%02lld ", h);
    std::snprintf(minutesPart, sizeof minutesPart, " %02lld ", m);
    platform::ui::AttributedString hours(hoursPart + hourUnit);
    setFontColorForText(hourUnit, font, color, hours);
    platform::ui::AttributedString minutes(minutesPart + minuteUnit);
    setFontColorForText(minuteUnit, font, color, minutes);
    hours.append(minutes);
    return hours;
}

// --- Orders and lists ---

bool Common::isAssignedOrderUsingDate(std::optional<platform::Date> estStartDate, std::optional<platform::Date> estEndDate) {
    if (!estStartDate || !estEndDate) return false;
    const auto placeholder = readServerDate(Value("1970-01-02T00:00:00"));
    if (!placeholder) return false;
    const double limit = placeholder->timeIntervalSinceReferenceDate();
    return estStartDate->timeIntervalSinceReferenceDate() > limit && estEndDate->timeIntervalSinceReferenceDate() > limit;
}

bool Common::isOpenOrder(const std::string& status) {
    std::string lowered = status;
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](unsigned char c) { return std::tolower(c); });
    return lowered == "open";
}

bool Common::isOldOrder(const std::string& flag) { return !flag.empty() && Value(flag).boolValue(); }

Value::List Common::copyArray(const Value& array) {
    if (const auto* list = array.listPtr()) return *list;
    return {};
}

void Common::sortArrayByDate(Value::List& records, const std::string& key) {
    if (records.size() < 2) return;
    // Records without a readable date go last, in their order.
    std::vector<std::pair<std::optional<platform::Date>, Value>> keyed;
    keyed.reserve(records.size());
    for (auto& record : records) keyed.emplace_back(readServerDate(record[key]), std::move(record));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (!a.first || !b.first) return a.first.has_value() && !b.first.has_value();
        return a.first->timeIntervalSinceReferenceDate() > b.first->timeIntervalSinceReferenceDate();
    });
    for (std::size_t i = 0; i < records.size(); ++i) records[i] = std::move(keyed[i].second);
}

Value::List Common::getSortedList(const Value::List& records, const std::string& key) {
    Value::List sorted = records;
    std::stable_sort(sorted.begin(), sorted.end(), [&](const Value& a, const Value& b) { return valueLess(a[key], b[key]); });
    return sorted;
}

// --- Record shapes ---

Value Common::createdictionarywithdata(const Value& records) {
    Value merged = Value(Value::Dictionary{});
    if (records.isDictionary()) return createdictionarywithdata(Value(Value::List{records}));
    const auto* list = records.listPtr();
    if (!list) return merged;
    for (const auto& record : *list) {
        const auto* dict = record.dictionaryPtr();
        if (!dict) continue;
        for (const auto& [key, value] : *dict) {
            if (isNestedKey(key) && value.isList()) {
                merged.set(key, createdictionarywithdata(value));
            } else if (value.isString() || value.isNumber() || value.isNull()) {
                merged.set(key, Value(removewhitespace(value.stringValue())));
            } else {
                // Lists and records under other keys are kept whole rather than lost.
                merged.set(key, value);
            }
        }
    }
    return merged;
}

Value Common::createonelevelarraywithdict(const Value& record) {
    try {
        return flatten(record);
    } catch (const std::exception&) {
        TracerManager::TraceInfo("Exception", "Common", "createonelevelarraywithdict:", "MEDIUM", __LINE__,
                                 std::current_exception(), "While creating one level array from Dict", "EX", "ERROR",
                                 "", Value(""));
        return Value(Value::List{});
    }
}

// --- Keyboard and focus ---

void Common::scrollToUp(platform::ui::ScrollView& scrollView, platform::ui::Rect activeFieldFrame,
                        const platform::Notification& keyboardNotification) {
    const auto keyboard = platform::ui::Keyboard::frameFromUserInfo(keyboardNotification.userInfo)
                              .value_or(platform::ui::Rect{});
    const double height = keyboard.height();
    scrollView.setContentInset({0, 0, height, 0});
    scrollView.setScrollIndicatorInsets({0, 0, height, 0});
    char line[128];
    std::snprintf(line, sizeof line, "%f-%f", scrollView.contentOffset().x, scrollView.contentOffset().y);
    platform::debugLog(line);
    platform::debugLog("CGRectContainsPoint");
    // The part of the scroll view the keyboard leaves visible, in content coordinates.
    const platform::ui::Point offset = scrollView.contentOffset();
    const double visible = std::max(0.0, scrollView.bounds().height() - height);
    double y = offset.y;
    if (activeFieldFrame.maxY() > offset.y + visible) y = activeFieldFrame.maxY() - visible;
    if (activeFieldFrame.minY() < y) y = activeFieldFrame.minY();
    if (y != offset.y) scrollView.setContentOffset({offset.x, std::max(0.0, y)});
}

void Common::scrollToBottom(platform::ui::ScrollView& scrollView) {
    scrollView.setContentInset({});
    scrollView.setScrollIndicatorInsets({});
}

void Common::txtbuttonclicked(const std::shared_ptr<platform::ui::View>& button) {
    if (!button) return;
    if (auto target = view()->viewWithTag(button->tag())) target->becomeFirstResponder();
}

// --- Sizes ---

platform::ui::Size Common::getnewsizewithwidth(double width, double height) {
    const double screenWidth = platform::ui::Screen::bounds().width();
    const double newWidth = platform::ui::Screen::isPad() ? width + 2 * screenWidth / 375 : screenWidth * width / 375;
    return {newWidth, width == 0 ? 0 : newWidth * height / width};
}

}  // namespace corvanta
