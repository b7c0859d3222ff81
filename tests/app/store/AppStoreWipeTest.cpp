#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/CoreDataStack.h"
#include "platform/DebugLog.h"
#include "platform/Keychain.h"
#include "platform/store/Context.h"
#include "tests/app/store/AppStoreTestSupport.h"
#include "tests/support/DebugLogCapture.h"

namespace app_store_wipe_test {

using namespace corvanta;
using app_store_test_support::AppStoreTest;
using platform::Value;
using platform::store::Predicate;
namespace fs = std::filesystem;

class AppStoreWipeTest : public AppStoreTest {
protected:
    // One row in every entity but Settings, each naming company `company`.
    void fillEveryEntity(const std::string& company) {
        for (const auto& entity : corvantasModel()->entities()) {
            if (entity.name() == "Settings") continue;
            auto row = CoreDataHelper::makeObjectForEntityName(entity.name());
            ASSERT_TRUE(row);
            row->setValue("company", company);
            row->setValue("employeeNo", "E1");
        }
        ASSERT_TRUE(CoreDataHelper::saveAllCDStuff().ok());
    }
    std::string count(const std::string& entity) { return fileQuery("SELECT count(*) FROM \"" + entity + "\""); }
};

// Sign-out empties the store except the device settings, equipment texts and app versions,
// and takes the files and secrets of the session with it.
TEST_F(AppStoreWipeTest, SignOutKeepsExactlyTheDeviceRows) {
    CoreDataHelper::makeAndSaveSetting_IfNotDone();
    CoreDataHelper::saveThisBaseURLString("https://kept.example/");
    fillEveryEntity("C1");
    CoreDataHelper::saveCredentials(Value("E1"), "employeeNo");
    CoreDataHelper::saveCredentials(Value("pw"), "password");
    CoreDataHelper::saveusersettings(Value::dictionary({{"AccessToken", "tok"}}), "empobj");
    const fs::path documents = homePath() / "Documents";
    fs::create_directories(documents / "Data" / "C1" / "S1");
    std::ofstream(documents / "Data" / "C1" / "S1" / "report.pdf") << "pdf";
    fs::create_directories(documents / "Log Trace");
    std::ofstream(documents / "Log Trace" / "trace.txt") << "t";

    CoreDataHelper::clearCredentialsForEmployee("E1");

    const std::set<std::string> kept = {"Settings", "EquipmentText", "AppVersionData"};
    ASSERT_EQ(CoreDataHelper::wipedEntityNames().size() + kept.size(), corvantasModel()->entities().size());
    for (const auto& entity : corvantasModel()->entities()) {
        const bool keeps = kept.count(entity.name()) > 0;
        EXPECT_EQ(count(entity.name()), keeps ? "1" : "0") << entity.name();
    }
    EXPECT_EQ(CoreDataHelper::getTheBaseUrlString(), "https://kept.example/");
    EXPECT_FALSE(fs::exists(documents / "Data"));
    EXPECT_FALSE(fs::exists(documents / "Log Trace"));
    EXPECT_TRUE(CoreDataHelper::getCredentials("employeeNo").isNull());
    CoreDataHelper::saveCredentials(Value("E1"), "employeeNo");
    EXPECT_TRUE(CoreDataHelper::getCredentials("password").isNull());
    EXPECT_FALSE(platform::Keychain::getString(CoreDataHelper::kTokenKeychainService, "E1").has_value());

    // Rows already fetched before the wipe are never written back.
    relaunch();
    EXPECT_EQ(count("Credentials"), "1");
    EXPECT_EQ(count("Users"), "0");
}

TEST_F(AppStoreWipeTest, BatchDeletionTakesABoundFilter) {
    fillEveryEntity("C1");
    fillEveryEntity("O'Brien; DROP TABLE \"Parts\"");
    auto stale = CoreDataHelper::getallobjects<Parts>();
    ASSERT_EQ(stale.size(), 2u);

    CoreDataHelper::deleteCDEntityObjects({"Parts", "Others"}, Parts::company == "C1");
    EXPECT_EQ(fileQuery("SELECT company FROM \"Parts\""), "O'Brien; DROP TABLE \"Parts\"");
    EXPECT_EQ(count("Others"), "1");
    EXPECT_EQ(count("Equipments"), "2");
    EXPECT_EQ(count("Settings"), "0");

    // A row fetched before the batch deletion does not come back with a later save.
    for (auto& row : stale) row->set(Parts::partCode, "changed");
    CoreDataHelper::saveAllCDStuff();
    EXPECT_EQ(count("Parts"), "1");

    // No filter: every row of each listed entity; an unknown entity is only logged.
    platform::testing::DebugLogCapture capture;
    CoreDataHelper::deleteCDEntityObjects({"Equipments", "Nope", "Forms"}, Predicate::all());
    const auto logged = capture.lines();
    EXPECT_EQ(count("Equipments"), "0");
    EXPECT_EQ(count("Forms"), "0");
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[0], "BatchDeleted: Equipments-2");
    EXPECT_EQ(logged[1].rfind("BatchDelete error: Nope-", 0), 0u);
}

}  // namespace app_store_wipe_test
