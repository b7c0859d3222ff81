// The offline twin's lookups against a real store file: what each answers from the stored
// rows, when it answers nothing or not at all, and that the busy overlay is down afterwards.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/base/Common.h"
#include "app/core/offline/OfflineServiceCalls.h"
#include "app/core/session/SegmentBO.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/support/TracerManager.h"
#include "app/equipment/EquipmentsCoreDataHelper.h"
#include "app/shell/AppDelegate.h"
#include "tests/app/store/OrderCacheTestSupport.h"
#include "tests/support/MainLoop.h"

namespace offline_lookups_test {

using namespace corvanta;
using platform::Value;

// Every answer a completion received.
struct Answers {
    std::vector<Value> received;
    OfflineServiceCalls::Completion completion() {
        return [this](const Value& v) { received.push_back(v); };
    }
};

class OfflineLookups : public order_cache_test_support::OrderCacheTest {
protected:
    OfflineLookups() {
        CoreDataHelper::makeAndSaveSetting_IfNotDone();
        AppDelegate::shared()->emp->dict()["TraceModule"] = Value("RR");
        TracerManager::setSink([this](const TraceEntry& e) { traces.push_back(e.method + " | " + e.content); });
    }

    static std::shared_ptr<OfflineServiceCalls> twin() { return OfflineServiceCalls::create(); }

    // The overlay's state once the queued show and hide requests have run.
    static bool loaderShownAfterwards() {
        platform::testing::pump();
        return Common::isLoaderShown();
    }

    static void showOtherLoader() {
        Common::create()->addLoader(true, true, {});
        platform::testing::pump();
        ASSERT_TRUE(Common::isLoaderShown());
    }

