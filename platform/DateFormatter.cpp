#include "platform/DateFormatter.h"

#include <mutex>

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>

#include "platform/IcuSupport.h"

namespace platform {

namespace {

using icu_support::fromUDate;
using icu_support::toUDate;
using icu_support::toUnicode;
using icu_support::toUtf8;

// 1950-01-01 00:00:00 UTC: the phone's start of the two-digit-year century.
constexpr Date kDefaultTwoDigitStart = Date::fromTimeIntervalSince1970(-631152000.0);

icu::DateFormat::EStyle icuStyle(DateFormatter::Style style) {
    switch (style) {
        case DateFormatter::Style::none: return icu::DateFormat::kNone;
        case DateFormatter::Style::short_: return icu::DateFormat::kShort;
        case DateFormatter::Style::medium: return icu::DateFormat::kMedium;
        case DateFormatter::Style::long_: return icu::DateFormat::kLong;
        case DateFormatter::Style::full: return icu::DateFormat::kFull;
    }
    return icu::DateFormat::kNone;
}

}  // namespace

struct DateFormatter::Impl {
    // Settings.
    std::optional<std::string> pattern;
    Style dateStyle = Style::none;
    Style timeStyle = Style::none;
    std::optional<Locale> locale;
    std::optional<TimeZone> timeZone;
    bool lenient = false;
    std::optional<Date> defaultDate;
    Date twoDigitStart = kDefaultTwoDigitStart;

    // One ICU formatter, rebuilt when a setting or the device's locale or zone changes.
    // ICU formatters are not safe for concurrent use, so every use holds the mutex.
    mutable std::mutex mutex;
    mutable std::unique_ptr<icu::SimpleDateFormat> formatter;
    mutable std::string formatterLocale;
    // Kept so that the zone it was built for stays alive and is recognised by identity.
    mutable std::optional<TimeZone> formatterZone;

    Impl() = default;
    Impl(const Impl& other)
        : pattern(other.pattern), dateStyle(other.dateStyle), timeStyle(other.timeStyle), locale(other.locale),
          timeZone(other.timeZone), lenient(other.lenient), defaultDate(other.defaultDate),
          twoDigitStart(other.twoDigitStart) {}

    void invalidate() const {
        formatter.reset();
        formatterLocale.clear();
        formatterZone.reset();
    }

    Locale resolvedLocale() const { return locale ? *locale : Locale::current(); }
    TimeZone resolvedZone() const { return timeZone ? *timeZone : TimeZone::current(); }

    std::string resolvedPattern(const Locale& loc) const {
        if (pattern) return *pattern;
        if (dateStyle == Style::none && timeStyle == Style::none) return {};
        std::unique_ptr<icu::DateFormat> styled(icu::DateFormat::createDateTimeInstance(
            icuStyle(dateStyle), icuStyle(timeStyle), icu_support::icuLocale(loc)));
        auto* simple = dynamic_cast<icu::SimpleDateFormat*>(styled.get());
        if (!simple) return {};
        icu::UnicodeString text;
        simple->toPattern(text);
        return toUtf8(text);
    }

    // Call with the mutex held. Null when the pattern is empty or ICU refuses it.
    icu::SimpleDateFormat* icuFormatter() const {
        const Locale loc = resolvedLocale();
        const TimeZone zone = resolvedZone();
        if (formatter && formatterLocale == loc.identifier() && formatterZone &&
            &formatterZone->impl() == &zone.impl()) {
            return formatter.get();
        }
        invalidate();
        const std::string text = resolvedPattern(loc);
        if (text.empty()) return nullptr;
        UErrorCode status = U_ZERO_ERROR;
        const icu::Locale icuLoc = icu_support::icuLocale(loc);
        auto made = std::make_unique<icu::SimpleDateFormat>(toUnicode(text), icuLoc, status);
        if (U_FAILURE(status)) return nullptr;
        auto calendar = icu_support::gregorianCalendar(zone, loc);
        if (!calendar) return nullptr;
        made->adoptCalendar(calendar.release());
        made->setLenient(lenient);
        // Set explicitly: ICU's own default reads the system clock.
        made->set2DigitYearStart(toUDate(twoDigitStart), status);
        if (U_FAILURE(status)) return nullptr;
        formatter = std::move(made);
        formatterLocale = loc.identifier();
        formatterZone = zone;
        return formatter.get();
    }
};

DateFormatter::DateFormatter() : impl_(std::make_unique<Impl>()) {}

DateFormatter::~DateFormatter() = default;

DateFormatter::DateFormatter(const DateFormatter& other) : impl_(icu_support::lockedCopy(*other.impl_)) {}

DateFormatter& DateFormatter::operator=(const DateFormatter& other) {
    if (this != &other) impl_ = icu_support::lockedCopy(*other.impl_);
    return *this;
}

std::string DateFormatter::dateFormat() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->resolvedPattern(impl_->resolvedLocale());
}

