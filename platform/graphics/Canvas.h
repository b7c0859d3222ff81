#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

namespace platform::graphics {

// A drawing surface of whole pixels (Cairo), user space starting as one unit a pixel with the
// origin at the top left and y growing downwards. Images are drawn with their orientation
// applied; text is laid out by Pango with DejaVu Sans standing in for the phone's fonts.
class Canvas {
public:
    enum class LineCap { Butt, Round, Square };

    // Absent for an empty or oversized surface.
    static std::unique_ptr<Canvas> create(int pixelWidth, int pixelHeight, bool opaque = false);
    ~Canvas();

    int pixelWidth() const;
    int pixelHeight() const;

    void save();
    void restore();
    void translate(double x, double y);
    void scale(double x, double y);
    void rotate(double radians);

    // The image (decoded if it holds bytes) upright into `rect`; answers whether anything was
    // drawn.
    bool drawImage(const ui::Image& image, ui::Rect rect);
    // The stored pixels into `rect` as they are, ignoring the orientation.
    bool drawBitmap(const ui::Image& image, ui::Rect rect);
    void fillRect(ui::Rect rect, const ui::Color& color);
    // Fills `rect` with the colour where the image (stretched over `rect`) is opaque.
    bool fillMasked(const ui::Image& mask, ui::Rect rect, const ui::Color& color);
    // `dashes` alternates on and off lengths, starting with on; empty draws a solid line.
    void strokeLine(ui::Point from, ui::Point to, double width, const std::vector<double>& dashes, LineCap cap,
                    const ui::Color& color);
    // One line of text centred in `rect` and shrunk to fit it; `family` of fontconfig, size in
    // user units.
    void drawText(std::string_view text, const std::string& family, double size, const ui::Color& color,
                  ui::Rect rect);

    // The surface's pixels (straight alpha) as an image of `scale`.
    ui::Image image(double scale = 1.0) const;

    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The font family standing in for "Helvetica Neue" and the system font.
    static constexpr const char* kSansFamily = "DejaVu Sans";

private:
    struct State;
    explicit Canvas(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace platform::graphics
