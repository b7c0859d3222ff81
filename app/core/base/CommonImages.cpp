#include "app/core/base/Common.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/DebugLog.h"
#include "platform/DispatchQueue.h"
#include "platform/FileManager.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/graphics/VideoFrame.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMeasurer.h"

namespace corvanta {

namespace ui = platform::ui;
using platform::graphics::Canvas;
using platform::graphics::ImageCodec;
using platform::graphics::VideoFrame;

namespace {

int pixels(double points) { return std::max(1, static_cast<int>(std::lround(points))); }

bool sideways(ui::Image::Orientation o) {
    using O = ui::Image::Orientation;
    return o == O::Left || o == O::Right || o == O::LeftMirrored || o == O::RightMirrored;
}

// A surface of `size` points at `scale`, drawing in points.
std::unique_ptr<Canvas> canvasOf(ui::Size size, double scale) {
    auto canvas = Canvas::create(pixels(size.width * scale), pixels(size.height * scale));
    if (canvas) canvas->scale(scale, scale);
    return canvas;
}

// The image drawn upright into exactly `size` points at `scale`.
std::optional<ui::Image> redrawn(const ui::Image& image, ui::Size size, double scale) {
    if (!(size.width > 0) || !(size.height > 0)) return std::nullopt;
    auto bitmap = image.decoded();
    if (!bitmap) return std::nullopt;
    auto canvas = canvasOf(size, scale);
    if (!canvas || !canvas->drawImage(*bitmap, ui::Rect(0, 0, size.width, size.height))) return std::nullopt;
    return canvas->image(scale);
}

std::string sizeText(ui::Size size) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "{%g, %g}", size.width, size.height);
    return buf;
}

