#include "Brindle/BrindleConfiguration.h"

#include "platform/Shared.h"

namespace brindle {

std::shared_ptr<BrindleConfiguration> BrindleConfiguration::sharedInstance() {
    return platform::shared<BrindleConfiguration>();
}

std::optional<std::string> BrindleConfiguration::productName() const {
    std::lock_guard lock(mutex_);
    return productName_;
}

void BrindleConfiguration::setProductName(std::optional<std::string> name) {
    std::lock_guard lock(mutex_);
    productName_ = std::move(name);
}

BrindleConfiguration::Texts BrindleConfiguration::addressDetails() const {
    std::lock_guard lock(mutex_);
    return addressDetails_;
}

void BrindleConfiguration::setAddressDetails(Texts details) {
    std::lock_guard lock(mutex_);
    addressDetails_ = std::move(details);
}

bool BrindleConfiguration::showMenuButton() const {
    std::lock_guard lock(mutex_);
    return showMenuButton_;
}

void BrindleConfiguration::setShowMenuButton(bool show) {
    std::lock_guard lock(mutex_);
    showMenuButton_ = show;
}

BrindleConfiguration::Texts BrindleConfiguration::localizationDetails() const {
    std::lock_guard lock(mutex_);
    return localizationDetails_;
}

void BrindleConfiguration::setLocalizationDetails(Texts texts) {
    std::lock_guard lock(mutex_);
    localizationDetails_ = std::move(texts);
}

std::optional<std::string> BrindleConfiguration::testNetworkUrl() const {
    std::lock_guard lock(mutex_);
    return testNetworkUrl_;
}

void BrindleConfiguration::setTestNetworkUrl(std::optional<std::string> url) {
    std::lock_guard lock(mutex_);
    testNetworkUrl_ = std::move(url);
}

std::optional<std::string> BrindleConfiguration::serverDateFormat() const {
    std::lock_guard lock(mutex_);
    return serverDateFormat_;
}

void BrindleConfiguration::setServerDateFormat(std::optional<std::string> format) {
    std::lock_guard lock(mutex_);
    serverDateFormat_ = std::move(format);
}

}  // namespace brindle
