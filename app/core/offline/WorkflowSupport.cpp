#include "app/core/offline/WorkflowSupport.h"

#include <exception>

#include "app/core/base/Common.h"
#include "app/core/offline/OfflineServiceCalls.h"
#include "app/core/soap/XMLOBJ_Common.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/StoreSupport.h"
#include "app/core/support/TracerManager.h"
#include "app/shell/AppDelegate.h"
#include "platform/UserDefaults.h"

namespace corvanta {

namespace {

using platform::Date;
using platform::Value;

// Employee-clock texts of the work-flow actions follow the employee record's offset.
Date onEmployeeClock(Date d) { return d.addingTimeInterval(Common::employeeTimeZoneOffset()); }

}  // namespace

std::string WorkflowSupport::timeForTaskActivityStart() {
    auto stored = platform::UserDefaults::standard()->string(kLastActivatedTaskEndTime);
    if (stored && !stored->empty()) return *stored;
    return Common::getCurrentUTCDateTimeString();
}

std::string WorkflowSupport::timeForTaskActivityStartWithEmployeeLocalZone(const std::string& utcText) {
    auto utc = Common::convertUTCDateStrToDate(Value(utcText));
    if (!utc) return "";
    return Common::datetostring(onEmployeeClock(Common::removesecondsfromdate(*utc)));
}

std::string WorkflowSupport::activityTimeInEmployeeZone() {
    return timeForTaskActivityStartWithEmployeeLocalZone(timeForTaskActivityStart());
}

void WorkflowSupport::updateEndTimeForTask(const std::string& utcText) {
    auto defaults = platform::UserDefaults::standard();
    defaults->set(kLastActivatedTaskEndTime, Value(utcText));
    defaults->synchronize();
}

std::string WorkflowSupport::employeeZoneText(Date date) { return Common::datetostring(onEmployeeClock(date)); }

bool WorkflowSupport::isAssignedOrderUsingDate(const std::optional<Date>& start, const std::optional<Date>& end) {
    const Date limit = Date::fromTimeIntervalSince1970(86400);
    return start && end && *start > limit && *end > limit;
}

bool WorkflowSupport::isAssignedOrderUsingDateString(const Value& start, const Value& end) {
    return isAssignedOrderUsingDate(Common::getUTCdatefromstring(start), Common::getUTCdatefromstring(end));
}

void WorkflowSupport::clockoutclockindatastorewithdict(const Value& employee, const std::string& flag,
                                                       const std::string& method) {
    try {
        std::string status = "APPROVED", reason, updateStatus = "0";
        if (flag == "true") {
            reason = "remove";
            updateStatus = "1";
            status = "WIP";
        }
        if (method == "ClockIn") status = "WIP";
        auto clockIn = Common::getUTCdatefromstring(employee["ClockInTime"]);
        Value entry = Value::dictionary(
            {{"serviceOrder", Value("CLOCKIN")},
             {"segmentNo", Value("100")},
             {"eststarttime", Value(clockIn)},
             {"estendtime", Value(clockIn)},
             {"company", employee["ClockInCompany"]},
             {"serviceCenter", employee["ClockInServiceCenter"]},
             {"employeeNo", employee["EmployeeNo"]},
             {"starttime", Value(clockIn)},
             {"endtime", Value(Common::getUTCdatefromstring(Value(Common::getCurrentDateTimeFromString())))},
             {"task", Value("-3")},
             {"taskstatus", Value(status)},
             {"registrationdate", Value(clockIn)},
             {"shift", XMLOBJ_Common::getStringfromArrayOfDictionary(employee, "CurrentShift", "ShiftID")},
             {"reason", Value(reason)},
             {"updatestatus", Value(updateStatus)}});
        if (flag == "false" || method == "ClockIn") {
            CoreDataHelper::saveTimelogwithdict(entry, method);
        } else {
            CoreDataHelper::removeTimelogforclockinwithdict(entry);
        }
    } catch (const std::exception&) {
        TracerManager::TraceInfo("Exception", "Common", "clockoutclockindatastorewithdict:withbool:formethod:", "MEDIUM",
                                 __LINE__, std::current_exception(), "", "EX", "ERROR", "", Value(""));
    }
}

}  // namespace corvanta
