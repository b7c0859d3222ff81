#pragma once

namespace corvanta {

// The usable area of the display and design sizes scaled to the device. Design sizes are
// given for a 375 x 667 screen. Every call reads the key window and the screen again, so the
// results follow rotation and changes of the safe area.
class ScreenFrame {
public:
    ScreenFrame() = delete;

    // The key window's safe-area insets; 0 without a key window.
    static float safeAreaTop();
    static float safeAreaLeft();
    static float safeAreaBottom();
    static float safeAreaRight();
    // The main screen's width less the left and right insets.
    static float safeAreaWidth();
    // The main screen's height less the top and bottom insets.
    static float safeAreaHeight();
    static float heightwithoutstatusbar();

    static float superViewLeft() { return 0; }
    static float superViewRight() { return 0; }
    static float superViewTop() { return 0; }
    static float superViewBottom() { return 0; }
    static float superViewWidth();
    static float superViewHeight();

    static float baseWidth() { return 375; }
    static float baseHeight() { return 667; }

    // A tablet adds twice the ratio of the usable size to the reference size; a phone scales
    // in proportion to it.
    static float relativeWidth(float size);
    static float resolution_font_size(float size);
    static float relativeHeight(float size);
};

}  // namespace corvanta
