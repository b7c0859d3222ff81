#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Date.h"
#include "platform/Value.h"

namespace corvanta {

// The base screen's services that the work-flow actions share: the activity time (when the
// technician last acted) on the employee's clock, the assigned-order date test and the clock
// journal writer.
// Employee-clock texts are "yyyy-MM-dd'T'HH:mm:ss" shifted by the employee record's
// "TimeZoneOffset" seconds. Main thread.
class WorkflowSupport {
public:
    WorkflowSupport() = delete;

    static constexpr const char* kLastActivatedTaskEndTime = "lastActivatedTaskEndTime";

    // The user default "lastActivatedTaskEndTime" (UTC text) when not empty, else now in UTC.
    static std::string timeForTaskActivityStart();
    // A UTC text with its seconds set to zero, on the employee's clock.
    static std::string timeForTaskActivityStartWithEmployeeLocalZone(const std::string& utcText);
    // The activity time on the employee's clock (seconds zero).
    static std::string activityTimeInEmployeeZone();
    // Stores the UTC text as the time the next activity starts at.
    static void updateEndTimeForTask(const std::string& utcText);

    // A date written on the employee's clock.
    static std::string employeeZoneText(platform::Date date);

    // Both instants lie after 1970-01-02 00:00:00 UTC (an assigned order's planned times).
    static bool isAssignedOrderUsingDate(const std::optional<platform::Date>& start,
                                         const std::optional<platform::Date>& end);
    static bool isAssignedOrderUsingDateString(const platform::Value& start, const platform::Value& end);

    // Builds the clock-in journal row of an employee record. "true": marked sent ("1", "WIP",
    // reason "remove"); "false": left for upload ("0", "APPROVED", a clock-in "WIP"). The row
    // is written with "false" or "ClockIn"; otherwise the stored clock-in row it matches is
    // removed. A failure is traced, never thrown.
    static void clockoutclockindatastorewithdict(const platform::Value& employee, const std::string& flag,
                                                 const std::string& method);
};

}  // namespace corvanta
