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

}  // namespace brindle
