#include "app/core/offline/WorkflowScreens.h"

#include <mutex>

#include "platform/Testing.h"

namespace corvanta {

namespace {

struct Installed {
    std::mutex mutex;
    std::shared_ptr<WorkflowScreens> screens;
};

Installed& holder() {
    static Installed* made = [] {
        auto* h = new Installed;
        platform::testing::addResetHook("corvanta.WorkflowScreens", [h] {
            std::lock_guard lock(h->mutex);
            h->screens.reset();
        });
        return h;
    }();
    return *made;
}

}  // namespace

void WorkflowScreens::install(std::shared_ptr<WorkflowScreens> screens) {
    std::lock_guard lock(holder().mutex);
    holder().screens = std::move(screens);
}

std::shared_ptr<WorkflowScreens> WorkflowScreens::installed() {
    std::lock_guard lock(holder().mutex);
    return holder().screens;
}

}  // namespace corvanta
