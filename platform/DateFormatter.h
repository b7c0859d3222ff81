#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Date.h"
#include "platform/Locale.h"
#include "platform/TimeZone.h"

namespace platform {

// Dates to and from text through ICU, in the Gregorian calendar. A pattern is taken with
// ICU's meaning exactly as written ("YYYY" is the week-based year, "yyyy" the calendar
// year). Locale and time zone are the device's current ones, read at each call, until set.
// Parsing is strict (not lenient) by default and must consume the whole text.
// Safe to use from several threads at once; setters may race only with themselves.
class DateFormatter {
public:
    enum class Style { none, short_, medium, long_, full };

    DateFormatter();
    ~DateFormatter();
    DateFormatter(const DateFormatter& other);
    DateFormatter& operator=(const DateFormatter& other);

    // The pattern; when none was set, the pattern the styles give for the locale.
    std::string dateFormat() const;
    void setDateFormat(std::string pattern);
    // The best pattern for the locale holding the fields of `skeleton` ("yMMMd" gives
    // "MMM d, y" in en_US and "d. MMM y" in de_DE).
    void setLocalizedDateFormatFromTemplate(const std::string& skeleton);

    // Setting a style replaces a pattern set before.
    Style dateStyle() const;
    void setDateStyle(Style style);
    Style timeStyle() const;
    void setTimeStyle(Style style);

    Locale locale() const;
    void setLocale(Locale locale);
    TimeZone timeZone() const;
    void setTimeZone(TimeZone zone);

    bool isLenient() const;
    void setLenient(bool lenient);

    // Fields missing from parsed text are taken from this date (else from 1970-01-01 00:00
    // in the formatter's zone, as ICU does).
    std::optional<Date> defaultDate() const;
    void setDefaultDate(std::optional<Date> date);
    // Two-digit years are read into the hundred years starting here (default 1950-01-01 UTC).
    Date twoDigitStartDate() const;
    void setTwoDigitStartDate(Date date);

    std::string string(Date date) const;
    // Absent when the text does not match the pattern as a whole.
    std::optional<Date> date(const std::string& text) const;

    static std::string localizedString(Date date, Style dateStyle, Style timeStyle);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
