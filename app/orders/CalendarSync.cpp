#include "app/orders/CalendarSync.h"

#include "platform/Shared.h"

namespace corvanta {

std::shared_ptr<CalendarSync> CalendarSync::shared() { return platform::shared<CalendarSync>(); }

void CalendarSync::setShared(std::shared_ptr<CalendarSync> calendar) {
    platform::SharedInstance<CalendarSync>::set(std::move(calendar));
}

CalendarSync::~CalendarSync() = default;

void CalendarSync::addOrUpdateCalendarEventsForAssignedOrder(const platform::Value&, AddCompletion completion) {
    if (completion) completion("", false);
}

void CalendarSync::removeCalendarEventsOfAssignedOrders(const std::vector<std::string>&, RemoveCompletion completion) {
    if (completion) completion(false);
}

// No device calendar here, so no access and nothing to delete.
void CalendarSync::removeCalendarWithCompletionHandler(std::function<void()> completion) {
    if (completion) completion();
}

}  // namespace corvanta
