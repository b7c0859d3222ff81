#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/store/Entities.h"
#include "platform/Date.h"
#include "platform/Value.h"

namespace corvanta {

// The tasks of order segments kept on the device (entity Tasks): key fields plus the whole task
// record in `otherinfo`. Main thread, main context; every write is saved before returning.
class TasksCoreDataHelper {
public:
    using Rows = std::vector<std::shared_ptr<Tasks>>;

    TasksCoreDataHelper() = delete;

    // Merges task records into the segment's cache: a record whose order, segment, company,
    // technician, planned times and line ("SegmentID") match a cached row replaces that row's
    // record; any other record becomes a new row.
    static void saveTasks(const platform::Value::List& tasks, const std::string& company,
                          const std::string& serviceOrder, const std::string& segmentNo);
    // The signed-in technician's rows of the segment with these planned times (to the whole
    // second) and, when `lineNo` is not empty, that line.
    static Rows retrieveTaskswithServiceorder(const std::string& serviceOrder, const std::string& segmentNo,
                                              const std::optional<platform::Date>& estStartTime,
                                              const std::optional<platform::Date>& estEndTime,
                                              const std::string& company, const std::string& lineNo);
    static void deleteTaskswithServiceorder(const std::string& serviceOrder, const std::string& segmentNo,
                                            const std::optional<platform::Date>& estStartTime,
                                            const std::optional<platform::Date>& estEndTime,
                                            const std::string& company);
    // As the retrieval above without the planned times.
    static Rows retrieveTaskswithServiceorderSegment(const std::string& serviceOrder, const std::string& segmentNo,
                                                     const std::string& company, const std::string& lineNo);
    // Rows of the segment and company for every technician.
    static std::int64_t taskCountwithServiceorder(const std::string& serviceOrder, const std::string& segmentNo,
                                                  const std::string& company);
    // One new row per record (order and segment from its "SONumber" and "SOSNumber").
    static void insertNewTasks(const platform::Value::List& tasks, const std::string& company);
};

}  // namespace corvanta
