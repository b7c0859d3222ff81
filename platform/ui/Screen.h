#pragma once

#include <string>

#include "platform/ui/Geometry.h"

namespace platform::ui {

// The phone's interface idiom values.
enum class UserInterfaceIdiom { Unspecified = -1, Phone = 0, Pad = 1 };

// What the device reports about its screen and system. Tests and the program set them; they
// go back to the defaults (a 375 x 667 phone at scale 2, system "17.0") between tests.
struct DeviceTraits {
    UserInterfaceIdiom idiom = UserInterfaceIdiom::Phone;
    Rect bounds{0, 0, 375, 667};
    double scale = 2.0;
    std::string systemVersion = "17.0";
    // The status bar and home indicator room at the screen's edges.
    EdgeInsets safeAreaInsets{20, 0, 0, 0};
};

// The main screen and the device traits. Thread-safe.
class Screen {
public:
    static DeviceTraits traits();
    static void setTraits(DeviceTraits traits);

    static Rect bounds() { return traits().bounds; }
    // Pixel size: the bounds times the scale.
    static Rect nativeBounds();
    static double scale() { return traits().scale; }
    static UserInterfaceIdiom idiom() { return traits().idiom; }
    static bool isPad() { return idiom() == UserInterfaceIdiom::Pad; }
    static std::string systemVersion() { return traits().systemVersion; }
    static EdgeInsets safeAreaInsets() { return traits().safeAreaInsets; }
    // Height of the status bar plus a navigation bar, where bar items sit.
    static constexpr double kNavigationBarHeight = 44;
};

}  // namespace platform::ui
