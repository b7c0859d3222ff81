// The stored travel set-up against the real store file: one set-up per company replaced in one
// save, the earlier set-up kept when the save fails, monthly work orders by mode, and
// companies matched as bound values only.

#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/store/CoreDataStack.h"
#include "app/travel/TravelCoreDataHelper.h"
#include "tests/app/store/AppStoreTestSupport.h"

namespace travel_store_test {

using corvanta::TravelCoreDataHelper;
using corvanta::TravelDetails;
using corvanta::TravelMonthlyWO;
using platform::Value;

Value monthly(const std::string& company, const std::string& centre, const std::string& mode, const std::string& no,
              const std::string& seg) {
    return Value::dictionary({{"Company", Value(company)},
                              {"MWONo", Value(no)},
                              {"MWOSeg", Value(seg)},
                              {"ServiceCenter", Value(centre)},
                              {"ServiceCenterName", Value("Centre " + centre)},
                              {"TravelMode", Value(mode)}});
}

Value setUp(const std::string& company, const std::string& taskCode, Value hours, Value miles) {
    return Value::dictionary({{"IsTravel", Value("true")},
                              {"IsTravelinHours", Value(" Yes")},
                              {"IsTravelinMiles", Value("false")},
                              {"IsHoursWOS", Value("1")},
                              {"IsHoursMOS", Value("0")},
                              {"TravelTaskCode", Value(taskCode)},
                              {"DistanceUnit", Value("km")},
                              {"Company", Value(company)},
                              {"MonthlyWOHours", std::move(hours)},
                              {"MonthlyWOMiles", std::move(miles)}});
}

class TravelStore : public app_store_test_support::AppStoreTest {
protected:
    std::vector<std::string> taskCodesOf(const std::string& company) {
        std::vector<std::string> out;
        for (const auto& row : TravelCoreDataHelper::retrieveTravelDataForCompany(company)) {
            out.push_back(row->get(TravelDetails::traveltaskcode).value_or(""));
        }
        return out;
    }
    std::vector<std::string> monthlyNumbers(const std::string& company, const std::string& centre, const std::string& mode) {
        std::vector<std::string> out;
        for (const auto& row : TravelCoreDataHelper::retrieveTravelMonthlyWOForCompany(company, centre, mode)) {
            out.push_back(row->get(TravelMonthlyWO::mwono).value_or("") + "/" + row->get(TravelMonthlyWO::mwoseg).value_or(""));
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    void failInsertsInto(const std::string& table) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dbFile().c_str(), &db), SQLITE_OK);
        const std::string sql = "CREATE TRIGGER \"fail_" + table + "\" BEFORE INSERT ON \"" + table +
                                "\" BEGIN SELECT RAISE(ABORT, 'disk full'); END;";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
};

TEST_F(TravelStore, EachSaveReplacesTheCompanysSetUpAndMonthlyOrders) {
    const Value first = setUp("100", "TRV1",
                              Value::list({monthly("100", "SC1", "Hours", "M1", "1"), monthly("100", "SC2", "hours", "M2", "1")}),
                              Value::list({monthly("100", "SC1", "Miles", "K1", "2")}));
    ASSERT_TRUE(TravelCoreDataHelper::saveTravelData(first, "100"));
    ASSERT_TRUE(TravelCoreDataHelper::saveTravelData(setUp("200", "OTHER", Value(""), Value("")), "200"));

    auto rows = TravelCoreDataHelper::retrieveTravelDataForCompany("100");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0]->get(TravelDetails::istravelinhours));  // " Yes" reads true
    EXPECT_FALSE(rows[0]->get(TravelDetails::istravelinmiles));
    EXPECT_TRUE(rows[0]->get(TravelDetails::ishourswos));
    EXPECT_FALSE(rows[0]->get(TravelDetails::ishoursmos));
    EXPECT_EQ(rows[0]->get(TravelDetails::distanceUnit).value_or(""), "km");
    // The mode matches ignoring case and inside the text; an empty mode takes all.
    EXPECT_EQ(monthlyNumbers("100", "SC1", "hours"), (std::vector<std::string>{"M1/1"}));
    EXPECT_EQ(monthlyNumbers("100", "SC1", "miles"), (std::vector<std::string>{"K1/2"}));
    EXPECT_EQ(monthlyNumbers("100", "SC1", ""), (std::vector<std::string>{"K1/2", "M1/1"}));
    EXPECT_EQ(TravelCoreDataHelper::retrieveTravelMonthlyWOForHoursTravelMode("100", "SC2").size(), 1u);

    // A second save replaces the set-up and every monthly order; other companies stay.
    ASSERT_TRUE(TravelCoreDataHelper::saveTravelData(
        setUp("100", "TRV2", Value(""), Value::list({monthly("100", "SC1", "MILES", "K9", "9")})), "100"));
    EXPECT_EQ(taskCodesOf("100"), std::vector<std::string>{"TRV2"});
    EXPECT_TRUE(monthlyNumbers("100", "SC1", "hours").empty());
    EXPECT_TRUE(monthlyNumbers("100", "SC2", "").empty());
    EXPECT_EQ(monthlyNumbers("100", "SC1", "miles"), (std::vector<std::string>{"K9/9"}));
    EXPECT_EQ(taskCodesOf("200"), std::vector<std::string>{"OTHER"});
    EXPECT_EQ(fileQuery("SELECT count(*) FROM \"TravelDetails\""), "2");

    // An empty set-up only removes.
    ASSERT_TRUE(TravelCoreDataHelper::saveTravelData(Value(Value::Dictionary{}), "100"));
    EXPECT_TRUE(taskCodesOf("100").empty());
    EXPECT_TRUE(monthlyNumbers("100", "SC1", "").empty());
    EXPECT_EQ(taskCodesOf("200"), std::vector<std::string>{"OTHER"});
}

