#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/core/store/Entities.h"
#include "platform/Error.h"
#include "platform/Value.h"

namespace corvanta {

// Stored equipment details, readings, warranty and service history.
class EquipmentsCoreDataHelper {
public:
    EquipmentsCoreDataHelper() = delete;

    // Deletes the segment's texts (signed-in employee), meter readings, the unit's warranty
    // lines, service history and history lines.
    static void deleteEquipmentsDetailswithServiceorder(const std::string& serviceOrder, const std::string& segmentNo,
                                                        const std::string& company, const std::string& unitNo);
    static std::vector<std::shared_ptr<Equipments>> retrieveEquipmentDetailswithcompanyName(const std::string& company,
                                                                                          const std::string& unitNo);
    // Keeps a unit's location on its cached Equipments record, creating the record when there
    // is none; answers the save's outcome.
    static platform::Result<void> saveEquipmentLocationDetails(const platform::Value& location,
                                                               const std::string& companyName,
                                                               const std::string& unitNo);
};

}  // namespace corvanta
