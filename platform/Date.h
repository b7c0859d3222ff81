#pragma once

#include <compare>

namespace platform {

// A point in time as the phone keeps it: seconds since 2001-01-01 00:00:00 UTC.
class Date {
public:
    // Seconds between 1970-01-01 and 2001-01-01.
    static constexpr double kReferenceToUnix = 978307200.0;

    constexpr Date() = default;
    constexpr explicit Date(double secondsSinceReferenceDate) : seconds_(secondsSinceReferenceDate) {}

    static constexpr Date fromTimeIntervalSince1970(double unixSeconds) { return Date(unixSeconds - kReferenceToUnix); }
    static constexpr Date distantPast() { return Date(-63114076800.0); }
    static constexpr Date distantFuture() { return Date(63113904000.0); }
    // The app-visible time (Clock::now()).
    static Date now();

    constexpr double timeIntervalSinceReferenceDate() const { return seconds_; }
    constexpr double timeIntervalSince1970() const { return seconds_ + kReferenceToUnix; }
    constexpr double timeIntervalSince(Date other) const { return seconds_ - other.seconds_; }
    constexpr Date addingTimeInterval(double seconds) const { return Date(seconds_ + seconds); }

    constexpr auto operator<=>(const Date&) const = default;

private:
    double seconds_ = 0;
};

}  // namespace platform
