#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace corvanta {

// Mirrors assigned visits into the device calendar. The shared instance is the one the app
// uses; without a device calendar every request reports failure.
class CalendarSync {
public:
    using AddCompletion = std::function<void(const std::string& eventId, bool success)>;
    using RemoveCompletion = std::function<void(bool success)>;

    static std::shared_ptr<CalendarSync> shared();
    // Installs the calendar the app talks to (null: back to the default).
    static void setShared(std::shared_ptr<CalendarSync> calendar);
    static std::shared_ptr<CalendarSync> create() { return std::shared_ptr<CalendarSync>(new CalendarSync); }
    virtual ~CalendarSync();

    // Updates the event named by the order's "CalendarEventId" when that is not empty, else
    // adds one; the completion gets the event's identifier and whether it worked.
    virtual void addOrUpdateCalendarEventsForAssignedOrder(const platform::Value& order, AddCompletion completion);
    // Removes the events of the non-empty identifiers.
    virtual void removeCalendarEventsOfAssignedOrders(const std::vector<std::string>& eventIds,
                                                      RemoveCompletion completion);
    // Deletes the app's calendar from the device calendar when access is granted; the
    // completion is called in every case.
    virtual void removeCalendarWithCompletionHandler(std::function<void()> completion);

protected:
    CalendarSync() = default;
};

}  // namespace corvanta
