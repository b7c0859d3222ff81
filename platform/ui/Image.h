#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"

namespace platform::ui {

// An image: a named bundle image, encoded bytes (as read from a file or a reply) or raw RGBA
// pixels of a known size. Nothing is decoded; the name, bytes, size and scale are what screens
// set and what tests observe.
class Image {
public:
    enum class RenderingMode { Automatic = 0, AlwaysOriginal = 1, AlwaysTemplate = 2 };

    Image() = default;
    static Image named(std::string name, Size size = {});
    // Encoded image bytes; absent when there are none (the phone answers nil for no data).
    static std::optional<Image> withData(std::vector<std::uint8_t> bytes, double scale = 1.0);
    static Image withPixels(Size size, std::vector<std::uint8_t> rgba, double scale = 1.0);

    const std::string& name() const { return name_; }
    const std::vector<std::uint8_t>& data() const { return data_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    Size size() const { return size_; }
    double scale() const { return scale_; }
    RenderingMode renderingMode() const { return mode_; }
    Image withRenderingMode(RenderingMode mode) const;
    bool isEmpty() const { return name_.empty() && data_.empty() && pixels_.empty(); }
    // The name, or "data(N bytes)" / "pixels(WxH)".
    std::string description() const;

    friend bool operator==(const Image&, const Image&) = default;

private:
    std::string name_;
    std::vector<std::uint8_t> data_;
    std::vector<std::uint8_t> pixels_;
    Size size_;
    double scale_ = 1.0;
    RenderingMode mode_ = RenderingMode::Automatic;
};

}  // namespace platform::ui
