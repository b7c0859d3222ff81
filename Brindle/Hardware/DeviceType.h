#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

// The device model named from its hardware model identifier. The cases, their identifiers
// and display names come from the model table DeviceModels.json among the library's
// resources; "notAvailable" always exists.
class DeviceType {
public:
    // The case of the machine the process runs on, worked out on every read:
    // SIMULATOR_MODEL_IDENTIFIER from the environment when set, else the kernel's machine field.
    static DeviceType current();
    // Always a case; notAvailable when no case lists the identifier (exact, case-sensitive).
    static DeviceType fromIdentifier(std::string_view identifier);
    // The case named exactly `rawValue`, or nothing.
    static std::optional<DeviceType> fromRawValue(std::string_view rawValue);
    static DeviceType notAvailable();
    // Every case in table order.
    static std::vector<DeviceType> allCases();

    const std::string& rawValue() const;
    const std::vector<std::string>& identifiers() const;
    const std::string& displayName() const;

    bool operator==(const DeviceType& other) const { return rawValue() == other.rawValue(); }

private:
    explicit DeviceType(std::size_t index) : index_(index) {}
    std::size_t index_;
};

// Extensions of the device object.
namespace UIDevice {
// DeviceType::current().
DeviceType deviceType();
// True when the application's key window exists and its bottom safe-area inset is above 0.
bool hasNotch();
}  // namespace UIDevice

}  // namespace brindle
