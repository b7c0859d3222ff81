#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/store/Entities.h"
#include "platform/Value.h"

namespace corvanta {

// The assigned-order cache: one BindedServiceOrders row per planned visit of an order segment
// assigned to the signed-in technician (company, technician, order, segment, planned start and
// end), with the whole order record in `otherinfo`, the device's work-flow state in `action`
// and the state last confirmed by the back office in `oldaction`; and the order info rows
// (ServiceOrderInfo). Main thread, main context.
class ServiceOrderCoreDataHelper {
public:
    using Rows = std::vector<std::shared_ptr<BindedServiceOrders>>;
    using InfoRows = std::vector<std::shared_ptr<ServiceOrderInfo>>;
    static constexpr std::int64_t kPageSize = 20;

    ServiceOrderCoreDataHelper() = delete;

    // --- The cache proper ---
    // Merges order records: a record updates every matching visit when its "Action" is
    // "Completed" or "Unactioned", else the first one; unmatched records become new rows.
    static void saveBindedServiceOrdersEntity(const platform::Value::List& orders, const std::string& company,
                                              const std::string& serviceCenter);
    // Appends every record as a new row, without matching.
    static void insertNewBindedServiceOrdersEntity(const platform::Value::List& orders, const std::string& company,
                                                   const std::string& serviceCenter);
    // Page n (1-based, 20 rows; 0 = all) of the list selection in the user's sort order.
    static std::optional<Rows> retrieve_BindedServiceOrderswithIndex(std::int64_t pageIndex, bool offline,
                                                                     const std::string& company,
                                                                     const std::string& serviceCenter);
    // Updates state and stored record of matching visits; `oldaction` too unless offline.
    static void updateBindedServiceOrdersEntity(const platform::Value::List& orders, const std::string& company,
                                                const std::string& serviceCenter, bool offline);
    // Lookup by "company", "employeeNo", "serviceOrderNo", "segmentNo", "estStartDate" and
    // "estEndDate" (dates, to the whole second); latest planned start first.
    static Rows getserviceorderwithdata(const platform::Value& lookup);
    static std::int64_t retrieve_BindedServiceOrderscounterWithAction(const std::vector<std::string>& statusCodes);
    // Removes the record's visit and everything stored for its segment.
    static void deleteBindedServiceOrdersEntity(const platform::Value& order, bool isEstimatedDateInUTC);
    static void deleteAllBindedServiceOrders();

    // --- Calendar ids ---
    static void addCalendarEventsForCompany(const std::string& company, const std::string& serviceCenter);
    static std::optional<Rows> retrieve_emptyCalenderEventIdServiceOrdersForCompany(const std::string& company,
                                                                                   const std::string& serviceCenter);
    static void clearCalendarEventIdsForEmployee(const std::string& employeeNo);
    static void clearCalendarEventIdForEmployee(const std::string& employeeNo, const std::string& serviceOrder,
                                                const std::string& segmentNo, const std::string& company,
                                                const std::string& serviceCenter);

    // --- Travel state and counters in the stored order record ---
    static void updateTravelInfoInBindedServiceOrdersEntity(const platform::Value& order, const std::string& company,
                                                            const std::string& serviceCenter, bool offline);
    static void updateCountInBindedServiceOrdersEntity(const platform::Value& record, const std::string& company,
                                                       const std::string& serviceCenter, const std::string& key);
    static void updatePartCountInBindedServiceOrdersEntity(const platform::Value& record, const std::string& company,
                                                           const std::string& serviceCenter);
    static void updateOthersCountInBindedServiceOrdersEntity(const platform::Value& record, const std::string& company,
                                                             const std::string& serviceCenter);
    // Every technician's visits of the order in the signed-in company and service centre.
    static Rows retrieveBindedServiceOrderSegmentsForSO(const std::string& serviceOrder);

    // --- Order info ---
    static void saveServiceOrderInfoData(const platform::Value::List& records, const std::string& company);
    static InfoRows retrieveServiceOrderOtherInfoForSO(const std::string& serviceOrder,
                                                       const std::string& serviceOrderSegment,
                                                       const std::string& company);
    static InfoRows retrieveAllServiceOrderOtherInfoDataHavingCompany(const std::string& company);
};

}  // namespace corvanta
