#include "app/equipment/EquipmentsCoreDataHelper.h"

#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/CoreDataStack.h"
#include "app/core/store/StoreSupport.h"
#include "platform/DebugLog.h"
#include "platform/store/Context.h"

namespace corvanta {

using platform::store::Predicate;

void EquipmentsCoreDataHelper::deleteEquipmentsDetailswithServiceorder(const std::string& serviceOrder,
                                                                       const std::string& segmentNo,
                                                                       const std::string& company,
                                                                       const std::string& unitNo) {
    CoreDataHelper::deleteCDEntityObjects(
        {SegmentText::entityName},
        Predicate::andAll({SegmentText::company == company,
                           SegmentText::employeeNo == StoreSupport::employeeText("EmployeeNo"),
                           SegmentText::serviceOrderNo == serviceOrder, SegmentText::segmentNo == segmentNo}));
    CoreDataHelper::deleteCDEntityObjects(
        {MeterReading::entityName},
        Predicate::andAll({MeterReading::company == company, MeterReading::serviceOrderNo == serviceOrder,
                           MeterReading::segmentNo == segmentNo}));
    CoreDataHelper::deleteCDEntityObjects(
        {WarrantyDetails::entityName},
        Predicate::andAll({WarrantyDetails::company == company, WarrantyDetails::serviceOrderNo == serviceOrder,
                           WarrantyDetails::segmentNo == segmentNo, WarrantyDetails::unitNo == unitNo}));
    CoreDataHelper::deleteCDEntityObjects(
        {ServiceHistory::entityName},
        Predicate::andAll({ServiceHistory::company == company, ServiceHistory::unitNo == unitNo,
                           ServiceHistory::serviceOrderNo == serviceOrder, ServiceHistory::segmentNo == segmentNo}));
    // History lines carry no unit of their own.
    CoreDataHelper::deleteCDEntityObjects(
        {ServiceHistoryLines::entityName},
        Predicate::andAll({ServiceHistoryLines::company == company, ServiceHistoryLines::serviceOrderNo == serviceOrder,
                           ServiceHistoryLines::segmentNo == segmentNo}));
}

std::vector<std::shared_ptr<Equipments>> EquipmentsCoreDataHelper::retrieveEquipmentDetailswithcompanyName(
    const std::string& company, const std::string& unitNo) {
    auto context = CoreDataStack::shared()->managedObjectContext();
    if (!context) return {};
    auto rows = context->fetch<Equipments>(
        Equipments::fetchRequest().where(Equipments::company == company && Equipments::unitNo == unitNo));
    return rows ? std::move(*rows) : std::vector<std::shared_ptr<Equipments>>{};
}

platform::Result<void> EquipmentsCoreDataHelper::saveEquipmentLocationDetails(const platform::Value& location,
                                                                               const std::string& companyName,
                                                                               const std::string& unitNo) {
    StoreSupport::Loader loader;
    auto stack = CoreDataStack::shared();
    auto context = stack->managedObjectContext();
    if (!context) return *stack->storeOpenError();
    auto rows = context->fetch<Equipments>(
        Equipments::fetchRequest().where(Equipments::company == companyName && Equipments::unitNo == unitNo));
    if (!rows) return rows.error();
    if (rows->empty()) {
        auto row = context->insert<Equipments>();
        row->set(Equipments::company, companyName);
        row->set(Equipments::unitNo, unitNo);
        rows->push_back(std::move(row));
    }
    for (const auto& row : *rows) row->set(Equipments::locationInfo, location);
    auto saved = stack->saveContext();
    if (!saved) platform::debugLog("saveEquipmentLocationDetails: Save Error: " + saved.error().localizedDescription());
    return saved;
}

}  // namespace corvanta
