
#include <exception>

#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/CoreDataStack.h"
#include "app/core/store/StoreSupport.h"
#include "app/shell/AppDelegate.h"
#include "platform/DebugLog.h"
#include "platform/store/Context.h"

namespace corvanta {

namespace {

using platform::Value;
using platform::store::Predicate;
namespace ps = platform::store;

constexpr const char* kClass = "CoreDataHelper";

Value entryText(const Value& entry, const char* key) { return Value(StoreSupport::text(entry[key])); }

std::string line(const std::optional<std::string>& employee, const std::optional<std::string>& status,
                 const std::optional<std::string>& task, const std::optional<std::string>& order,
                 const std::optional<std::string>& segment, const std::optional<platform::Date>& start,
                 const std::optional<platform::Date>& end, const std::optional<std::string>& company,
                 const std::optional<std::string>& serviceCenter) {
    auto t = StoreSupport::describeText;
    auto d = StoreSupport::describeDate;
    return "\n" + t(employee) + " | " + t(status) + " | " + t(task) + " | " + t(order) + "-" + t(segment) + " | " +
           d(start) + "-" + d(end) + " | " + t(company) + "-" + t(serviceCenter) + " ";
}

std::string entryLine(const Value& e) {
    auto s = [&](const char* k) { return StoreSupport::text(e[k]); };
    return line(s("employeeNo"), s("taskstatus"), s("task"), s("serviceOrder"), s("segmentNo"), e["starttime"].asDate(),
                e["endtime"].asDate(), s("company"), s("serviceCenter"));
}

std::string rowLine(const Timelog& r) {
    return line(r.get(Timelog::technician), r.get(Timelog::taskstatus), r.get(Timelog::task),
                r.get(Timelog::serviceOrderNo), r.get(Timelog::segmentNo), r.get(Timelog::starttime),
                r.get(Timelog::endtime), r.get(Timelog::startedcompany), r.get(Timelog::startedservicecenter));
}

std::optional<CoreDataHelper::TimelogRows> fetch(Predicate predicate,
                                                 std::vector<ps::SortDescriptor> sorts = {}) {
    auto context = CoreDataStack::shared()->managedObjectContext();
    if (!context) return std::nullopt;
    auto request = Timelog::fetchRequest().where(std::move(predicate));
    request.sortDescriptors = std::move(sorts);
    auto rows = context->fetch<Timelog>(request);
    if (!rows) {
        platform::debugLog("Timelog fetch failed: " + rows.error().localizedDescription());
        return std::nullopt;
    }
    return std::move(*rows);
}

bool isClockIn(const Value& entry) { return StoreSupport::textOrEmpty(entry["task"]) == "-3"; }

}  // namespace

void CoreDataHelper::updateLogFile(const std::string& text) { StoreSupport::addLog(text); }

std::optional<CoreDataHelper::TimelogRows> CoreDataHelper::retrievetimelogfor(const Value& entry) {
    try {
        std::string reason = StoreSupport::textOrEmpty(entry["reason"]);
        Predicate company = Timelog::startedcompany == entryText(entry, "company");
        Predicate technician = Timelog::technician == entryText(entry, "employeeNo");
        Predicate order = Timelog::serviceOrderNo == entryText(entry, "serviceOrder");
        Predicate segment = Timelog::segmentNo == entryText(entry, "segmentNo");
        Predicate task = Timelog::task == entryText(entry, "task");
        Predicate status = Timelog::taskstatus == entryText(entry, "taskstatus");
        Predicate notClockIn = Timelog::task != "-3";

        Predicate predicate = Predicate::all();
        if (reason == "remove") {
            predicate = Predicate::andAll({order, segment, company, technician, task, status});
        } else if (reason == "getstartedtask") {
            predicate = Predicate::andAll({company, technician, notClockIn, status});
        } else if (reason == "getstartedsegment") {
            predicate = Predicate::andAll({company, technician, notClockIn, status, order, segment});
        } else if (reason == "getall") {
            predicate = company && technician;
        } else if (reason == "getlastactivatedtask") {
            predicate = Predicate::andAll({technician, notClockIn, Timelog::task != "-2", Timelog::taskstatus == "APPROVED"});
        } else {
            auto start = entry["starttime"].asDate();
            Predicate startMatch = start ? Predicate::sameSecond(Timelog::starttime, *start)
                                         : Predicate::eq(Timelog::starttime, Value());
            predicate = Predicate::andAll({order, segment, company, technician, task, startMatch});
        }
        return fetch(std::move(predicate));
    } catch (const std::exception&) {
        StoreSupport::traceException(kClass, "retrievetimelogfor:", "MEDIUM", "Retrieving the time log data from DB");
        return std::nullopt;
    }
}

CoreDataHelper::TimelogRows CoreDataHelper::retrieveWIPtimelogs() {
    return fetch(Timelog::taskstatus == "WIP").value_or(TimelogRows{});
}

std::string CoreDataHelper::removeTimelogs(const TimelogRows& rows) {
    std::string text = "\nMANUALLY REMOVE WIP ENTRIES FROM TIMELOG:";
    for (const auto& row : rows) {
        text += rowLine(*row);
        CoreDataHelper::deleteCDObject(row);
    }
    text += "\nEND MANUALLY REMOVING WIP ENTRIES";
    return text;
}

CoreDataHelper::TimelogRows CoreDataHelper::unusedWIPTimelogs(bool clockInClass) {
    TimelogRows chosen;
    for (auto& row : retrieveWIPtimelogs()) {
        // A row deleted but not yet saved is gone already.
        if (row->isDeleted()) continue;
        bool rowIsClockIn = row->get(Timelog::task) == std::optional<std::string>("-3");
        if (rowIsClockIn != clockInClass) continue;
        // Work recorded offline exists only here until the next upload: clearing it would lose
        // it for good, so a stale running row of that kind stays for the synchronisation run.
        if (row->get(Timelog::updatestatus) == std::optional<std::string>("0")) continue;
        chosen.push_back(row);
    }
    return chosen;
}

std::string CoreDataHelper::removeUnusedWIPTimelogs(bool clockInClass) {
    TimelogRows chosen = unusedWIPTimelogs(clockInClass);
    if (chosen.empty()) return "";
    std::string text = clockInClass ? "\n\n== MANUALLY REMOVE ALL EXISTING CLOCKIN WIP ENTRIES =="
                                    : "\n\n== MANUALLY REMOVE ALL EXISTING OTHER WIP ENTRIES(Excluding CLOCKIN WIP) ==";
    return text + removeTimelogs(chosen);
}

void CoreDataHelper::removeUnusedWIPTimelogs() { updateLogFile(removeUnusedWIPTimelogs(false)); }

void CoreDataHelper::saveTimelogwithdict(const Value& entry, const std::string& method) {
    StoreSupport::Loader loader;
    try {
        std::string text = "\n(I) SAVE NEW ENTRY IN TIMELOG: " + entryLine(entry);
        if (StoreSupport::textOrEmpty(entry["taskstatus"]) == "WIP") {
            std::string reset = removeUnusedWIPTimelogs(isClockIn(entry));
            text += reset;
            text += "\n\n";
            text += reset.empty() ? "NO WIP ENTRIES FOUND" : "AFTER RESET WIP ENTRIES";
        }
        text += "\n\n(II) SAVE NEW ENTRY IN TIMELOG: " + entryLine(entry);
        updateLogFile(text);

        std::shared_ptr<Timelog> row;
        if (auto found = retrievetimelogfor(entry); found && !found->empty()) {
            row = found->front();
            if (method == "ClockIn" && row->get(Timelog::taskstatus) == std::optional<std::string>("APPROVED")) return;
            // What the back office reports (a restore after a failed upload, say) must not
            // overwrite work recorded offline: this row is its only copy until the upload
            // confirms it, and marking it "1" here would drop it from every later run.
            if (row->get(Timelog::updatestatus) == std::optional<std::string>("0") &&
                StoreSupport::textOrEmpty(entry["updatestatus"]) == "1") {
                updateLogFile("\nKEEPING UNSENT ENTRY IN TIMELOG: " + rowLine(*row).substr(1));
                return;
            }
        }
        if (!row) {
            row = CoreDataHelper::makeObject<Timelog>();
            if (!row) return;
            row->set(Timelog::eststarttime, entry["eststarttime"].asDate());
            row->set(Timelog::estendtime, entry["estendtime"].asDate());
            row->set(Timelog::starttime, entry["starttime"].asDate());
            row->set(Timelog::serviceOrderNo, StoreSupport::text(entry["serviceOrder"]));
            row->set(Timelog::segmentNo, StoreSupport::text(entry["segmentNo"]));
            row->set(Timelog::startedcompany, StoreSupport::text(entry["company"]));
            row->set(Timelog::startedservicecenter, StoreSupport::text(entry["serviceCenter"]));
            row->set(Timelog::technician, StoreSupport::text(entry["employeeNo"]));
            row->set(Timelog::registrationdate, entry["registrationdate"].asDate());
            row->set(Timelog::shift, StoreSupport::text(entry["shift"]));
            row->set(Timelog::task, StoreSupport::text(entry["task"]));
            row->set(Timelog::reason, "");
            row->set(Timelog::parenttimelogid, "");
        }
        bool ends = method == "ClockOut" || method == "EndSegment";
        row->set(Timelog::taskstatus, ends ? std::optional<std::string>("APPROVED") : StoreSupport::text(entry["taskstatus"]));
        row->set(Timelog::endtime, entry["endtime"].asDate());
        row->set(Timelog::completionpercentage, StoreSupport::text(entry["completionpercentage"]));
        if (method == "StartTravel" || method == "EndTravel" || method == "StartSegment" || method == "EndSegment" ||
            method == "StartTask" || method == "EndTask") {
            row->set(Timelog::otherInfo, entry["otherInfo"]);
        }
        if (method == "EndSegment" || method == "EndTask") {
            const auto& segment = AppDelegate::shared()->segment->dict();
            auto found = segment.find("Task");
            Value task = found == segment.end() ? Value() : found->second;
            std::string segmentId = StoreSupport::textOrEmpty(StoreSupport::valueInOneLevelList(task, "SegmentID"));
            if (StoreSupport::isAllowedToShowLaborDetails(segmentId)) row->set(Timelog::laborInfo, entry["laborDict"]);
        }
        row->set(Timelog::updatestatus, StoreSupport::text(entry["updatestatus"]));
        if (auto saved = CoreDataStack::shared()->saveContextSynchronously(); !saved) {
            platform::debugLog("saveTimelogwithdict: Save Error: " + saved.error().localizedDescription());
        }
    } catch (const std::exception&) {
        StoreSupport::traceException(kClass, "saveTimelogwithdict:formethod:", "MEDIUM", "");
    }
}

void CoreDataHelper::removeTimelogforclockinwithdict(const Value& entry) {
    StoreSupport::Loader loader;
    try {
        std::string text = "\n(I)REMOVE ENTRY FROM TIMELOG: " + entryLine(entry);
        auto found = retrievetimelogfor(entry);
        if ((!found || found->empty()) && StoreSupport::textOrEmpty(entry["taskstatus"]) == "WIP") {
            if (isClockIn(entry)) {
                std::string reset = removeUnusedWIPTimelogs(true);
                text += reset + "\n\n" + (reset.empty() ? "NO WIP ENTRIES FOUND" : "DONE REMOVE WIP ENTRY");
            } else {
                text += "NO WIP ENTRIES FOUND";
            }
        }
        if (found) {
            for (const auto& row : *found) {
                text += "\nREMOVING : " + rowLine(*row).substr(1);
                CoreDataHelper::deleteCDObject(row);
            }
        }
        updateLogFile(text);
    } catch (const std::exception&) {
        StoreSupport::traceException(kClass, "removeTimelogforclockinwithdict:", "MEDIUM", "");
    }
}

std::optional<CoreDataHelper::TimelogRows> CoreDataHelper::retrieveApprovedtimelogsHavingCompany(
    const std::string& company, const std::string& serviceOrder, const std::string& soSegment,
    const std::string& employeeNo) {
    StoreSupport::Loader loader;
    try {
        std::vector<Predicate> parts{Timelog::serviceOrderNo == serviceOrder, Timelog::segmentNo == soSegment,
                                     Timelog::startedcompany == company};
        if (!employeeNo.empty()) parts.push_back(Timelog::technician == employeeNo);
        parts.push_back(Timelog::taskstatus == "APPROVED");
        parts.push_back(Predicate::orAny({Timelog::task == "-1", Timelog::task == "-5", Timelog::task > "0"}));
        return fetch(Predicate::andAll(std::move(parts)), {ps::SortDescriptor::desc(Timelog::starttime)});
    } catch (const std::exception&) {
        StoreSupport::traceException(kClass, "retrieveApprovedtimelogsHavingCompany:serviceOrder:soSegment:andEmployeeNO:",
                                     "HIGH", "Failed retrieve approved entry from time log table");
        return std::nullopt;
    }
}

}  // namespace corvanta
