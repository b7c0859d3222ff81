#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/core/store/Entities.h"
#include "platform/Error.h"
#include "platform/Value.h"

namespace corvanta {

// Stored travel configuration of companies, as the travel set-up reads it.
class TravelCoreDataHelper {
public:
    TravelCoreDataHelper() = delete;

    // Replaces the company's travel set-up and its monthly work orders ("MonthlyWOHours",
    // "MonthlyWOMiles": lists of records, or a text when none) with the dictionary's, in one
    // save; an empty dictionary only removes. A failed save leaves the earlier set-up in
    // place and is answered (and logged).
    static platform::Result<void> saveTravelData(const platform::Value& travelDetails, const std::string& company);

    // The company's TravelDetails rows (empty when none).
    static std::vector<std::shared_ptr<TravelDetails>> retrieveTravelDataForCompany(const std::string& company);
    // The monthly work orders of a company and service centre whose mode contains `travelMode`
    // (ignoring case and diacritics); every mode when it is empty. In no particular order.
    static std::vector<std::shared_ptr<TravelMonthlyWO>> retrieveTravelMonthlyWOForCompany(
        const std::string& company, const std::string& serviceCenter, const std::string& travelMode);
    static std::vector<std::shared_ptr<TravelMonthlyWO>> retrieveTravelMonthlyWOForHoursTravelMode(
        const std::string& company, const std::string& serviceCenter);
    static std::vector<std::shared_ptr<TravelMonthlyWO>> retrieveTravelMonthlyWOForMilesTravelMode(
        const std::string& company, const std::string& serviceCenter);
    // Whether a monthly work order of that company and service centre serves the mode ("hours"
    // or "miles", matched ignoring case and diacritics) with a non-empty number and segment.
    static bool isTravelMonthlyWOConfiguredForHoursTravelMode(const std::string& company,
                                                              const std::string& serviceCenter);
    static bool isTravelMonthlyWOConfiguredForMilesTravelMode(const std::string& company,
                                                              const std::string& serviceCenter);
};

}  // namespace corvanta
