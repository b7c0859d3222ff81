#pragma once

#include <memory>
#include <string>

namespace corvanta {

// One language the app ships: the code names its language folder ("fr-CA" -> fr-CA.lproj).
class CustomLocale {
public:
    static std::shared_ptr<CustomLocale> create(std::string languageCode, std::string countryCode, std::string name);

    const std::string& languageCode() const { return languageCode_; }
    void setLanguageCode(std::string code) { languageCode_ = std::move(code); }
    const std::string& countryCode() const { return countryCode_; }
    void setCountryCode(std::string code) { countryCode_ = std::move(code); }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

private:
    CustomLocale(std::string languageCode, std::string countryCode, std::string name)
        : languageCode_(std::move(languageCode)), countryCode_(std::move(countryCode)), name_(std::move(name)) {}

    std::string languageCode_;
    std::string countryCode_;
    std::string name_;
};

}  // namespace corvanta
