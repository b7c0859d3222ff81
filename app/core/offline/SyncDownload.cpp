#include "app/core/offline/SyncDownload.h"

#include <exception>
#include <mutex>

#include "app/core/base/Common.h"
#include "app/core/offline/GetAllDataOffline.h"
#include "app/core/offline/ReplyWatch.h"
#include "app/core/soap/Obj_xml.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/ServiceOrderCoreDataHelper.h"
#include "app/core/store/StoreSupport.h"
#include "app/core/store/TasksCoreDataHelper.h"
#include "app/core/support/LocalizeManager.h"
#include "app/core/support/TracerManager.h"
#include "app/labor/LaborLinesCoreDataHelper.h"
#include "app/orders/AllServiceOrderCoreDataHelper.h"
#include "app/shell/AppDelegate.h"
#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/Testing.h"
#include "platform/UserDefaults.h"

namespace corvanta {

namespace {

using platform::Value;

std::string L(std::string_view key) { return LocalizeManager::localizedStringForKey(key); }

struct Shared {
    std::mutex mutex;
    SyncDownload::NeighbourStores stores;
};

Shared& shared() {
    static Shared* state = [] {
        auto* made = new Shared;
        platform::testing::addResetHook("corvanta.SyncDownload", [made] {
            std::lock_guard lock(made->mutex);
            made->stores = {};
        });
        return made;
    }();
    return *state;
}

SyncDownload::NeighbourStores neighbours() {
    std::lock_guard lock(shared().mutex);
    return shared().stores;
}

std::string field(const Value& record, const char* key) { return StoreSupport::textOrEmpty(record[key]); }

const Value::List& listOf(const Value& result, const char* key) {
    static const Value::List none;
    const Value::List* list = result[key].listPtr();
    return list ? *list : none;
}

// A downloaded text must not replace one the technician wrote offline and that has not been
// confirmed yet: it is the only copy.
bool hasUnsentText(const Value& text) {
    for (const auto& row : CoreDataHelper::retrieveSegmentTextfor(text)) {
        if (row->get(SegmentText::updatestatus) == std::optional<std::string>("0")) return true;
    }
    return false;
}

}  // namespace

void SyncDownload::setNeighbourStores(NeighbourStores stores) {
    std::lock_guard lock(shared().mutex);
    shared().stores = std::move(stores);
}

void SyncDownload::download(const std::shared_ptr<Sync>& sync, const std::string& orderSegments,
                            std::function<void(bool)> done) {
    const auto emp = AppDelegate::shared()->emp;
    auto request = GetAllDataOffline::create();
    request->empobj = Obj_xml::createXMLObject(Value(emp->dict())).value_or("");
    request->company = emp->text("Company");
    request->erpCultureID = CoreDataHelper::getERPCultureIdFromCultureId(emp->text("CultureID"));
    request->isTemplateRequired = "true";
    request->sos = orderSegments;
    request->setRequestTimeOut(1600);

    auto watch = std::make_shared<ReplyWatch>([sync, done] {
        sync->switchcheck(false);
        done(false);
    });
    request->queryTheServer([sync, orderSegments, done, watch](const std::shared_ptr<GetAllDataOffline>& reply) {
        watch->answered = true;
        if (const auto& error = reply->errorText()) {
            TracerManager::TraceInfo("API", "Sync", "executedownloadForSeviceOrderSegments:", "HIGH", __LINE__, *error,
                                     "Download tha SYNC Data", "EX", "ERROR", "", "");
            if (*error == L("GenericBDEError")) {
                Common::showAlert(L("Information"), *error, L("AlertButtonTitle1"), "", 1001);
            } else if (*error == L("networkerror")) {
                Common::showAlert(L("ATError"), *error, L("AlertButtonTitle1"), "", 1001);
            } else {
                Common::showAlert(L("ATError"), L("TryAgain"), L("AlertButtonTitle1"), "", 1001);
            }
            sync->switchcheck(false);
            done(false);
            return;
        }
        storeOfflineData(reply->resultdict, orderSegments);
        done(true);
    });
}

void SyncDownload::storeOfflineData(const Value& result, const std::string& orderSegments) {
    const auto emp = AppDelegate::shared()->emp;
    const std::string company = emp->text("Company"), serviceCenter = emp->text("ServiceCenter");
    const std::string employeeNo = emp->text("EmployeeNo");
    const NeighbourStores stores = neighbours();
    try {
        const Value::List& orders = listOf(result, "ServiceOrders");
        if (orders.empty() || !orderSegments.empty()) {
            AllServiceOrderCoreDataHelper::saveAllServiceOrdersEntity(orders, company, serviceCenter);
        } else {
            ServiceOrderCoreDataHelper::saveBindedServiceOrdersEntity(orders, company, serviceCenter);
        }
        for (const Value& task : listOf(result, "Tasks")) {
            TasksCoreDataHelper::saveTasks({task}, company, field(task, "SONumber"), field(task, "SOSNumber"));
        }
        for (const Value& part : listOf(result, "Parts")) {
            if (stores.saveParts) stores.saveParts({part}, company, field(part, "SONumber"), field(part, "SOSNumber"));
        }
        for (const Value& stock : listOf(result, "PartsWarehouse")) {
            if (stores.savePartsWarehouse) stores.savePartsWarehouse({stock}, company, field(stock, "PartCode"));
        }
        for (const Value& bin : listOf(result, "PartsLocation")) {
            if (stores.savePartsLocation) {
                stores.savePartsLocation({bin}, company, field(bin, "PartCode"), field(bin, "WarehouseCode"));
            }
        }
        for (Value text : listOf(result, "ServiceTextEntities")) {
            text.set("EmployeeNo", Value(employeeNo));
            if (hasUnsentText(text)) continue;
            CoreDataHelper::saveSegmentTextwithdict(text);
        }
        for (Value text : listOf(result, "EquipmentTextEntities")) {
            text.set("EmployeeNo", Value(employeeNo));
            text.set("SONo", text["ServiceOrder"]);
            text.set("SOSegmentNo", text["ServiceOrderSegment"]);
            text.set("Language", text["ERPCultureID"]);
            text.set("UpdateStatus", Value("1"));
            CoreDataHelper::saveEquipmentTextwithdict(text);
        }
        for (const Value& equipment : listOf(result, "EquipmentInfoData")) {
            if (equipment.empty() || !stores.saveEquipmentDetails) continue;
            stores.saveEquipmentDetails(equipment, company, field(equipment, "UnitNumber"));
        }
        for (const Value& reading : listOf(result, "MeterReadingInfo")) {
            if (stores.saveMeterReadingDetails) {
                stores.saveMeterReadingDetails(reading, company, field(reading, "ServiceOrderNo"), field(reading, "SegNo"));
            }
        }
        for (const Value& warranty : listOf(result, "WarrantyDetails")) {
            if (stores.saveWarrantyDetails) {
                stores.saveWarrantyDetails({warranty}, company, field(warranty, "SONumber"), field(warranty, "SOSNumber"),
                                           field(warranty, "UnitNo"));
            }
        }
        for (const Value& history : listOf(result, "ServiceOrderHistory")) {
            if (stores.saveServiceHistory) stores.saveServiceHistory({history}, company, field(history, "UnitNo"));
        }
        for (const Value& lines : listOf(result, "ObjServiceOrderHistorySegment")) {
            if (stores.saveServiceHistoryLines) {
                stores.saveServiceHistoryLines(lines, company, field(lines, "ServiceOrderNo"), field(lines, "SegNo"));
            }
        }
        if (const Value::List& labor = listOf(result, "LaborTasks"); !labor.empty()) {
            LaborLinesCoreDataHelper::saveLaborLinesEntity(labor, company);
        }
        for (const Value& others : listOf(result, "Others")) {
            if (stores.saveOthersDictionaryData) stores.saveOthersDictionaryData(others, company);
        }
        if (const Value& signoff = result["SignoffTemplate"]; !signoff.empty()) {
            CoreDataHelper::saveSignOffTemplateForCompany(company, signoff);
        }
        if (const Value& centre = result["serviceCenterDetails"]; !centre.empty()) {
            if (Common::showAllServiceCenters()) {
                auto defaults = platform::UserDefaults::standard();
                defaults->set("Signoffimglogodata", centre["SignOffReportLogoData"]);
                defaults->synchronize();
                CoreDataHelper::updateActiveServiceCentersData(centre);
            } else {
                CoreDataHelper::updateBindedServiceCenterData(centre);
            }
        }
        if (const Value::List& info = listOf(result, "ServiceOrderInfo"); !info.empty()) {
            ServiceOrderCoreDataHelper::saveServiceOrderInfoData(info, company);
        }
        if (const Value::List& masters = listOf(result, "TaskMasters"); !masters.empty()) {
            CoreDataHelper::saveTaskMasterdata(masters, company);
        }
        // Now without its seconds on the employee's clock, brought back to UTC.
        const platform::Date now = Common::getCurrentDateTime().addingTimeInterval(-Common::employeeTimeZoneOffset());
        CoreDataHelper::saveusersettings(Value(now), "lastsync");
        platform::NotificationCenter::defaultCenter().post("reloadlastsyncdate");
    } catch (const std::exception&) {
        Sync::removesync();
        TracerManager::TraceInfo("Exception", "Sync", "executedownloadForSeviceOrderSegments:", "HIGH", __LINE__,
                                 std::current_exception(), "", "EX", "ERROR", "", "");
    }
}

}  // namespace corvanta
