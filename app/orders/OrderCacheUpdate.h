#pragma once

#include <string>

#include "platform/Value.h"

namespace corvanta {

// Which order cache a changed order row belongs to, shared by the gateway and its offline twin.
class OrderCacheUpdate {
public:
    OrderCacheUpdate() = delete;

    // The first row decides: both "EstimatedStartTime" and "EstimatedEndTime" after
    // 1970-01-02 00:00:00 on the employee's clock make it an assigned order (assigned-order
    // cache), anything else goes to the all-orders cache. All rows go to that cache; an empty
    // list does nothing.
    static void updateBindedServiceOrdersEntity(const platform::Value::List& orders, const std::string& companyName,
                                                const std::string& serviceCenter, bool offline);
    static bool isAssignedOrder(const platform::Value& order);
};

}  // namespace corvanta
