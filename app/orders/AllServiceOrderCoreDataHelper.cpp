#include "app/core/base/Common.h"
#include "app/orders/AllServiceOrderCoreDataHelper.h"

#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/CoreDataStack.h"
#include "app/core/store/StoreSupport.h"
#include "platform/store/Context.h"
#include "platform/store/SortDescriptor.h"

namespace corvanta {

namespace {

using platform::Value;
using ASO = AllServiceOrders;

AllServiceOrderCoreDataHelper::Rows fetchOrders(platform::store::Predicate predicate) {
    auto context = CoreDataStack::shared()->managedObjectContext();
    if (!context) return {};
    auto rows = context->fetch<ASO>(ASO::fetchRequest().where(std::move(predicate)));
    return rows ? std::move(*rows) : AllServiceOrderCoreDataHelper::Rows{};
}

platform::store::Predicate segmentOf(const Value& serviceOrder, const Value& segment, const Value& company) {
    return ASO::serviceOrderNo == serviceOrder && ASO::segmentno == segment && ASO::company == company &&
           ASO::employee == Value(StoreSupport::employeeText("EmployeeNo"));
}

void fill(ASO& row, const Value& order, const std::string& serviceCenter) {
    row.set(ASO::serviceCenter, serviceCenter);
    if (auto start = Common::getUTCdatefromstring(order["EstimatedStartTime"])) row.set(ASO::eststarttime, *start);
    if (auto end = Common::getUTCdatefromstring(order["EstimatedEndTime"])) row.set(ASO::estendtime, *end);
    row.set(ASO::unitNo, StoreSupport::text(order["UnitNo"]));
    row.set(ASO::serialNo, StoreSupport::text(order["SerialNo"]));
    row.set(ASO::modelNo, StoreSupport::text(order["ModelNo"]));
    row.set(ASO::jobDescription, StoreSupport::text(order["JobDescription"]));
    row.set(ASO::execServiceCenter, StoreSupport::text(order["ExecServiceCenter"]));
    row.set(ASO::execServiceCenterName, StoreSupport::text(order["ExecServiceCenterName"]));
    row.set(ASO::action, StoreSupport::text(order["Action"]));
    row.set(ASO::otherinfo, order);
}

}  // namespace

void AllServiceOrderCoreDataHelper::saveAllServiceOrdersEntity(const Value::List& orders, const std::string& company,
                                                               const std::string& serviceCenter) {
    for (const Value& order : orders) {
        auto rows = fetchOrders(segmentOf(order["ServiceOrderNo"], order["ServiceOrderSegmentNo"], Value(company)));
        std::shared_ptr<ASO> row = rows.empty() ? nullptr : rows.front();
        if (!row) {
            row = CoreDataHelper::makeObject<ASO>();
            if (!row) return;
            row->set(ASO::serviceOrderNo, StoreSupport::text(order["ServiceOrderNo"]));
            row->set(ASO::segmentno, StoreSupport::text(order["ServiceOrderSegmentNo"]));
            row->set(ASO::company, company);
            row->set(ASO::employee, StoreSupport::employeeText("EmployeeNo"));
        }
        fill(*row, order, serviceCenter);
    }
    CoreDataHelper::saveAllCDStuff();
}

void AllServiceOrderCoreDataHelper::deleteAllServiceOrdersEntity(const Value& order) {
    for (const auto& row : fetchOrders(segmentOf(order["ServiceOrderNo"], order["ServiceOrderSegmentNo"],
                                                 order["Company"]))) {
        CoreDataHelper::deleteCDObject(row);
    }
}

void AllServiceOrderCoreDataHelper::updateTravelInfoInAllServiceOrdersEntity(const Value& order,
                                                                            const std::string& company,
                                                                            const std::string& serviceCenter, bool) {
    auto rows = fetchOrders(segmentOf(order["ServiceOrderNo"], order["ServiceOrderSegmentNo"], Value(company)) &&
                            ASO::serviceCenter == Value(serviceCenter));
    if (rows.empty()) return;
    for (const auto& row : rows) {
        row->set(ASO::action, StoreSupport::text(order["Action"]));
        Value stored = row->get(ASO::otherinfo);
        for (const char* key : {"Action", "IsTravelStarted", "IsSegmentStarted"}) stored.set(key, order[key]);
        row->set(ASO::otherinfo, stored);
    }
    if (auto saved = CoreDataHelper::saveAllCDStuff(); !saved) {
        StoreSupport::addLog("updateTravelInfoInAllServiceOrdersEntity: Save Error: " + saved.error().localizedDescription());
    }
}

AllServiceOrderCoreDataHelper::Rows AllServiceOrderCoreDataHelper::retrieve_AllServiceOrderswithSO(
    const std::string& serviceOrder, const std::string& segment, const std::string& company,
    const std::string& serviceCenter) {
    return fetchOrders(ASO::company == Value(company) && ASO::serviceCenter == Value(serviceCenter) &&
                       ASO::serviceOrderNo == Value(serviceOrder) && ASO::segmentno == Value(segment));
}

void AllServiceOrderCoreDataHelper::updateIsOfflineServiceOrdersEntity(const std::string& serviceOrder,
                                                                      const std::string& segment,
                                                                      const std::string& company,
                                                                      const std::string& serviceCenter,
                                                                      const std::string&) {
    auto rows = fetchOrders(segmentOf(Value(serviceOrder), Value(segment), Value(company)) &&
                            ASO::serviceCenter == Value(serviceCenter));
    for (const auto& row : rows) row->set(ASO::isAvailableOffline, true);
    CoreDataHelper::saveAllCDStuff();
}

AllServiceOrderCoreDataHelper::Rows AllServiceOrderCoreDataHelper::getserviceorderwithdata(const Value& lookup) {
    StoreSupport::Loader loader;
    auto context = CoreDataStack::shared()->managedObjectContext();
    if (!context) return {};
    auto request = ASO::fetchRequest().where(
        segmentOf(lookup["serviceOrderNo"], lookup["segmentNo"], lookup["company"]));
    request.sortedBy(platform::store::SortDescriptor::desc(ASO::eststarttime));
    auto rows = context->fetch<ASO>(request);
    return rows ? std::move(*rows) : Rows{};
}

void AllServiceOrderCoreDataHelper::updateAllServiceOrdersEntity(const Value::List& orders, const std::string& company,
                                                                 bool offline) {
    try {
        for (const auto& order : orders) {
            auto lookup = Value::dictionary({{"company", Value(company)},
                                             {"serviceOrderNo", order["ServiceOrderNo"]},
                                             {"segmentNo", order["ServiceOrderSegmentNo"]}});
            for (const auto& row : getserviceorderwithdata(lookup)) {
                row->set(ASO::otherinfo, order);
                row->set(ASO::action, StoreSupport::text(order["Action"]));
                if (!offline) row->set(ASO::oldaction, StoreSupport::text(order["Action"]));
            }
        }
        CoreDataHelper::saveAllCDStuff();
    } catch (const std::exception&) {
        StoreSupport::traceException("AllServiceOrderCoreDataHelper",
                                     "updateAllServiceOrdersEntity:withcompanyName:withServiceCenter:withoffline:",
                                     "LOW", "Update All Service Orders Entity |Company : " + company);
    }
}

}  // namespace corvanta
