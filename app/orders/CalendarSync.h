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

    // Whether the app may use the device calendar: asks the technician when nobody has decided
    // yet (answer on the main loop), answers at once when restricted, denied or authorized, and
    // not at all for any other state.
    virtual void isCalendarAccessAuthorized(std::function<void(bool authorized)> completion);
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
