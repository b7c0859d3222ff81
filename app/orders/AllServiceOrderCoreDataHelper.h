#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/core/store/Entities.h"
#include "platform/Value.h"

namespace corvanta {

// The all-orders cache (AllServiceOrders): order segments the technician looked at or works on
// without being assigned to them, one row per order segment, company and signed-in technician,
// with the whole order record in `otherinfo`. Main thread, main context.
class AllServiceOrderCoreDataHelper {
public:
    using Rows = std::vector<std::shared_ptr<AllServiceOrders>>;

    AllServiceOrderCoreDataHelper() = delete;

    // Inserts or updates each order segment (order number, segment number, company and the
    // signed-in technician), keeping the record as `otherinfo` and its "Action".
    static void saveAllServiceOrdersEntity(const platform::Value::List& orders, const std::string& company,
                                           const std::string& serviceCenter);
    // Deletes the row of the record's order segment ("ServiceOrderNo", "ServiceOrderSegmentNo",
    // "Company") of the signed-in technician.
    static void deleteAllServiceOrdersEntity(const platform::Value& order);
    // Sets the row's action to the record's "Action" and copies "Action", "IsTravelStarted"
    // and "IsSegmentStarted" into its stored record. `offline` is not consulted.
    static void updateTravelInfoInAllServiceOrdersEntity(const platform::Value& order, const std::string& company,
                                                         const std::string& serviceCenter, bool offline);
    static Rows retrieve_AllServiceOrderswithSO(const std::string& serviceOrder, const std::string& segment,
                                                const std::string& company, const std::string& serviceCenter);
    // Marks the order segment of the signed-in technician as available offline. `key` is not consulted.
    static void updateIsOfflineServiceOrdersEntity(const std::string& serviceOrder, const std::string& segment,
                                                   const std::string& company, const std::string& serviceCenter,
                                                   const std::string& key);
    // The rows of the lookup's order segment ("company", "serviceOrderNo", "segmentNo") of the
    // signed-in technician, newest planned start first.
    static Rows getserviceorderwithdata(const platform::Value& lookup);
    // The new state of each order record in its rows; the confirmed state too unless offline.
    static void updateAllServiceOrdersEntity(const platform::Value::List& orders, const std::string& company,
                                             bool offline);
};

}  // namespace corvanta
