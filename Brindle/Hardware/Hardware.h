#pragma once

#include <string>

#include "platform/Date.h"

namespace brindle {

// Plain facts about the machine the library runs on. Four texts are read once and kept for
// the process (deviceModel, deviceName, systemName, systemVersion); everything else is read
// afresh on every call.
class Hardware {
public:
    Hardware() = default;

    // The instant the system last started: now minus the seconds since boot.
    static platform::Date uptime();

    // The machine's model word (its product name where the firmware gives one).
    static std::string deviceModel();
    // The machine's name, or the text last assigned (renames nothing).
    static std::string deviceName();
    static void setDeviceName(std::string name);
    static std::string systemName();
    static std::string systemVersion();

    // The kernel's machine identifier, cut at the first zero byte.
    static std::string deviceVersionCode();
    // The short legacy name of deviceVersionCode(), "Unknown" when not listed.
    static std::string deviceVersion();
    static std::string deviceVersion(const std::string& machineIdentifier);

    // The main screen's bounds in points, and its brightness (0...1; 0 where the machine
    // reports none).
    static double screenWidth();
    static double screenHeight();
    static double screenBrightness();

    static bool isMultitaskingSupported();
    // True when the battery is charging or full; false without a battery.
    static bool isPluggedIn();
    // The machine's low-power profile is in force (the firmware's platform profile "low-power").
    static bool isLowPowerModeEnabled();
};

}  // namespace brindle
