#include "platform/Value.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace platform {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipSpace(std::string_view s, std::size_t i = 0) {
    while (i < s.size() && isSpace(s[i])) ++i;
    return i;
}

// Truncates toward zero and saturates, as a cast of an out-of-range double must not be undefined.
std::int64_t truncateReal(double d) {
    if (std::isnan(d)) return 0;
    if (d >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
    if (d <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d);
}

// The text's integerValue: leading white space, a sign, digits; stops at the first other
// character; saturates on overflow.
std::int64_t leadingInteger(std::string_view s) {
    std::size_t i = skipSpace(s);
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    std::uint64_t magnitude = 0;
    bool overflow = false;
    const std::uint64_t limit = negative ? 9223372036854775808ULL : 9223372036854775807ULL;
    for (; i < s.size() && isDigit(s[i]); ++i) {
        const auto digit = static_cast<std::uint64_t>(s[i] - '0');
        if (overflow || magnitude > (limit - digit) / 10) {
            overflow = true;
            continue;
        }
        magnitude = magnitude * 10 + digit;
    }
    if (overflow) return negative ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    if (negative) return magnitude == 9223372036854775808ULL ? std::numeric_limits<std::int64_t>::min()
                                                             : -static_cast<std::int64_t>(magnitude);
    return static_cast<std::int64_t>(magnitude);
}

// The text's doubleValue: the longest leading decimal number (no hex, no "inf"), 0 when none.
double leadingReal(std::string_view s) {
    std::size_t i = skipSpace(s);
    const std::size_t start = i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && isDigit(s[j])) {
            while (j < s.size() && isDigit(s[j])) ++j;
            i = j;
        }
    }
    // strtod in the C locale: independent of the process locale's decimal separator.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    const std::string number(s.substr(start, i - start));
    return strtod_l(number.c_str(), nullptr, cLocale);
}

bool leadingBool(std::string_view s) {
    std::size_t i = skipSpace(s);
    if (i >= s.size()) return false;
    const char c = s[i];
    if (c == 'Y' || c == 'y' || c == 'T' || c == 't') return true;
    if (c == '+' || c == '-') ++i;
    while (i < s.size() && s[i] == '0') ++i;
    return i < s.size() && s[i] >= '1' && s[i] <= '9';
}

// "2001-01-01 00:00:00 +0000", the phone's description of a date.
std::string dateText(Date date) {
    const double unix = std::floor(date.timeIntervalSince1970());
    if (!std::isfinite(unix) || std::fabs(unix) > 1e15) return Value::realText(date.timeIntervalSinceReferenceDate());
    const auto total = static_cast<std::int64_t>(unix);
    std::int64_t days = total / 86400;
    std::int64_t rest = total % 86400;
    if (rest < 0) rest += 86400, --days;
    // Civil date from days since 1970-01-01 (proleptic Gregorian).
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t year = yoe + era * 400;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    if (month <= 2) ++year;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld +0000", static_cast<long long>(year),
                  static_cast<long long>(month), static_cast<long long>(day), static_cast<long long>(rest / 3600),
                  static_cast<long long>(rest / 60 % 60), static_cast<long long>(rest % 60));
    return buffer;
}

// Strings print bare in a description when they are plain words, quoted otherwise.
std::string describeString(const std::string& s) {
    bool plain = !s.empty();
    for (unsigned char c : s) {
        if (!(isDigit(static_cast<char>(c)) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '.' || c == '$' || c == '/' || c == ':' || c >= 0x80)) {
            plain = false;
            break;
        }
    }
    if (plain) return s;
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    out += '"';
    return out;
}

void describeInto(const Value& value, int level, std::string& out) {
    const std::string inner(static_cast<std::size_t>(level + 1) * 4, ' ');
    const std::string outer(static_cast<std::size_t>(level) * 4, ' ');
    switch (value.kind()) {
    case Value::Kind::Null: out += "<null>"; break;
    case Value::Kind::String: out += describeString(*value.stringPtr()); break;
    case Value::Kind::Bytes: {
        static const char* hex = "0123456789abcdef";
        const auto& bytes = *value.bytesPtr();
        out += "{length = " + std::to_string(bytes.size()) + ", bytes = 0x";
        for (auto b : bytes) out += hex[b >> 4], out += hex[b & 15];
        out += '}';
        break;
    }
    case Value::Kind::Date: out += dateText(*value.asDate()); break;
    case Value::Kind::List: {
        out += "(\n";
        const auto& list = *value.listPtr();
        for (std::size_t i = 0; i < list.size(); ++i) {
            out += inner;
            describeInto(list[i], level + 1, out);
            out += i + 1 < list.size() ? ",\n" : "\n";
        }
        out += outer + ")";
        break;
    }
    case Value::Kind::Dictionary: {
        out += "{\n";
        for (const auto& [key, item] : *value.dictionaryPtr()) {
            out += inner + describeString(key) + " = ";
            describeInto(item, level + 1, out);
            out += ";\n";
        }
        out += outer + "}";
        break;
    }
    default: out += value.stringValue();
    }
}

}  // namespace

const Value& Value::null() {
    static const Value instance;
    return instance;
}

std::string Value::realText(double d) {
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d < 0 ? "-inf" : "inf";
    if (d == 0) return std::signbit(d) ? "-0" : "0";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const bool negative = text.front() == '-';
    const std::size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(negative ? 1 : 0, e - (negative ? 1 : 0)))
        if (c != '.') digits += c;
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
    std::string out = negative ? "-" : "";
    if (exponent < -4 || exponent >= 17) {
        out += digits[0];
        if (digits.size() > 1) out += '.' + digits.substr(1);
        char exp[16];
        std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += exp;
    } else if (exponent < 0) {
        out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            out += digits + std::string(whole - digits.size(), '0');
        } else {
            out += digits.substr(0, whole) + '.' + digits.substr(whole);
        }
    }
    return out;
}

