#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// A locale by identifier ("en_US", "de_DE", "en_US_POSIX"), and the device's locale state:
// the current locale and the preferred languages. The state is set explicitly (by the app's
// settings or a test fixture); ICU's process default is never consulted.
// Defaults until set: "en_US" and {"en"}.
class Locale {
public:
    // The "en_US" locale.
    Locale();
    // Taken as given; BCP 47 forms such as "de-DE" are understood as well.
    explicit Locale(std::string identifier);

    static Locale posix() { return Locale("en_US_POSIX"); }

    const std::string& identifier() const { return identifier_; }
    // "de" for "de_DE"; empty when the identifier names no language.
    std::string languageCode() const;
    // "DE" for "de_DE"; absent when the identifier names no region.
    std::optional<std::string> regionCode() const;
    std::optional<std::string> scriptCode() const;

    friend bool operator==(const Locale& a, const Locale& b) { return a.identifier_ == b.identifier_; }

    // Device state; thread-safe.
    static Locale current();
    static void setCurrent(const std::string& identifier);
    static void setCurrent(const Locale& locale);
    // Language tags in order of preference, e.g. {"de-DE", "en"}.
    static std::vector<std::string> preferredLanguages();
    static void setPreferredLanguages(std::vector<std::string> languages);
    // Back to "en_US" and {"en"} (also run by testing::resetProcess()).
    static void resetToDefaults();

private:
    std::string identifier_;
};

}  // namespace platform
