#include "Brindle/Hardware/Hardware.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "Brindle/Utility/System/System.h"
#include "platform/Clock.h"
#include "platform/device/DeviceFacts.h"
#include "platform/ui/Screen.h"

namespace brindle {

namespace {

using platform::device::DeviceFacts;

std::optional<std::string> firstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line)) return std::nullopt;
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t')) line.pop_back();
    return line;
}

std::filesystem::path under(const std::filesystem::path& root, std::string_view path) {
    return root / std::filesystem::path(path).relative_path();
}

// The four texts read once per process (per facts generation, so tests start afresh).
struct StoredTexts {
    std::mutex mutex;
    std::uint64_t generation = 0;
    std::string deviceModel;
    std::string deviceName;
    std::string systemName;
    std::string systemVersion;
};

StoredTexts& storedTexts() {
    static StoredTexts texts;
    std::lock_guard lock(texts.mutex);
    const auto generation = System::factsGeneration();
    if (texts.generation != generation) {
        const auto root = System::factsRoot();
        const auto kernel = DeviceFacts::kernel();
        const auto release = DeviceFacts::osRelease(root);
        auto product = firstLine(under(root, "/sys/class/dmi/id/product_name"));
        texts.deviceModel = product && !product->empty() ? *product : kernel.machine;
        texts.deviceName = kernel.nodeName;
        texts.systemName = release && !release->name.empty() ? release->name : kernel.systemName;
        texts.systemVersion = release && !release->versionId.empty() ? release->versionId : kernel.release;
        texts.generation = generation;
    }
    return texts;
}

std::string storedText(std::string StoredTexts::*member) {
    auto& texts = storedTexts();
    std::lock_guard lock(texts.mutex);
    return texts.*member;
}

}  // namespace

platform::Date Hardware::uptime() {
    auto seconds = DeviceFacts::uptime(System::factsRoot());
    // The monotonic clock counts from boot on Linux; it stands in when /proc is unreadable.
    const double sinceBoot = seconds ? *seconds
                                     : std::chrono::duration<double>(platform::MonotonicClock::now().time_since_epoch()).count();
    return platform::Clock::now().addingTimeInterval(-sinceBoot);
}

std::string Hardware::deviceModel() { return storedText(&StoredTexts::deviceModel); }
std::string Hardware::deviceName() { return storedText(&StoredTexts::deviceName); }
std::string Hardware::systemName() { return storedText(&StoredTexts::systemName); }
std::string Hardware::systemVersion() { return storedText(&StoredTexts::systemVersion); }

void Hardware::setDeviceName(std::string name) {
    auto& texts = storedTexts();
    std::lock_guard lock(texts.mutex);
    texts.deviceName = std::move(name);
}

std::string Hardware::deviceVersionCode() {
    const auto& machine = DeviceFacts::kernel().machine;
    std::string code = machine.substr(0, machine.find('\0'));
    for (unsigned char c : code)
        if (c > 0x7F) return {};
    return code;
}

std::string Hardware::deviceVersion() { return deviceVersion(deviceVersionCode()); }

std::string Hardware::deviceVersion(const std::string& machineIdentifier) {
    static const std::unordered_map<std::string, std::string> names = [] {
        struct Row {
            const char* name;
            const char* identifiers[4];
        };
        const Row rows[] = {
            {"iPhone4", {"iPhone3,1", "iPhone3,2", "iPhone3,3"}},
            {"iPhone4S", {"iPhone4,1", "iPhone4,2", "iPhone4,3"}},
            {"iPhone5", {"iPhone5,1", "iPhone5,2"}},
            {"iPhone5C", {"iPhone5,3", "iPhone5,4"}},
            {"iPhone5S", {"iPhone6,1", "iPhone6,2"}},
            {"iPhone6", {"iPhone7,2"}},
            {"iPhone6Plus", {"iPhone7,1"}},
            {"iPhone6S", {"iPhone8,1"}},
            {"iPhone6SPlus", {"iPhone8,2"}},
            {"iPhoneSE", {"iPhone8,4"}},
            {"iPhone7", {"iPhone9,1", "iPhone9,3"}},
            {"iPhone7Plus", {"iPhone9,2", "iPhone9,4"}},
            {"iPad1", {"iPad1,1"}},
            {"iPad2", {"iPad2,1", "iPad2,2", "iPad2,3", "iPad2,4"}},
            {"iPad3", {"iPad3,1", "iPad3,2", "iPad3,3"}},
            {"iPad4", {"iPad3,4", "iPad3,5", "iPad3,6"}},
            {"iPadAir", {"iPad4,1", "iPad4,2", "iPad4,3"}},
            {"iPadAir2", {"iPad5,3", "iPad5,4"}},
            {"iPadMini", {"iPad2,5", "iPad2,6", "iPad2,7"}},
            {"iPadMini2", {"iPad4,4", "iPad4,5", "iPad4,6"}},
            {"iPadMini3", {"iPad4,7", "iPad4,8", "iPad4,9"}},
            {"iPadMini4", {"iPad5,1", "iPad5,2"}},
            {"iPadPro", {"iPad6,3", "iPad6,4", "iPad6,7", "iPad6,8"}},
            {"iPodTouch1Gen", {"iPod1,1"}},
            {"iPodTouch2Gen", {"iPod2,1"}},
            {"iPodTouch3Gen", {"iPod3,1"}},
            {"iPodTouch4Gen", {"iPod4,1"}},
            {"iPodTouch5Gen", {"iPod5,1"}},
            {"iPodTouch6Gen", {"iPod7,1"}},
            {"Simulator", {"i386", "x86_64"}},
        };
        std::unordered_map<std::string, std::string> map;
        for (const auto& row : rows)
            for (const char* identifier : row.identifiers)
                if (identifier) map.emplace(identifier, row.name);
        return map;
    }();
    auto it = names.find(machineIdentifier);
    return it == names.end() ? "Unknown" : it->second;
}

double Hardware::screenWidth() { return platform::ui::Screen::bounds().size.width; }
double Hardware::screenHeight() { return platform::ui::Screen::bounds().size.height; }

double Hardware::screenBrightness() {
    // The first backlight that reports both figures; a screen without one counts as full.
    const auto folder = under(System::factsRoot(), "/sys/class/backlight");
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        auto brightness = firstLine(entry.path() / "brightness");
        auto maximum = firstLine(entry.path() / "max_brightness");
        if (!brightness || !maximum) continue;
        try {
            const double value = std::stod(*brightness);
            const double top = std::stod(*maximum);
            if (top > 0) return std::clamp(value / top, 0.0, 1.0);
        } catch (const std::exception&) {
        }
    }
    return 1.0;
}

bool Hardware::isMultitaskingSupported() { return true; }

bool Hardware::isPluggedIn() {
    auto battery = DeviceFacts::battery(System::factsRoot());
    if (!battery) return false;
    return battery->state == platform::device::BatteryState::Charging ||
           battery->state == platform::device::BatteryState::Full;
}

bool Hardware::isLowPowerModeEnabled() {
    return firstLine(under(System::factsRoot(), "/sys/firmware/acpi/platform_profile")) == std::string("low-power");
}

}  // namespace brindle
