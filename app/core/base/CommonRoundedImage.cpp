#include <algorithm>
#include <cmath>

#include "app/core/base/Common.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/View.h"

namespace corvanta {

namespace ui = platform::ui;

namespace {

// Whether the pixel centre (x, y) lies outside a rectangle of w x h with corners of radius r.
bool outsideRoundedRect(double x, double y, double w, double h, double r) {
    const double cx = x < r ? r : (x > w - r ? w - r : x);
    const double cy = y < r ? r : (y > h - r ? h - r : y);
    const double dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy > r * r;
}

}  // namespace

std::optional<ui::Image> Common::getRoundedRectImageFromImage(const std::optional<ui::Image>& image,
                                                              const std::shared_ptr<ui::View>& referenceView,
                                                              float cornerRadius) {
    if (!image || !referenceView) return std::nullopt;
    const ui::Rect bounds = referenceView->bounds();
    const int width = static_cast<int>(std::lround(bounds.width()));
    const int height = static_cast<int>(std::lround(bounds.height()));
    if (width <= 0 || height <= 0) return std::nullopt;
    auto bitmap = image->decoded();
    if (!bitmap) return std::nullopt;
    // One pixel a point, whatever the screen's scale.
    auto canvas = platform::graphics::Canvas::create(width, height, false);
    if (!canvas || !canvas->drawImage(*bitmap, ui::Rect(0, 0, width, height))) return std::nullopt;
    ui::Image drawn = canvas->image(1.0);
    std::vector<std::uint8_t> rgba = drawn.pixels();
    const double r = std::clamp(static_cast<double>(cornerRadius), 0.0, std::min(width, height) / 2.0);
    if (r > 0 && rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (!outsideRoundedRect(x + 0.5, y + 0.5, width, height, r)) continue;
                const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                        static_cast<std::size_t>(x)) * 4;
                std::fill_n(rgba.begin() + static_cast<std::ptrdiff_t>(at), 4, std::uint8_t{0});
            }
        }
    }
    return ui::Image::withBitmap(width, height, std::move(rgba), 1.0);
}

}  // namespace corvanta
