#include "app/core/offline/OfflineServiceCalls.h"

#include "app/core/base/Common.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/CoreDataStack.h"
#include "app/core/store/StoreSupport.h"
#include "app/core/support/TracerManager.h"
#include "app/equipment/EquipmentsCoreDataHelper.h"
#include "platform/store/Context.h"

namespace corvanta {

using platform::Value;

std::shared_ptr<OfflineServiceCalls> OfflineServiceCalls::create() {
    return std::shared_ptr<OfflineServiceCalls>(new OfflineServiceCalls);
}

void OfflineServiceCalls::addloader() {
    auto common = Common::create();
    std::weak_ptr<Common> weak = common;
    common->addLoader(true, true, [weak] {
        if (auto c = weak.lock()) c->removeLoader();
    });
}

void OfflineServiceCalls::removeloader() { Common::takeDownLoader(); }

void OfflineServiceCalls::fetchEquipmentLocationForUnitNo(const std::string& unitNo, const std::string& company,
                                                          Completion completion) {
    std::string content = "Company : " + company + " | Unit No.: " + unitNo;
    TracerManager::TraceInfo("API", "OfflineServiceCalls", "BEGIN - OFFLINE : fetchEquipmentLocationForUnitNo API",
                             "LOW", 0, nullptr, content, "", "INFO", "", "");
    addloader();
    auto rows = EquipmentsCoreDataHelper::retrieveEquipmentDetailswithcompanyName(company, unitNo);
    if (!rows.empty()) {
        TracerManager::TraceInfo("API", "OfflineServiceCalls", "SUCCESS - OFFLINE : fetchEquipmentLocationForUnitNo API",
                                 "LOW", 0, nullptr, content, "", "INFO", "", "");
        if (completion) completion(rows.front()->get(Equipments::locationInfo));
    }
    removeloader();
}

void OfflineServiceCalls::getERPCultureIDs(Completion completion) {
    addloader();
    if (completion) completion(CoreDataHelper::getCultureInfo());
    removeloader();
}

void OfflineServiceCalls::getCountDetails(const std::string&, const std::string&, Completion) {}

std::int64_t OfflineServiceCalls::uploadingFilesCount() {
    auto context = CoreDataStack::shared()->managedObjectContext();
    if (!context) return 0;
    auto request = AttachmentsData::fetchRequest().where(
        AttachmentsData::company == StoreSupport::employeeText("Company") &&
        platform::store::Predicate::in(AttachmentsData::uploadStatus, {Value("Uploading"), Value("UploadPending")}));
    auto count = context->count(request);
    return count ? *count : 0;
}

void OfflineServiceCalls::readCompanySettings(const std::string& company, const Completion& completion) {
    Value settings;
    if (auto context = CoreDataStack::shared()->managedObjectContext()) {
        auto rows = context->fetch<CompanySettings>(CompanySettings::fetchRequest().where(CompanySettings::company == company));
        if (rows && !rows->empty()) settings = rows->front()->get(CompanySettings::settingObj);
    }
    if (completion) completion(settings);
    removeloader();
}

void OfflineServiceCalls::getCompanySettings(const std::string& company, Completion completion) {
    addloader();
    readCompanySettings(company, completion);
}

void OfflineServiceCalls::getCompaniesSettings(const std::string& company, Completion completion) {
    readCompanySettings(company, completion);
}

void OfflineServiceCalls::getGridSettings(const std::string& employeeNo, Completion completion) {
    auto rows = Grid::gridSettingsForEmployeeNo(employeeNo);
    if (rows.empty()) {
        if (completion) completion(Value());
    } else {
        Value::List answer;
        for (const auto& row : rows) {
            answer.push_back(Value::dictionary({
                {"EmployeeNo", Value(row->get(Grid::employeeNo))},
                {"ColumnName", Value(row->get(Grid::columnName))},
                {"ColumnOrder", Value(row->get(Grid::columnOrder))},
                {"ColumnValue", Value(row->get(Grid::columnValue))},
                {"Company", Value(row->get(Grid::company))},
                {"Visibility", Value(row->get(Grid::visibility))},
            }));
        }
        if (completion) completion(Value(std::move(answer)));
    }
    removeloader();
}

Value OfflineServiceCalls::createServiceOrderAndTaskWithBoth(bool withTask, const Value& serviceOrder, const Value& task) {
    Value record = Value(Value::Dictionary{});
    record.set("ServiceOrder", StoreSupport::createonelevelarraywithdict(serviceOrder));
    if (withTask) record.set("Task", StoreSupport::createonelevelarraywithdict(task));
    return record;
}

}  // namespace corvanta
