#include "app/core/support/CustomLocale.h"

namespace corvanta {

std::shared_ptr<CustomLocale> CustomLocale::create(std::string languageCode, std::string countryCode, std::string name) {
    return std::shared_ptr<CustomLocale>(
        new CustomLocale(std::move(languageCode), std::move(countryCode), std::move(name)));
}

}  // namespace corvanta
