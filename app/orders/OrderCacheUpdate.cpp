#include "app/orders/OrderCacheUpdate.h"

#include "app/core/base/NewCommon.h"
#include "app/core/offline/WorkflowSupport.h"
#include "app/core/store/ServiceOrderCoreDataHelper.h"
#include "app/orders/AllServiceOrderCoreDataHelper.h"

namespace corvanta {

bool OrderCacheUpdate::isAssignedOrder(const platform::Value& order) {
    // Collapsed texts, "N/A" for a missing or blank value, which never reads as a date.
    const std::string start = NewCommon::getValueFromDictionaryforKey("EstimatedStartTime", order);
    const std::string end = NewCommon::getValueFromDictionaryforKey("EstimatedEndTime", order);
    return WorkflowSupport::isAssignedOrderUsingDateString(platform::Value(start), platform::Value(end));
}

void OrderCacheUpdate::updateBindedServiceOrdersEntity(const platform::Value::List& orders,
                                                       const std::string& companyName,
                                                       const std::string& serviceCenter, bool offline) {
    if (orders.empty()) return;
    if (isAssignedOrder(orders.front())) {
        ServiceOrderCoreDataHelper::updateBindedServiceOrdersEntity(orders, companyName, serviceCenter, offline);
    } else {
        AllServiceOrderCoreDataHelper::updateAllServiceOrdersEntity(orders, companyName, offline);
    }
}

}  // namespace corvanta
