#include "platform/graphics/ImageCodec.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include <libexif/exif-data.h>
#include <png.h>
#include <turbojpeg.h>

namespace platform::graphics {

namespace {

using Orientation = ui::Image::Orientation;

struct TjHandle {
    tjhandle handle;
    explicit TjHandle(tjhandle h) : handle(h) {}
    ~TjHandle() {
        if (handle) tjDestroy(handle);
    }
    TjHandle(const TjHandle&) = delete;
    TjHandle& operator=(const TjHandle&) = delete;
};

bool tooLarge(std::int64_t width, std::int64_t height) {
    return width <= 0 || height <= 0 || width * height > ImageCodec::kMaxPixels;
}

std::optional<ui::Image> decodeJpeg(const std::vector<std::uint8_t>& bytes, int minLongerSide) {
    TjHandle tj(tjInitDecompress());
    if (!tj.handle) return std::nullopt;
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(tj.handle, bytes.data(), static_cast<unsigned long>(bytes.size()), &width, &height,
                            &subsampling, &colorspace) != 0) {
        return std::nullopt;
    }
    if (tooLarge(width, height)) return std::nullopt;

    int outWidth = width, outHeight = height;
    if (minLongerSide > 0) {
        int count = 0;
        const tjscalingfactor* factors = tjGetScalingFactors(&count);
        for (int i = 0; factors && i < count; ++i) {
            const int w = TJSCALED(width, factors[i]), h = TJSCALED(height, factors[i]);
            if (std::max(w, h) >= std::min(minLongerSide, std::max(width, height)) && w * 1LL * h < outWidth * 1LL * outHeight) {
                outWidth = w;
                outHeight = h;
            }
        }
    }
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(outWidth) * static_cast<std::size_t>(outHeight) * 4);
    if (tjDecompress2(tj.handle, bytes.data(), static_cast<unsigned long>(bytes.size()), rgba.data(), outWidth, 0,
                      outHeight, TJPF_RGBA, 0) != 0) {
        // A warning (a truncated scan, say) still leaves a usable picture; an error does not.
        if (tjGetErrorCode(tj.handle) != TJERR_WARNING) return std::nullopt;
    }
    return ui::Image::withBitmap(outWidth, outHeight, std::move(rgba));
}

std::optional<ui::Image> decodePng(const std::vector<std::uint8_t>& bytes) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
    if (tooLarge(image.width, image.height)) {
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return ui::Image::withBitmap(static_cast<int>(image.width), static_cast<int>(image.height), std::move(rgba));
}

// Colour channels multiplied by alpha, as a drawing surface holds them; JPEG keeps no alpha.
std::vector<std::uint8_t> flattened(const ui::Image& image) {
    std::vector<std::uint8_t> out(image.pixels());
    for (std::size_t i = 0; i + 3 < out.size(); i += 4) {
        const unsigned a = out[i + 3];
        if (a == 255) continue;
        for (int c = 0; c < 3; ++c) out[i + c] = static_cast<std::uint8_t>((out[i + c] * a + 127) / 255);
        out[i + 3] = 255;
    }
    return out;
}

}  // namespace

ImageCodec::Format ImageCodec::sniff(const std::vector<std::uint8_t>& bytes) {
    static const std::uint8_t png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return Format::Jpeg;
    if (bytes.size() >= sizeof png && std::memcmp(bytes.data(), png, sizeof png) == 0) return Format::Png;
    return Format::Unknown;
}

std::optional<ui::Image> ImageCodec::decode(const std::vector<std::uint8_t>& bytes, int minLongerSide) {
    switch (sniff(bytes)) {
    case Format::Jpeg: {
        auto image = decodeJpeg(bytes, minLongerSide);
        if (!image) return std::nullopt;
        return image->withOrientation(exifOrientation(bytes));
    }
    case Format::Png:
        return decodePng(bytes);
    case Format::Unknown:
        break;
    }
    return std::nullopt;
}

ui::Image::Orientation ImageCodec::exifOrientation(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) return Orientation::Up;
    std::unique_ptr<ExifData, decltype(&exif_data_unref)> exif(
        exif_data_new_from_data(bytes.data(), static_cast<unsigned int>(bytes.size())), &exif_data_unref);
    if (!exif) return Orientation::Up;
    ExifEntry* entry = exif_data_get_entry(exif.get(), EXIF_TAG_ORIENTATION);
    if (!entry || entry->format != EXIF_FORMAT_SHORT || entry->components < 1 || entry->size < 2) {
        return Orientation::Up;
    }
    switch (exif_get_short(entry->data, exif_data_get_byte_order(exif.get()))) {
    case 2: return Orientation::UpMirrored;
    case 3: return Orientation::Down;
    case 4: return Orientation::DownMirrored;
    case 5: return Orientation::LeftMirrored;
    case 6: return Orientation::Right;
    case 7: return Orientation::RightMirrored;
    case 8: return Orientation::Left;
    default: return Orientation::Up;
    }
}

std::vector<std::uint8_t> ImageCodec::encodeJpeg(const ui::Image& image, double quality) {
    if (!image.hasPixels()) return {};
    TjHandle tj(tjInitCompress());
    if (!tj.handle) return {};
    const auto rgb = flattened(image);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    const int q = std::clamp(static_cast<int>(std::lround(quality * 100)), 1, 100);
    if (tjCompress2(tj.handle, rgb.data(), image.pixelWidth(), 0, image.pixelHeight(), TJPF_RGBA, &out, &size,
                    TJSAMP_420, q, 0) != 0) {
        tjFree(out);
        return {};
    }
    std::vector<std::uint8_t> bytes(out, out + size);
    tjFree(out);
    return bytes;
}

std::vector<std::uint8_t> ImageCodec::encodePng(const ui::Image& image) {
    if (!image.hasPixels()) return {};
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.pixelWidth());
    png.height = static_cast<png_uint_32>(image.pixelHeight());
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels().data(), 0, nullptr)) return {};
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, image.pixels().data(), 0, nullptr)) return {};
    bytes.resize(size);
    return bytes;
}

}  // namespace platform::graphics
