#include "platform/TimeZone.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include <unicode/simpletz.h>
#include <unicode/strenum.h>
#include <unicode/tzfmt.h>

#include "platform/Clock.h"
#include "platform/IcuSupport.h"
#include "platform/Testing.h"

namespace platform {

struct TimeZone::Impl {
    std::string identifier;
    std::unique_ptr<icu::TimeZone> zone;  // only const (thread-safe) calls are made on it
};

namespace {

constexpr int kMaxOffsetSeconds = 18 * 3600;

std::shared_ptr<const TimeZone::Impl> makeImpl(std::string identifier, std::unique_ptr<icu::TimeZone> zone) {
    auto impl = std::make_shared<TimeZone::Impl>();
    impl->identifier = std::move(identifier);
    impl->zone = std::move(zone);
    return impl;
}

std::shared_ptr<const TimeZone::Impl> lookUp(const std::string& identifier) {
    if (identifier.empty()) return nullptr;
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(icu_support::toUnicode(identifier)));
    icu::UnicodeString resolved;
    if (!zone || zone->getID(resolved) == UNICODE_STRING_SIMPLE(UCAL_UNKNOWN_ZONE_ID)) return nullptr;
    return makeImpl(identifier, std::move(zone));
}

const std::shared_ptr<const TimeZone::Impl>& gmtImpl() {
    static const auto* instance = new std::shared_ptr<const TimeZone::Impl>(lookUp("GMT"));
    return *instance;
}

const std::shared_ptr<const TimeZone::Impl>& utcImpl() {
    static const auto* instance = new std::shared_ptr<const TimeZone::Impl>(lookUp("UTC"));
    return *instance;
}

struct CurrentZone {
    std::mutex mutex;
    std::shared_ptr<const TimeZone::Impl> zone = utcImpl();
};

CurrentZone& currentZone() {
    static auto* instance = new CurrentZone;
    return *instance;
}

[[maybe_unused]] const bool registeredReset = [] {
    testing::addResetHook("platform.TimeZone", [] { TimeZone::resetToDefault(); });
    return true;
}();

}  // namespace

namespace icu_support {

std::unique_ptr<icu::TimeZone> icuTimeZone(const TimeZone& zone) {
    return std::unique_ptr<icu::TimeZone>(zone.impl().zone->clone());
}

}  // namespace icu_support

TimeZone::TimeZone() : impl_(gmtImpl()) {}

std::optional<TimeZone> TimeZone::named(const std::string& identifier) {
    auto impl = lookUp(identifier);
    if (!impl) return std::nullopt;
    return TimeZone(std::move(impl));
}

std::optional<TimeZone> TimeZone::withSecondsFromGMT(int seconds) {
    if (std::abs(seconds) > kMaxOffsetSeconds) return std::nullopt;
    if (seconds == 0) return gmt();
    const int minutes = std::abs(seconds) / 60;
    char name[16];
    std::snprintf(name, sizeof name, "GMT%c%02d%02d", seconds < 0 ? '-' : '+', minutes / 60, minutes % 60);
    auto zone = std::make_unique<icu::SimpleTimeZone>(seconds * 1000, icu_support::toUnicode(name));
    return TimeZone(makeImpl(name, std::move(zone)));
}

TimeZone TimeZone::gmt() { return TimeZone(gmtImpl()); }

TimeZone TimeZone::utc() { return TimeZone(utcImpl()); }

std::vector<std::string> TimeZone::knownTimeZoneIdentifiers() {
    std::vector<std::string> identifiers;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::StringEnumeration> ids(
        icu::TimeZone::createTimeZoneIDEnumeration(UCAL_ZONE_TYPE_CANONICAL_LOCATION, nullptr, nullptr, status));
    if (U_FAILURE(status) || !ids) return identifiers;
    while (const char* id = ids->next(nullptr, status)) {
        if (U_FAILURE(status)) break;
        identifiers.emplace_back(id);
    }
    return identifiers;
}

TimeZone TimeZone::current() {
    auto& c = currentZone();
    std::lock_guard lock(c.mutex);
    return TimeZone(c.zone);
}

void TimeZone::setCurrent(const TimeZone& zone) {
    auto& c = currentZone();
    std::lock_guard lock(c.mutex);
    c.zone = zone.impl_;
}

void TimeZone::resetToDefault() { setCurrent(utc()); }

const std::string& TimeZone::identifier() const { return impl_->identifier; }

int TimeZone::secondsFromGMT(Date date) const {
    int32_t raw = 0;
    int32_t dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    impl_->zone->getOffset(icu_support::toUDate(date), false, raw, dst, status);
    if (U_FAILURE(status)) return 0;
    return (raw + dst) / 1000;
}

int TimeZone::secondsFromGMT() const { return secondsFromGMT(Clock::now()); }

std::string TimeZone::abbreviation(Date date) const {
    // The short specific name ("z") at that moment, in English, which is what the phone
    // answers. TimeZoneFormat is given the date; the zone's own display name would use ICU's
    // reading of the system clock.
    static std::mutex mutex;
    static icu::TimeZoneFormat* format = [] {
        UErrorCode status = U_ZERO_ERROR;
        return icu::TimeZoneFormat::createInstance(icu::Locale("en_US"), status);
    }();
    icu::UnicodeString name;
    if (format) {
        std::lock_guard lock(mutex);
        format->format(UTZFMT_STYLE_SPECIFIC_SHORT, *impl_->zone, icu_support::toUDate(date), name);
    }
    return icu_support::toUtf8(name);
}

bool TimeZone::isDaylightSavingTime(Date date) const { return daylightSavingTimeOffset(date) != 0; }

double TimeZone::daylightSavingTimeOffset(Date date) const {
    int32_t raw = 0;
    int32_t dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    impl_->zone->getOffset(icu_support::toUDate(date), false, raw, dst, status);
    if (U_FAILURE(status)) return 0;
    return dst / 1000.0;
}

}  // namespace platform
