#include "app/core/base/Common.h"
#include "app/core/store/TasksCoreDataHelper.h"

#include <exception>

#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/CoreDataStack.h"
#include "app/core/store/StoreSupport.h"
#include "platform/DebugLog.h"
#include "platform/store/Context.h"

namespace corvanta {

namespace {

using platform::Value;
using platform::store::Predicate;

Predicate sameInstant(const platform::store::DateAttribute& attribute, const std::optional<platform::Date>& date) {
    return date ? Predicate::sameSecond(attribute, *date) : Predicate::eq(attribute, Value());
}

TasksCoreDataHelper::Rows fetch(Predicate predicate) {
    auto context = CoreDataStack::shared()->managedObjectContext();
    if (!context) return {};
    auto rows = context->fetch<Tasks>(Tasks::fetchRequest().where(std::move(predicate)));
    if (!rows) {
        platform::debugLog("Tasks fetch failed: " + rows.error().localizedDescription());
        return {};
    }
    return std::move(*rows);
}

Predicate segmentOfTechnician(const std::string& serviceOrder, const std::string& segmentNo,
                              const std::string& company) {
    return Predicate::andAll({Tasks::serviceOrderNo == serviceOrder, Tasks::segmentNo == segmentNo,
                              Tasks::company == company,
                              Tasks::employeeId == StoreSupport::employeeText("EmployeeNo")});
}

std::shared_ptr<Tasks> insertRow(const Value& record, const std::string& company, const std::optional<std::string>& order,
                                 const std::optional<std::string>& segment) {
    auto row = CoreDataHelper::makeObject<Tasks>();
    if (!row) return nullptr;
    row->set(Tasks::serviceOrderNo, order);
    row->set(Tasks::segmentNo, segment);
    row->set(Tasks::company, company);
    row->set(Tasks::employeeId, StoreSupport::employeeText("EmployeeNo"));
    row->set(Tasks::lineNo, StoreSupport::text(record["SegmentID"]));
    row->set(Tasks::estimatedstarttime, Common::getUTCdatefromstring(record["EstimatedStartTime"]));
    row->set(Tasks::estimatedendtime, Common::getUTCdatefromstring(record["EstimatedEndTime"]));
    row->set(Tasks::otherinfo, record);
    return row;
}

void save() {
    if (auto saved = CoreDataHelper::saveAllCDStuff(); !saved) {
        platform::debugLog("TasksCoreDataHelper: Save Error: " + saved.error().localizedDescription());
    }
}

}  // namespace

void TasksCoreDataHelper::saveTasks(const Value::List& tasks, const std::string& company,
                                    const std::string& serviceOrder, const std::string& segmentNo) {
    if (tasks.empty()) return;
    StoreSupport::Loader loader;
    // Every cached task of the segment is a candidate, whatever its planned times, so each
    // record is matched on its own keys. Rows are keyed by the order and segment they are
    // written with, so the same list saved again finds the rows it made.
    Rows candidates = retrieveTaskswithServiceorderSegment(serviceOrder, segmentNo, company, "");
    std::string employee = StoreSupport::employeeText("EmployeeNo");
    for (const auto& record : tasks) {
        auto start = Common::getUTCdatefromstring(record["EstimatedStartTime"]);
        auto end = Common::getUTCdatefromstring(record["EstimatedEndTime"]);
        auto line = StoreSupport::text(record["SegmentID"]);
        std::shared_ptr<Tasks> match;
        for (const auto& row : candidates) {
            if (row->get(Tasks::serviceOrderNo) == serviceOrder && row->get(Tasks::segmentNo) == segmentNo &&
                row->get(Tasks::company) == company && row->get(Tasks::employeeId) == employee &&
                row->get(Tasks::estimatedstarttime) == start && row->get(Tasks::estimatedendtime) == end &&
                row->get(Tasks::lineNo) == line) {
                match = row;
                break;
            }
        }
        if (match) {
            match->set(Tasks::otherinfo, record);
            save();
        } else if (auto row = insertRow(record, company, serviceOrder, segmentNo)) {
            // A repeated record later in the same list updates this row instead of adding another.
            candidates.push_back(row);
        }
    }
    save();
}

TasksCoreDataHelper::Rows TasksCoreDataHelper::retrieveTaskswithServiceorder(
    const std::string& serviceOrder, const std::string& segmentNo, const std::optional<platform::Date>& estStartTime,
    const std::optional<platform::Date>& estEndTime, const std::string& company, const std::string& lineNo) {
    StoreSupport::Loader loader;
    std::vector<Predicate> parts{segmentOfTechnician(serviceOrder, segmentNo, company),
                                 sameInstant(Tasks::estimatedstarttime, estStartTime),
                                 sameInstant(Tasks::estimatedendtime, estEndTime)};
    if (!lineNo.empty()) parts.push_back(Tasks::lineNo == lineNo);
    return fetch(Predicate::andAll(std::move(parts)));
}

void TasksCoreDataHelper::deleteTaskswithServiceorder(const std::string& serviceOrder, const std::string& segmentNo,
                                                      const std::optional<platform::Date>& estStartTime,
                                                      const std::optional<platform::Date>& estEndTime,
                                                      const std::string& company) {
    CoreDataHelper::deleteCDEntityObjects({Tasks::entityName},
                                          Predicate::andAll({segmentOfTechnician(serviceOrder, segmentNo, company),
                                                             sameInstant(Tasks::estimatedstarttime, estStartTime),
                                                             sameInstant(Tasks::estimatedendtime, estEndTime)}));
}

TasksCoreDataHelper::Rows TasksCoreDataHelper::retrieveTaskswithServiceorderSegment(const std::string& serviceOrder,
                                                                                   const std::string& segmentNo,
                                                                                   const std::string& company,
                                                                                   const std::string& lineNo) {
    StoreSupport::Loader loader;
    try {
        Predicate predicate = segmentOfTechnician(serviceOrder, segmentNo, company);
        if (!lineNo.empty()) predicate = predicate && Tasks::lineNo == lineNo;
        return fetch(std::move(predicate));
    } catch (const std::exception&) {
        StoreSupport::traceException("TasksCoreDataHelper",
                                     "retrieveTaskswithServiceorderSegment:withSegmentNo:withCompany:withLineNo:", "HIGH",
                                     "");
        return {};
    }
}

std::int64_t TasksCoreDataHelper::taskCountwithServiceorder(const std::string& serviceOrder,
                                                            const std::string& segmentNo, const std::string& company) {
    auto context = CoreDataStack::shared()->managedObjectContext();
    if (!context) return 0;
    auto count = context->count(Tasks::fetchRequest().where(Predicate::andAll(
        {Tasks::serviceOrderNo == serviceOrder, Tasks::segmentNo == segmentNo, Tasks::company == company})));
    return count ? *count : 0;
}

void TasksCoreDataHelper::insertNewTasks(const Value::List& tasks, const std::string& company) {
    StoreSupport::Loader loader;
    for (const auto& record : tasks) {
        insertRow(record, company, StoreSupport::text(record["SONumber"]), StoreSupport::text(record["SOSNumber"]));
    }
    save();
}

}  // namespace corvanta
