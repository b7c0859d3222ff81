#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brindle {

// One row of a device-model table: a JSON list of objects with "case" (optional),
// "identifiers" (hardware model identifiers such as "iPhone10,3") and "displayName".
struct DeviceModelRow {
    std::string rawValue;
    std::vector<std::string> identifiers;
    std::string displayName;
};

// The rows of `<resource>.json` in the named bundle, in file order; empty when the file is
// missing or unreadable.
std::vector<DeviceModelRow> readDeviceModelTable(std::string_view bundle, std::string_view resource);

}  // namespace brindle
