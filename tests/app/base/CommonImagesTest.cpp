#include <array>
#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <future>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/base/Common.h"
#include "platform/DispatchQueue.h"
#include "platform/FileManager.h"
#include "platform/Paths.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/ui/Screen.h"
#include "tests/support/TestCase.h"

namespace common_images_test {

using corvanta::Common;
using platform::FileManager;
using platform::graphics::ImageCodec;
using platform::ui::Color;
using platform::ui::Image;
using platform::ui::Size;
using Rgba = std::array<int, 4>;

Image filled(int w, int h, Rgba color) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        for (int c = 0; c < 4; ++c) px[i + c] = static_cast<std::uint8_t>(color[c]);
    }
    return *Image::withBitmap(w, h, std::move(px));
}

void paint(Image& image, int x0, int y0, int w, int h, Rgba color) {
    auto px = image.pixels();
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            for (int c = 0; c < 4; ++c) px[(static_cast<std::size_t>(y) * image.pixelWidth() + x) * 4 + c] = static_cast<std::uint8_t>(color[c]);
        }
    }
    image = *Image::withBitmap(image.pixelWidth(), image.pixelHeight(), std::move(px), image.scale(), image.orientation());
}

Rgba at(const Image& image, int x, int y) {
    const auto* p = &image.pixels()[(static_cast<std::size_t>(y) * image.pixelWidth() + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Each channel within `tolerance` of the expected one (JPEG and filtering blur a little).
::testing::AssertionResult near(Rgba actual, Rgba expected, int tolerance = 40) {
    for (int c = 0; c < 4; ++c) {
        if (std::abs(actual[c] - expected[c]) > tolerance) {
            return ::testing::AssertionFailure() << "rgba(" << actual[0] << "," << actual[1] << "," << actual[2] << ","
                                                 << actual[3] << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// A JPEG with an EXIF orientation tag (little-endian TIFF, one IFD entry) after its SOI.
std::vector<std::uint8_t> withExifOrientation(std::vector<std::uint8_t> jpeg, int orientation) {
    const std::vector<std::uint8_t> app1 = {
        0xFF, 0xE1, 0x00, 34, 'E', 'x', 'i', 'f', 0, 0,                                    // marker, length
        'I', 'I', 0x2A, 0x00, 0x08, 0x00, 0x00, 0x00,                                      // TIFF header
        0x01, 0x00,                                                                        // one entry
        0x12, 0x01, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00,                                    // orientation, SHORT x1
        static_cast<std::uint8_t>(orientation), 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // value, next IFD
    };
    jpeg.insert(jpeg.begin() + 2, app1.begin(), app1.end());
    return jpeg;
}

const Rgba kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlack{0, 0, 0, 255},
    kClear{0, 0, 0, 0};

class CommonImagesTest : public platform::testing::TestCase {
protected:
    static std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const auto path = platform::Paths::documents() / name;
        EXPECT_TRUE(FileManager::writeAtomically(path, bytes));
        return path.string();
    }
    static Size pixelsOf(const Image& image) { return {double(image.pixelWidth()), double(image.pixelHeight())}; }
};

TEST_F(CommonImagesTest, GeometryOfScaledRescaledAndCompressedImages) {
    const Image tall = filled(1000, 2000, kWhite), wide = filled(2000, 1000, kWhite);

    struct Compressed {
        int w, h;
        Size expected;
    };
    for (const auto& c : std::vector<Compressed>{
             {1000, 2000, {125, 250}}, {400, 300, {200, 150}}, {400, 500, {200, 250}}, {100, 100, {100, 100}}}) {
        auto data = Common::getCompressedImageData(filled(c.w, c.h, kWhite));
        ASSERT_TRUE(data);
        ASSERT_EQ(ImageCodec::sniff(*data), ImageCodec::Format::Jpeg);
        auto back = Image::withData(*data)->decoded();
        ASSERT_TRUE(back);
        EXPECT_EQ(pixelsOf(*back), c.expected) << c.w << "x" << c.h;
    }
    EXPECT_FALSE(Common::getCompressedImageData(std::nullopt));

    auto shrunk = Common::rescaleImage(tall, 0.5, 600);
    ASSERT_TRUE(shrunk);
    EXPECT_EQ(pixelsOf(*shrunk), (Size{600, 1200}));
    EXPECT_EQ(shrunk->scale(), 1.0);
    shrunk = Common::rescaleImage(wide, 0.5, 600);
    ASSERT_TRUE(shrunk);
    EXPECT_EQ(pixelsOf(*shrunk), (Size{1200, 600}));
    const Image small = filled(500, 1000, kWhite), square = filled(700, 700, kWhite);
    EXPECT_EQ(Common::rescaleImage(small, 0.5, 600), small);
    EXPECT_EQ(Common::rescaleImage(square, 0.5, 100), square);

    // Only the matching side of the target bounds the result; drawn at the screen's scale.
    struct Scaled {
        Image image;
        Size target, expected;
    };
    for (const auto& c : std::vector<Scaled>{{filled(1000, 500, kWhite), {300, 300}, {300, 150}},
                                             {filled(500, 1000, kWhite), {300, 100}, {50, 100}}}) {
        auto scaled = Common::imageWithImage(c.image, c.target);
        ASSERT_TRUE(scaled);
        EXPECT_EQ(scaled->size(), c.expected);
        EXPECT_EQ(scaled->scale(), platform::ui::Screen::scale());
    }
    EXPECT_FALSE(Common::imageWithImage(std::nullopt, {300, 300}));

    // A camera photo held sideways comes out upright and capped at 3000 pixels.
    auto upright = Common::scaleAndRotateImage(filled(4032, 3024, kWhite).withOrientation(Image::Orientation::Right));
    ASSERT_TRUE(upright);
    EXPECT_EQ(pixelsOf(*upright), (Size{2250, 3000}));
    EXPECT_EQ(upright->orientation(), Image::Orientation::Up);
    upright = Common::scaleAndRotateImage(filled(1000, 800, kWhite));
    ASSERT_TRUE(upright);
    EXPECT_EQ(pixelsOf(*upright), (Size{1000, 800}));
}

TEST_F(CommonImagesTest, ExifOrientationTurnsPhotosUpright) {
    // Stored 64 x 32: red in the top-left corner, green in the top-right one.
    Image stored = filled(64, 32, kWhite);
    paint(stored, 0, 0, 12, 12, kRed);
    paint(stored, 52, 0, 12, 12, kGreen);
    const auto jpeg = ImageCodec::encodeJpeg(stored, 1.0);

    enum Corner { TL, TR, BL, BR };
    struct Case {
        int tag;
        Image::Orientation orientation;
        Corner red, green;
    };
    using O = Image::Orientation;
    const std::vector<Case> cases = {
        {0, O::Up, TL, TR},           {1, O::Up, TL, TR},           {2, O::UpMirrored, TR, TL},
        {3, O::Down, BR, BL},         {4, O::DownMirrored, BL, BR}, {5, O::LeftMirrored, TL, BL},
        {6, O::Right, TR, BR},        {7, O::RightMirrored, BR, TR}, {8, O::Left, BL, TL},
        {9, O::Up, TL, TR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("orientation tag " + std::to_string(c.tag));
        const auto bytes = c.tag == 0 ? jpeg : withExifOrientation(jpeg, c.tag);
        EXPECT_EQ(ImageCodec::exifOrientation(bytes), c.orientation);
        auto decoded = Image::withData(bytes)->decoded();
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->orientation(), c.orientation);
        auto upright = Common::scaleAndRotateImage(decoded);
        ASSERT_TRUE(upright);
        const bool turned = c.tag >= 5 && c.tag <= 8;
        EXPECT_EQ(pixelsOf(*upright), turned ? (Size{32, 64}) : (Size{64, 32}));
        const int w = upright->pixelWidth(), h = upright->pixelHeight();
        auto corner = [&](Corner k) { return at(*upright, k == TL || k == BL ? 3 : w - 4, k == TL || k == TR ? 3 : h - 4); };
        EXPECT_TRUE(near(corner(c.red), kRed, 60));
        EXPECT_TRUE(near(corner(c.green), kGreen, 60));
    }
}

TEST_F(CommonImagesTest, DownsamplingAFileAppliesItsOrientationAndTheLimit) {
    Image photo = filled(1600, 1200, kWhite);
    paint(photo, 0, 0, 200, 200, kRed);
    const auto path = write("photo.jpg", withExifOrientation(ImageCodec::encodeJpeg(photo, 0.9), 6));

    // 60 points at scale 2: the longer side becomes 120 pixels.
    auto thumb = Common::resizeImageToMaxSize({60, 40}, path);
    ASSERT_TRUE(thumb);
    EXPECT_EQ(pixelsOf(*thumb), (Size{90, 120}));
    EXPECT_EQ(thumb->scale(), 1.0);
    EXPECT_TRUE(near(at(*thumb, 88, 2), kRed, 60));
    EXPECT_TRUE(near(at(*thumb, 2, 2), kWhite, 60));
    // Never enlarged.
    thumb = Common::resizeImageToMaxSize({2000, 2000}, path);
    ASSERT_TRUE(thumb);
    EXPECT_EQ(pixelsOf(*thumb), (Size{1200, 1600}));
}

TEST_F(CommonImagesTest, CorruptOrMissingFilesGiveNoImage) {
    const auto jpeg = ImageCodec::encodeJpeg(filled(64, 64, kWhite), 0.9);
    const auto png = ImageCodec::encodePng(filled(16, 16, kWhite));
    ASSERT_FALSE(jpeg.empty());
    ASSERT_FALSE(png.empty());
    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files = {
        {"empty.jpg", {}},
        {"text.jpg", {'h', 'e', 'l', 'l', 'o'}},
        {"header-only.jpg", std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + 20)},
        {"signature-only.png", std::vector<std::uint8_t>(png.begin(), png.begin() + 8)},
        {"broken.png", [&] { auto b = png; b.resize(b.size() / 2); b[20] ^= 0xFF; return b; }()},
        {"garbage.mp4", std::vector<std::uint8_t>(3000, 0x5A)},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const auto path = write(name, bytes);
        EXPECT_FALSE(Common::resizeImageToMaxSize({60, 60}, path));
        EXPECT_FALSE(Common::imageFromVideoFilePath(path));
        if (!bytes.empty()) {
            auto image = Image::withData(bytes);
            EXPECT_FALSE(image->decoded());
            EXPECT_FALSE(Common::scaleAndRotateImage(image));
            EXPECT_FALSE(Common::getCompressedImageData(image));
        }
    }
    EXPECT_FALSE(Common::resizeImageToMaxSize({60, 60}, ""));
    EXPECT_FALSE(Common::resizeImageToMaxSize({60, 60}, (platform::Paths::documents() / "none.jpg").string()));
    EXPECT_FALSE(Common::imageFromVideoFilePath((platform::Paths::documents() / "none.mov").string()));
}

TEST_F(CommonImagesTest, StampedBarFollowsTheImageSize) {
    // The default measurer: 8 points a character, lines 1.2 x the font size.
    const std::string text = "15-06-2025 10:00";  // 16 characters, 128 points wide
    struct Case {
        double w, h;
        double font, marginX, marginY;
    };
    const std::vector<Case> cases = {
        {1000, 1400, (1000 + 1400) / 50.0, 10, 14},     // at least the 375 x 667 screen
        {300, 200, (300 + 200) / 40.0, 300 / 75.0, 200 / 75.0},  // smaller than the screen
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        auto stamped = Common::generateImageWithText(text, filled(int(c.w), int(c.h), kWhite));
        ASSERT_TRUE(stamped);
        const double scale = platform::ui::Screen::scale();
        EXPECT_EQ(stamped->size(), (Size{c.w, c.h}));
        const double x = (c.w - 128) / 2, y = c.marginY, barW = 128 + 2 * c.marginX, barH = c.font * 1.2 + 2 * c.marginY;
        auto px = [&](double px, double py) { return at(*stamped, int(px * scale), int(py * scale)); };
        const Rgba bar{77, 77, 77, 255};  // 70 % black over white
        EXPECT_TRUE(near(px(x + 1, y + 1), bar, 8));
        EXPECT_TRUE(near(px(x + barW - 1, y + barH - 1), bar, 8));
        EXPECT_TRUE(near(px(x - 1, y + 1), kWhite, 8));
        EXPECT_TRUE(near(px(x + barW + 1, y + 1), kWhite, 8));
        EXPECT_TRUE(near(px(x + 1, y + barH + 1), kWhite, 8));
    }
    EXPECT_FALSE(Common::generateImageWithText(text, std::nullopt));
}

TEST_F(CommonImagesTest, DashedLineAndTintedShape) {
    // Width 0 draws 4 wide, dashes 4 and gaps 8 (round caps reach 2 further), black, at scale 2.
    const Image line = Common::dashedLineImage(0, std::nullopt, 40, 10);
    EXPECT_EQ(line.size(), (Size{40, 10}));
    EXPECT_EQ(line.scale(), 2.0);
    struct Probe {
        double x, y;
        Rgba expected;
    };
    for (const auto& p : std::vector<Probe>{{2, 0.5, kBlack}, {8, 0.5, kClear}, {14, 0.5, kBlack},
                                            {20, 0.5, kClear}, {26, 0.5, kBlack}, {2, 3, kClear}}) {
        EXPECT_TRUE(near(at(line, int(p.x * 2), int(p.y * 2)), p.expected, 10)) << p.x << "," << p.y;
    }
    const Image red = Common::dashedLineImage(1, Color(1, 0, 0), 10, 2);
    EXPECT_TRUE(near(at(red, 1, 0), kRed, 10));

    Image shape = filled(20, 10, kClear);
    paint(shape, 0, 0, 10, 10, {10, 20, 30, 255});
    shape = *Image::withBitmap(20, 10, shape.pixels(), 2.0);
    auto tinted = Common::imageWithColor(shape, Color(0, 0, 1));
    ASSERT_TRUE(tinted);
    EXPECT_EQ(tinted->size(), (Size{10, 5}));
    EXPECT_EQ(tinted->scale(), 2.0);
    EXPECT_TRUE(near(at(*tinted, 2, 2), {0, 0, 255, 255}, 2));
    EXPECT_TRUE(near(at(*tinted, 15, 2), kClear, 2));
    EXPECT_EQ(Common::imageWithColor(Image::named("marker"), Color(0, 0, 1)), Image::named("marker"));
}

TEST_F(CommonImagesTest, VideoThumbnails) {
    // 20 frames at 10 a second, 64 x 48, frame i with red 12 x i, its track turned a quarter.
    const std::string clip = std::string(CORVANTA_FIXTURES_DIR) + "/app/media/turned-clip.mp4";

    auto first = Common::imageFromVideoFilePath(clip);
    ASSERT_TRUE(first);
    EXPECT_EQ(pixelsOf(*first), (Size{64, 48}));  // untransformed
    EXPECT_LT(at(*first, 32, 24)[0], 30);

    std::promise<std::optional<Image>> delivered;
    Common::imageFromVideoURL("file://" + clip, {32, 32}, [&](std::optional<Image> image) {
        EXPECT_FALSE(platform::DispatchQueue::main()->isCurrent());
        delivered.set_value(std::move(image));
    });
    auto future = delivered.get_future();
    ASSERT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    auto second = future.get();
    ASSERT_TRUE(second);
    EXPECT_EQ(pixelsOf(*second), (Size{24, 32}));  // turned upright, within 32 x 32
    EXPECT_NEAR(at(*second, 12, 16)[0], 120, 30);   // the frame at 1 s

    std::promise<std::optional<Image>> none;
    Common::imageFromVideoURL("http://127.0.0.1:1/clip.mp4", {32, 32}, [&](auto image) { none.set_value(image); });
    auto remote = none.get_future();
    ASSERT_EQ(remote.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_FALSE(remote.get());
}

}  // namespace common_images_test
