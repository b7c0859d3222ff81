#pragma once

#include <memory>
#include <optional>

#include "platform/ui/Image.h"

namespace platform::ui {
class View;
}

namespace corvanta {

// Rounding, circles, upright photos and edge pinning for screens and cells. Stateless.
class LayoutHelper {
public:
    LayoutHelper() = delete;

    // Corner radius half the current frame height, clipped, a 0.3 system-grey border. Call it
    // once the view has its final size.
    static void circleView(const std::shared_ptr<platform::ui::View>& view);
    // Corner radius 3, clipped.
    static void roundedView(const std::shared_ptr<platform::ui::View>& view);
    // Corner radius 3, clipped, a 0.5 light-grey border.
    static void roundedViewWithBorder(const std::shared_ptr<platform::ui::View>& view);
    // The given radius (0 removes the rounding), clipped.
    static void roundedView(const std::shared_ptr<platform::ui::View>& view, float cornerRadius);

    // The photo redrawn upright at its full pixel size, scale 1. No image, or one that does not
    // decode, gives none; an orientation outside the eight throws std::logic_error.
    static std::optional<platform::ui::Image> scaleAndRotateImage(const std::optional<platform::ui::Image>& image);

    // Adds the view and pins it to the container's four edges ("H:|[subView]|" and
    // "V:|[subView]|"): four constraints on the container, the child's autoresizing mask no
    // longer translated, and the container's bounds as frame.
    static void addSubview(const std::shared_ptr<platform::ui::View>& subView,
                           const std::shared_ptr<platform::ui::View>& toView);
};

}  // namespace corvanta
