#include "app/core/base/ScreenFrame.h"

#include "platform/ui/Screen.h"

namespace corvanta {

float ScreenFrame::safeAreaWidth() {
    // The window takes the device's insets; there is no per-window value to read.
    const auto insets = platform::ui::Screen::safeAreaInsets();
    return static_cast<float>(platform::ui::Screen::bounds().width() - insets.left - insets.right);
}

}  // namespace corvanta
