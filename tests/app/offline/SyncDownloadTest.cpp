// The download of offline data against a fake back office on loopback: each list of the reply
// stored where it belongs, texts still waiting for upload kept, the one-segment and empty
// cases, failures, and a whole go-offline run with the app's own phases.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/offline/Sync.h"
#include "app/core/offline/SyncDownload.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/ServiceOrderCoreDataHelper.h"
#include "app/core/store/TasksCoreDataHelper.h"
#include "app/labor/LaborLinesCoreDataHelper.h"
#include "app/orders/AllServiceOrderCoreDataHelper.h"
#include "app/shell/AppDelegate.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "tests/app/offline/SyncTestSupport.h"
#include "tests/support/FakeJournalServer.h"
#include "tests/support/MainLoop.h"

namespace sync_download_test {

using corvanta::AppDelegate;
using corvanta::CoreDataHelper;
using corvanta::Sync;
using platform::Value;
using platform::testing::pumpUntil;
using sync_test_support::L;

class RecordingDelegate : public Sync::Delegate {
public:
    explicit RecordingDelegate(std::vector<std::string>& log) : log_(log) {}
    void noswitchchange() override { log_.push_back("noswitchchange"); }
    void gooffline() override { log_.push_back("gooffline"); }

private:
    std::vector<std::string>& log_;
};

std::string orderXml(const std::string& so, const std::string& sos) {
    return "<ServiceOrder><ServiceOrderNo>" + so + "</ServiceOrderNo><ServiceOrderSegmentNo>" + sos +
           "</ServiceOrderSegmentNo><EstimatedStartTime>2025-06-16T08:00:00</EstimatedStartTime>"
           "<EstimatedEndTime>2025-06-16T10:00:00</EstimatedEndTime><Company>C1</Company>"
           "<ServiceCenter>SC1</ServiceCenter><Action>Unactioned</Action></ServiceOrder>";
}

Value text(const std::string& so, const std::string& cause, const std::string& status) {
    return Value::dictionary({{"EmployeeNo", "E1"}, {"Language", "1"}, {"SONo", Value(so)}, {"SOSegmentNo", "10"},
                              {"CauseText", Value(cause)}, {"UpdateStatus", Value(status)}});
}

class SyncDownloadTest : public sync_test_support::SyncPhaseTest {
protected:
    SyncDownloadTest() {
        CoreDataHelper::saveCredentials(Value("E1"), "employeeNo");
        auto user = CoreDataHelper::makeObject<corvanta::Users>();
        user->set(corvanta::Users::employeeNo, "E1");
        CoreDataHelper::saveAllCDStuff();
        AppDelegate::shared()->emp->dict()["CultureID"] = Value("en-US");
    }

    // Runs the phase; answers what it reported.
    std::optional<bool> download(const std::string& sos) {
        std::optional<bool> stored;
        auto sync = Sync::create();
        sync->thedelegate = std::make_shared<RecordingDelegate>(log);
        corvanta::SyncDownload::create()->download(sync, sos, [&](bool s) { stored = s; });
        EXPECT_TRUE(pumpUntil([&] { return stored.has_value(); }, 10, "download outcome"));
        return stored;
    }

    static std::size_t assignedOrders() {
        return CoreDataHelper::getallobjects<corvanta::BindedServiceOrders>().size();
    }
    static std::size_t allOrders() { return CoreDataHelper::getallobjects<corvanta::AllServiceOrders>().size(); }

