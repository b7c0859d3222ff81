#include "Brindle/Hardware/DeviceModelTable.h"

#include "platform/Bundle.h"
#include "platform/Json.h"

namespace brindle {

std::vector<DeviceModelRow> readDeviceModelTable(std::string_view bundle, std::string_view resource) {
    std::vector<DeviceModelRow> rows;
    auto data = platform::Bundle::named(bundle).data(resource, "json");
    if (!data) return rows;
    auto parsed = platform::json::read(*data);
    if (!parsed) return rows;
    const auto* list = parsed.value().listPtr();
    if (!list) return rows;
    for (const auto& entry : *list) {
        DeviceModelRow row;
        if (const auto* raw = entry["case"].stringPtr()) row.rawValue = *raw;
        if (const auto* name = entry["displayName"].stringPtr()) row.displayName = *name;
        if (const auto* ids = entry["identifiers"].listPtr())
            for (const auto& id : *ids)
                if (id.isString()) row.identifiers.push_back(*id.stringPtr());
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace brindle
