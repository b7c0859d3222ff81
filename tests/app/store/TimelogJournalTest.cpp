#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "app/core/store/CoreDataHelper.h"
#include "app/shell/AppDelegate.h"
#include "platform/Date.h"
#include "platform/Testing.h"
#include "tests/app/store/OrderCacheTestSupport.h"

namespace timelog_journal_test {

using namespace corvanta;
using order_cache_test_support::OrderCacheTest;
using platform::Date;
using platform::Value;

const Date kT0 = platform::testing::kFixedTestDate;

Date at(double minutes) { return kT0.addingTimeInterval(minutes * 60); }

Value entry(const std::string& order, const std::string& segment, const std::string& task, const std::string& status,
            Date start, Date end, const std::string& updatestatus) {
    return Value::dictionary({{"employeeNo", Value("E1")},
                              {"company", Value("C1")},
                              {"serviceCenter", Value("SC1")},
                              {"serviceOrder", Value(order)},
                              {"segmentNo", Value(segment)},
                              {"task", Value(task)},
                              {"taskstatus", Value(status)},
                              {"starttime", Value(start)},
                              {"endtime", Value(end)},
                              {"eststarttime", Value(start)},
                              {"estendtime", Value(end)},
                              {"registrationdate", Value(start)},
                              {"reason", Value("")},
                              {"updatestatus", Value(updatestatus)}});
}

Value with(Value e, const std::string& key, Value v) {
    e.set(key, std::move(v));
    return e;
}

class TimelogJournalTest : public OrderCacheTest {
protected:
    // "task status updatestatus" of every row in the file, ordered by task and start.
    std::string fileRows() {
        return fileQuery("SELECT task || ' ' || taskstatus || ' ' || updatestatus FROM Timelog ORDER BY task, starttime");
    }
};

// A working day through clock-in, an offline segment, online tasks and an offline clock-out:
// the rows in the file after each step (saved before the call returns).
TEST_F(TimelogJournalTest, StartStopSequenceKeepsRunningEndedAndSentMarks) {
    AppDelegate::shared()->settings->setDict({{"SendLaborData", Value("true")}});
    AppDelegate::shared()->segment->setDict(
        {{"Task", Value::list({Value::dictionary({{"SegmentID", Value("-1")}})})}});
    Value labor = Value::dictionary({{"Hours", Value("1.5")}});
    Value segmentRecord = Value::dictionary({{"ServiceOrder", Value("S1")}});

    struct Step {
        const char* what;
        Value entry;
        const char* method;
        const char* expected;
    };
    const std::vector<Step> steps = {
        {"online clock-in", entry("CLOCKIN", "100", "-3", "WIP", at(0), at(0), "1"), "ClockIn", "-3 WIP 1"},
        {"offline segment start", with(entry("S1", "1", "-1", "WIP", at(5), at(5), "0"), "otherInfo", segmentRecord),
         "StartSegment", "-1 WIP 0,-3 WIP 1"},
        // An offline segment end passes the running status; the save closes the same row.
        {"offline segment end",
         with(with(with(entry("S1", "1", "-1", "WIP", at(5), at(50), "0"), "laborDict", labor), "otherInfo",
                   segmentRecord),
              "registrationdate", Value()),
         "EndSegment", "-1 APPROVED 0,-3 WIP 1"},
        {"online task start", entry("S2", "1", "10", "WIP", at(60), at(60), "1"), "StartTask",
         "-1 APPROVED 0,-3 WIP 1,10 WIP 1"},
        {"second online task start clears the first", entry("S2", "1", "11", "WIP", at(70), at(70), "1"), "StartTask",
         "-1 APPROVED 0,-3 WIP 1,11 WIP 1"},
        {"offline clock-out", entry("CLOCKIN", "100", "-3", "APPROVED", at(0), at(480), "0"), "ClockOut",
         "-1 APPROVED 0,-3 APPROVED 0,11 WIP 1"},
    };
    for (const auto& step : steps) {
        CoreDataHelper::saveTimelogwithdict(step.entry, step.method);
        EXPECT_EQ(fileRows(), step.expected) << step.what;
    }

    // The online end of the running task removes its row exactly.
    CoreDataHelper::removeTimelogforclockinwithdict(
        with(entry("S2", "1", "11", "WIP", at(70), at(70), "1"), "reason", Value("remove")));
    EXPECT_EQ(fileRows(), "-1 APPROVED 0,-3 APPROVED 0");

    // The closed segment row kept what its start recorded and took the end's labor and times.
    auto segmentRows = CoreDataHelper::retrieveApprovedtimelogsHavingCompany("C1", "S1", "1", "E1");
    ASSERT_TRUE(segmentRows);
    ASSERT_EQ(segmentRows->size(), 1u);
    const auto& row = *segmentRows->front();
    EXPECT_EQ(row.get(Timelog::registrationdate), at(5));
    EXPECT_EQ(row.get(Timelog::endtime), at(50));
    EXPECT_EQ(row.get(Timelog::laborInfo), labor);
    EXPECT_EQ(row.get(Timelog::otherInfo), segmentRecord);

    // A clock-in entry that meets a closed (not yet uploaded) shift changes nothing.
    CoreDataHelper::saveTimelogwithdict(entry("CLOCKIN", "100", "-3", "WIP", at(0), at(0), "1"), "ClockIn");
    EXPECT_EQ(fileRows(), "-1 APPROVED 0,-3 APPROVED 0");
}

// The back office reporting the same work as running (a restore after a failed upload) leaves a
// row recorded offline as it is: unsent, with its end and progress.
TEST_F(TimelogJournalTest, BackOfficeEntryNeverOverwritesUnsentRow) {
    struct Case {
        const char* what;
        Value offline;
        const char* offlineMethod;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"task ended offline", entry("S1", "1", "40", "APPROVED", at(10), at(40), "0"), "EndTask",
         "40 APPROVED 0 end 40 pct -"},
        {"progress recorded offline",
         with(entry("S1", "1", "40", "WIP", at(10), at(10), "0"), "completionpercentage", Value("60")),
         "UpdateProgressTask", "40 WIP 0 end 10 pct 60"},
    };
    for (const auto& c : cases) {
        CoreDataHelper::deleteCDEntityObjects({Timelog::entityName}, platform::store::Predicate::all());
        CoreDataHelper::saveTimelogwithdict(c.offline, c.offlineMethod);
        CoreDataHelper::saveTimelogwithdict(entry("S1", "1", "40", "WIP", at(10), at(12), "1"), "StartTask");
        auto rows = CoreDataHelper::getallobjects<Timelog>();
        ASSERT_EQ(rows.size(), 1u) << c.what;
        const auto& row = *rows.front();
        const double endMinute = (row.get(Timelog::endtime)->timeIntervalSinceReferenceDate() -
                                  kT0.timeIntervalSinceReferenceDate()) / 60;
        EXPECT_EQ(row.get(Timelog::task).value_or("") + " " + row.get(Timelog::taskstatus).value_or("") + " " +
                      row.get(Timelog::updatestatus).value_or("") + " end " + std::to_string(int(endMinute)) +
                      " pct " + row.get(Timelog::completionpercentage).value_or("-"),
                  c.expected)
            << c.what;
    }
}