    std::vector<std::string> log;
};

TEST_F(SyncDownloadTest, EveryListIsStoredWhereItBelongs) {
    // The technician's own text, written offline and not yet confirmed.
    CoreDataHelper::saveSegmentTextwithdict(text("SO2", "mine", "0"));
    corvanta::LaborLinesCoreDataHelper::saveLaborLinesEntity(
        {Value::dictionary({{"SequenceNo", "7"}, {"TaskCode", "OLD"}})}, "C1");
    std::vector<std::string> parts;
    corvanta::SyncDownload::NeighbourStores stores;
    stores.saveParts = [&](const Value::List& list, const std::string& company, const std::string& so,
                           const std::string& sos) {
        parts.push_back(company + "/" + so + "/" + sos + "/" + list.at(0)["PartCode"].stringValue());
    };
    corvanta::SyncDownload::setNeighbourStores(stores);
    int reloads = 0;
    platform::NotificationCenter::defaultCenter().addObserver("reloadlastsyncdate", [&](const auto&) { ++reloads; });
    backOffice.reply(
        "ISynchronize/GetAllDataOffline",
        "<ServiceOrders>" + orderXml("SO1", "10") + orderXml("SO2", "10") + "</ServiceOrders>"
        "<Tasks><Task><SONumber>SO1</SONumber><SOSNumber>10</SOSNumber><SegmentID>40</SegmentID></Task>"
        "<Task><SONumber>SO2</SONumber><SOSNumber>10</SOSNumber><SegmentID>41</SegmentID></Task></Tasks>"
        "<Parts><Part><SONumber>SO1</SONumber><SOSNumber>10</SOSNumber><PartCode>P1</PartCode></Part></Parts>"
        "<ServiceTextEntities><Text><SONo>SO1</SONo><SOSegmentNo>10</SOSegmentNo><Language>1</Language>"
        "<CauseText>server</CauseText><UpdateStatus>1</UpdateStatus></Text>"
        "<Text><SONo>SO2</SONo><SOSegmentNo>10</SOSegmentNo><Language>1</Language><CauseText>server</CauseText>"
        "<UpdateStatus>1</UpdateStatus></Text></ServiceTextEntities>"
        "<EquipmentTextEntities><Text><ServiceOrder>SO1</ServiceOrder><ServiceOrderSegment>10</ServiceOrderSegment>"
        "<ERPCultureID>1</ERPCultureID><EquipmentText>pump</EquipmentText></Text></EquipmentTextEntities>"
        "<LaborTasks><Line><SequenceNo>7</SequenceNo><TaskCode>NEW</TaskCode></Line>"
        "<Line><SequenceNo>8</SequenceNo><TaskCode>T8</TaskCode></Line></LaborTasks>");

    EXPECT_EQ(download(""), std::optional<bool>(true));
    EXPECT_EQ(assignedOrders(), 2u);
    EXPECT_EQ(allOrders(), 0u);
    EXPECT_EQ(corvanta::TasksCoreDataHelper::retrieveTaskswithServiceorderSegment("SO1", "10", "C1", "").size(), 1u);
    EXPECT_EQ(corvanta::TasksCoreDataHelper::retrieveTaskswithServiceorderSegment("SO2", "10", "C1", "").size(), 1u);
    EXPECT_EQ(parts, std::vector<std::string>{"C1/SO1/10/P1"});

    const auto cause = [](const std::string& so) {
        auto rows = CoreDataHelper::retrieveSegmentTextfor(text(so, "", ""));
        return rows.size() == 1 ? rows[0]->get(corvanta::SegmentText::segdict)["CauseText"].stringValue() + "/" +
                                      rows[0]->get(corvanta::SegmentText::updatestatus).value_or("")
                                : "rows: " + std::to_string(rows.size());
    };
    EXPECT_EQ(cause("SO1"), "server/1");
    EXPECT_EQ(cause("SO2"), "mine/0");  // kept until it is uploaded
    auto equipment = CoreDataHelper::retrieveEquipmentmentTextfor(text("SO1", "", ""));
    ASSERT_EQ(equipment.size(), 1u);
    EXPECT_EQ(equipment[0]->get(corvanta::EquipmentText::updatestatus), std::optional<std::string>("1"));

    std::vector<std::string> labor;
    for (const auto& line : corvanta::LaborLinesCoreDataHelper::retrieveLaborLinesForCompany("C1")
                                  .value_or(corvanta::LaborLinesCoreDataHelper::Rows{})) {
        labor.push_back(line->get(corvanta::LaborLines::sequenceNo).value_or("") + ":" +
                        line->get(corvanta::LaborLines::taskCode).value_or(""));
    }
    EXPECT_EQ(labor, (std::vector<std::string>{"7:OLD", "8:T8"}));

    EXPECT_EQ(CoreDataHelper::getusersettingsfor("lastsync").asDate(), std::optional(platform::Clock::now()));
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(SyncDownloadTest, OrdersGoToTheAssignedCacheOnlyForAFullDownloadWithOrders) {
    struct Case {
        std::string sos, orders;
        std::size_t assigned, all;
    };
    const Case cases[] = {
        {"SO1-10", orderXml("SO1", "10"), 1, 1},  // one segment: the all-orders cache
        {"", "", 1, 0},                           // nothing assigned: the assigned cache is left alone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sos);
        CoreDataHelper::deleteCDEntityObjects({corvanta::AllServiceOrders::entityName, corvanta::BindedServiceOrders::entityName},
                                              platform::store::Predicate::all());
        corvanta::ServiceOrderCoreDataHelper::saveBindedServiceOrdersEntity({order_cache_test_support::order("SO9", "1")},
                                                                          "C1", "SC1");
        backOffice.reply("ISynchronize/GetAllDataOffline", "<ServiceOrders>" + c.orders + "</ServiceOrders>");
        EXPECT_EQ(download(c.sos), std::optional<bool>(true));
        EXPECT_EQ(assignedOrders(), c.assigned);
        EXPECT_EQ(allOrders(), c.all);
        const std::string body = backOffice.requestBodies("ISynchronize/GetAllDataOffline").back();
        EXPECT_NE(body.find("<SOS><![CDATA[" + c.sos + "]]></SOS>"), std::string::npos);
    }
}

TEST_F(SyncDownloadTest, FailedDownloadAlertsAndKeepsTheAppOnline) {
    struct Case {
        std::string fault, alert;
    };
    const Case cases[] = {
        {"GenericBDEError", L("Information") + ": " + L("GenericBDEError")},
        {"ServerBusy", L("ATError") + ": " + L("TryAgain")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        log.clear();
        presenter->alerts.clear();
        backOffice.fault("ISynchronize/GetAllDataOffline", c.fault);
        EXPECT_EQ(download(""), std::optional<bool>(false));
        EXPECT_EQ(presenter->alerts, std::vector<std::string>{c.alert});
        EXPECT_EQ(log, std::vector<std::string>{"noswitchchange"});
        EXPECT_TRUE(CoreDataHelper::getusersettingsfor("lastsync").isNull());
    }
}

TEST_F(SyncDownloadTest, GoOfflineRunUploadsThenDownloadsWithTheAppsOwnPhases) {
    platform::testing::FakeJournalServer journalServer(backOffice);
    journalServer.reply("GetAllDataOffline", "<ServiceOrders>" + orderXml("SO1", "10") + "</ServiceOrders>");
    CoreDataHelper::saveTimelogwithdict(
        Value::dictionary({{"serviceOrder", "SO1"}, {"segmentNo", "10"}, {"task", "40"}, {"taskstatus", "APPROVED"},
                           {"company", "C1"}, {"serviceCenter", "SC1"}, {"employeeNo", "E1"},
                           {"starttime", Value(platform::Clock::now())}, {"updatestatus", "0"}}),
        "SaveAction");
    auto sync = Sync::create();
    sync->thedelegate = std::make_shared<RecordingDelegate>(log);
    sync->syncdata([&](bool done) { log.push_back(done ? "completion YES" : "completion NO"); }, false, false);
    sync.reset();
    ASSERT_TRUE(pumpUntil([&] { return log.size() >= 2; }, 10));
    platform::testing::pump();

    EXPECT_EQ(log, (std::vector<std::string>{"completion YES", "gooffline"}));
    EXPECT_EQ(journalServer.received(), std::vector<std::string>{"40/APPROVED"});
    EXPECT_TRUE(CoreDataHelper::getallobjects<corvanta::Timelog>().empty());
    EXPECT_EQ(assignedOrders(), 1u);
}

}  // namespace sync_download_test
