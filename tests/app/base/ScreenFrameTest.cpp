#include <gtest/gtest.h>

#include "app/core/base/ScreenFrame.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/support/TestCase.h"

namespace screen_frame_test {

using corvanta::ScreenFrame;
namespace ui = platform::ui;

class ScreenFrameTest : public platform::testing::TestCase {};

// Insets come from the key window (none without one); scaling adds on a tablet and multiplies
// on a phone.
TEST_F(ScreenFrameTest, MetricsFollowTheScreenTheKeyWindowAndTheIdiom) {
    struct Case {
        const char* name;
        ui::UserInterfaceIdiom idiom;
        ui::Rect bounds;
        ui::EdgeInsets insets;
        bool keyWindow;
        float top, left, bottom, right, width, height;
        float relativeWidth16, relativeHeight10;
    };
    using I = ui::UserInterfaceIdiom;
    const Case cases[] = {
        {"reference phone", I::Phone, {0, 0, 375, 667}, {20, 0, 0, 0}, true, 20, 0, 0, 0, 375, 647, 16, 9.700150f},
        {"reference phone, no key window", I::Phone, {0, 0, 375, 667}, {20, 0, 0, 0}, false, 0, 0, 0, 0, 375, 667, 16,
         10},
        {"notched phone", I::Phone, {0, 0, 414, 896}, {44, 0, 34, 0}, true, 44, 0, 34, 0, 414, 818, 17.664f,
         12.263868f},
        {"notched phone on its side", I::Phone, {0, 0, 896, 414}, {0, 44, 21, 44}, true, 0, 44, 21, 44, 808, 393,
         34.474667f, 5.892054f},
        {"tablet", I::Pad, {0, 0, 768, 1024}, {24, 0, 20, 0}, true, 24, 0, 20, 0, 768, 980, 20.096f, 12.938531f},
        {"tablet, no key window", I::Pad, {0, 0, 1024, 768}, {24, 0, 20, 0}, false, 0, 0, 0, 0, 1024, 768,
         21.461333f, 12.302849f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto traits = ui::Screen::traits();
        traits.idiom = c.idiom;
        traits.bounds = c.bounds;
        traits.safeAreaInsets = c.insets;
        ui::Screen::setTraits(traits);
        auto window = ui::Window::create();
        if (c.keyWindow) window->makeKeyAndVisible();

        EXPECT_FLOAT_EQ(ScreenFrame::safeAreaTop(), c.top);
        EXPECT_FLOAT_EQ(ScreenFrame::safeAreaLeft(), c.left);
        EXPECT_FLOAT_EQ(ScreenFrame::safeAreaBottom(), c.bottom);
        EXPECT_FLOAT_EQ(ScreenFrame::safeAreaRight(), c.right);
        EXPECT_FLOAT_EQ(ScreenFrame::safeAreaWidth(), c.width);
        EXPECT_FLOAT_EQ(ScreenFrame::safeAreaHeight(), c.height);
        EXPECT_FLOAT_EQ(ScreenFrame::heightwithoutstatusbar(), ScreenFrame::safeAreaHeight());
        EXPECT_FLOAT_EQ(ScreenFrame::superViewWidth(), static_cast<float>(c.bounds.width()));
        EXPECT_FLOAT_EQ(ScreenFrame::superViewHeight(), static_cast<float>(c.bounds.height()));
        EXPECT_FLOAT_EQ(ScreenFrame::relativeWidth(16), c.relativeWidth16);
        EXPECT_FLOAT_EQ(ScreenFrame::resolution_font_size(16), c.relativeWidth16);
        EXPECT_FLOAT_EQ(ScreenFrame::relativeHeight(10), c.relativeHeight10);
        for (float zero : {ScreenFrame::superViewLeft(), ScreenFrame::superViewRight(), ScreenFrame::superViewTop(),
                           ScreenFrame::superViewBottom()})
            EXPECT_EQ(zero, 0);
        EXPECT_EQ(ScreenFrame::baseWidth(), 375);
        EXPECT_EQ(ScreenFrame::baseHeight(), 667);
    }
}

// Nothing is cached: a turn of the device and the key window going away show at once.
TEST_F(ScreenFrameTest, EveryCallReadsTheDeviceAgain) {
    auto traits = ui::Screen::traits();
    traits.bounds = {0, 0, 414, 896};
    traits.safeAreaInsets = {44, 0, 34, 0};
    ui::Screen::setTraits(traits);
    auto window = ui::Window::create();
    window->makeKeyAndVisible();
    EXPECT_FLOAT_EQ(ScreenFrame::safeAreaWidth(), 414);
    traits.bounds = {0, 0, 896, 414};
    traits.safeAreaInsets = {0, 44, 21, 44};
    ui::Screen::setTraits(traits);
    EXPECT_FLOAT_EQ(ScreenFrame::safeAreaWidth(), 808);
    EXPECT_FLOAT_EQ(ScreenFrame::safeAreaBottom(), 21);
    window.reset();
    EXPECT_FLOAT_EQ(ScreenFrame::safeAreaWidth(), 896);
    EXPECT_FLOAT_EQ(ScreenFrame::safeAreaBottom(), 0);
}

}  // namespace screen_frame_test
