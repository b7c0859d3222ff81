#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/device/AccessPermission.h"

namespace platform::device {

// A calendar of the device's calendar store.
struct Calendar {
    // Given when the calendar is made, kept across launches.
    std::string calendarIdentifier;
    std::string title;
    // The account the calendar lives in ("Local" for the device's own).
    std::string source;
    // Opaque RGB out of 255.
    int red = 0, green = 0, blue = 0;
};

// The device's calendar store. A desktop has none, so the calendars live in one JSON file
// under the data root (Library/Calendars/Calendars.json), which every store of the process
// reads and writes; a fresh machine has one local calendar, the default for new events.
// Saving needs calendar access (CalendarPermission). A file that cannot be read is reported
// and never overwritten.
class EventStore {
public:
    static std::shared_ptr<EventStore> create() { return std::shared_ptr<EventStore>(new EventStore); }

    static AccessPermission::Status authorizationStatusForEvents();
    // Asks for access to events; the answer comes on the main loop.
    void requestAccessToEvents(std::function<void(bool granted, const std::optional<Error>& error)> completion);

    // Null when no calendar has that identifier (or the file cannot be read).
    std::shared_ptr<Calendar> calendarWithIdentifier(const std::string& identifier) const;
    std::shared_ptr<Calendar> defaultCalendarForNewEvents() const;
    std::vector<Calendar> calendars() const;
    // A new, unsaved calendar with a fresh identifier.
    std::shared_ptr<Calendar> newCalendar() const;
    // Adds or replaces the calendar of that identifier. `commit` is kept for callers: every save
    // is written at once.
    Result<void> saveCalendar(const Calendar& calendar, bool commit);
    Result<void> removeCalendar(const Calendar& calendar, bool commit);

    static std::filesystem::path storeFile();
    static constexpr const char* kErrorDomain = "EKErrorDomain";

private:
    EventStore() = default;
};

}  // namespace platform::device