    std::vector<std::string> traces;
};

TEST_F(OfflineLookups, EquipmentLocationOnlyForAStoredUnit) {
    const Value location = Value::dictionary({{"Latitude", Value("48.1")}, {"Longitude", Value("11.5")}});
    ASSERT_TRUE(EquipmentsCoreDataHelper::saveEquipmentLocationDetails(location, "C1", "U7"));
    struct Case {
        const char* company;
        const char* unit;
        std::vector<Value> answers;
        std::vector<std::string> traces;
    };
    const std::vector<Case> cases = {
        {"C1", "U7", {location},
         {"BEGIN - OFFLINE : fetchEquipmentLocationForUnitNo API | Company : C1 | Unit No.: U7",
          "SUCCESS - OFFLINE : fetchEquipmentLocationForUnitNo API | Company : C1 | Unit No.: U7"}},
        {"C1", "U8", {}, {"BEGIN - OFFLINE : fetchEquipmentLocationForUnitNo API | Company : C1 | Unit No.: U8"}},
        {"C2", "U7", {}, {"BEGIN - OFFLINE : fetchEquipmentLocationForUnitNo API | Company : C2 | Unit No.: U7"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.company) + "/" + c.unit);
        traces.clear();
        Answers answers;
        twin()->fetchEquipmentLocationForUnitNo(c.unit, c.company, answers.completion());
        EXPECT_EQ(answers.received, c.answers);
        EXPECT_EQ(traces, c.traces);
        EXPECT_FALSE(loaderShownAfterwards());
    }
}

// The company's own stored settings or nothing; the quiet variant still takes down an overlay
// another operation put up.
TEST_F(OfflineLookups, CompanySettingsOfTheCompanyOrNothing) {
    const Value settings = Value::dictionary({{"AllowStartOtherServiceCenterOrder", Value("true")}});
    ASSERT_TRUE(CompanySettings::saveCompanySettings(settings, "C7"));
    struct Case {
        const char* name;
        bool quiet;
        const char* company;
        Value expected;
    };
    const std::vector<Case> cases = {
        {"stored company", false, "C7", settings},
        {"company without settings", false, "C9", Value()},
        {"stored company, quiet", true, "C7", settings},
        {"company without settings, quiet", true, "C9", Value()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        showOtherLoader();
        Answers answers;
        if (c.quiet) {
            twin()->getCompaniesSettings(c.company, answers.completion());
        } else {
            twin()->getCompanySettings(c.company, answers.completion());
        }
        EXPECT_EQ(answers.received, std::vector<Value>{c.expected});
        EXPECT_FALSE(loaderShownAfterwards());
    }
    // A caller that wants no answer only gets the overlay taken down.
    showOtherLoader();
    twin()->getCompaniesSettings("C7", nullptr);
    EXPECT_FALSE(loaderShownAfterwards());
}

// One dictionary per stored row, in store order, whoever it belongs to; nothing at all (not an
// empty list) when the grid store is empty.
TEST_F(OfflineLookups, GridSettingsAsStoredRowsOrNothing) {
    Answers empty;
    twin()->getGridSettings("E1", empty.completion());
    ASSERT_EQ(empty.received.size(), 1u);
    EXPECT_TRUE(empty.received[0].isNull());

    struct Column {
        const char* employee;
        const char* name;
        const char* order;
        bool visible;
    };
    const Column columns[] = {{"E1", "SONo", "2", true}, {"E1", "City", "1", false}, {"E2", "Unit", "3", true}};
    Value::List expected;
    for (const auto& c : columns) {
        auto row = CoreDataHelper::makeObject<Grid>();
        row->set(Grid::employeeNo, c.employee);
        row->set(Grid::columnName, c.name);
        row->set(Grid::columnOrder, c.order);
        row->set(Grid::columnValue, std::string("Label ") + c.name);
        row->set(Grid::company, "C1");
        row->set(Grid::visibility, c.visible);
        expected.push_back(Value::dictionary({{"EmployeeNo", Value(c.employee)},
                                              {"ColumnName", Value(c.name)},
                                              {"ColumnOrder", Value(c.order)},
                                              {"ColumnValue", Value(std::string("Label ") + c.name)},
                                              {"Company", Value("C1")},
                                              {"Visibility", Value(c.visible)}}));
    }
    ASSERT_TRUE(CoreDataHelper::saveAllCDStuff());
    Answers stored;
    twin()->getGridSettings("E1", stored.completion());
    EXPECT_EQ(stored.received, std::vector<Value>{Value(expected)});
    EXPECT_FALSE(loaderShownAfterwards());
}

TEST_F(OfflineLookups, CultureListAsStored) {
    Answers none;
    twin()->getERPCultureIDs(none.completion());
    ASSERT_EQ(none.received.size(), 1u);
    EXPECT_TRUE(none.received[0].isNull()) << none.received[0].describe();

    const Value cultures = Value::list({Value::dictionary({{"CultureID", Value("de-DE")}, {"ERPCultureID", Value("D")}}),
                                        Value::dictionary({{"CultureID", Value("ja-JP")}, {"ERPCultureID", Value("J")}})});
    ASSERT_TRUE(CoreDataHelper::saveCultureInfo(cultures));
    Answers stored;
    twin()->getERPCultureIDs(stored.completion());
    EXPECT_EQ(stored.received, std::vector<Value>{cultures});
    EXPECT_FALSE(loaderShownAfterwards());
}

// Only the signed-in company's attachments on their way up count.
TEST_F(OfflineLookups, UploadingFilesCountsTheCompanysPendingUploads) {
    EXPECT_EQ(twin()->uploadingFilesCount(), 0);
    struct Attachment {
        const char* company;
        std::optional<std::string> status;
    };
    const Attachment attachments[] = {
        {"C1", "Uploading"}, {"C1", "UploadPending"}, {"C1", "Uploaded"},     {"C1", std::nullopt},
        {"C2", "Uploading"}, {"C1", "uploading"},     {"C1", "UploadPending"},
    };
    for (const auto& a : attachments) {
        auto row = CoreDataHelper::makeObject<AttachmentsData>();
        row->set(AttachmentsData::company, a.company);
        row->set(AttachmentsData::uploadStatus, a.status);
    }
    ASSERT_TRUE(CoreDataHelper::saveAllCDStuff());
    EXPECT_EQ(twin()->uploadingFilesCount(), 3);
}

// The segment-record dictionary is handed back; the one the app holds stays as it was.
TEST_F(OfflineLookups, SegmentRecordIsBuiltNotInstalled) {
    auto held = SegmentBO::create({{"ServiceOrder", Value::list({Value::dictionary({{"ServiceOrderNo", "S0"}})})}});
    AppDelegate::shared()->segment = held;
    const Value order = Value::dictionary({{"ServiceOrderSegmentNo", Value("1")}, {"ServiceOrderNo", Value("S1")}});
    const Value task = Value::dictionary({{"TaskCode", Value("T10")}, {"SegmentID", Value("10")}});
    const Value orderList = Value::list({Value::dictionary({{"ServiceOrderNo", "S1"}}),
                                         Value::dictionary({{"ServiceOrderSegmentNo", "1"}})});
    const Value taskList =
        Value::list({Value::dictionary({{"SegmentID", "10"}}), Value::dictionary({{"TaskCode", "T10"}})});

    EXPECT_EQ(twin()->createServiceOrderAndTaskWithBoth(false, order, task),
              Value::dictionary({{"ServiceOrder", orderList}}));
    EXPECT_EQ(twin()->createServiceOrderAndTaskWithBoth(true, order, task),
              Value::dictionary({{"ServiceOrder", orderList}, {"Task", taskList}}));
    EXPECT_EQ(AppDelegate::shared()->segment, held);
    EXPECT_EQ(Value(held->dict()),
              Value::dictionary({{"ServiceOrder", Value::list({Value::dictionary({{"ServiceOrderNo", "S0"}})})}}));
}

TEST_F(OfflineLookups, CountDetailsNeverAnswer) {
    Answers answers;
    twin()->getCountDetails("S1", "1", answers.completion());
    platform::testing::pump();
    EXPECT_TRUE(answers.received.empty());
}

}  // namespace offline_lookups_test
