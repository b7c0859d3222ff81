#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Locale.h"

namespace platform {

// Numbers to and from text through ICU. Each style starts from the locale's own pattern
// (decimal: up to three fraction digits with grouping; currency: the currency's digits;
// percent: whole percent; none: whole number, no grouping); the digit and grouping settings
// then override it. Rounding is half-even. The locale is the device's current one, read at
// each call, until set. Parsing must consume the whole text.
// Safe to use from several threads at once; setters may race only with themselves.
class NumberFormatter {
public:
    enum class Style { none, decimal, currency, percent };

    NumberFormatter();
    ~NumberFormatter();
    NumberFormatter(const NumberFormatter& other);
    NumberFormatter& operator=(const NumberFormatter& other);

    Style numberStyle() const;
    void setNumberStyle(Style style);
    Locale locale() const;
    void setLocale(Locale locale);

    void setMinimumFractionDigits(int digits);
    void setMaximumFractionDigits(int digits);
    void setMinimumIntegerDigits(int digits);
    void setUsesGroupingSeparator(bool uses);
    // ISO 4217 code ("EUR", "USD"); the locale's currency until set.
    void setCurrencyCode(std::string code);

    std::string string(double number) const;
    // Absent when the text is not a number in this style as a whole.
    std::optional<double> number(const std::string& text) const;

    static std::string localizedString(double number, Style style);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
