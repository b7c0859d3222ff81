#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "app/shell/LayoutHelper.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/View.h"
#include "tests/support/TestCase.h"

namespace layout_helper_test {

using corvanta::LayoutHelper;
namespace ui = platform::ui;

class LayoutHelperTest : public platform::testing::TestCase {};

TEST_F(LayoutHelperTest, CornersBordersAndClipping) {
    struct Case {
        const char* name;
        std::function<void(const std::shared_ptr<ui::View>&)> apply;
        double radius;
        double borderWidth;
        std::optional<ui::Color> borderColor;
    };
    const Case cases[] = {
        {"circle of a 40-point-high view", [](auto& v) { LayoutHelper::circleView(v); }, 20, 0.3,
         ui::Color::systemGray()},
        {"rounded", [](auto& v) { LayoutHelper::roundedView(v); }, 3, 0, std::nullopt},
        {"rounded with border", [](auto& v) { LayoutHelper::roundedViewWithBorder(v); }, 3, 0.5,
         ui::Color::lightGray()},
        {"given radius", [](auto& v) { LayoutHelper::roundedView(v, 12.5f); }, 12.5, 0, std::nullopt},
        {"radius 0 removes the rounding", [](auto& v) { LayoutHelper::roundedView(v, 0); }, 0, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = ui::View::create({10, 10, 90, 40});
        view->setCornerRadius(9);
        c.apply(view);
        EXPECT_DOUBLE_EQ(view->cornerRadius(), c.radius);
        EXPECT_TRUE(view->clipsToBounds());
        EXPECT_TRUE(view->masksToBounds());
        EXPECT_DOUBLE_EQ(view->borderWidth(), c.borderWidth);
        EXPECT_EQ(view->borderColor(), c.borderColor);
        c.apply(nullptr);
    }
    // The circle follows the frame at the time of the call.
    auto later = ui::View::create({0, 0, 10, 10});
    later->setFrame({0, 0, 64, 64});
    LayoutHelper::circleView(later);
    EXPECT_DOUBLE_EQ(later->cornerRadius(), 32);
}

// Pinning into a second container moves the child, with a fresh set of edge constraints there.
TEST_F(LayoutHelperTest, PinningMovesTheChildIntoTheNewContainer) {
    auto first = ui::View::create({0, 0, 320, 480});
    auto second = ui::View::create({0, 100, 200, 50});
    auto child = ui::View::create({3, 4, 5, 6});
    LayoutHelper::addSubview(child, first);
    LayoutHelper::addSubview(child, second);
    EXPECT_EQ(child->superview(), second);
    EXPECT_TRUE(first->subviews().empty());
    EXPECT_EQ(child->frame(), (ui::Rect{0, 0, 200, 50}));
    ASSERT_EQ(second->constraints().size(), 4u);
    for (const auto& c : second->constraints()) {
        EXPECT_TRUE(c->firstItem() == child || c->secondItem() == child);
        EXPECT_EQ(c->firstAttribute(), c->secondAttribute());
    }
}

// A bitmap whose stored top-left pixel is red and the rest blue.
ui::Image marked(int width, int height, ui::Image::Orientation orientation) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i + 2] = 255;
        rgba[i + 3] = 255;
    }
    rgba[0] = 255;
    rgba[2] = 0;
    return *ui::Image::withBitmap(width, height, std::move(rgba), 1.0, orientation);
}

// Where the red pixel lies in the result (-1, -1 when it is missing or not alone).
std::pair<int, int> redPixel(const ui::Image& image) {
    std::pair<int, int> found{-1, -1};
    int count = 0;
    const auto& px = image.pixels();
    for (int y = 0; y < image.pixelHeight(); ++y)
        for (int x = 0; x < image.pixelWidth(); ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * image.pixelWidth() + x) * 4;
            if (px[i] > 200 && px[i + 2] < 60) {
                found = {x, y};
                ++count;
            }
        }
    return count == 1 ? found : std::pair<int, int>{-1, -1};
}

// Every orientation comes back upright at scale 1 and full pixel size: small photos through the
// shared image helper, ones above its 3000-pixel limit redrawn here without any reduction.
TEST_F(LayoutHelperTest, PhotosComeBackUprightAtFullSize) {
    using O = ui::Image::Orientation;
    struct Case {
        O orientation;
        bool swapped;
        bool right, bottom;  // the corner the stored top-left pixel shows in
    };
    const Case cases[] = {
        {O::Up, false, false, false},          {O::Down, false, true, true},
        {O::Left, true, false, true},          {O::Right, true, true, false},
        {O::UpMirrored, false, true, false},   {O::DownMirrored, false, false, true},
        {O::LeftMirrored, true, false, false}, {O::RightMirrored, true, true, true},
    };
    for (const int width : {4, 3001}) {
        const int height = 3;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << width << " wide, orientation " << static_cast<int>(c.orientation));
            auto result = LayoutHelper::scaleAndRotateImage(marked(width, height, c.orientation));
            ASSERT_TRUE(result);
            const int w = c.swapped ? height : width, h = c.swapped ? width : height;
            EXPECT_EQ(result->pixelWidth(), w);
            EXPECT_EQ(result->pixelHeight(), h);
            EXPECT_DOUBLE_EQ(result->scale(), 1);
            EXPECT_EQ(result->orientation(), O::Up);
            EXPECT_EQ(redPixel(*result), (std::pair<int, int>{c.right ? w - 1 : 0, c.bottom ? h - 1 : 0}));
        }
    }
}

TEST_F(LayoutHelperTest, LargePortraitPhotoIsNeverReduced) {
    auto result = LayoutHelper::scaleAndRotateImage(marked(4000, 3000, ui::Image::Orientation::Right));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->pixelWidth(), 3000);
    EXPECT_EQ(result->pixelHeight(), 4000);
    EXPECT_EQ(redPixel(*result), (std::pair<int, int>{2999, 0}));
    auto up = LayoutHelper::scaleAndRotateImage(marked(4000, 3000, ui::Image::Orientation::Up));
    ASSERT_TRUE(up);
    EXPECT_EQ(up->size(), (ui::Size{4000, 3000}));
}

TEST_F(LayoutHelperTest, MissingUndecodableOrInvalidPhotos) {
    EXPECT_FALSE(LayoutHelper::scaleAndRotateImage(std::nullopt));
    EXPECT_FALSE(LayoutHelper::scaleAndRotateImage(ui::Image::named("photo_placeholder")));
    EXPECT_FALSE(LayoutHelper::scaleAndRotateImage(ui::Image::withData({1, 2, 3, 4})));
    try {
        LayoutHelper::scaleAndRotateImage(marked(2, 2, static_cast<ui::Image::Orientation>(9)));
        ADD_FAILURE() << "no failure";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Invalid image orientation");
    }
}

}  // namespace layout_helper_test