// "file:///a%20b.mov" or a plain path; empty for any other kind of URL.
std::string localPath(const std::string& url) {
    std::string path = url;
    if (url.rfind("file://", 0) == 0) {
        path = url.substr(7);
    } else if (url.find("://") != std::string::npos) {
        return {};
    }
    std::string out;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '%' && i + 2 < path.size() && std::isxdigit(static_cast<unsigned char>(path[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(path[i + 2]))) {
            out += static_cast<char>(std::stoi(path.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += path[i];
        }
    }
    return out;
}

}  // namespace

std::optional<ui::Image> Common::generateImageWithText(const std::string& text, const std::optional<ui::Image>& image) {
    if (!image) return std::nullopt;
    auto bitmap = image->decoded();
    if (!bitmap) return std::nullopt;
    const double w = bitmap->size().width, h = bitmap->size().height;
    const ui::Size screen = ui::Screen::bounds().size;
    double divisor = 50, marginX = w / 100, marginY = h / 100;
    if (w < screen.width || h < screen.height) {
        divisor = 40;
        marginX = w / 75;
        marginY = h / 75;
    }
    const double fontSize = (w + h) / divisor;
    // Measured with the UI kit's measurer so the bar's frame is the same on every machine.
    const ui::Size fitted = ui::TextMeasurer::current()->measure(text, ui::Font("Helvetica Neue", fontSize), 0, 1);
    const ui::Rect bar((w - fitted.width) / 2, marginY, fitted.width + 2 * marginX, fitted.height + 2 * marginY);

    const double scale = ui::Screen::scale();
    auto canvas = canvasOf({w, h}, scale);
    if (!canvas || !canvas->drawImage(*bitmap, ui::Rect(0, 0, w, h))) return std::nullopt;
    canvas->fillRect(bar, ui::Color(0, 0, 0, 0.7));
    const ui::Rect textArea(bar.x() + marginX, bar.y() + marginY, fitted.width, fitted.height);
    canvas->drawText(text, Canvas::kSansFamily, fontSize, ui::Color(1, 1, 1, 1), textArea);
    return canvas->image(scale);
}

std::optional<ui::Image> Common::scaleAndRotateImage(const std::optional<ui::Image>& image) {
    if (!image) return std::nullopt;
    auto bitmap = image->decoded();
    if (!bitmap) return std::nullopt;
    constexpr double kMaxResolution = 3000;
    const double W = bitmap->pixelWidth(), H = bitmap->pixelHeight();
    // The longer side is held to the limit; the scale follows from the new width.
    double boundsW = W;
    if (W > kMaxResolution || H > kMaxResolution) {
        const double ratio = W / H;
        boundsW = ratio > 1 ? kMaxResolution : kMaxResolution * ratio;
    }
    return uprightImage(*bitmap, boundsW / W);
}

std::optional<ui::Image> Common::uprightImage(const ui::Image& bitmap, double scale) {
    const double W = bitmap.pixelWidth(), H = bitmap.pixelHeight();
    const bool swap = sideways(bitmap.orientation());
    auto canvas = Canvas::create(pixels((swap ? H : W) * scale), pixels((swap ? W : H) * scale));
    if (!canvas) return std::nullopt;
    canvas->scale(scale, scale);
    // Pixels, not points: the bitmap is drawn one unit a pixel and turned upright.
    auto oneToOne = ui::Image::withBitmap(bitmap.pixelWidth(), bitmap.pixelHeight(), bitmap.pixels(), 1.0,
                                          bitmap.orientation());
    if (!oneToOne || !canvas->drawImage(*oneToOne, ui::Rect(0, 0, swap ? H : W, swap ? W : H))) return std::nullopt;
    return canvas->image(1.0);
}

std::optional<ui::Image> Common::imageWithImage(const std::optional<ui::Image>& image, ui::Size newSize) {
    if (!image) return std::nullopt;
    const float w = static_cast<float>(image->size().width), h = static_cast<float>(image->size().height);
    if (!(w > 0) || !(h > 0)) return std::nullopt;
    float width = 0, height = 0;
    if (w >= h) {
        width = static_cast<float>(newSize.width);
        height = h * width / w;
    } else {
        height = static_cast<float>(newSize.height);
        width = w * height / h;
    }
    return redrawn(*image, {width, height}, ui::Screen::scale());
}

std::optional<ui::Image> Common::rescaleImage(const std::optional<ui::Image>& image, double scaleFactor,
                                              double minResolutionEdge) {
    if (!image) return std::nullopt;
    const double w = image->size().width, h = image->size().height;
    const double m = minResolutionEdge, f = scaleFactor;
    if (h > w && w > m) {
        const double newWidth = m > f * w ? m : f * w;
        return rescaleImage(image, ui::Size{newWidth, h / w * newWidth});
    }
    if (w > h && h > m) {
        const double newHeight = m > f * h ? m : f * h;
        return rescaleImage(image, ui::Size{w / h * newHeight, newHeight});
    }
    return image;
}

std::optional<ui::Image> Common::rescaleImage(const std::optional<ui::Image>& image, ui::Size newSize) {
    if (!image) return std::nullopt;
    return redrawn(*image, newSize, 1.0);
}

std::optional<ui::Image> Common::resizeImageToMaxSize(ui::Size maxSize, const std::string& imagePath) {
    if (imagePath.empty()) return std::nullopt;
    std::optional<ui::Image> result;
    {
        // The encoded and the decoded bytes are given back before the call returns.
        auto bytes = platform::FileManager::contents(imagePath);
        if (!bytes) return std::nullopt;
        const double limit = std::max(maxSize.width, maxSize.height) * ui::Screen::scale();
        const int minSide = limit >= 1 ? static_cast<int>(std::ceil(limit)) : 0;
        auto bitmap = ImageCodec::decode(bytes.value(), minSide);
        if (!bitmap) return std::nullopt;
        const double shownW = bitmap->size().width, shownH = bitmap->size().height;
        const double factor = minSide > 0 ? std::min(1.0, limit / std::max(shownW, shownH)) : 1.0;
        const int width = pixels(shownW * factor), height = pixels(shownH * factor);
        auto canvas = Canvas::create(width, height);
        if (!canvas || !canvas->drawImage(*bitmap, ui::Rect(0, 0, width, height))) return std::nullopt;
        result = canvas->image(1.0);
    }
    platform::debugLog("scaled image " + sizeText(result->size()));
    if (result->size().width < maxSize.width || result->size().height < maxSize.height) {
        platform::debugLog("scaled image " + sizeText(result->size()));
    }
    return result;
}

std::optional<platform::Value::Bytes> Common::getCompressedImageData(const std::optional<ui::Image>& image) {
    if (!image) return std::nullopt;
    return compressImage(*image);
}

std::optional<platform::Value::Bytes> Common::compressImage(const ui::Image& image) {
    constexpr float kMaxHeight = 250, kMaxWidth = 200, kQuality = 0.8f;
    constexpr float kMaxRatio = kMaxWidth / kMaxHeight;
    float w = static_cast<float>(image.size().width), h = static_cast<float>(image.size().height);
    if (!(w > 0) || !(h > 0)) return std::nullopt;
    if (h > kMaxHeight || w > kMaxWidth) {
        const float ratio = w / h;
        if (ratio < kMaxRatio) {
            w = w * kMaxHeight / h;
            h = kMaxHeight;
        } else if (ratio > kMaxRatio) {
            h = h * kMaxWidth / w;
            w = kMaxWidth;
        } else {
            w = kMaxWidth;
            h = kMaxHeight;
        }
    }
    auto drawn = redrawn(image, {w, h}, 1.0);
    if (!drawn) return std::nullopt;
    auto input = image.decoded();
    platform::debugLog("Size of Image(bytes):" + std::to_string(input ? ImageCodec::encodeJpeg(*input, 1.0).size() : 0));
    auto data = ImageCodec::encodeJpeg(*drawn, kQuality);
    if (data.empty()) return std::nullopt;
    platform::debugLog("Size of Image(bytes):" + std::to_string(data.size()));
    return data;
}

std::optional<ui::Image> Common::imageWithColor(const std::optional<ui::Image>& image, const ui::Color& color) {
    if (!image) return std::nullopt;
    auto bitmap = image->decoded();
    // A bundle image is only a name here: nothing to tint, the name is what screens show.
    if (!bitmap) return image->name().empty() ? std::nullopt : image;
    const ui::Size size = bitmap->size();
    auto canvas = canvasOf(size, bitmap->scale());
    if (!canvas || !canvas->fillMasked(*bitmap, ui::Rect(0, 0, size.width, size.height), color)) return std::nullopt;
    return canvas->image(bitmap->scale());
}

ui::Image Common::dashedLineImage(double lineWidth, const std::optional<ui::Color>& lineColor, double imageWidth,
                                  double imageHeight) {
    constexpr double kScale = 2;
    const double width = lineWidth > 0 ? lineWidth : 4;
    auto canvas = canvasOf({imageWidth, imageHeight}, kScale);
    if (!canvas) return ui::Image();
    canvas->strokeLine({0, 0}, {imageWidth, 0}, width, {width, 2 * width}, Canvas::LineCap::Round,
                       lineColor.value_or(ui::Color::black()));
    return canvas->image(kScale);
}

std::optional<ui::Image> Common::imageFromVideoFilePath(const std::string& filePath) {
    if (filePath.empty() || !platform::FileManager::fileExists(filePath)) return std::nullopt;
    VideoFrame::Options options;
    options.timeValue = 25;
    return VideoFrame::frame(filePath, options);
}

void Common::imageFromVideoURL(const std::string& url, ui::Size size,
                               std::function<void(std::optional<ui::Image>)> completion) {
    platform::DispatchQueue::global()->async([url, size, completion = std::move(completion)] {
        std::optional<ui::Image> image;
        const std::string path = localPath(url);
        if (!path.empty()) {
            VideoFrame::Options options;
            options.seconds = 1;
            options.maximumSize = size;
            options.applyPreferredTransform = true;
            image = VideoFrame::frame(path, options);
        }
        if (completion) completion(image);
    });
}

}  // namespace corvanta