std::optional<bool> Value::asBool() const {
    switch (kind()) {
    case Kind::Bool: return std::get<bool>(data_);
    case Kind::Integer: {
        const auto i = std::get<std::int64_t>(data_);
        if (i == 0 || i == 1) return i == 1;
        return std::nullopt;
    }
    case Kind::Real: {
        const auto d = std::get<double>(data_);
        if (d == 0 || d == 1) return d == 1;
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

std::optional<std::int64_t> Value::asInteger() const {
    switch (kind()) {
    case Kind::Bool: return std::get<bool>(data_) ? 1 : 0;
    case Kind::Integer: return std::get<std::int64_t>(data_);
    case Kind::Real: {
        // Only an exact value casts, as a number object answers an `as? Int`.
        const auto d = std::get<double>(data_);
        if (std::isfinite(d) && d == std::trunc(d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0)
            return static_cast<std::int64_t>(d);
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

std::optional<double> Value::asReal() const {
    switch (kind()) {
    case Kind::Bool: return std::get<bool>(data_) ? 1.0 : 0.0;
    case Kind::Integer: {
        const auto i = std::get<std::int64_t>(data_);
        const auto d = static_cast<double>(i);
        // Exactness check without converting 2^63 back to int64.
        if (d >= 9223372036854775808.0 || static_cast<std::int64_t>(d) != i) return std::nullopt;
        return d;
    }
    case Kind::Real: return std::get<double>(data_);
    default: return std::nullopt;
    }
}

std::optional<std::string> Value::asString() const {
    if (const auto* s = stringPtr()) return *s;
    return std::nullopt;
}

std::optional<Value::Bytes> Value::asBytes() const {
    if (const auto* b = bytesPtr()) return *b;
    return std::nullopt;
}

std::optional<Date> Value::asDate() const {
    if (const auto* d = std::get_if<Date>(&data_)) return *d;
    return std::nullopt;
}

std::int64_t Value::intValue() const {
    switch (kind()) {
    case Kind::Bool: return std::get<bool>(data_) ? 1 : 0;
    case Kind::Integer: return std::get<std::int64_t>(data_);
    case Kind::Real: return truncateReal(std::get<double>(data_));
    case Kind::String: return leadingInteger(std::get<std::string>(data_));
    default: return 0;
    }
}

double Value::doubleValue() const {
    switch (kind()) {
    case Kind::Bool: return std::get<bool>(data_) ? 1 : 0;
    case Kind::Integer: return static_cast<double>(std::get<std::int64_t>(data_));
    case Kind::Real: return std::get<double>(data_);
    case Kind::String: return leadingReal(std::get<std::string>(data_));
    default: return 0;
    }
}

bool Value::boolValue() const {
    switch (kind()) {
    case Kind::Bool: return std::get<bool>(data_);
    case Kind::Integer: return std::get<std::int64_t>(data_) != 0;
    case Kind::Real: {
        const auto d = std::get<double>(data_);
        return d != 0 && !std::isnan(d);
    }
    case Kind::String: return leadingBool(std::get<std::string>(data_));
    default: return false;
    }
}

std::string Value::stringValue() const {
    switch (kind()) {
    case Kind::Bool: return std::get<bool>(data_) ? "1" : "0";
    case Kind::Integer: return std::to_string(std::get<std::int64_t>(data_));
    case Kind::Real: return realText(std::get<double>(data_));
    case Kind::String: return std::get<std::string>(data_);
    case Kind::Date: return dateText(std::get<Date>(data_));
    default: return {};
    }
}

const Value& Value::operator[](std::string_view key) const {
    if (const auto* d = dictionaryPtr()) {
        auto it = d->find(key);
        if (it != d->end()) return it->second;
    }
    return null();
}

bool Value::contains(std::string_view key) const {
    const auto* d = dictionaryPtr();
    return d && d->find(key) != d->end();
}

Value& Value::set(std::string key, Value value) {
    if (isNull()) data_ = Dictionary{};
    if (auto* d = dictionaryPtr()) d->insert_or_assign(std::move(key), std::move(value));
    return *this;
}

bool Value::erase(std::string_view key) {
    auto* d = dictionaryPtr();
    if (!d) return false;
    auto it = d->find(key);
    if (it == d->end()) return false;
    d->erase(it);
    return true;
}

const Value& Value::operator[](std::size_t index) const {
    if (const auto* l = listPtr(); l && index < l->size()) return (*l)[index];
    return null();
}

void Value::push_back(Value value) {
    if (isNull()) data_ = List{};
    if (auto* l = listPtr()) l->push_back(std::move(value));
}

std::size_t Value::size() const {
    if (const auto* l = listPtr()) return l->size();
    if (const auto* d = dictionaryPtr()) return d->size();
    return 0;
}

bool operator==(const Value& a, const Value& b) {
    if (a.kind() != b.kind()) return false;
    if (a.kind() == Value::Kind::Real) {
        const double x = std::get<double>(a.data_), y = std::get<double>(b.data_);
        return x == y || (std::isnan(x) && std::isnan(y));
    }
    return a.data_ == b.data_;
}

std::string Value::describe() const {
    std::string out;
    describeInto(*this, 0, out);
    return out;
}

}  // namespace platform
