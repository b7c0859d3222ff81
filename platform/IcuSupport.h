#pragma once

// Internal to the platform library: include only from .cpp files (pulls in ICU).

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include "platform/Date.h"

namespace platform {
class Locale;
class TimeZone;
}  // namespace platform

namespace platform::icu_support {

// ICU keeps milliseconds since 1970 as a double.
inline double toUDate(Date date) { return date.timeIntervalSince1970() * 1000.0; }
inline Date fromUDate(double udate) { return Date::fromTimeIntervalSince1970(udate / 1000.0); }

inline icu::UnicodeString toUnicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

inline std::string toUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Accepts both "de_DE" and BCP 47 "de-DE".
icu::Locale icuLocale(const std::string& identifier);
icu::Locale icuLocale(const Locale& locale);

// A fresh ICU zone for `zone` (caller owns it).
std::unique_ptr<icu::TimeZone> icuTimeZone(const TimeZone& zone);

// A Gregorian calendar in `zone` with the week rules of `locale`, never ICU's defaults.
std::unique_ptr<icu::Calendar> gregorianCalendar(const TimeZone& zone, const Locale& locale);

// A copy of a formatter's state taken under its lock, for the copyable formatter classes.
template <class Impl>
std::unique_ptr<Impl> lockedCopy(Impl& impl) {
    std::lock_guard lock(impl.mutex);
    return std::make_unique<Impl>(impl);
}

}  // namespace platform::icu_support