void DateFormatter::setDateFormat(std::string pattern) {
    std::lock_guard lock(impl_->mutex);
    impl_->pattern = std::move(pattern);
    impl_->invalidate();
}

void DateFormatter::setLocalizedDateFormatFromTemplate(const std::string& skeleton) {
    std::lock_guard lock(impl_->mutex);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(icu_support::icuLocale(impl_->resolvedLocale()), status));
    if (U_FAILURE(status) || !generator) return;
    const icu::UnicodeString best = generator->getBestPattern(toUnicode(skeleton), status);
    if (U_FAILURE(status)) return;
    impl_->pattern = toUtf8(best);
    impl_->invalidate();
}

DateFormatter::Style DateFormatter::dateStyle() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->dateStyle;
}

void DateFormatter::setDateStyle(Style style) {
    std::lock_guard lock(impl_->mutex);
    impl_->dateStyle = style;
    impl_->pattern.reset();
    impl_->invalidate();
}

DateFormatter::Style DateFormatter::timeStyle() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->timeStyle;
}

void DateFormatter::setTimeStyle(Style style) {
    std::lock_guard lock(impl_->mutex);
    impl_->timeStyle = style;
    impl_->pattern.reset();
    impl_->invalidate();
}

Locale DateFormatter::locale() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->resolvedLocale();
}

void DateFormatter::setLocale(Locale locale) {
    std::lock_guard lock(impl_->mutex);
    impl_->locale = std::move(locale);
    impl_->invalidate();
}

TimeZone DateFormatter::timeZone() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->resolvedZone();
}

void DateFormatter::setTimeZone(TimeZone zone) {
    std::lock_guard lock(impl_->mutex);
    impl_->timeZone = std::move(zone);
    impl_->invalidate();
}

bool DateFormatter::isLenient() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->lenient;
}

void DateFormatter::setLenient(bool lenient) {
    std::lock_guard lock(impl_->mutex);
    impl_->lenient = lenient;
    impl_->invalidate();
}

std::optional<Date> DateFormatter::defaultDate() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->defaultDate;
}

void DateFormatter::setDefaultDate(std::optional<Date> date) {
    std::lock_guard lock(impl_->mutex);
    impl_->defaultDate = date;
}

Date DateFormatter::twoDigitStartDate() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->twoDigitStart;
}

void DateFormatter::setTwoDigitStartDate(Date date) {
    std::lock_guard lock(impl_->mutex);
    impl_->twoDigitStart = date;
    impl_->invalidate();
}

std::string DateFormatter::string(Date date) const {
    std::lock_guard lock(impl_->mutex);
    const icu::SimpleDateFormat* formatter = impl_->icuFormatter();
    if (!formatter) return {};
    icu::UnicodeString text;
    formatter->format(toUDate(date), text);
    return toUtf8(text);
}

std::optional<Date> DateFormatter::date(const std::string& text) const {
    if (text.empty()) return std::nullopt;
    std::lock_guard lock(impl_->mutex);
    const icu::SimpleDateFormat* formatter = impl_->icuFormatter();
    if (!formatter) return std::nullopt;
    std::unique_ptr<icu::Calendar> calendar(formatter->getCalendar()->clone());
    if (!calendar) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    if (impl_->defaultDate) {
        calendar->setTime(toUDate(*impl_->defaultDate), status);
    } else {
        calendar->clear();
    }
    const icu::UnicodeString input = toUnicode(text);
    icu::ParsePosition position(0);
    formatter->parse(input, *calendar, position);
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) return std::nullopt;
    const UDate udate = calendar->getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    return fromUDate(udate);
}

std::string DateFormatter::localizedString(Date date, Style dateStyle, Style timeStyle) {
    DateFormatter formatter;
    formatter.setDateStyle(dateStyle);
    formatter.setTimeStyle(timeStyle);
    return formatter.string(date);
}

}  // namespace platform
