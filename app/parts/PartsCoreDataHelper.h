#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace corvanta {

// Stored part lines of order segments and their warehouse and bin stock.
class PartsCoreDataHelper {
public:
    PartsCoreDataHelper() = delete;

    // Deletes the segment's parts (only the one of that code and line when both are given),
    // each with its warehouse and location stock.
    static void deletePartswithServiceorder(const std::string& serviceOrder, const std::string& segmentNo,
                                            const std::string& company, const std::optional<std::string>& partCode,
                                            const std::optional<std::int64_t>& lineNo);
    static void deletePartsWarehouseAndLocations(const std::string& partCode, const std::string& company);
};

}  // namespace corvanta
