#include "platform/ByteCountFormatter.h"

#include <array>
#include <cmath>
#include <memory>

#include <unicode/numfmt.h>

#include "platform/IcuSupport.h"
#include "platform/Locale.h"

namespace platform {

namespace {

struct Unit {
    const char* name;
    unsigned bit;
    int fractionDigits;
};

// In order of size; unit i is base^i bytes.
constexpr std::array<Unit, 7> kUnits{{
    {"bytes", ByteCountFormatter::useBytes, 0},
    {"KB", ByteCountFormatter::useKB, 0},
    {"MB", ByteCountFormatter::useMB, 1},
    {"GB", ByteCountFormatter::useGB, 2},
    {"TB", ByteCountFormatter::useTB, 2},
    {"PB", ByteCountFormatter::usePB, 2},
    {"EB", ByteCountFormatter::useEB, 2},
}};

bool allowed(unsigned units, std::size_t index) {
    if (units == ByteCountFormatter::useDefault) return true;
    // Bits above exabytes (larger units) can only mean the largest unit we have.
    if (index == kUnits.size() - 1 && (units & ~0x3Fu) != 0) return true;
    return (units & kUnits[index].bit) != 0;
}

std::size_t smallestAllowed(unsigned units) {
    for (std::size_t i = 0; i < kUnits.size(); ++i) {
        if (allowed(units, i)) return i;
    }
    return 1;
}

std::string formatNumber(double value, int fractionDigits, bool zeroPads) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(
        icu::NumberFormat::createInstance(icu_support::icuLocale(Locale::current()), UNUM_DECIMAL, status));
    if (U_FAILURE(status) || !format) return {};
    format->setGroupingUsed(true);
    format->setMinimumFractionDigits(zeroPads ? fractionDigits : 0);
    format->setMaximumFractionDigits(fractionDigits);
    icu::UnicodeString text;
    format->format(value, text);
    return icu_support::toUtf8(text);
}

double roundTo(double value, int fractionDigits) {
    const double scale = std::pow(10.0, fractionDigits);
    return std::nearbyint(value * scale) / scale;
}

}  // namespace

std::string ByteCountFormatter::string(std::int64_t byteCount) const {
    const unsigned units = allowedUnits_;
    const double base = (countStyle_ == CountStyle::memory || countStyle_ == CountStyle::binary) ? 1024.0 : 1000.0;
    const double magnitude = std::fabs(static_cast<double>(byteCount));

    std::size_t index = smallestAllowed(units);
    std::string number;
    if (byteCount == 0 && allowsNonnumericFormatting_ && includesUnit_) {
        if (allowed(units, 1)) index = 1;
        number = "Zero";
    } else {
        for (std::size_t i = index + 1; i < kUnits.size(); ++i) {
            if (allowed(units, i) && magnitude >= std::pow(base, static_cast<double>(i))) index = i;
        }
        double value = magnitude / std::pow(base, static_cast<double>(index));
        // 999,999 bytes would round to "1,000 KB": the next allowed unit says it better.
        for (std::size_t next = index + 1;
             next < kUnits.size() && roundTo(value, kUnits[index].fractionDigits) >= base; ++next) {
            if (!allowed(units, next)) continue;
            value = magnitude / std::pow(base, static_cast<double>(next));
            index = next;
        }
        number = formatNumber(byteCount < 0 ? -value : value, kUnits[index].fractionDigits, zeroPadsFractionDigits_);
    }

    std::string unit = kUnits[index].name;
    if (index == 0 && magnitude == 1) unit = "byte";

    if (!includesUnit_) return number;
    if (!includesCount_) return unit;
    return number + ' ' + unit;
}

std::string ByteCountFormatter::string(std::int64_t byteCount, CountStyle style) {
    ByteCountFormatter formatter;
    formatter.setCountStyle(style);
    return formatter.string(byteCount);
}

}  // namespace platform
