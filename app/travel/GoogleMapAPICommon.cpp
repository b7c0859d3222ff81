#include "app/travel/GoogleMapAPICommon.h"

#include "platform/Shared.h"

namespace corvanta {

std::shared_ptr<GoogleMapAPICommon> GoogleMapAPICommon::shared() { return platform::shared<GoogleMapAPICommon>(); }

std::string GoogleMapAPICommon::google_api_key() {
    auto self = shared();
    std::lock_guard lock(self->mutex_);
    return self->key_;
}

std::string GoogleMapAPICommon::language() {
    auto self = shared();
    std::lock_guard lock(self->mutex_);
    return self->language_;
}

void GoogleMapAPICommon::setGoogleApiKey(std::string key) {
    std::lock_guard lock(mutex_);
    key_ = std::move(key);
}

void GoogleMapAPICommon::setLanguage(std::string language) {
    std::lock_guard lock(mutex_);
    language_ = std::move(language);
}

}  // namespace corvanta
