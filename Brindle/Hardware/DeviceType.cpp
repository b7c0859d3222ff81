#include "Brindle/Hardware/DeviceType.h"

#include <cstdlib>
#include <mutex>

#include "Brindle/Hardware/DeviceModelTable.h"
#include "platform/device/DeviceFacts.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"

namespace brindle {

namespace {

using ModelCase = DeviceModelRow;

constexpr const char* kNotAvailable = "notAvailable";

std::vector<ModelCase> loadTable() {
    std::vector<ModelCase> table;
    for (auto& row : readDeviceModelTable("Brindle", "DeviceModels"))
        if (!row.rawValue.empty()) table.push_back(std::move(row));
    // Unknown identifiers must always resolve to a case, even without the table.
    bool hasFallback = false;
    for (const auto& model : table) hasFallback = hasFallback || model.rawValue == kNotAvailable;
    if (!hasFallback) table.push_back({kNotAvailable, {}, "Not Available"});
    return table;
}

const std::vector<ModelCase>& table() {
    static const std::vector<ModelCase> models = loadTable();
    return models;
}

}  // namespace

DeviceType DeviceType::current() {
    if (const char* simulated = std::getenv("SIMULATOR_MODEL_IDENTIFIER")) return fromIdentifier(simulated);
    // The machine field with every zero byte left out.
    std::string identifier;
    for (char c : platform::device::DeviceFacts::kernel().machine)
        if (c != '\0') identifier.push_back(c);
    return fromIdentifier(identifier);
}

DeviceType DeviceType::fromIdentifier(std::string_view identifier) {
    const auto& models = table();
    for (std::size_t i = 0; i < models.size(); ++i)
        for (const auto& id : models[i].identifiers)
            if (id == identifier) return DeviceType(i);
    return notAvailable();
}

std::optional<DeviceType> DeviceType::fromRawValue(std::string_view rawValue) {
    const auto& models = table();
    for (std::size_t i = 0; i < models.size(); ++i)
        if (models[i].rawValue == rawValue) return DeviceType(i);
    return std::nullopt;
}

DeviceType DeviceType::notAvailable() {
    return *fromRawValue(kNotAvailable);
}

std::vector<DeviceType> DeviceType::allCases() {
    std::vector<DeviceType> cases;
    for (std::size_t i = 0; i < table().size(); ++i) cases.push_back(DeviceType(i));
    return cases;
}

const std::string& DeviceType::rawValue() const { return table()[index_].rawValue; }
const std::vector<std::string>& DeviceType::identifiers() const { return table()[index_].identifiers; }
const std::string& DeviceType::displayName() const { return table()[index_].displayName; }

namespace UIDevice {

DeviceType deviceType() { return DeviceType::current(); }

bool hasNotch() {
    auto application = platform::ui::Application::shared();
    if (!application || !application->keyWindow()) return false;
    return platform::ui::Screen::safeAreaInsets().bottom > 0;
}

}  // namespace UIDevice

}  // namespace brindle
