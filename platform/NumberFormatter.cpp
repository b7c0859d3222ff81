#include "platform/NumberFormatter.h"

#include <mutex>

#include <unicode/fmtable.h>
#include <unicode/numfmt.h>

#include "platform/IcuSupport.h"

namespace platform {

namespace {

UNumberFormatStyle icuStyle(NumberFormatter::Style style) {
    switch (style) {
        case NumberFormatter::Style::none: return UNUM_DECIMAL;
        case NumberFormatter::Style::decimal: return UNUM_DECIMAL;
        case NumberFormatter::Style::currency: return UNUM_CURRENCY;
        case NumberFormatter::Style::percent: return UNUM_PERCENT;
    }
    return UNUM_DECIMAL;
}

}  // namespace

struct NumberFormatter::Impl {
    Style style = Style::none;
    std::optional<Locale> locale;
    std::optional<int> minimumFractionDigits;
    std::optional<int> maximumFractionDigits;
    std::optional<int> minimumIntegerDigits;
    std::optional<bool> usesGroupingSeparator;
    std::optional<std::string> currencyCode;

    // ICU formatters are not safe for concurrent use: every use holds the mutex.
    mutable std::mutex mutex;
    mutable std::unique_ptr<icu::NumberFormat> formatter;
    mutable std::string formatterLocale;

    Impl() = default;
    Impl(const Impl& other)
        : style(other.style), locale(other.locale), minimumFractionDigits(other.minimumFractionDigits),
          maximumFractionDigits(other.maximumFractionDigits), minimumIntegerDigits(other.minimumIntegerDigits),
          usesGroupingSeparator(other.usesGroupingSeparator), currencyCode(other.currencyCode) {}

    void invalidate() {
        formatter.reset();
        formatterLocale.clear();
    }

    Locale resolvedLocale() const { return locale ? *locale : Locale::current(); }

    // Call with the mutex held.
    icu::NumberFormat* icuFormatter() const {
        const Locale loc = resolvedLocale();
        if (formatter && formatterLocale == loc.identifier()) return formatter.get();
        formatter.reset();
        formatterLocale = loc.identifier();
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::NumberFormat> made(
            icu::NumberFormat::createInstance(icu_support::icuLocale(loc), icuStyle(style), status));
        if (U_FAILURE(status) || !made) return nullptr;
        if (style == Style::none) {
            made->setMaximumFractionDigits(0);
            made->setGroupingUsed(false);
        }
        if (currencyCode && currencyCode->size() == 3) {
            icu::UnicodeString code = icu_support::toUnicode(*currencyCode);
            made->setCurrency(code.getTerminatedBuffer(), status);
            if (U_FAILURE(status)) return nullptr;
        }
        if (minimumIntegerDigits) made->setMinimumIntegerDigits(*minimumIntegerDigits);
        if (minimumFractionDigits) made->setMinimumFractionDigits(*minimumFractionDigits);
        if (maximumFractionDigits) made->setMaximumFractionDigits(*maximumFractionDigits);
        if (usesGroupingSeparator) made->setGroupingUsed(*usesGroupingSeparator);
        made->setLenient(false);
        formatter = std::move(made);
        return formatter.get();
    }
};

NumberFormatter::NumberFormatter() : impl_(std::make_unique<Impl>()) {}

NumberFormatter::~NumberFormatter() = default;

NumberFormatter::NumberFormatter(const NumberFormatter& other) : impl_(icu_support::lockedCopy(*other.impl_)) {}

NumberFormatter& NumberFormatter::operator=(const NumberFormatter& other) {
    if (this != &other) impl_ = icu_support::lockedCopy(*other.impl_);
    return *this;
}

NumberFormatter::Style NumberFormatter::numberStyle() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->style;
}

void NumberFormatter::setNumberStyle(Style style) {
    std::lock_guard lock(impl_->mutex);
    // As on the phone, a new style brings its own digit settings.
    impl_->style = style;
    impl_->minimumFractionDigits.reset();
    impl_->maximumFractionDigits.reset();
    impl_->minimumIntegerDigits.reset();
    impl_->usesGroupingSeparator.reset();
    impl_->invalidate();
}

Locale NumberFormatter::locale() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->resolvedLocale();
}

void NumberFormatter::setLocale(Locale locale) {
    std::lock_guard lock(impl_->mutex);
    impl_->locale = std::move(locale);
    impl_->invalidate();
}

void NumberFormatter::setMinimumFractionDigits(int digits) {
    std::lock_guard lock(impl_->mutex);
    impl_->minimumFractionDigits = digits;
    if (impl_->maximumFractionDigits && *impl_->maximumFractionDigits < digits) impl_->maximumFractionDigits = digits;
    impl_->invalidate();
}

void NumberFormatter::setMaximumFractionDigits(int digits) {
    std::lock_guard lock(impl_->mutex);
    impl_->maximumFractionDigits = digits;
    if (impl_->minimumFractionDigits && *impl_->minimumFractionDigits > digits) impl_->minimumFractionDigits = digits;
    impl_->invalidate();
}

void NumberFormatter::setMinimumIntegerDigits(int digits) {
    std::lock_guard lock(impl_->mutex);
    impl_->minimumIntegerDigits = digits;
    impl_->invalidate();
}

void NumberFormatter::setUsesGroupingSeparator(bool uses) {
    std::lock_guard lock(impl_->mutex);
    impl_->usesGroupingSeparator = uses;
    impl_->invalidate();
}

void NumberFormatter::setCurrencyCode(std::string code) {
    std::lock_guard lock(impl_->mutex);
    impl_->currencyCode = std::move(code);
    impl_->invalidate();
}

std::string NumberFormatter::string(double number) const {
    std::lock_guard lock(impl_->mutex);
    const icu::NumberFormat* formatter = impl_->icuFormatter();
    if (!formatter) return {};
    icu::UnicodeString text;
    formatter->format(number, text);
    return icu_support::toUtf8(text);
}

std::optional<double> NumberFormatter::number(const std::string& text) const {
    if (text.empty()) return std::nullopt;
    std::lock_guard lock(impl_->mutex);
    const icu::NumberFormat* formatter = impl_->icuFormatter();
    if (!formatter) return std::nullopt;
    const icu::UnicodeString input = icu_support::toUnicode(text);
    icu::Formattable result;
    icu::ParsePosition position(0);
    formatter->parse(input, result, position);
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const double value = result.getDouble(status);
    if (U_FAILURE(status)) return std::nullopt;
    return value;
}

std::string NumberFormatter::localizedString(double number, Style style) {
    NumberFormatter formatter;
    formatter.setNumberStyle(style);
    return formatter.string(number);
}

}  // namespace platform
