#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Date.h"

namespace platform {

// A time zone by identifier ("UTC", "GMT", "Europe/Berlin", "America/Chicago") or a fixed
// offset from GMT. A value: copies share one immutable zone. The device's zone is state set
// explicitly (default "UTC"); the machine's zone and ICU's default are never consulted.
class TimeZone {
public:
    // GMT.
    TimeZone();

    // Absent for an identifier the zone database does not know.
    static std::optional<TimeZone> named(const std::string& identifier);
    // A fixed offset; identifier "GMT" for 0, else "GMT+hhmm" / "GMT-hhmm". Absent beyond ±18 h.
    static std::optional<TimeZone> withSecondsFromGMT(int seconds);
    static TimeZone gmt();
    static TimeZone utc();
    static std::vector<std::string> knownTimeZoneIdentifiers();

    // Device state; thread-safe.
    static TimeZone current();
    static void setCurrent(const TimeZone& zone);
    // Back to "UTC" (also run by testing::resetProcess()).
    static void resetToDefault();

    const std::string& identifier() const;
    int secondsFromGMT(Date date) const;
    int secondsFromGMT() const;  // at Clock::now()
    // The short name in English ("CST", "CDT", "GMT+1"), as the phone shows it.
    std::string abbreviation(Date date) const;
    bool isDaylightSavingTime(Date date) const;
    // Seconds added for daylight saving at `date` (3600 in summer for most zones).
    double daylightSavingTimeOffset(Date date) const;

    friend bool operator==(const TimeZone& a, const TimeZone& b) { return a.identifier() == b.identifier(); }

    struct Impl;
    const Impl& impl() const { return *impl_; }

private:
    explicit TimeZone(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}
    std::shared_ptr<const Impl> impl_;
};

}  // namespace platform
