#include "QuilletFramework/FormRepositoryConfiguration.h"

#include "platform/Shared.h"

namespace quillet {

std::shared_ptr<FormRepositoryConfiguration> FormRepositoryConfiguration::shared() {
    return platform::shared<FormRepositoryConfiguration>();
}

}  // namespace quillet