// Work recorded offline stays until it is uploaded, whatever later clears running rows; sent
// running rows of the same class go.
TEST_F(TimelogJournalTest, UnsentRunningRowSurvivesEveryReset) {
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"later running save of the same class",
         [] {
             CoreDataHelper::saveTimelogwithdict(entry("S9", "1", "-1", "WIP", at(90), at(90), "1"),
                                                        "StartSegment");
         },
         "-1 WIP 1,-3 WIP 1,-3 WIP 0,20 WIP 0"},
        {"reset when nothing runs on the back office", [] { CoreDataHelper::removeUnusedWIPTimelogs(); },
         "-3 WIP 1,-3 WIP 0,20 WIP 0"},
        {"clock-in removal that finds no row",
         [] {
             Value other = with(entry("CLOCKIN", "100", "-3", "WIP", at(1), at(1), "1"), "employeeNo", Value("E9"));
             CoreDataHelper::removeTimelogforclockinwithdict(with(other, "reason", Value("remove")));
         },
         "-3 WIP 0,10 WIP 1,20 WIP 0"},
    };
    for (const auto& c : cases) {
        CoreDataHelper::removeTimelogs(*CoreDataHelper::retrievetimelogfor(
            Value::dictionary({{"reason", Value("getall")}, {"company", Value("C1")}, {"employeeNo", Value("E1")}})));
        ASSERT_EQ(fileRows(), "") << c.what;
        // Rows written straight, as a restore and the offline twin leave them.
        for (auto& [task, status, start] : std::vector<std::tuple<std::string, std::string, double>>{
                 {"-3", "1", 0}, {"10", "1", 20}, {"-3", "0", 30}, {"20", "0", 40}}) {
            auto row = CoreDataHelper::makeObject<Timelog>();
            bool clockIn = task == "-3";
            row->set(Timelog::serviceOrderNo, clockIn ? "CLOCKIN" : "S1");
            row->set(Timelog::segmentNo, clockIn ? "100" : "1");
            row->set(Timelog::task, task);
            row->set(Timelog::taskstatus, "WIP");
            row->set(Timelog::updatestatus, status);
            row->set(Timelog::startedcompany, "C1");
            row->set(Timelog::technician, "E1");
            row->set(Timelog::starttime, at(start));
        }
        ASSERT_TRUE(CoreDataHelper::saveAllCDStuff().ok());
        c.act();
        EXPECT_EQ(fileRows(), c.expected) << c.what;
    }
}

