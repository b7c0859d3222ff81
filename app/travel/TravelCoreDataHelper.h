#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/core/store/Entities.h"

namespace corvanta {

// Stored travel configuration of companies, as the travel set-up reads it.
class TravelCoreDataHelper {
public:
    TravelCoreDataHelper() = delete;

    // The company's TravelDetails rows (empty when none).
    static std::vector<std::shared_ptr<TravelDetails>> retrieveTravelDataForCompany(const std::string& company);
    // Whether a monthly work order of that company and service centre serves the mode ("hours"
    // or "miles", matched ignoring case and diacritics) with a non-empty number and segment.
    static bool isTravelMonthlyWOConfiguredForHoursTravelMode(const std::string& company,
                                                              const std::string& serviceCenter);
    static bool isTravelMonthlyWOConfiguredForMilesTravelMode(const std::string& company,
                                                              const std::string& serviceCenter);
};

}  // namespace corvanta
