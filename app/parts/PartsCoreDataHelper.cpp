#include "app/parts/PartsCoreDataHelper.h"

#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/CoreDataStack.h"
#include "platform/store/Context.h"

namespace corvanta {

using platform::store::Predicate;

void PartsCoreDataHelper::deletePartswithServiceorder(const std::string& serviceOrder, const std::string& segmentNo,
                                                      const std::string& company,
                                                      const std::optional<std::string>& partCode,
                                                      const std::optional<std::int64_t>& lineNo) {
    auto context = CoreDataStack::shared()->managedObjectContext();
    if (!context) return;
    std::vector<Predicate> parts{Parts::serviceOrderNo == serviceOrder, Parts::segmentNo == segmentNo,
                                 Parts::company == company};
    if (partCode && lineNo) {
        parts.push_back(Parts::partCode == *partCode);
        parts.push_back(Parts::lineNo == *lineNo);
    }
    auto rows = context->fetch<Parts>(Parts::fetchRequest().where(Predicate::andAll(std::move(parts))));
    if (!rows) return;
    for (auto& part : *rows) {
        deletePartsWarehouseAndLocations(part->get(Parts::partCode).value_or(""), part->get(Parts::company).value_or(""));
        CoreDataHelper::deleteCDObject(part);
    }
}

void PartsCoreDataHelper::deletePartsWarehouseAndLocations(const std::string& partCode, const std::string& company) {
    CoreDataHelper::deleteCDEntityObjects({Parts_Inventory_Warehouse::entityName},
                                          Parts_Inventory_Warehouse::partCode == partCode &&
                                              Parts_Inventory_Warehouse::company == company);
    CoreDataHelper::deleteCDEntityObjects({Parts_Inventory_Location::entityName},
                                          Parts_Inventory_Location::partCode == partCode &&
                                              Parts_Inventory_Location::company == company);
}

}  // namespace corvanta
