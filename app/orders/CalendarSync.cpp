#include "app/orders/CalendarSync.h"

#include "platform/Shared.h"
#include "platform/device/EventStore.h"

namespace corvanta {

std::shared_ptr<CalendarSync> CalendarSync::shared() { return platform::shared<CalendarSync>(); }

void CalendarSync::setShared(std::shared_ptr<CalendarSync> calendar) {
    platform::SharedInstance<CalendarSync>::set(std::move(calendar));
}

CalendarSync::~CalendarSync() = default;

void CalendarSync::isCalendarAccessAuthorized(std::function<void(bool authorized)> completion) {
    using Status = platform::device::AccessPermission::Status;
    switch (platform::device::EventStore::authorizationStatusForEvents()) {
    case Status::NotDetermined:
        platform::device::EventStore::create()->requestAccessToEvents(
            [completion = std::move(completion)](bool granted, const std::optional<platform::Error>&) {
                if (completion) completion(granted);
            });
        return;
    case Status::Restricted:
    case Status::Denied:
        if (completion) completion(false);
        return;
    case Status::Authorized:
        if (completion) completion(true);
        return;
    default: return;
    }
}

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
