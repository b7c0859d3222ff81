#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/CoreDataStack.h"
#include "app/core/store/Entities.h"
#include "platform/store/Context.h"
#include "tests/app/store/AppStoreTestSupport.h"

namespace app_store_model_test {

using namespace corvanta;
using app_store_test_support::AppStoreTest;
using platform::Value;
using platform::store::AttributeType;
namespace fs = std::filesystem;

// A value of the attribute's type that differs per attribute, so swapped columns show.
Value sampleFor(const platform::store::AttributeDescription& attribute, int index) {
    switch (attribute.type) {
        case AttributeType::Text:
            return Value(attribute.name + "-" + std::to_string(index));
        case AttributeType::Int32:
        case AttributeType::Int64:
            return Value(1000 + index);
        case AttributeType::Bool:
            return Value(true);
        case AttributeType::Date:
            return Value(platform::Date(770000000.0 + index));
        case AttributeType::Value:
            return Value::dictionary({{"Key" + std::to_string(index), Value::list({"a", 2, false})},
                                      {"Unread", Value::dictionary({{"Nested", 1.5}})}});
        case AttributeType::Owner:
            break;
    }
    return Value();
}

class AppStoreModelTest : public AppStoreTest {};

// Every entity of the schema, with every attribute, survives a save and a relaunch unchanged.
TEST_F(AppStoreModelTest, EveryEntityRoundTripsThroughTheFile) {
    auto stack = CoreDataStack::shared();
    auto model = stack->managedObjectModel();
    ASSERT_EQ(model->entities().size(), 37u);

    std::map<std::string, Value::Dictionary> written;
    for (const auto& entity : model->entities()) {
        auto row = CoreDataHelper::makeObjectForEntityName(entity.name());
        ASSERT_TRUE(row) << entity.name();
        Value::Dictionary expected;
        int index = 0;
        for (const auto& attribute : entity.attributes()) {
            if (attribute.type == AttributeType::Owner) continue;
            Value sample = sampleFor(attribute, index++);
            ASSERT_TRUE(row->setValue(attribute.name, sample)) << entity.name() << "." << attribute.name;
            expected[attribute.name] = sample;
        }
        written[entity.name()] = expected;
    }
    ASSERT_TRUE(CoreDataHelper::saveAllCDStuff().ok());

    relaunch();
    for (const auto& [name, expected] : written) {
        SCOPED_TRACE(name);
        auto rows = CoreDataHelper::getallobjectsfromEntityName(name);
        ASSERT_TRUE(rows.has_value());
        ASSERT_EQ(rows->size(), 1u);
        EXPECT_EQ(Value(rows->front()->dictionary()), Value(expected));
        EXPECT_EQ(fileQuery("SELECT count(*) FROM \"" + name + "\""), "1");
    }
}

TEST_F(AppStoreModelTest, TheSchemaHasTheThirtySevenEntitiesAndTheirLinks) {
    const std::vector<std::string> names = {"Settings",
                                            "Credentials",
                                            "Users",
                                            "BindedCompanies",
                                            "BindedServiceCenters",
                                            "ActiveServiceCenters",
                                            "CompanySettings",
                                            "AppVersionData",
                                            "Grid",
                                            "ReportTemplates",
                                            "TaskMasters",
                                            "LaborMasterData",
                                            "TravelDetails",
                                            "TravelMonthlyWO",
                                            "BindedServiceOrders",
                                            "AllServiceOrders",
                                            "ServiceOrderInfo",
                                            "Tasks",
                                            "Timelog",
                                            "SegmentText",
                                            "EquipmentText",
                                            "LaborLines",
                                            "ManageLabor",
                                            "Parts",
                                            "Parts_Inventory_Warehouse",
                                            "Parts_Inventory_Location",
                                            "Others",
                                            "Equipments",
                                            "MeterReading",
                                            "WarrantyDetails",
                                            "ServiceHistory",
                                            "ServiceHistoryLines",
                                            "AttachmentsData",
                                            "FileChunks",
                                            "SignOffReports",
                                            "SignatureData",
                                            "Forms"};
    auto model = corvantasModel();
    std::vector<std::string> declared;
    for (const auto& entity : model->entities()) declared.push_back(entity.name());
    EXPECT_EQ(declared, names);
    EXPECT_EQ(model->entity("EquipmentText")->attribute("EquipmentText")->type, AttributeType::Text);
    EXPECT_EQ(model->entity("Grid")->attribute("visibility")->type, AttributeType::Bool);
    EXPECT_EQ(model->entity("Users")->links().size(), 1u);
    EXPECT_EQ(model->entity("BindedCompanies")->links().size(), 2u);
}

TEST_F(AppStoreModelTest, StoreFileLivesInDocumentsOwnerOnly) {
    auto stack = CoreDataStack::shared();
    EXPECT_EQ(stack->dbURL(), dbFile());
    ASSERT_TRUE(stack->managedObjectContext());
    CoreDataHelper::makeAndSaveSetting_IfNotDone();

    // An install that left the files readable to others is tightened at the next launch.
    relaunch();
    ::chmod(dbFile().c_str(), 0644);
    ::chmod(homePath().c_str(), 0755);
    ASSERT_TRUE(CoreDataStack::shared()->managedObjectContext());
    const auto perms = [](const fs::path& p) { return fs::status(p).permissions() & fs::perms::all; };
    EXPECT_EQ(perms(dbFile()), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(perms(homePath()), fs::perms::owner_all);
    EXPECT_EQ(perms(homePath() / "Documents"), fs::perms::owner_all);
}

// A store that cannot be opened leaves the app running without one; every helper copes.
TEST_F(AppStoreModelTest, UnopenableStoreIsReportedNotFatal) {
    fs::create_directories(dbFile().parent_path());
    std::ofstream(dbFile()) << std::string(8192, 'x');

    auto stack = CoreDataStack::shared();
    EXPECT_EQ(stack->persistentStoreCoordinator(), nullptr);
    EXPECT_EQ(stack->managedObjectContext(), nullptr);
    ASSERT_TRUE(stack->storeOpenError().has_value());
    const auto& error = *stack->storeOpenError();
    EXPECT_EQ(error.domain(), "YOUR_ERROR_DOMAIN");
    EXPECT_EQ(error.code(), 9999);
    EXPECT_EQ(error.localizedDescription(), "Failed to initialize the application's saved data");
    EXPECT_EQ(error.userInfo().at("NSLocalizedFailureReason"),
              Value("There was an error creating or loading the application's saved data."));
    EXPECT_TRUE(error.userInfo().count(platform::Error::kUnderlyingErrorKey));

    CoreDataHelper::makeAndSaveSetting_IfNotDone();
    EXPECT_EQ(CoreDataHelper::getTheBaseUrlString(), "");
    auto saved = CoreDataHelper::saveCredentials(Value("E1"), "employeeNo");
    ASSERT_FALSE(saved.ok()) << "a change that cannot be kept must not report success";
    EXPECT_EQ(saved.error().code(), 9999);
    EXPECT_TRUE(CoreDataHelper::getCredentials("employeeNo").isNull());
    EXPECT_FALSE(CoreDataHelper::isEntitySaved("Settings"));
    CoreDataHelper::deleteCDEntityObjects();
    // The damaged file is left for inspection, not deleted or replaced.
    EXPECT_EQ(fs::file_size(dbFile()), 8192u);
}

TEST_F(AppStoreModelTest, GenericOperationsOnEmptyAndUnknownEntities) {
    EXPECT_FALSE(CoreDataHelper::getallobjectsfromEntityName("Settings").has_value());
    EXPECT_FALSE(CoreDataHelper::isEntitySaved("Settings"));
    EXPECT_FALSE(CoreDataHelper::getallobjectsfromEntityName("NoSuchEntity").has_value());
    EXPECT_EQ(CoreDataHelper::makeObjectForEntityName("NoSuchEntity"), nullptr);
    // A new row is not saved until asked.
    ASSERT_TRUE(CoreDataHelper::makeObject<AppVersionData>());
    EXPECT_TRUE(CoreDataHelper::isEntitySaved("AppVersionData"));
    EXPECT_EQ(fileQuery("SELECT count(*) FROM \"AppVersionData\""), "0");
    ASSERT_TRUE(CoreDataHelper::saveAllCDStuff().ok());
    EXPECT_EQ(fileQuery("SELECT count(*) FROM \"AppVersionData\""), "1");
}

}  // namespace app_store_model_test
