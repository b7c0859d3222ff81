#include <gtest/gtest.h>

#include "app/core/base/Common.h"
#include "app/core/session/Employee.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/shell/AppDelegate.h"
#include "platform/Clock.h"
#include "platform/RunLoop.h"
#include "tests/app/store/AppStoreTestSupport.h"

namespace app_store_texts_test {

using namespace corvanta;
using app_store_test_support::AppStoreTest;
using platform::Value;

Value textDict(const char* language, const char* status, const char* complaint) {
    return Value::dictionary({{"SONo", "SO1"},
                              {"SOSegmentNo", "01"},
                              {"EmployeeNo", "E1"},
                              {"Language", language},
                              {"UpdateStatus", status},
                              {"Complaint", complaint},
                              {"isComplaintEdit", true}});
}

class AppStoreTextsTest : public AppStoreTest {
protected:
    AppStoreTextsTest() { CoreDataHelper::saveCredentials(Value("C1"), "company"); }
};

TEST_F(AppStoreTextsTest, SegmentTextsAreOnePerLanguageAndOfflineUntilSent) {
    CoreDataHelper::saveSegmentTextwithdict(textDict("1", "0", "noise"));
    CoreDataHelper::saveSegmentTextwithdict(textDict("1", "0", "loud noise"));
    CoreDataHelper::saveSegmentTextwithdict(textDict("4", "1", "bruit"));
    EXPECT_EQ(fileQuery("SELECT count(*) FROM \"SegmentText\""), "2");

    auto offline = CoreDataHelper::retrieveAllOfflineSegmentTextForCompany("C1", "E1");
    ASSERT_EQ(offline.size(), 1u);
    EXPECT_EQ(offline[0]->get(SegmentText::segdict), textDict("1", "0", "loud noise"));
    EXPECT_EQ(offline[0]->get(SegmentText::company), "C1");

    CoreDataHelper::saveSegmentTextwithdict(textDict("1", "1", "loud noise"));
    EXPECT_TRUE(CoreDataHelper::retrieveAllOfflineSegmentTextForCompany("C1", "E1").empty());
    EXPECT_EQ(CoreDataHelper::retrieveAllOfflineSegmentTextForCompany("C1", "E1", "SO1", "01").size(), 2u);
    // Equipment texts are their own rows.
    Value equipment = textDict("1", "1", "");
    equipment.set("EquipmentText", "Serial plate worn");
    CoreDataHelper::saveEquipmentTextwithdict(equipment);
    EXPECT_EQ(fileQuery("SELECT \"EquipmentText\" FROM \"EquipmentText\""), "Serial plate worn");
    EXPECT_EQ(fileQuery("SELECT count(*) FROM \"SegmentText\""), "2");

    // The busy overlay went up and comes down once the main queue has run.
    platform::RunLoop::main().pump();
    EXPECT_FALSE(Common::isLoaderShown());
}

TEST_F(AppStoreTextsTest, DownloadedTextsTakeTheSignedInEmployee) {
    AppDelegate::shared()->emp = Employee::create({{"EmployeeNo", Value("E9")}});
    CoreDataHelper::insertNewSegmentTexts({textDict("1", "1", "a"), textDict("1", "1", "b")}, "C2");
    EXPECT_EQ(fileQuery("SELECT \"employeeNo\" || '/' || \"company\" FROM \"SegmentText\""), "E9/C2,E9/C2");
}

TEST_F(AppStoreTextsTest, GridColumnsAreFoundByTheirWholeIdentity) {
    auto column = [](const char* order, const char* company, bool visible) {
        return Value::dictionary({{"columnName", "Order"},
                                  {"columnOrder", order},
                                  {"columnValue", "ServiceOrderNo"},
                                  {"company", company},
                                  {"employeeNo", "E1"},
                                  {"visibility", visible}});
    };
    CoreDataHelper::saveGridwithdict(column("1", "C1", true));
    CoreDataHelper::saveGridwithdict(column("1", "C1", false));
    EXPECT_EQ(fileQuery("SELECT \"visibility\" FROM \"Grid\""), "0");
    CoreDataHelper::saveGridwithdict(column("2", "C1", true));
    // Another company's column with the same name and place is its own row, saved once.
    CoreDataHelper::saveGridwithdict(column("1", "C2", true));
    CoreDataHelper::saveGridwithdict(column("1", "C2", true));
    auto rows = Grid::gridSettingsForEmployeeNo("anyone");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->get(Grid::company), "C1");
    EXPECT_FALSE(rows[0]->get(Grid::visibility));
    EXPECT_TRUE(rows[1]->get(Grid::visibility));
    EXPECT_EQ(rows[2]->get(Grid::company), "C2");
}

TEST_F(AppStoreTextsTest, TemplateAndTaskCatalogue) {
    platform::Clock::set(platform::Date(770000042.0));
    AppDelegate::shared()->emp = Employee::create({{"TimeZoneOffset", Value("3600")}});
    CoreDataHelper::saveSignOffTemplateForCompany("C1", Value::dictionary({{"SignoffTemplate", "<html>1</html>"}}));
    CoreDataHelper::saveSignOffTemplateForCompany("C1", Value::dictionary({{"SignoffTemplate", "<html>2</html>"}}));
    auto templates = CoreDataHelper::getSignOffTemplateForCompany("C1");
    ASSERT_EQ(templates.size(), 1u);
    EXPECT_EQ(templates[0]->get(ReportTemplates::templateData), "<html>2</html>");
    EXPECT_EQ(templates[0]->get(ReportTemplates::templateTime), platform::Date(770003640.0));

    auto task = [](const char* id) {
        return Value::dictionary(
            {{"SegmentID", id}, {"TaskCode", id}, {"TaskDescription", "D"}, {"TaskDescriptionView", "V"}});
    };
    CoreDataHelper::saveTaskMasterdata({task("10"), task("11")}, "C1");
    CoreDataHelper::saveTaskMasterdata({task("20")}, "C2");
    CoreDataHelper::saveTaskMasterdata({task("12")}, "C1");
    // A company's catalogue replaces its own and leaves the other companies' alone.
    auto c1 = CoreDataHelper::getTaskcodeFromMaster("C1");
    ASSERT_EQ(c1.size(), 1u);
    EXPECT_EQ(c1[0]->get(TaskMasters::segmentID), "12");
    auto c2 = CoreDataHelper::getTaskcodeFromMaster("C2");
    ASSERT_EQ(c2.size(), 1u);
    EXPECT_EQ(c2[0]->get(TaskMasters::segmentID), "20");
}

}  // namespace app_store_texts_test
