#include "platform/Error.h"

namespace platform {

Error Error::withDescription(std::string domain, std::int64_t code, std::string description) {
    Value::Dictionary info;
    info.emplace(kLocalizedDescriptionKey, Value(std::move(description)));
    return Error(std::move(domain), code, std::move(info));
}

std::string Error::localizedDescription() const {
    auto it = userInfo_.find(kLocalizedDescriptionKey);
    if (it != userInfo_.end() && it->second.isString()) return *it->second.stringPtr();
    return "The operation couldn\u2019t be completed. (" + domain_ + " error " + std::to_string(code_) + ".)";
}

}  // namespace platform
