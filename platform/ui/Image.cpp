#include "platform/ui/Image.h"

#include <cmath>
#include <cstdio>

#include "platform/graphics/ImageCodec.h"

namespace platform::ui {

Image Image::named(std::string name, Size size) {
    Image i;
    i.name_ = std::move(name);
    i.size_ = size;
    return i;
}

std::optional<Image> Image::withData(std::vector<std::uint8_t> bytes, double scale) {
    if (bytes.empty()) return std::nullopt;
    Image i;
    i.data_ = std::move(bytes);
    i.scale_ = scale;
    return i;
}

Image Image::withPixels(Size size, std::vector<std::uint8_t> rgba, double scale) {
    Image i;
    i.pixels_ = std::move(rgba);
    i.size_ = size;
    i.scale_ = scale;
    i.pixelWidth_ = static_cast<int>(std::lround(size.width * scale));
    i.pixelHeight_ = static_cast<int>(std::lround(size.height * scale));
    return i;
}

namespace {
bool sideways(Image::Orientation o) {
    return o == Image::Orientation::Left || o == Image::Orientation::Right || o == Image::Orientation::LeftMirrored ||
           o == Image::Orientation::RightMirrored;
}
}  // namespace

std::optional<Image> Image::withBitmap(int pixelWidth, int pixelHeight, std::vector<std::uint8_t> rgba, double scale,
                                       Orientation orientation) {
    if (pixelWidth <= 0 || pixelHeight <= 0 || scale <= 0) return std::nullopt;
    if (rgba.size() != static_cast<std::size_t>(pixelWidth) * static_cast<std::size_t>(pixelHeight) * 4) {
        return std::nullopt;
    }
    Image i;
    i.pixels_ = std::move(rgba);
    i.pixelWidth_ = pixelWidth;
    i.pixelHeight_ = pixelHeight;
    i.scale_ = scale;
    return i.withOrientation(orientation);
}

Image Image::withOrientation(Orientation orientation) const {
    Image i = *this;
    i.orientation_ = orientation;
    if (!i.pixels_.empty()) {
        const double w = pixelWidth_ / scale_, h = pixelHeight_ / scale_;
        i.size_ = sideways(orientation) ? Size{h, w} : Size{w, h};
    }
    return i;
}

std::optional<Image> Image::decoded() const {
    if (!pixels_.empty()) return *this;
    if (data_.empty()) return std::nullopt;
    auto image = graphics::ImageCodec::decode(data_);
    if (!image) return std::nullopt;
    Image out = *image;
    out.scale_ = scale_;
    out.mode_ = mode_;
    return out.withOrientation(image->orientation());
}

Image Image::withRenderingMode(RenderingMode mode) const {
    Image i = *this;
    i.mode_ = mode;
    return i;
}

std::string Image::description() const {
    if (!name_.empty()) return name_;
    char buf[64];
    if (!data_.empty()) {
        std::snprintf(buf, sizeof buf, "data(%zu bytes)", data_.size());
    } else if (!pixels_.empty()) {
        std::snprintf(buf, sizeof buf, "pixels(%gx%g)", size_.width, size_.height);
    } else {
        return "empty";
    }
    return buf;
}

}  // namespace platform::ui
