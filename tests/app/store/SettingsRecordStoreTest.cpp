// Company settings, labor master data and equipment locations against the real store file:
// one record per company, replaced in one save, the old record kept when the save fails, and
// companies matched as bound values only.

#include <sqlite3.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/store/CoreDataStack.h"
#include "app/core/store/Entities.h"
#include "app/equipment/EquipmentsCoreDataHelper.h"
#include "platform/store/Context.h"
#include "tests/app/store/AppStoreTestSupport.h"

namespace settings_record_store_test {

using corvanta::CompanySettings;
using corvanta::LaborMasterData;
using platform::Value;

class SettingsRecordStore : public app_store_test_support::AppStoreTest {
protected:
    // The settings the main context shows for a company, one entry per record.
    std::vector<Value> settingsOf(const std::string& company) {
        auto context = corvanta::CoreDataStack::shared()->managedObjectContext();
        std::vector<Value> out;
        auto rows = context->fetch<CompanySettings>(CompanySettings::fetchRequest().where(CompanySettings::company == company));
        for (const auto& row : *rows) out.push_back(row->get(CompanySettings::settingObj));
        return out;
    }
    // Makes every insert into the table fail, as a full disk would.
    void failInsertsInto(const std::string& table) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dbFile().c_str(), &db), SQLITE_OK);
        const std::string sql = "CREATE TRIGGER \"fail_" + table + "\" BEFORE INSERT ON \"" + table +
                                "\" BEGIN SELECT RAISE(ABORT, 'disk full'); END;";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    void allowInsertsInto(const std::string& table) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dbFile().c_str(), &db), SQLITE_OK);
        const std::string sql = "DROP TRIGGER \"fail_" + table + "\";";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
};

TEST_F(SettingsRecordStore, EachSaveLeavesOneRecordPerCompany) {
    const Value first = Value::dictionary({{"ShowAllServiceCenter", "true"}});
    const Value second = Value::dictionary({{"ShowAllServiceCenter", "false"}, {"HLT", Value::list({"a"})}});
    ASSERT_TRUE(CompanySettings::saveCompanySettings(first, "100"));
    ASSERT_TRUE(CompanySettings::saveCompanySettings(second, "100"));
    EXPECT_EQ(settingsOf("100"), std::vector<Value>{second});
    EXPECT_EQ(fileQuery("SELECT count(*) FROM \"CompanySettings\" WHERE \"company\" = '100'"), "1");

    const Value all = Value::list({Value::dictionary({{"Key", "100"}})});
    ASSERT_TRUE(CompanySettings::savemultipleCompanySettings(all));
    ASSERT_TRUE(CompanySettings::savemultipleCompanySettings(all));
    EXPECT_EQ(settingsOf(""), std::vector<Value>{all});

    // Empty settings only remove.
    ASSERT_TRUE(CompanySettings::saveCompanySettings(Value(Value::Dictionary{}), "100"));
    EXPECT_TRUE(settingsOf("100").empty());
    EXPECT_EQ(settingsOf(""), std::vector<Value>{all});
}

TEST_F(SettingsRecordStore, FailedSaveKeepsTheOldRecordAndSaysSo) {
    const Value old = Value::dictionary({{"SeparatePartSearch", "true"}});
    ASSERT_TRUE(CompanySettings::saveCompanySettings(old, "100"));
    failInsertsInto("CompanySettings");

    auto failed = CompanySettings::saveCompanySettings(Value::dictionary({{"SeparatePartSearch", "false"}}), "100");
    EXPECT_FALSE(failed);
    EXPECT_EQ(settingsOf("100"), std::vector<Value>{old});
    EXPECT_EQ(fileQuery("SELECT count(*) FROM \"CompanySettings\""), "1");

    // Nothing of the failed save goes out with a later one.
    allowInsertsInto("CompanySettings");
    ASSERT_TRUE(corvanta::CoreDataStack::shared()->saveContext());
    relaunch();
    EXPECT_EQ(settingsOf("100"), std::vector<Value>{old});

    // Removing on its own is undone the same way.
    failInsertsInto("CompanySettings");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbFile().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TRIGGER \"keep\" BEFORE DELETE ON \"CompanySettings\" BEGIN SELECT RAISE(ABORT, 'locked'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    EXPECT_FALSE(CompanySettings::saveCompanySettings(Value(Value::Dictionary{}), "100"));
    EXPECT_EQ(settingsOf("100"), std::vector<Value>{old});
}

