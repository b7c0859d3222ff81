#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/core/store/CoreDataHelper.h"
#include "app/shell/AppDelegate.h"
#include "platform/store/Context.h"
#include "tests/app/store/OrderCacheTestSupport.h"

namespace order_list_query_test {

using namespace corvanta;
using order_cache_test_support::OrderCacheTest;
using platform::Date;
using platform::Value;

struct Row {
    std::string so;
    std::string company = "C1";
    std::string employee = "E1";
    std::string serviceCenter = "SC1";
    std::optional<std::string> exec = std::string();
    std::string action = "Accepted";
    std::string job = "";
    double startDay = 1;  // days after 2025-06-01 00:00 UTC
    double endDay = 1;
};

const Date kJune1 = Date::fromTimeIntervalSince1970(1748736000.0);

class OrderListQueryTest : public OrderCacheTest {
protected:
    void add(const std::vector<Row>& rows, const char* entity = BindedServiceOrders::entityName) {
        for (const auto& r : rows) {
            auto row = CoreDataHelper::makeObjectForEntityName(entity);
            row->setValue("serviceOrderNo", r.so);
            row->setValue("segmentno", "1");
            row->setValue("company", r.company);
            row->setValue("employee", r.employee);
            row->setValue("serviceCenter", r.serviceCenter);
            row->setValue("execServiceCenter", Value(r.exec));
            row->setValue("action", r.action);
            row->setValue("jobDescription", r.job);
            bool all = std::string(entity) == AllServiceOrders::entityName;
            row->setValue(all ? "eststarttime" : "estimatedstarttime", kJune1.addingTimeInterval(r.startDay * 86400));
            row->setValue(all ? "estendtime" : "estimatedendtime", kJune1.addingTimeInterval(r.endDay * 86400));
        }
        ASSERT_TRUE(CoreDataHelper::saveAllCDStuff().ok());
    }

