#include "app/travel/TravelCoreDataHelper.h"

#include "app/core/store/CoreDataStack.h"
#include "platform/store/Context.h"

namespace corvanta {

namespace {

using platform::store::Predicate;

bool monthlyWOConfigured(const std::string& company, const std::string& serviceCenter, const char* mode) {
    auto context = CoreDataStack::shared()->managedObjectContext();
    if (!context) return false;
    auto found = context->exists(TravelMonthlyWO::fetchRequest().where(
        // Text above "" is non-empty; unset never matches.
        TravelMonthlyWO::company == company && TravelMonthlyWO::servicecenter == serviceCenter &&
        Predicate::containsIgnoringCaseAndDiacritics(TravelMonthlyWO::travelmode, mode) &&
        TravelMonthlyWO::mwono > "" && TravelMonthlyWO::mwoseg > ""));
    return found && *found;
}

}  // namespace

std::vector<std::shared_ptr<TravelDetails>> TravelCoreDataHelper::retrieveTravelDataForCompany(
    const std::string& company) {
    auto context = CoreDataStack::shared()->managedObjectContext();
    if (!context) return {};
    auto rows = context->fetch<TravelDetails>(TravelDetails::fetchRequest().where(TravelDetails::company == company));
    return rows ? std::move(*rows) : std::vector<std::shared_ptr<TravelDetails>>{};
}

bool TravelCoreDataHelper::isTravelMonthlyWOConfiguredForHoursTravelMode(const std::string& company,
                                                                         const std::string& serviceCenter) {
    return monthlyWOConfigured(company, serviceCenter, "hours");
}

bool TravelCoreDataHelper::isTravelMonthlyWOConfiguredForMilesTravelMode(const std::string& company,
                                                                         const std::string& serviceCenter) {
    return monthlyWOConfigured(company, serviceCenter, "miles");
}

}  // namespace corvanta