TEST_F(SettingsRecordStore, FailedMasterDataSaveKeepsTheOldRecord) {
    const Value old = Value::dictionary({{"Roles", Value::dictionary({{"R1", "Fitter"}})},
                                         {"Apprentice", Value::dictionary({{"A1", "Year 1"}})},
                                         {"Days", Value::dictionary({{"D1", "Mon"}})}});
    ASSERT_TRUE(LaborMasterData::saveLaborMasterData(old, "100"));
    failInsertsInto("LaborMasterData");
    EXPECT_FALSE(LaborMasterData::saveLaborMasterData(Value::dictionary({{"Roles", Value::dictionary({{"R2", "x"}})}}), "100"));

    auto context = corvanta::CoreDataStack::shared()->managedObjectContext();
    auto rows = context->fetch<LaborMasterData>(LaborMasterData::fetchRequest().where(LaborMasterData::company == "100"));
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ((*rows)[0]->get(LaborMasterData::role), old["Roles"]);
    EXPECT_EQ((*rows)[0]->get(LaborMasterData::apprentice), old["Apprentice"]);
    EXPECT_EQ((*rows)[0]->get(LaborMasterData::day), old["Days"]);
}

// Company codes with quotes, wildcards and SQL reach the store as values: each matches itself only.
TEST_F(SettingsRecordStore, QuotedCompanyMatchesOnlyItself) {
    const std::vector<std::string> companies = {"100", "10%", "1_0", "x' OR '1'='1", "100\""};
    for (const auto& company : companies) {
        ASSERT_TRUE(CompanySettings::saveCompanySettings(Value::dictionary({{"Name", Value(company)}}), company));
        ASSERT_TRUE(LaborMasterData::saveLaborMasterData(Value::dictionary({{"Roles", Value(company)}}), company));
    }
    for (const auto& company : companies) {
        SCOPED_TRACE(company);
        EXPECT_EQ(settingsOf(company), std::vector<Value>{Value::dictionary({{"Name", Value(company)}})});
    }
    // Replacing the quoted company's record touches no other.
    ASSERT_TRUE(CompanySettings::saveCompanySettings(Value(Value::Dictionary{}), "x' OR '1'='1"));
    ASSERT_TRUE(LaborMasterData::saveLaborMasterData(Value(Value::Dictionary{}), "10%"));
    EXPECT_EQ(fileQuery("SELECT count(*) FROM \"CompanySettings\""), "4");
    EXPECT_EQ(fileQuery("SELECT count(*) FROM \"LaborMasterData\""), "4");
    EXPECT_EQ(settingsOf("100").size(), 1u);
}

TEST_F(SettingsRecordStore, EquipmentLocationGoesOnTheUnitRecord) {
    const Value first = Value::dictionary({{"Latitude", "52.5"}});
    const Value second = Value::dictionary({{"Latitude", "48.1"}, {"Address", Value::dictionary({{"City", "Munich"}})}});
    ASSERT_TRUE(corvanta::EquipmentsCoreDataHelper::saveEquipmentLocationDetails(first, "100", "U'1"));
    ASSERT_TRUE(corvanta::EquipmentsCoreDataHelper::saveEquipmentLocationDetails(second, "100", "U'1"));
    ASSERT_TRUE(corvanta::EquipmentsCoreDataHelper::saveEquipmentLocationDetails(first, "200", "U'1"));

    auto rows = corvanta::EquipmentsCoreDataHelper::retrieveEquipmentDetailswithcompanyName("100", "U'1");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->get(corvanta::Equipments::locationInfo), second);
    EXPECT_EQ(fileQuery("SELECT count(*) FROM \"Equipments\""), "2");
}

}  // namespace settings_record_store_test
