#include "app/travel/TravelCoreDataHelper.h"

#include <string_view>
#include <utility>

#include "app/core/store/CoreDataStack.h"
#include "platform/DebugLog.h"
#include "platform/store/Context.h"

namespace corvanta {

namespace {

using platform::Value;
using platform::store::ManagedObject;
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

std::string textOf(const Value& v) {
    if (v.isNull() || v.isList() || v.isDictionary()) return {};
    return v.stringValue();
}

void fillDetails(ManagedObject& row, const Value& details, const std::string& company) {
    row.set(TravelDetails::company, company);
    row.set(TravelDetails::costcompcode, textOf(details["CostCompCode"]));
    row.set(TravelDetails::costcompdescription, textOf(details["CostCompDesc"]));
    row.set(TravelDetails::ishoursmos, details["IsHoursMOS"].boolValue());
    row.set(TravelDetails::ishourswos, details["IsHoursWOS"].boolValue());
    row.set(TravelDetails::ismilesmos, details["IsMilesMOS"].boolValue());
    row.set(TravelDetails::ismileswos, details["IsMilesWOS"].boolValue());
    row.set(TravelDetails::istravel, details["IsTravel"].boolValue());
    row.set(TravelDetails::istravelinhours, details["IsTravelinHours"].boolValue());
    row.set(TravelDetails::istravelinmiles, details["IsTravelinMiles"].boolValue());
    row.set(TravelDetails::traveltaskcode, textOf(details["TravelTaskCode"]));
    row.set(TravelDetails::traveltaskdescription, textOf(details["TravelTaskDesc"]));
    row.set(TravelDetails::distanceUnit, textOf(details["DistanceUnit"]));
    row.set(TravelDetails::isDefaultEquipmentAddress, details["IsDefaultEquipmentAddress"].boolValue());
    row.set(TravelDetails::defaultWeatherUnit, textOf(details["defaultWeatherUnit"]));
}

void fillMonthlyWO(ManagedObject& row, const Value& entry) {
    row.set(TravelMonthlyWO::company, textOf(entry["Company"]));
    row.set(TravelMonthlyWO::mwono, textOf(entry["MWONo"]));
    row.set(TravelMonthlyWO::mwoseg, textOf(entry["MWOSeg"]));
    row.set(TravelMonthlyWO::servicecenter, textOf(entry["ServiceCenter"]));
    row.set(TravelMonthlyWO::servicecentername, textOf(entry["ServiceCenterName"]));
    row.set(TravelMonthlyWO::travelmode, textOf(entry["TravelMode"]));
}

// A removed row's entity and values, to put it back when the save fails.
struct Removed {
    std::string entity;
    Value::Dictionary values;
};

}  // namespace

platform::Result<void> TravelCoreDataHelper::saveTravelData(const Value& travelDetails, const std::string& company) {
    auto stack = CoreDataStack::shared();
    auto context = stack->managedObjectContext();
    if (!context) return *stack->storeOpenError();

    // The company is a bound value of the conditions, never part of a query text.
    auto details = context->fetch(TravelDetails::fetchRequest().where(TravelDetails::company == company));
    if (!details) return details.error();
    auto monthly = context->fetch(TravelMonthlyWO::fetchRequest().where(TravelMonthlyWO::company == company));
    if (!monthly) return monthly.error();

    std::vector<Removed> removed;
    for (const auto* rows : {&*details, &*monthly}) {
        for (const auto& row : *rows) {
            removed.push_back({row->entity().name(), row->dictionary()});
            context->deleteObject(row);
        }
    }
    std::vector<std::shared_ptr<ManagedObject>> added;
    if (!travelDetails.empty()) {
        if (auto row = context->insert(TravelDetails::entityName)) {
            fillDetails(*row, travelDetails, company);
            added.push_back(row);
        }
        for (const char* key : {"MonthlyWOHours", "MonthlyWOMiles"}) {
            const auto* entries = travelDetails[key].listPtr();
            if (!entries) continue;  // a text: none sent
            for (const auto& entry : *entries) {
                if (!entry.isDictionary()) continue;
                if (auto row = context->insert(TravelMonthlyWO::entityName)) {
                    fillMonthlyWO(*row, entry);
                    added.push_back(row);
                }
            }
        }
    }

    auto saved = stack->saveContext();
    if (saved) return saved;

    platform::debugLog("TravelCoreDataHelper: Save Error: " + saved.error().localizedDescription());
    // Undo: the new rows go, the earlier ones come back with their values.
    for (const auto& row : added) context->deleteObject(row);
    for (const auto& [entity, values] : removed) {
        auto restored = context->insert(entity);
        if (!restored) continue;
        for (const auto& [name, value] : values) restored->setValue(name, value);
    }
    return saved;
}

std::vector<std::shared_ptr<TravelDetails>> TravelCoreDataHelper::retrieveTravelDataForCompany(
    const std::string& company) {
    auto context = CoreDataStack::shared()->managedObjectContext();
    if (!context) return {};
    auto rows = context->fetch<TravelDetails>(TravelDetails::fetchRequest().where(TravelDetails::company == company));
    return rows ? std::move(*rows) : std::vector<std::shared_ptr<TravelDetails>>{};
}

std::vector<std::shared_ptr<TravelMonthlyWO>> TravelCoreDataHelper::retrieveTravelMonthlyWOForCompany(
    const std::string& company, const std::string& serviceCenter, const std::string& travelMode) {
    auto context = CoreDataStack::shared()->managedObjectContext();
    if (!context) return {};
    Predicate where = TravelMonthlyWO::company == company && TravelMonthlyWO::servicecenter == serviceCenter;
    if (!travelMode.empty()) {
        where = where && Predicate::containsIgnoringCaseAndDiacritics(TravelMonthlyWO::travelmode, travelMode);
    }
    auto rows = context->fetch<TravelMonthlyWO>(TravelMonthlyWO::fetchRequest().where(where));
    return rows ? std::move(*rows) : std::vector<std::shared_ptr<TravelMonthlyWO>>{};
}

std::vector<std::shared_ptr<TravelMonthlyWO>> TravelCoreDataHelper::retrieveTravelMonthlyWOForHoursTravelMode(
    const std::string& company, const std::string& serviceCenter) {
    return retrieveTravelMonthlyWOForCompany(company, serviceCenter, "hours");
}

std::vector<std::shared_ptr<TravelMonthlyWO>> TravelCoreDataHelper::retrieveTravelMonthlyWOForMilesTravelMode(
    const std::string& company, const std::string& serviceCenter) {
    return retrieveTravelMonthlyWOForCompany(company, serviceCenter, "miles");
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
