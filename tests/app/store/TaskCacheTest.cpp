#include <gtest/gtest.h>

#include <string>

#include "app/core/base/Common.h"
#include "app/core/store/StoreSupport.h"
#include "app/core/store/TasksCoreDataHelper.h"
#include "tests/app/store/OrderCacheTestSupport.h"

namespace task_cache_test {

using namespace corvanta;
using order_cache_test_support::OrderCacheTest;
using platform::Value;

Value task(const std::string& line, const std::string& start, const std::string& end, const std::string& status) {
    return Value::dictionary({{"SONumber", Value("S1")},
                              {"SOSNumber", Value("1")},
                              {"SegmentID", Value(line)},
                              {"EstimatedStartTime", Value(start)},
                              {"EstimatedEndTime", Value(end)},
                              {"TaskStatus", Value(status)}});
}

class TaskCacheTest : public OrderCacheTest {
protected:
    std::string fileRows() {
        return fileQuery("SELECT lineNo || ' ' || employeeId FROM Tasks ORDER BY lineNo, employeeId");
    }
};

// Tasks of one segment with different planned times, saved twice (as every reload of the task
// list does): one row per task, holding the latest record.
TEST_F(TaskCacheTest, MergeTwiceKeepsOneRowPerTask) {
    Value::List tasks = {task("10", "2025-06-16T08:00:00", "2025-06-16T09:00:00", "New"),
                         task("11", "2025-06-16T09:00:00", "2025-06-16T11:00:00", "New"),
                         task("12", "2025-06-17T08:00:00", "2025-06-17T09:30:00", "New")};
    TasksCoreDataHelper::saveTasks(tasks, "C1", "S1", "1");
    ASSERT_EQ(fileRows(), "10 E1,11 E1,12 E1");

    tasks[1].set("TaskStatus", Value("Started"));
    // The same task twice in one list still makes one row.
    tasks.push_back(tasks[2]);
    TasksCoreDataHelper::saveTasks(tasks, "C1", "S1", "1");
    EXPECT_EQ(fileRows(), "10 E1,11 E1,12 E1");

    auto start = Common::getUTCdatefromstring(Value("2025-06-16T09:00:00"));
    auto end = Common::getUTCdatefromstring(Value("2025-06-16T11:00:00"));
    auto rows = TasksCoreDataHelper::retrieveTaskswithServiceorder("S1", "1", start, end, "C1", "11");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front()->get(Tasks::otherinfo)["TaskStatus"], Value("Started"));

    // Changed planned times on the back office make a second row; the old one stays.
    TasksCoreDataHelper::saveTasks({task("10", "2025-06-16T08:30:00", "2025-06-16T09:00:00", "New")}, "C1", "S1", "1");
    EXPECT_EQ(fileRows(), "10 E1,10 E1,11 E1,12 E1");
}

// The count covers every technician; retrievals and the delete only the signed-in one.
TEST_F(TaskCacheTest, CountRetrieveAndDeleteByTechnician) {
    const char* start = "2025-06-16T08:00:00";
    const char* end = "2025-06-16T09:00:00";
    TasksCoreDataHelper::saveTasks({task("10", start, end, "New"), task("11", start, end, "New")}, "C1", "S1", "1");
    AppDelegate::shared()->emp->dict()["EmployeeNo"] = Value("E2");
    TasksCoreDataHelper::insertNewTasks({task("10", start, end, "New")}, "C1");
    ASSERT_EQ(fileRows(), "10 E1,10 E2,11 E1");

    EXPECT_EQ(TasksCoreDataHelper::taskCountwithServiceorder("S1", "1", "C1"), 3);
    EXPECT_EQ(TasksCoreDataHelper::retrieveTaskswithServiceorderSegment("S1", "1", "C1", "").size(), 1u);
    AppDelegate::shared()->emp->dict()["EmployeeNo"] = Value("E1");
    EXPECT_EQ(TasksCoreDataHelper::retrieveTaskswithServiceorderSegment("S1", "1", "C1", "").size(), 2u);
    EXPECT_EQ(TasksCoreDataHelper::retrieveTaskswithServiceorderSegment("S1", "1", "C1", "11").size(), 1u);

    auto s = Common::getUTCdatefromstring(Value(start));
    auto e = Common::getUTCdatefromstring(Value(end));
    // Looked-up times are compared to the whole second.
    EXPECT_EQ(TasksCoreDataHelper::retrieveTaskswithServiceorder("S1", "1", s->addingTimeInterval(0.4), e, "C1", "").size(),
              2u);
    TasksCoreDataHelper::deleteTaskswithServiceorder("S1", "1", s, e, "C1");
    EXPECT_EQ(fileRows(), "10 E2");
}

}  // namespace task_cache_test
