#include "platform/Locale.h"

#include <mutex>
#include <utility>

#include "platform/IcuSupport.h"
#include "platform/Testing.h"

namespace platform {

namespace {

constexpr const char* kDefaultLocale = "en_US";

struct LocaleState {
    std::mutex mutex;
    std::string current = kDefaultLocale;
    std::vector<std::string> preferredLanguages{"en"};
};

LocaleState& state() {
    static auto* instance = new LocaleState;
    return *instance;
}

[[maybe_unused]] const bool registeredReset = [] {
    testing::addResetHook("platform.Locale", [] { Locale::resetToDefaults(); });
    return true;
}();

}  // namespace

namespace icu_support {

icu::Locale icuLocale(const std::string& identifier) {
    if (identifier.find('-') != std::string::npos) {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale tagged = icu::Locale::forLanguageTag(identifier, status);
        if (U_SUCCESS(status)) return tagged;
    }
    return icu::Locale(identifier.c_str());
}

icu::Locale icuLocale(const Locale& locale) { return icuLocale(locale.identifier()); }

}  // namespace icu_support

Locale::Locale() : identifier_(kDefaultLocale) {}

Locale::Locale(std::string identifier) : identifier_(std::move(identifier)) {}

std::string Locale::languageCode() const { return icu_support::icuLocale(identifier_).getLanguage(); }

std::optional<std::string> Locale::regionCode() const {
    std::string region = icu_support::icuLocale(identifier_).getCountry();
    if (region.empty()) return std::nullopt;
    return region;
}

std::optional<std::string> Locale::scriptCode() const {
    std::string script = icu_support::icuLocale(identifier_).getScript();
    if (script.empty()) return std::nullopt;
    return script;
}

Locale Locale::current() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return Locale(s.current);
}

void Locale::setCurrent(const std::string& identifier) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.current = identifier;
}

void Locale::setCurrent(const Locale& locale) { setCurrent(locale.identifier()); }

std::vector<std::string> Locale::preferredLanguages() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.preferredLanguages;
}

void Locale::setPreferredLanguages(std::vector<std::string> languages) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.preferredLanguages = std::move(languages);
}

void Locale::resetToDefaults() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.current = kDefaultLocale;
    s.preferredLanguages = {"en"};
}

}  // namespace platform
