#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/ui/Image.h"

namespace platform::graphics {

// JPEG (libjpeg-turbo) and PNG (libpng) to and from RGBA bitmaps, and the EXIF orientation of a
// photo (libexif). Bytes that do not decode give no image, never a crash.
class ImageCodec {
public:
    enum class Format { Unknown, Jpeg, Png };
    static Format sniff(const std::vector<std::uint8_t>& bytes);

    // The bitmap of the bytes, at scale 1, with the file's EXIF orientation. With
    // `minLongerSide` > 0 a JPEG is decoded at the smallest DCT scale (1/8 .. 1) whose longer
    // side still reaches that many pixels, which is far cheaper than a full decode.
    static std::optional<ui::Image> decode(const std::vector<std::uint8_t>& bytes, int minLongerSide = 0);
    // Up when the bytes carry no orientation tag or an invalid one.
    static ui::Image::Orientation exifOrientation(const std::vector<std::uint8_t>& bytes);

    // The stored pixels as they are (the orientation is not applied); transparent pixels come
    // out black. Quality 0..1. Empty when the image has no pixels.
    static std::vector<std::uint8_t> encodeJpeg(const ui::Image& image, double quality);
    static std::vector<std::uint8_t> encodePng(const ui::Image& image);

    // Bitmaps larger than this many pixels are refused rather than allocated.
    static constexpr std::int64_t kMaxPixels = 120'000'000;
};

}  // namespace platform::graphics
