#include "platform/Shared.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {

namespace {

struct Registry {
    // Recursive: making one instance may ask for another on the same thread.
    std::recursive_mutex mutex;
    std::map<std::type_index, std::shared_ptr<void>> instances;
};

Registry& registry() {
    static auto* instance = new Registry;  // never destroyed: instances may outlive statics
    return *instance;
}

}  // namespace

namespace detail {

std::shared_ptr<void> sharedInstance(std::type_index type, const std::function<std::shared_ptr<void>()>& make) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    if (auto it = r.instances.find(type); it != r.instances.end() && it->second) return it->second;
    auto made = make();
    // make() may have asked for this type itself; the first one stored wins.
    auto& slot = r.instances[type];
    if (!slot) slot = std::move(made);
    return slot;
}

void setSharedInstance(std::type_index type, std::shared_ptr<void> instance) {
    std::shared_ptr<void> old;
    {
        auto& r = registry();
        std::lock_guard lock(r.mutex);
        auto& slot = r.instances[type];
        old = std::exchange(slot, std::move(instance));
        if (!slot) r.instances.erase(type);
    }
    // `old` is released here, outside the lock: its destructor may use shared instances.
}

bool hasSharedInstance(std::type_index type) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    return r.instances.count(type) > 0;
}

}  // namespace detail

std::size_t resetSharedInstances() {
    std::size_t dropped = 0;
    // Destructors may make or drop other shared instances; repeat until none remain.
    for (int round = 0; round < 8; ++round) {
        std::map<std::type_index, std::shared_ptr<void>> old;
        {
            auto& r = registry();
            std::lock_guard lock(r.mutex);
            old.swap(r.instances);
        }
        if (old.empty()) break;
        dropped += old.size();
        old.clear();
    }
    return dropped;
}

}  // namespace platform
