#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta {

class CustomLocale;

// The app's texts. The language follows the signed-in employee, else the device; texts come
// from that language's folder only, and a key the folder lacks answers the key itself.
class LocalizeManager {
public:
    static std::shared_ptr<LocalizeManager> sharedInstance();
    // A manager that has selected the device's language.
    static std::shared_ptr<LocalizeManager> create();

    // The one text lookup of the app, through the shared instance.
    static std::string localizedStringForKey(std::string_view key);

    // Nil or empty selects the device's language.
    void setLocale(const std::optional<std::string>& code) { setLprojBasePath(code); }
    void setLprojBasePath(const std::optional<std::string>& code);
    // The language part of the selected code ("fr-CA" gives "fr").
    std::string getLocale() const;
    // The shipped language matching the device's language; "en" when none does.
    std::string getSelectedLocale() const;
    // Loads the selected language's folder; an absent folder keeps the texts in use.
    void updateCurrentBundle();

    std::string lprojBasePath() const;
    const std::vector<std::shared_ptr<CustomLocale>>& availableLocales() const { return availableLocales_; }
    void setAvailableLocales(std::vector<std::shared_ptr<CustomLocale>> locales) {
        availableLocales_ = std::move(locales);
    }

private:
    LocalizeManager();
    std::string text(std::string_view key) const;

    std::string lprojBasePath_;
    std::vector<std::shared_ptr<CustomLocale>> availableLocales_;
};

}  // namespace corvanta