// A row is found again by its start to the whole second; anything further is another row.
TEST_F(TimelogJournalTest, ExactStartLookupRoundsToTheSecond) {
    struct Case {
        double offsetSeconds;
        std::size_t rows;
    };
    for (const auto& c : std::vector<Case>{{0.4, 1}, {-0.4, 1}, {1.0, 2}}) {
        CoreDataHelper::removeTimelogs(CoreDataHelper::retrieveWIPtimelogs());
        CoreDataHelper::saveTimelogwithdict(entry("S1", "1", "10", "APPROVED", at(0), at(0), "0"), "EndTask");
        Date moved = at(0).addingTimeInterval(c.offsetSeconds);
        CoreDataHelper::saveTimelogwithdict(entry("S1", "1", "10", "APPROVED", moved, at(9), "0"), "EndTask");
        EXPECT_EQ(fileQuery("SELECT count(*) FROM Timelog"), std::to_string(c.rows)) << c.offsetSeconds;
        CoreDataHelper::removeTimelogs(*CoreDataHelper::retrievetimelogfor(
            Value::dictionary({{"reason", Value("getall")}, {"company", Value("C1")}, {"employeeNo", Value("E1")}})));
    }
}

// Approved labor of a segment: segment work, travel and positive task codes, newest first;
// an empty employee number takes every technician.
TEST_F(TimelogJournalTest, ApprovedRowsOfASegment) {
    int minute = 0;
    for (auto [task, technician] : std::vector<std::pair<std::string, std::string>>{
             {"-1", "E1"}, {"-5", "E1"}, {"7", "E1"}, {"-2", "E1"}, {"-100", "E1"}, {"8", "E2"}}) {
        ++minute;
        Value e = with(entry("S1", "1", task, "APPROVED", at(minute), at(minute), "0"), "employeeNo", Value(technician));
        CoreDataHelper::saveTimelogwithdict(e, "EndTask");
    }
    auto tasks = [](const std::optional<CoreDataHelper::TimelogRows>& rows) {
        std::string out;
        for (auto& r : *rows) out += r->get(Timelog::task).value_or("?") + " ";
        return out;
    };
    EXPECT_EQ(tasks(CoreDataHelper::retrieveApprovedtimelogsHavingCompany("C1", "S1", "1", "E1")), "7 -5 -1 ");
    EXPECT_EQ(tasks(CoreDataHelper::retrieveApprovedtimelogsHavingCompany("C1", "S1", "1", "")), "8 7 -5 -1 ");
}

}  // namespace timelog_journal_test