TEST_F(TravelStore, FailedSaveKeepsTheEarlierSetUpAndSaysSo) {
    const Value old = setUp("100", "OLD", Value::list({monthly("100", "SC1", "hours", "M1", "1")}), Value(""));
    ASSERT_TRUE(TravelCoreDataHelper::saveTravelData(old, "100"));
    // The details row would go in, the monthly orders cannot: nothing of the new set-up stays.
    failInsertsInto("TravelMonthlyWO");
    auto failed = TravelCoreDataHelper::saveTravelData(
        setUp("100", "NEW", Value::list({monthly("100", "SC1", "hours", "M2", "2")}), Value("")), "100");
    EXPECT_FALSE(failed);
    EXPECT_EQ(taskCodesOf("100"), std::vector<std::string>{"OLD"});
    EXPECT_EQ(monthlyNumbers("100", "SC1", "hours"), std::vector<std::string>{"M1/1"});
    EXPECT_EQ(fileQuery("SELECT \"traveltaskcode\" FROM \"TravelDetails\""), "OLD");
    EXPECT_EQ(fileQuery("SELECT \"mwono\" FROM \"TravelMonthlyWO\""), "M1");

    // After a relaunch the file still holds the earlier set-up.
    relaunch();
    EXPECT_EQ(taskCodesOf("100"), std::vector<std::string>{"OLD"});
    EXPECT_TRUE(TravelCoreDataHelper::isTravelMonthlyWOConfiguredForHoursTravelMode("100", "SC1"));
}

// Company codes with quotes, wildcards and SQL reach the store as values: each matches itself only.
TEST_F(TravelStore, QuotedCompanyMatchesOnlyItself) {
    const std::vector<std::string> companies = {"100", "10%", "1_0", "x' OR '1'='1", "100\"", "100\" OR \"1\"=\"1"};
    for (const auto& company : companies) {
        ASSERT_TRUE(TravelCoreDataHelper::saveTravelData(
            setUp(company, "T-" + company, Value::list({monthly(company, "SC1", "hours", "M-" + company, "1")}), Value("")),
            company));
    }
    for (const auto& company : companies) {
        SCOPED_TRACE(company);
        EXPECT_EQ(taskCodesOf(company), std::vector<std::string>{"T-" + company});
        EXPECT_EQ(monthlyNumbers(company, "SC1", "hours"), std::vector<std::string>{"M-" + company + "/1"});
    }
    // Replacing one leaves every other in place.
    ASSERT_TRUE(TravelCoreDataHelper::saveTravelData(Value(Value::Dictionary{}), "x' OR '1'='1"));
    EXPECT_EQ(fileQuery("SELECT count(*) FROM \"TravelDetails\""), std::to_string(companies.size() - 1));
    EXPECT_EQ(fileQuery("SELECT count(*) FROM \"TravelMonthlyWO\""), std::to_string(companies.size() - 1));
}

TEST_F(TravelStore, MonthlyOrderWithoutSegmentIsListedButNotConfigured) {
    ASSERT_TRUE(TravelCoreDataHelper::saveTravelData(
        setUp("100", "T", Value::list({monthly("100", "SC1", "Hours", "M1", "")}), Value("")), "100"));
    EXPECT_EQ(TravelCoreDataHelper::retrieveTravelMonthlyWOForHoursTravelMode("100", "SC1").size(), 1u);
    EXPECT_FALSE(TravelCoreDataHelper::isTravelMonthlyWOConfiguredForHoursTravelMode("100", "SC1"));
    EXPECT_FALSE(TravelCoreDataHelper::isTravelMonthlyWOConfiguredForMilesTravelMode("100", "SC1"));
}

}  // namespace travel_store_test
