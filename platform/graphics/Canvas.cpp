#include "platform/graphics/Canvas.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <numbers>

namespace platform::graphics {

namespace {

using Orientation = ui::Image::Orientation;

constexpr std::int64_t kMaxSurfacePixels = 200'000'000;

void setColor(cairo_t* cr, const ui::Color& c) {
    cairo_set_source_rgba(cr, c.redComponent(), c.greenComponent(), c.blueComponent(), c.alphaComponent());
}

// A Cairo surface (premultiplied, native-endian ARGB) holding the image's stored pixels.
cairo_surface_t* surfaceOf(const ui::Image& image) {
    const int w = image.pixelWidth(), h = image.pixelHeight();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const std::uint8_t* in = image.pixels().data();
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x, in += 4) {
            const std::uint32_t a = in[3];
            const std::uint32_t r = (in[0] * a + 127) / 255, g = (in[1] * a + 127) / 255, b = (in[2] * a + 127) / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

// Maps the stored bitmap (W x H) onto the upright frame of the shown size, as the EXIF
// orientations define it.
void applyOrientation(cairo_t* cr, Orientation o, double W, double H) {
    const double pi = std::numbers::pi;
    switch (o) {
    case Orientation::Up: break;
    case Orientation::Down: cairo_translate(cr, W, H); cairo_rotate(cr, pi); break;
    case Orientation::Left: cairo_translate(cr, 0, W); cairo_rotate(cr, -pi / 2); break;
    case Orientation::Right: cairo_translate(cr, H, 0); cairo_rotate(cr, pi / 2); break;
    case Orientation::UpMirrored: cairo_translate(cr, W, 0); cairo_scale(cr, -1, 1); break;
    case Orientation::DownMirrored: cairo_translate(cr, 0, H); cairo_scale(cr, 1, -1); break;
    case Orientation::LeftMirrored: {
        cairo_matrix_t m;
        cairo_matrix_init(&m, 0, 1, 1, 0, 0, 0);  // rows become columns
        cairo_transform(cr, &m);
        break;
    }
    case Orientation::RightMirrored: {
        cairo_matrix_t m;
        cairo_matrix_init(&m, 0, -1, -1, 0, H, W);
        cairo_transform(cr, &m);
        break;
    }
    }
}

bool sideways(Orientation o) {
    return o == Orientation::Left || o == Orientation::Right || o == Orientation::LeftMirrored ||
           o == Orientation::RightMirrored;
}

}  // namespace

struct Canvas::State {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    ~State() {
        if (cr) cairo_destroy(cr);
        if (surface) cairo_surface_destroy(surface);
    }
};

Canvas::Canvas(std::unique_ptr<State> state) : state_(std::move(state)) {}
Canvas::~Canvas() = default;

std::unique_ptr<Canvas> Canvas::create(int pixelWidth, int pixelHeight, bool opaque) {
    if (pixelWidth <= 0 || pixelHeight <= 0 ||
        static_cast<std::int64_t>(pixelWidth) * pixelHeight > kMaxSurfacePixels) {
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->surface =
        cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight);
    if (cairo_surface_status(state->surface) != CAIRO_STATUS_SUCCESS) return nullptr;
    state->cr = cairo_create(state->surface);
    if (cairo_status(state->cr) != CAIRO_STATUS_SUCCESS) return nullptr;
    if (opaque) {
        cairo_set_source_rgb(state->cr, 0, 0, 0);
        cairo_paint(state->cr);
    }
    return std::unique_ptr<Canvas>(new Canvas(std::move(state)));
}

int Canvas::pixelWidth() const { return cairo_image_surface_get_width(state_->surface); }
int Canvas::pixelHeight() const { return cairo_image_surface_get_height(state_->surface); }

void Canvas::save() { cairo_save(state_->cr); }
void Canvas::restore() { cairo_restore(state_->cr); }
void Canvas::translate(double x, double y) { cairo_translate(state_->cr, x, y); }
void Canvas::scale(double x, double y) { cairo_scale(state_->cr, x, y); }
void Canvas::rotate(double radians) { cairo_rotate(state_->cr, radians); }

bool Canvas::drawBitmap(const ui::Image& image, ui::Rect rect) {
    if (!image.hasPixels() || rect.isEmpty()) return false;
    cairo_surface_t* source = surfaceOf(image);
    if (!source) return false;
    cairo_t* cr = state_->cr;
    cairo_save(cr);
    cairo_translate(cr, rect.x(), rect.y());
    cairo_scale(cr, rect.width() / image.pixelWidth(), rect.height() / image.pixelHeight());
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_pattern_t* pattern = cairo_get_source(cr);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_rectangle(cr, 0, 0, image.pixelWidth(), image.pixelHeight());
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_surface_destroy(source);
    return true;
}

bool Canvas::drawImage(const ui::Image& image, ui::Rect rect) {
    auto bitmap = image.decoded();
    if (!bitmap || rect.isEmpty()) return false;
    const double W = bitmap->pixelWidth(), H = bitmap->pixelHeight();
    const bool swap = sideways(bitmap->orientation());
    const double shownW = swap ? H : W, shownH = swap ? W : H;
    cairo_t* cr = state_->cr;
    cairo_save(cr);
    cairo_translate(cr, rect.x(), rect.y());
    cairo_scale(cr, rect.width() / shownW, rect.height() / shownH);
    applyOrientation(cr, bitmap->orientation(), W, H);
    const bool drawn = drawBitmap(*bitmap, ui::Rect(0, 0, W, H));
    cairo_restore(cr);
    return drawn;
}

void Canvas::fillRect(ui::Rect rect, const ui::Color& color) {
    cairo_t* cr = state_->cr;
    cairo_save(cr);
    setColor(cr, color);
    cairo_rectangle(cr, rect.x(), rect.y(), rect.width(), rect.height());
    cairo_fill(cr);
    cairo_restore(cr);
}

bool Canvas::fillMasked(const ui::Image& mask, ui::Rect rect, const ui::Color& color) {
    auto bitmap = mask.decoded();
    if (!bitmap || rect.isEmpty()) return false;
    cairo_surface_t* source = surfaceOf(*bitmap);
    if (!source) return false;
    cairo_t* cr = state_->cr;
    cairo_save(cr);
    cairo_translate(cr, rect.x(), rect.y());
    cairo_scale(cr, rect.width() / bitmap->pixelWidth(), rect.height() / bitmap->pixelHeight());
    setColor(cr, color);
    cairo_mask_surface(cr, source, 0, 0);
    cairo_restore(cr);
    cairo_surface_destroy(source);
    return true;
}

void Canvas::strokeLine(ui::Point from, ui::Point to, double width, const std::vector<double>& dashes, LineCap cap,
                        const ui::Color& color) {
    cairo_t* cr = state_->cr;
    cairo_save(cr);
    setColor(cr, color);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, cap == LineCap::Round    ? CAIRO_LINE_CAP_ROUND
                           : cap == LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                    : CAIRO_LINE_CAP_BUTT);
    if (!dashes.empty()) cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), 0);
    cairo_move_to(cr, from.x, from.y);
    cairo_line_to(cr, to.x, to.y);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Canvas::drawText(std::string_view text, const std::string& family, double size, const ui::Color& color,
                      ui::Rect rect) {
    if (text.empty() || size <= 0) return;
    cairo_t* cr = state_->cr;
    // One font map for the process, kept to the end: the per-thread default one loses its
    // fontconfig patterns when worker threads end.
    static PangoFontMap* const fontMap = pango_cairo_font_map_new();
    static std::mutex fontMapMutex;
    std::lock_guard lock(fontMapMutex);
    PangoContext* context = pango_font_map_create_context(fontMap);
    pango_cairo_update_context(cr, context);
    PangoLayout* layout = pango_layout_new(context);
    g_object_unref(context);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, family.c_str());
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    int w = 0, h = 0;
    pango_layout_get_size(layout, &w, &h);
    const double textW = static_cast<double>(w) / PANGO_SCALE, textH = static_cast<double>(h) / PANGO_SCALE;
    // The rectangle comes from the UI kit's measurer; the real glyphs are squeezed into it.
    const double fit = textW > 0 && textH > 0 ? std::min({1.0, rect.width() / textW, rect.height() / textH}) : 1.0;
    cairo_save(cr);
    setColor(cr, color);
    cairo_translate(cr, rect.midX() - textW * fit / 2, rect.midY() - textH * fit / 2);
    cairo_scale(cr, fit, fit);
    cairo_move_to(cr, 0, 0);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
    pango_font_description_free(font);
    g_object_unref(layout);
}

ui::Image Canvas::image(double scale) const {
    cairo_surface_flush(state_->surface);
    const int w = pixelWidth(), h = pixelHeight();
    const bool opaque = cairo_image_surface_get_format(state_->surface) == CAIRO_FORMAT_RGB24;
    const unsigned char* data = cairo_image_surface_get_data(state_->surface);
    const int stride = cairo_image_surface_get_stride(state_->surface);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    std::uint8_t* out = rgba.data();
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x, out += 4) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = opaque ? 255 : p >> 24;
            std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (a != 0 && a != 255) {
                r = std::min<std::uint32_t>(255, (r * 255 + a / 2) / a);
                g = std::min<std::uint32_t>(255, (g * 255 + a / 2) / a);
                b = std::min<std::uint32_t>(255, (b * 255 + a / 2) / a);
            }
            out[0] = static_cast<std::uint8_t>(r);
            out[1] = static_cast<std::uint8_t>(g);
            out[2] = static_cast<std::uint8_t>(b);
            out[3] = static_cast<std::uint8_t>(a);
        }
    }
    return *ui::Image::withBitmap(w, h, std::move(rgba), scale);
}

}  // namespace platform::graphics
