#pragma once

namespace corvanta {

class ScreenFrame {
public:
    ScreenFrame() = delete;
    // The main screen's width less the key window's left and right safe-area insets.
    static float safeAreaWidth();
};

}  // namespace corvanta
