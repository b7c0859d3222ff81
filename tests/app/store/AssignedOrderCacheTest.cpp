#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "app/core/base/Common.h"
#include "app/core/store/ServiceOrderCoreDataHelper.h"
#include "app/core/store/StoreSupport.h"
#include "app/core/store/TasksCoreDataHelper.h"
#include "app/orders/CalendarSync.h"
#include "app/shell/AppDelegate.h"
#include "platform/UserDefaults.h"
#include "tests/app/store/OrderCacheTestSupport.h"

namespace assigned_order_cache_test {

using namespace corvanta;
using order_cache_test_support::order;
using order_cache_test_support::OrderCacheTest;
using platform::Value;
using Cache = ServiceOrderCoreDataHelper;

// A device calendar that hands out identifiers "EV1", "EV2", ... and remembers removals.
class RecordingCalendar : public CalendarSync {
public:
    static std::shared_ptr<RecordingCalendar> make() { return std::shared_ptr<RecordingCalendar>(new RecordingCalendar); }
    void addOrUpdateCalendarEventsForAssignedOrder(const Value& order, AddCompletion completion) override {
        seen.push_back(order["CalendarEventId"].stringValue());
        std::string id = seen.back().empty() ? "EV" + std::to_string(++next) : seen.back();
        completion(id, true);
    }
    void removeCalendarEventsOfAssignedOrders(const std::vector<std::string>& ids, RemoveCompletion completion) override {
        removed.insert(removed.end(), ids.begin(), ids.end());
        if (completion) completion(true);
    }
    std::vector<std::string> seen, removed;
    int next = 0;
};

class AssignedOrderCacheTest : public OrderCacheTest {
protected:
    std::string numbers(const std::optional<Cache::Rows>& rows) {
        if (!rows) return "null";
        std::string out;
        for (auto& r : *rows) {
            out += (out.empty() ? "" : " ") + r->get(BindedServiceOrders::serviceOrderNo).value_or("?") + "/" +
                   r->get(BindedServiceOrders::segmentno).value_or("?");
        }
        return out;
    }
    std::shared_ptr<RecordingCalendar> installCalendar() {
        auto calendar = RecordingCalendar::make();
        CalendarSync::setShared(calendar);
        auto app = AppDelegate::shared();
        app->syncWithCalendar = true;
        app->calendarAccess = true;
        return calendar;
    }
};

// A few hundred visits, pages of 20 in natural order ("9" before "10").
TEST_F(AssignedOrderCacheTest, PagesInNaturalOrder) {
    Value::List orders;
    for (int so = 1; so <= 120; ++so) {
        for (const char* sos : {"10", "2"}) {
            // Planned starts run against the order numbers so the two sort keys disagree.
            int hour = 8 + (120 - so) % 10;
            orders.push_back(order(std::to_string(so), sos, "2025-06-" + std::to_string(10 + (120 - so) / 10) + "T" +
                                                                 (hour < 10 ? "0" : "") + std::to_string(hour) + ":00:00",
                                   "2025-07-01T00:00:00"));
        }
    }
    std::shuffle(orders.begin(), orders.end(), std::mt19937(7));
    Cache::insertNewBindedServiceOrdersEntity(orders, "C1", "SC1");
    auto defaults = platform::UserDefaults::standard();

    // "so/sos" of ten orders from `first` on, both segments each, in the given order.
    auto expected = [](int first, int step, const char* a, const char* b) {
        std::string out;
        for (int so = first, i = 0; i < 10; so += step, ++i) {
            out += (out.empty() ? "" : " ") + std::to_string(so) + "/" + a + " " + std::to_string(so) + "/" + b;
        }
        return out;
    };
    auto page = [&](std::int64_t n) { return numbers(Cache::retrieve_BindedServiceOrderswithIndex(n, false, "C1", "SC1")); };

    defaults->set("asgnorderdselectedSortBy", Value("serviceorderno_lowtohigh"));
    EXPECT_EQ(page(1), expected(1, 1, "2", "10"));
    EXPECT_EQ(page(3), expected(21, 1, "2", "10"));
    EXPECT_EQ(page(12), expected(111, 1, "2", "10"));
    EXPECT_EQ(page(13), "");
    EXPECT_EQ(Cache::retrieve_BindedServiceOrderswithIndex(0, false, "C1", "SC1")->size(), 240u);

    defaults->set("asgnorderdselectedSortBy", Value("serviceorderno_hightolow"));
    EXPECT_EQ(page(1), expected(120, -1, "10", "2"));

    // Latest order numbers have the earliest planned starts.
    defaults->set("asgnorderdselectedSortBy", Value("assignmentdate_lowtohigh"));
    auto byDate = Cache::retrieve_BindedServiceOrderswithIndex(0, false, "C1", "SC1");
    ASSERT_TRUE(byDate);
    EXPECT_TRUE(std::is_sorted(byDate->begin(), byDate->end(), [](auto& a, auto& b) {
        return a->get(BindedServiceOrders::estimatedstarttime) < b->get(BindedServiceOrders::estimatedstarttime);
    }));
    EXPECT_EQ(byDate->front()->get(BindedServiceOrders::serviceOrderNo), "120");

    // The bell counts unactioned visits through the same selection.
    EXPECT_EQ(Cache::retrieve_BindedServiceOrderscounterWithAction({"10"}), 240);
    EXPECT_EQ(Cache::retrieve_BindedServiceOrderscounterWithAction({"20"}), 0);
}

// The merge matches visits on their identity: saved twice it adds nothing; an ordinary action
// updates the first matching visit only, "Completed" every one; `oldaction` keeps the state last
// confirmed when the row was made.
TEST_F(AssignedOrderCacheTest, MergeUpdatesMatchingVisits) {
    Value::List orders = {order("7", "1"), order("8", "1")};
    Cache::saveBindedServiceOrdersEntity(orders, "C1", "SC1");
    Cache::saveBindedServiceOrdersEntity(orders, "C1", "SC1");
    EXPECT_EQ(fileQuery("SELECT count(*) FROM BindedServiceOrders"), "2");
    // Calendar sync is off: the app is told to register the events later.
    EXPECT_EQ(CoreDataHelper::getCredentials("anyNewAssignOrder"), Value(true));

    Cache::insertNewBindedServiceOrdersEntity({order("7", "1")}, "C1", "SC1");  // a second identical visit
    Cache::saveBindedServiceOrdersEntity({order("7", "1", "2025-06-16T08:00:00", "2025-06-16T10:00:00", "Accepted")},
                                         "C1", "SC1");
    EXPECT_EQ(fileQuery("SELECT action || '/' || oldaction FROM BindedServiceOrders WHERE serviceOrderNo = '7' ORDER BY _id"),
              "Accepted/Unactioned,Unactioned/Unactioned");
    Cache::saveBindedServiceOrdersEntity({order("7", "1", "2025-06-16T08:00:00", "2025-06-16T10:00:00", "Completed")},
                                         "C1", "SC1");
    EXPECT_EQ(fileQuery("SELECT action FROM BindedServiceOrders WHERE serviceOrderNo = '7'"), "Completed,Completed");

    // New planned times are another visit.
    Cache::saveBindedServiceOrdersEntity({order("8", "1", "2025-06-18T08:00:00", "2025-06-18T10:00:00")}, "C1", "SC1");
    EXPECT_EQ(fileQuery("SELECT count(*) FROM BindedServiceOrders WHERE serviceOrderNo = '8'"), "2");

    // Offline status updates leave the confirmed state alone.
    Cache::updateBindedServiceOrdersEntity({order("8", "1", "2025-06-18T08:00:00", "2025-06-18T10:00:00", "Started")},
                                           "C1", "SC1", true);
    EXPECT_EQ(fileQuery("SELECT action || '/' || oldaction FROM BindedServiceOrders WHERE serviceOrderNo = '8' ORDER BY _id"),
              "Unactioned/Unactioned,Started/Unactioned");
}

// Calendar ids are registered, cleared per employee and per visit, and survive a relaunch.
TEST_F(AssignedOrderCacheTest, CalendarIdsRoundTrip) {
    Cache::saveBindedServiceOrdersEntity({order("1", "1"), order("2", "1")}, "C1", "SC1");
    auto calendar = installCalendar();
    AppDelegate::shared()->calendarAccess = false;
    Cache::addCalendarEventsForCompany("", "");
    EXPECT_TRUE(calendar->seen.empty());

    AppDelegate::shared()->calendarAccess = true;
    Cache::addCalendarEventsForCompany("", "");
    relaunch();
    EXPECT_EQ(fileQuery("SELECT calendarEventId FROM BindedServiceOrders ORDER BY serviceOrderNo"), "EV1,EV2");
    EXPECT_TRUE(Cache::retrieve_emptyCalenderEventIdServiceOrdersForCompany("C1", "SC1")->empty());

    // A merged visit hands its event id to the calendar, which updates that event.
    Cache::saveBindedServiceOrdersEntity({order("1", "1")}, "C1", "SC1");
    EXPECT_EQ(calendar->seen.back(), "EV1");

    Cache::clearCalendarEventIdForEmployee("E1", "2", "1", "C1", "SC1");
    EXPECT_EQ(calendar->removed, std::vector<std::string>{"EV2"});

    // Another technician's visit keeps its id when E1's are cleared.
    AppDelegate::shared()->emp->dict()["EmployeeNo"] = Value("E2");
    Cache::saveBindedServiceOrdersEntity({order("3", "1")}, "C1", "SC1");
    Cache::clearCalendarEventIdsForEmployee("E1");
    EXPECT_EQ(fileQuery("SELECT serviceOrderNo || ':' || calendarEventId FROM BindedServiceOrders ORDER BY serviceOrderNo"),
              "1:,2:,3:EV3");
}

// Travel state and counters go into the stored order record of the visits and survive a relaunch.
TEST_F(AssignedOrderCacheTest, TravelInfoAndCountsRoundTrip) {
    Value first = order("5", "1");
    first.set("IsSegmentStarted", Value("true"));
    first.set("TaskCount", Value("1"));
    Cache::saveBindedServiceOrdersEntity({first, order("5", "1", "2025-06-20T08:00:00", "2025-06-20T09:00:00")}, "C1",
                                         "SC1");

    Value travel = order("5", "1", "2025-06-16T08:00:00", "2025-06-16T10:00:00", "TravelStarted");
    travel.set("IsTravelStarted", Value("true"));
    Cache::updateTravelInfoInBindedServiceOrdersEntity(travel, "C1", "SC1", true);
    Value count = order("5", "1");
    count.set("TaskCount", Value("3"));
    Cache::updateCountInBindedServiceOrdersEntity(count, "C1", "SC1", "TaskCount");
    Cache::updatePartCountInBindedServiceOrdersEntity(count, "C1", "SC1");  // no "PartCount": none stored

    relaunch();
    auto rows = Cache::retrieveBindedServiceOrderSegmentsForSO("5");
    ASSERT_EQ(rows.size(), 2u);
    auto visit = [&](const char* start) {
        auto s = Common::getUTCdatefromstring(Value(start));
        for (auto& r : rows) {
            if (r->get(BindedServiceOrders::estimatedstarttime) == s) return r;
        }
        return std::shared_ptr<BindedServiceOrders>();
    };
    auto travelled = visit("2025-06-16T08:00:00");
    auto other = visit("2025-06-20T08:00:00");
    ASSERT_TRUE(travelled && other);
    Value stored = travelled->get(BindedServiceOrders::otherinfo);
    EXPECT_EQ(travelled->get(BindedServiceOrders::action), "TravelStarted");
    EXPECT_EQ(travelled->get(BindedServiceOrders::oldaction), "Unactioned");
    EXPECT_EQ(stored["Action"], Value("TravelStarted"));
    EXPECT_EQ(stored["IsTravelStarted"], Value("true"));
    EXPECT_FALSE(stored.contains("IsSegmentStarted"));  // missing from the travel record
    EXPECT_EQ(stored["JobDescription"], Value("Job 5"));
    EXPECT_FALSE(stored.contains("PartCount"));
    EXPECT_EQ(stored["TaskCount"], Value("3"));
    EXPECT_EQ(other->get(BindedServiceOrders::otherinfo)["TaskCount"], Value("3"));
    EXPECT_EQ(other->get(BindedServiceOrders::action), "Unactioned");

    // A segment that is not cached is added through the merge.
    Cache::updateTravelInfoInBindedServiceOrdersEntity(order("6", "2"), "C1", "SC1", true);
    EXPECT_EQ(fileQuery("SELECT count(*) FROM BindedServiceOrders WHERE serviceOrderNo = '6'"), "1");
}

TEST_F(AssignedOrderCacheTest, OrderInfoKeepsOneRowPerSegment) {
    auto info = [](const char* po) {
        return Value::dictionary({{"SONumber", Value("5")}, {"SOSNumber", Value("1")}, {"CustomerPO", Value(po)},
                                  {"CustomerReferenceNo", Value("R1")}});
    };
    Cache::saveServiceOrderInfoData({info("PO1")}, "C1");
    Cache::saveServiceOrderInfoData({info("PO2")}, "C1");
    relaunch();
    auto rows = Cache::retrieveServiceOrderOtherInfoForSO("5", "1", "C1");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front()->get(ServiceOrderInfo::customerpo), "PO2");
    EXPECT_TRUE(Cache::retrieveAllServiceOrderOtherInfoDataHavingCompany("C2").empty());
}

