#include "platform/ui/Image.h"

#include <cstdio>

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
    return i;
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
