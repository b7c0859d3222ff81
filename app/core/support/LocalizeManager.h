#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvanta {

// The app's texts: the string table of the selected language in the app's bundle; a key the
// table lacks answers the key itself.
class LocalizeManager {
public:
    static std::string localizedStringForKey(std::string_view key);

    // The language the technician chose ("de", "fr-CA"); absent follows the device.
    static void setSelectedLanguage(std::optional<std::string> language);
    static std::optional<std::string> selectedLanguage();
};

}  // namespace corvanta
