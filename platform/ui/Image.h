#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"

namespace platform::ui {

// An image: a named bundle image, encoded bytes (as read from a file or a reply) or raw RGBA
// pixels (8 bits a channel, straight alpha, rows top to bottom). Bytes are decoded only when
// asked (decoded()); the name, bytes, size and scale are what screens set and tests observe.
// The pixels are stored as the camera wrote them; the orientation says how to show them, and
// size() is the size shown, in points.
class Image {
public:
    enum class RenderingMode { Automatic = 0, AlwaysOriginal = 1, AlwaysTemplate = 2 };
    // The phone's raw values.
    enum class Orientation {
        Up = 0, Down = 1, Left = 2, Right = 3, UpMirrored = 4, DownMirrored = 5, LeftMirrored = 6, RightMirrored = 7
    };

    Image() = default;
    static Image named(std::string name, Size size = {});
    // Encoded image bytes; absent when there are none (the phone answers nil for no data).
    static std::optional<Image> withData(std::vector<std::uint8_t> bytes, double scale = 1.0);
    static Image withPixels(Size size, std::vector<std::uint8_t> rgba, double scale = 1.0);
    // A bitmap of pixelWidth x pixelHeight; absent when the buffer does not match.
    static std::optional<Image> withBitmap(int pixelWidth, int pixelHeight, std::vector<std::uint8_t> rgba,
                                           double scale = 1.0, Orientation orientation = Orientation::Up);

    const std::string& name() const { return name_; }
    const std::vector<std::uint8_t>& data() const { return data_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    Size size() const { return size_; }
    double scale() const { return scale_; }
    Orientation orientation() const { return orientation_; }
    // Of the stored pixels (0 for names and undecoded bytes).
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    bool hasPixels() const { return !pixels_.empty(); }
    // The same pixels shown another way (size() follows).
    Image withOrientation(Orientation orientation) const;
    // Pixels of this image: itself when it has them, the decoded JPEG or PNG bytes (with the
    // file's EXIF orientation) otherwise; absent for a name or bytes that do not decode.
    std::optional<Image> decoded() const;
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
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    Orientation orientation_ = Orientation::Up;
    RenderingMode mode_ = RenderingMode::Automatic;
};

}  // namespace platform::ui
