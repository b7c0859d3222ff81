#pragma once

#include <cstdint>
#include <string>

namespace platform {

// A byte count as the phone writes it: "Zero KB", "1 byte", "512 bytes", "512 KB", "1.5 MB",
// "2.25 GB". Written by hand: ICU's unit formatting writes "kB" and has no "Zero KB".
// The unit is the largest allowed one the count reaches; kilobytes show no fraction digits,
// megabytes one, gigabytes and above two, trailing zeros dropped. The number follows the
// device's current locale ("1,5 MB" in de_DE); the unit names are the English ones.
class ByteCountFormatter {
public:
    // file and decimal count 1000 bytes to the kilobyte, memory and binary 1024.
    enum class CountStyle { file = 0, memory = 1, decimal = 2, binary = 3 };

    // Allowed units, a bit set; useDefault lets the formatter pick from all of them.
    enum Units : unsigned {
        useDefault = 0,
        useBytes = 1u << 0,
        useKB = 1u << 1,
        useMB = 1u << 2,
        useGB = 1u << 3,
        useTB = 1u << 4,
        usePB = 1u << 5,
        useEB = 1u << 6,
        useAll = 0xFFFFu,
    };

    CountStyle countStyle() const { return countStyle_; }
    void setCountStyle(CountStyle style) { countStyle_ = style; }
    unsigned allowedUnits() const { return allowedUnits_; }
    void setAllowedUnits(unsigned units) { allowedUnits_ = units; }
    bool includesUnit() const { return includesUnit_; }
    void setIncludesUnit(bool includes) { includesUnit_ = includes; }
    bool includesCount() const { return includesCount_; }
    void setIncludesCount(bool includes) { includesCount_ = includes; }
    // "Zero KB" rather than "0 KB".
    bool allowsNonnumericFormatting() const { return allowsNonnumericFormatting_; }
    void setAllowsNonnumericFormatting(bool allows) { allowsNonnumericFormatting_ = allows; }
    // "2.0 MB" rather than "2 MB".
    bool zeroPadsFractionDigits() const { return zeroPadsFractionDigits_; }
    void setZeroPadsFractionDigits(bool pads) { zeroPadsFractionDigits_ = pads; }

    std::string string(std::int64_t byteCount) const;
    static std::string string(std::int64_t byteCount, CountStyle style);

private:
    CountStyle countStyle_ = CountStyle::file;
    unsigned allowedUnits_ = useDefault;
    bool includesUnit_ = true;
    bool includesCount_ = true;
    bool allowsNonnumericFormatting_ = true;
    bool zeroPadsFractionDigits_ = false;
};

}  // namespace platform
