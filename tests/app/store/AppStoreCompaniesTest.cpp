#include <gtest/gtest.h>

#include <algorithm>

#include "app/core/base/Common.h"
#include "app/core/session/Employee.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/shell/AppDelegate.h"
#include "tests/app/store/AppStoreTestSupport.h"

namespace app_store_companies_test {

using namespace corvanta;
using app_store_test_support::AppStoreTest;
using platform::Value;

std::vector<std::string> keysOf(const std::vector<std::shared_ptr<BindedServiceCenters>>& rows) {
    std::vector<std::string> keys;
    for (auto& r : rows) keys.push_back(r->get(BindedServiceCenters::serviceCenterKey).value_or("?"));
    std::sort(keys.begin(), keys.end());
    return keys;
}

class AppStoreCompaniesTest : public AppStoreTest {
protected:
    // Two employees on one device, each with companies and both kinds of service centres.
    void saveTwoEmployees() {
        CoreDataHelper::saveBindedCompanyEntity({"C1", "C2"}, "E1");
        CoreDataHelper::saveBindedServiceCentersEntity({{"S1", "North"}, {"S2", "South"}}, "C1", "E1");
        CoreDataHelper::saveActiveServiceCentersEntity({{"S1", "North"}, {"S2", "South"}, {"S3", "East"}}, "C1", "E1");
        CoreDataHelper::saveBindedServiceCentersEntity({{"S9", "Harbour"}}, "C2", "E1");
        CoreDataHelper::saveBindedCompanyEntity({"C1"}, "E2");
        CoreDataHelper::saveBindedServiceCentersEntity({{"S3", "East"}}, "C1", "E2");
    }
};

// The tree of each user survives a relaunch through its three owner links.
TEST_F(AppStoreCompaniesTest, CompaniesAndServiceCentresAreKeptPerUser) {
    saveTwoEmployees();
    relaunch();
    auto companiesOfE1 = CoreDataHelper::retrieve_bindedcompanies("e1");
    std::sort(companiesOfE1.begin(), companiesOfE1.end());
    EXPECT_EQ(companiesOfE1, (std::vector<std::string>{"C1", "C2"}));
    EXPECT_EQ(CoreDataHelper::retrieve_bindedcompanies("E2"), std::vector<std::string>{"C1"});
    EXPECT_TRUE(CoreDataHelper::retrieve_bindedcompanies("E3").empty());

    auto groups = CoreDataHelper::retrieve_bindedservicecenterswithcompanyName("C1", "E1");
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(keysOf(groups[0]), (std::vector<std::string>{"S1", "S2"}));
    groups = CoreDataHelper::retrieve_bindedservicecenterswithcompanyName("C1", "E2");
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(keysOf(groups[0]), std::vector<std::string>{"S3"});
    // A company without bound centres gives no empty group.
    CoreDataHelper::saveBindedCompanyEntity({"C3"}, "E2");
    EXPECT_TRUE(CoreDataHelper::retrieve_bindedservicecenterswithcompanyName("C3", "E2").empty());

    struct Case {
        const char* employee;
        const char* company;
        const char* centre;
        bool known;
    };
    for (const Case& c : {Case{"E1", "C1", "S2", true}, Case{"e1", "C2", "S9", true}, Case{"E1", "C1", "S3", false},
                          Case{"E2", "C1", "S1", false}, Case{"E2", "C1", "S3", true}, Case{"E3", "C1", "S1", false},
                          Case{"E1", "C9", "S1", false}}) {
        EXPECT_EQ(CoreDataHelper::isCompanyAndServiceCenterImportedForUser(c.employee, c.company, c.centre), c.known)
            << c.employee << " " << c.company << " " << c.centre;
    }
}

TEST_F(AppStoreCompaniesTest, ServiceCentresNeedTheUserAndTheCompany) {
    CoreDataHelper::saveBindedServiceCentersEntity({{"S1", "North"}}, "C1", "NOBODY");
    CoreDataHelper::saveBindedCompanyEntity({"C1"}, "E1");
    CoreDataHelper::saveBindedServiceCentersEntity({{"S1", "North"}}, "C7", "E1");
    EXPECT_EQ(fileQuery("SELECT count(*) FROM \"Users\""), "1");
    EXPECT_EQ(fileQuery("SELECT count(*) FROM \"BindedServiceCenters\""), "0");
}

// The choice offered follows the signed-in company's "ShowAllServiceCenter" setting.
TEST_F(AppStoreCompaniesTest, OfferedServiceCentresFollowTheCompanySetting) {
    saveTwoEmployees();
    AppDelegate::shared()->emp = Employee::create({{"Company", Value("C1")}});
    auto keysOfGroup = [](const CoreDataHelper::Rows& rows) {
        std::vector<std::string> keys;
        for (auto& r : rows) keys.push_back(r->value("serviceCenterKey").stringValue());
        std::sort(keys.begin(), keys.end());
        return keys;
    };
    auto offered = CoreDataHelper::retrieve_servicecenterswithcompanyName("C1", "E1");
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(keysOfGroup(offered[0]), (std::vector<std::string>{"S1", "S2"}));

    auto settings = CoreDataHelper::makeObject<CompanySettings>();
    settings->set(CompanySettings::company, "C1");
    settings->set(CompanySettings::settingObj, Value::dictionary({{"ShowAllServiceCenter", "true"}}));
    CoreDataHelper::saveAllCDStuff();
    offered = CoreDataHelper::retrieve_servicecenterswithcompanyName("C1", "E1");
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(keysOfGroup(offered[0]), (std::vector<std::string>{"S1", "S2", "S3"}));
}

TEST_F(AppStoreCompaniesTest, DeletingTheTreeKeepsTheUserAndOtherEmployees) {
    saveTwoEmployees();
    CoreDataHelper::saveCredentials(Value("E1"), "employeeNo");
    CoreDataHelper::saveusersettings(Value("true"), "technicianbool");
    CoreDataHelper::deleteBindedCompaniesAndServiceCenters("E1");
    relaunch();
    EXPECT_TRUE(CoreDataHelper::retrieve_bindedcompanies("E1").empty());
    EXPECT_EQ(CoreDataHelper::getusersettingsfor("technicianbool"), Value("true"));
    EXPECT_EQ(CoreDataHelper::retrieve_bindedcompanies("E2"), std::vector<std::string>{"C1"});
    EXPECT_EQ(fileQuery("SELECT count(*) FROM \"BindedCompanies\""), "1");
    EXPECT_EQ(fileQuery("SELECT count(*) FROM \"BindedServiceCenters\""), "1");
    EXPECT_EQ(fileQuery("SELECT count(*) FROM \"ActiveServiceCenters\""), "0");
}

// The offline download completes the first row of a code with the report data.
TEST_F(AppStoreCompaniesTest, ReportDataGoesOntoTheFirstRowOfTheCode) {
    saveTwoEmployees();
    const Value data = Value::dictionary(
        {{"Code", "S3"}, {"Address", "1 Quay"}, {"Contact", "+1 555"}, {"SignOffReportLogoData", "iVBOR"}});
    CoreDataHelper::updateBindedServiceCenterData(data);
    CoreDataHelper::updateActiveServiceCentersData(data);
    relaunch();
    for (const char* entity : {"BindedServiceCenters", "ActiveServiceCenters"}) {
        SCOPED_TRACE(entity);
        auto rows = CoreDataHelper::getServiceCenterDataHavingSCcode("S3", entity);
        ASSERT_TRUE(rows.has_value());
        ASSERT_EQ(rows->size(), 1u);
        EXPECT_EQ(rows->front()->value("address"), Value("1 Quay"));
        EXPECT_EQ(rows->front()->value("contact"), Value("+1 555"));
        EXPECT_EQ(rows->front()->value("signOffReportLogoData"), Value("iVBOR"));
    }
    EXPECT_FALSE(CoreDataHelper::getServiceCenterDataHavingSCcode("S3", "Nope").has_value());
    EXPECT_TRUE(CoreDataHelper::getServiceCenterDataHavingSCcode("S0", "ActiveServiceCenters")->empty());
}

}  // namespace app_store_companies_test
