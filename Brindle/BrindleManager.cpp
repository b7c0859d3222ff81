#include "Brindle/BrindleManager.h"

#include "platform/Shared.h"

namespace brindle {

std::shared_ptr<BrindleManager> BrindleManager::sharedInstance() { return platform::shared<BrindleManager>(); }

}  // namespace brindle
