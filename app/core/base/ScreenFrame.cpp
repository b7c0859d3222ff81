#include "app/core/base/ScreenFrame.h"

#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace corvanta {

namespace ui = platform::ui;

namespace {

// A window takes the device's insets; there is no per-window value to read.
ui::EdgeInsets keyWindowInsets() {
    if (!ui::Application::shared()->keyWindow()) return {};
    return ui::Screen::safeAreaInsets();
}

float scaled(float size, float usable, float base) {
    return ui::Screen::isPad() ? size + 2 * usable / base : size * usable / base;
}

}  // namespace

float ScreenFrame::safeAreaTop() { return static_cast<float>(keyWindowInsets().top); }
float ScreenFrame::safeAreaLeft() { return static_cast<float>(keyWindowInsets().left); }
float ScreenFrame::safeAreaBottom() { return static_cast<float>(keyWindowInsets().bottom); }
float ScreenFrame::safeAreaRight() { return static_cast<float>(keyWindowInsets().right); }

float ScreenFrame::safeAreaWidth() {
    const auto insets = keyWindowInsets();
    return static_cast<float>(ui::Screen::bounds().width() - insets.left - insets.right);
}

float ScreenFrame::safeAreaHeight() {
    const auto insets = keyWindowInsets();
    return static_cast<float>(ui::Screen::bounds().height() - (insets.top + insets.bottom));
}

float ScreenFrame::heightwithoutstatusbar() { return safeAreaHeight(); }

float ScreenFrame::superViewWidth() { return static_cast<float>(ui::Screen::bounds().width()); }
float ScreenFrame::superViewHeight() { return static_cast<float>(ui::Screen::bounds().height()); }

float ScreenFrame::relativeWidth(float size) { return scaled(size, safeAreaWidth(), baseWidth()); }
float ScreenFrame::resolution_font_size(float size) { return relativeWidth(size); }
float ScreenFrame::relativeHeight(float size) { return scaled(size, safeAreaHeight(), baseHeight()); }

}  // namespace corvanta