// Deleting a visit takes its segment's stored data; an incomplete record deletes nothing.
TEST_F(AssignedOrderCacheTest, DeleteRemovesVisitAndSegmentData) {
    Cache::saveBindedServiceOrdersEntity({order("5", "1"), order("6", "1")}, "C1", "SC1");
    TasksCoreDataHelper::saveTasks({Value::dictionary({{"SegmentID", Value("10")},
                                                       {"EstimatedStartTime", Value("2025-06-16T08:00:00")},
                                                       {"EstimatedEndTime", Value("2025-06-16T10:00:00")}})},
                                   "C1", "5", "1");
    Value record = order("5", "1");
    Cache::deleteBindedServiceOrdersEntity(record, false);  // no "EmployeeNo"
    EXPECT_EQ(fileQuery("SELECT count(*) FROM BindedServiceOrders"), "2");

    record.set("EmployeeNo", Value("E1"));
    Cache::deleteBindedServiceOrdersEntity(record, false);
    EXPECT_EQ(fileQuery("SELECT serviceOrderNo FROM BindedServiceOrders"), "6");
    EXPECT_EQ(fileQuery("SELECT count(*) FROM Tasks"), "0");

    Cache::deleteAllBindedServiceOrders();
    EXPECT_EQ(fileQuery("SELECT count(*) FROM BindedServiceOrders"), "0");
}

}  // namespace assigned_order_cache_test