    // Order numbers the condition selects, sorted.
    std::string select(const std::vector<std::string>& codes, bool withFilter,
                       const char* entity = BindedServiceOrders::entityName) {
        auto predicate = CoreDataHelper::generateSOqueryfor(codes, "C1", "SC1", withFilter, entity);
        if (!predicate) return "no condition";
        auto rows = CoreDataStack::shared()->managedObjectContext()->fetch(
            platform::store::FetchRequest(entity).where(*predicate));
        if (!rows) return "error: " + rows.error().localizedDescription();
        std::vector<std::string> out;
        for (auto& r : *rows) out.push_back(r->value("serviceOrderNo").stringValue());
        std::sort(out.begin(), out.end());
        std::string joined;
        for (auto& s : out) joined += (joined.empty() ? "" : ",") + s;
        return joined;
    }
};

// With multiple service centres the company and the technician bind both alternatives of the
// service-centre test, and the filter applies to the whole.
TEST_F(OrderListQueryTest, MultiServiceCentreConditionIsBracketed) {
    storeCompanySettings(true);
    add({{.so = "A-exec", .exec = "SC1"}, {.so = "B-noexec", .exec = std::nullopt}, {.so = "C-empty"},
         {.so = "D-othercompany", .company = "C2"}, {.so = "E-othertech", .employee = "E2"},
         {.so = "F-otherexec", .exec = "SC2"}, {.so = "G-completed", .action = "Completed"}});
    // "A-exec" runs in SC1 although ordered elsewhere.
    add({{.so = "A2-exec-elsewhere", .serviceCenter = "SC7", .exec = "SC1"}});

    EXPECT_EQ(select({}, false), "A-exec,A2-exec-elsewhere,B-noexec,C-empty,G-completed");
    EXPECT_EQ(select({"20"}, true), "A-exec,A2-exec-elsewhere,B-noexec,C-empty");
    AppDelegate::shared()->settings->setDict({{"HideCompletedOrders", Value("true")}});
    EXPECT_EQ(select({}, true), "A-exec,A2-exec-elsewhere,B-noexec,C-empty");
}

TEST_F(OrderListQueryTest, StatusCodesFollowHiddenCompletedOrders) {
    add({{.so = "1", .action = "Unactioned"}, {.so = "2", .action = "Completed"}, {.so = "3", .action = "TravelStarted"},
         {.so = "4", .action = "Other"}, {.so = "5", .action = "Started"}});
    struct Case {
        bool hide;
        std::vector<std::string> codes;
        std::string search;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {false, {"60"}, "", "2"},
        {true, {"60"}, "", "3"},
        {false, {"40", "70"}, "", "3,5"},
        {true, {"90"}, "", ""},  // a code beyond the list names nothing
        {false, {}, "", "1,2,3,4,5"},
        {false, {}, "Job", "1,2,3,5"},  // a search alone still lists only known states
        {true, {}, "Job", "1,3,5"},
    };
    auto context = CoreDataStack::shared()->managedObjectContext();
    auto all = context->fetch<BindedServiceOrders>(BindedServiceOrders::fetchRequest());
    ASSERT_TRUE(all);
    for (auto& r : *all) {
        r->set(BindedServiceOrders::jobDescription, "Job");
    }
    ASSERT_TRUE(CoreDataHelper::saveAllCDStuff().ok());
    for (const auto& c : cases) {
        AppDelegate::shared()->settings->setDict({{"HideCompletedOrders", Value(c.hide ? "true" : "false")}});
        filter()->searchkey = c.search;
        EXPECT_EQ(select(c.codes, true), c.expected) << c.hide << " " << c.codes.size() << " " << c.search;
        EXPECT_EQ(select(c.codes, false), "1,2,3,4,5") << "without the filter flag the filter is ignored";
    }
}

// The search text is a value: quotes and wildcards match literally, case and accents are ignored.
TEST_F(OrderListQueryTest, SearchTextIsMatchedLiterally) {
    add({{.so = "quote", .job = "O'Brien \"pump\""}, {.so = "percent", .job = "100% check"},
         {.so = "accent", .job = "Réparation café"}, {.so = "plain", .job = "Cafe visit"},
         {.so = "under", .job = "a_b"}, {.so = "other", .job = "Nothing here"}});
    struct Case {
        const char* search;
        const char* expected;
    };
    for (const auto& c : std::vector<Case>{{"o'brien \"PUMP\"", "quote"},
                                           {"%", "percent"},
                                           {"_", "under"},
                                           {"CAFÉ", "accent,plain"},
                                           {"cafe", "accent,plain"},
                                           {"reparation", "accent"},
                                           {"') OR 1=1 --", ""}}) {
        filter()->searchkey = c.search;
        EXPECT_EQ(select({}, true), c.expected) << c.search;
    }
}

// Dates are days on the employee's clock; the all-orders cache keeps its planned times under
// other names.
TEST_F(OrderListQueryTest, DateRangeOnBothCaches) {
    AppDelegate::shared()->emp->dict()["TimeZoneOffset"] = Value(7200);  // UTC+2
    const std::vector<Row> rows = {
        {.so = "early", .startDay = 1, .endDay = 2},    // 2-3 June
        {.so = "middle", .startDay = 4, .endDay = 5},   // 5-6 June
        {.so = "late", .startDay = 8, .endDay = 9},     // 9-10 June
        {.so = "span", .startDay = 1, .endDay = 9},     // 2-10 June
        {.so = "edge", .startDay = 3.95, .endDay = 3.95},  // 4 June 22:48 UTC = 5 June 00:48 local
    };
    struct Case {
        const char* from;
        const char* to;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"05-Jun-2025", "", "edge,late,middle,span"},
        {"", "04-Jun-2025", "early,span"},
        {"05-Jun-2025", "06-Jun-2025", "edge,middle"},
    };
    for (const char* entity : {BindedServiceOrders::entityName, AllServiceOrders::entityName}) {
        add(rows, entity);
        for (const auto& c : cases) {
            filter()->fromdatestr = c.from;
            filter()->todatestr = c.to;
            EXPECT_EQ(select({}, true, entity), c.expected) << entity << " " << c.from << "-" << c.to;
        }
    }
}

TEST_F(OrderListQueryTest, NoConditionWithoutSettingsOfTheSignedInCompany) {
    CoreDataHelper::saveCredentials(Value("C9"), "loggedInCompany");
    EXPECT_EQ(select({}, false), "no condition");
    EXPECT_EQ(AppDelegate::shared()->loggedinCompany, "C9");
}

}  // namespace order_list_query_test
