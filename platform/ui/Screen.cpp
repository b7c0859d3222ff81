#include "platform/ui/Screen.h"

#include <mutex>

#include "platform/Testing.h"

namespace platform::ui {

namespace {
std::mutex gMutex;
DeviceTraits gTraits;
bool gHookAdded = false;

void ensureHook() {
    if (gHookAdded) return;
    gHookAdded = true;
    testing::addResetHook("ui.Screen", [] {
        std::lock_guard lock(gMutex);
        gTraits = DeviceTraits{};
    });
}
}  // namespace

DeviceTraits Screen::traits() {
    std::lock_guard lock(gMutex);
    return gTraits;
}

void Screen::setTraits(DeviceTraits traits) {
    std::lock_guard lock(gMutex);
    ensureHook();
    gTraits = std::move(traits);
}

Rect Screen::nativeBounds() {
    auto t = traits();
    return {0, 0, t.bounds.width() * t.scale, t.bounds.height() * t.scale};
}

}  // namespace platform::ui
