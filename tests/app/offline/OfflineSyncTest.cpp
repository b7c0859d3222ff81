// The synchronisation run against the fake back office on loopback: the offline data download
// request, the upload of offline sign-off reports, the running-work restore, the order of the
// run's phases and the forms step.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QuilletFramework/FormManager.h"
#include "QuilletFramework/FormRepositoryConfiguration.h"
#include "app/core/base/Common.h"
#include "app/core/offline/GetAllDataOffline.h"
#include "app/core/offline/GetStartedSegmentTask.h"
#include "app/core/offline/Sync.h"
#include "app/core/support/LocalizeManager.h"
#include "app/documents/GetAllFilesCoreDataHelper.h"
#include "app/core/store/ServiceOrderCoreDataHelper.h"
#include "app/orders/AllServiceOrderCoreDataHelper.h"
#include "platform/DispatchQueue.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "tests/app/store/OrderCacheTestSupport.h"
#include "tests/support/FakeBackOffice.h"
#include "tests/support/MainLoop.h"

namespace offline_sync_test {

using corvanta::AppDelegate;
using corvanta::CoreDataHelper;
using corvanta::Sync;
using platform::Value;
using platform::testing::FakeBackOffice;
using platform::testing::pumpUntil;

std::string L(std::string_view key) { return corvanta::LocalizeManager::localizedStringForKey(key); }

struct Alert {
    std::string title, message;
    int tag = 0;
};

class RecordingPresenter : public corvanta::Common::Presenter {
public:
    void removeLoader() override {}
    void showAlert(const std::string& title, const std::string& message, const std::string&, const std::string&,
                   int tag) override {
        alerts.push_back({title, message, tag});
    }
    std::vector<Alert> alerts;
};

// The settings screen as the run's delegate.
class RecordingDelegate : public Sync::Delegate {
public:
    explicit RecordingDelegate(std::vector<std::string>& log) : log_(log) {}
    void noswitchchange() override { log_.push_back("noswitchchange"); }
    void gooffline() override { log_.push_back("gooffline"); }

private:
    std::vector<std::string>& log_;
};

// Stands in for the forms framework's store and service.
class FormsService : public quillet::FormManager::Service {
    using ResultCompletion = quillet::FormManager::ResultCompletion;
    using DownloadCompletion = quillet::FormManager::DownloadCompletion;

public:
    bool localTransactions = false, offlineSync = true, download = true;
    std::vector<std::string> calls;

    void hasLocalTransactions(const quillet::FormRepositoryConfiguration&, ResultCompletion done) override {
        calls.push_back("check");
        later([=, this] { done(localTransactions); });
    }
    void submitLocalTransactions(const quillet::FormRepositoryConfiguration&, ResultCompletion done) override {
        calls.push_back("submit");
        later([done] { done(true); });
    }
    void syncOfflineData(const quillet::FormRepositoryConfiguration&, ResultCompletion done) override {
        calls.push_back("offlineSync");
        later([=, this] { done(offlineSync); });
    }
    void downloadOfflineData(const quillet::FormRepositoryConfiguration&, DownloadCompletion done) override {
        calls.push_back("download");
        later([=, this] { done(download, 0, std::nullopt); });
    }

private:
    // The framework answers from its own threads.
    static void later(std::function<void()> work) { platform::DispatchQueue::global()->async(std::move(work)); }
};

class OfflineSyncTest : public order_cache_test_support::OrderCacheTest {
protected:
    OfflineSyncTest() {
        CoreDataHelper::makeAndSaveSetting_IfNotDone();
        CoreDataHelper::saveThisBaseURLString(backOffice.baseUrl());
        auto app = AppDelegate::shared();
        app->isloggedin = true;
        app->emp->dict()["AccessToken"] = Value("tok-1");
        app->emp->dict()["EmployeeName"] = Value("John Doe");
        corvanta::Common::setPresenter(presenter);
        window->makeKeyAndVisible();
        quillet::FormManager::shared()->setService(forms);
    }

    bool overlayShown() const { return window->viewWithTag(Sync::kProgressOverlayTag) != nullptr; }

    std::vector<std::string> alertTitles() const {
        std::vector<std::string> titles;
        for (const auto& alert : presenter->alerts) titles.push_back(alert.title + ": " + alert.message);
        return titles;
    }

    template <class Request>
    bool send(const std::shared_ptr<Request>& request) {
        bool done = false;
        request->queryTheServer([&](const std::shared_ptr<Request>&) { done = true; });
        return static_cast<bool>(pumpUntil([&] { return done; }, 5, "completion"));
    }

    FakeBackOffice backOffice;
    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
    std::shared_ptr<platform::ui::Window> window = platform::ui::Window::create();
    std::shared_ptr<FormsService> forms = std::make_shared<FormsService>();
};

// --- Offline data download request ---

TEST_F(OfflineSyncTest, OfflineDataIsReadListByList) {
    backOffice.reply("ISynchronize/GetAllDataOffline",
                     "<ServiceOrders><ServiceOrder><ServiceOrderNo>SO1</ServiceOrderNo></ServiceOrder>"
                     "<ServiceOrder><ServiceOrderNo>SO2</ServiceOrderNo></ServiceOrder></ServiceOrders>"
                     "<Tasks/>"
                     "<EquipmentInfoData><Equipment><UnitNumber>U1</UnitNumber><Model/>"
                     "<Configuration><Item><Name> Pump </Name></Item></Configuration></Equipment></EquipmentInfoData>"
                     "<EquipmentTextEntities><Text><LaborDetails/><Note/><Body> kept as is </Body></Text>"
                     "</EquipmentTextEntities>"
                     "<LaborTasks><Line><Hours><Entry><Value>2</Value></Entry></Hours></Line></LaborTasks>"
                     "<SignoffTemplate> \t&lt;html/&gt;\n\t </SignoffTemplate>"
                     "<serviceCenterDetails/>");
    auto request = corvanta::GetAllDataOffline::create();
    request->company = "C1";
    request->sos = "SO1-10";
    request->erpCultureID = "3";
    ASSERT_TRUE(send(request));
    ASSERT_FALSE(request->errorText());

    const std::string body = request->soapMessage();
    EXPECT_NE(body.find("<SyncAll><![CDATA[0]]></SyncAll><SOS><![CDATA[SO1-10]]></SOS>"), std::string::npos);
    EXPECT_NE(body.find("<isTemplateRequired><![CDATA[true]]></isTemplateRequired>"), std::string::npos);

    const Value& result = request->resultdict;
    for (const char* key : corvanta::GetAllDataOffline::listKeys()) {
        EXPECT_TRUE(result[key].isList()) << key;
    }
    EXPECT_EQ(result.size(), 17u);  // sixteen lists and the template
    ASSERT_EQ(result["ServiceOrders"].size(), 2u);
    EXPECT_EQ(result["ServiceOrders"][1]["ServiceOrderNo"], Value("SO2"));
    EXPECT_EQ(result["Tasks"], Value(Value::List{}));
    EXPECT_EQ(result["EquipmentInfoData"][0]["Model"], Value(""));
    EXPECT_EQ(result["EquipmentInfoData"][0]["Configuration"],
              Value::list({Value::dictionary({{"Item", Value::dictionary({{"Name", "Pump"}})}})}));
    const Value& text = result["EquipmentTextEntities"][0];
    EXPECT_EQ(text["LaborDetails"], Value(Value::List{}));
    EXPECT_EQ(text["Note"], Value(""));
    EXPECT_EQ(text["Body"], Value(" kept as is "));
    EXPECT_EQ(result["LaborTasks"][0]["Hours"], Value::list({Value::dictionary({{"Value", "2"}})}));
    EXPECT_EQ(result["SignoffTemplate"], Value::dictionary({{"SignoffTemplate", "<html/>\n"}}));
    EXPECT_FALSE(result.contains("serviceCenterDetails"));
}

TEST_F(OfflineSyncTest, OfflineDataEmptyResultAndFault) {
    backOffice.reply("ISynchronize/GetAllDataOffline", "");
    auto empty = corvanta::GetAllDataOffline::create();
    ASSERT_TRUE(send(empty));
    EXPECT_EQ(empty->resultdict.size(), 16u);
    for (const char* key : corvanta::GetAllDataOffline::listKeys()) EXPECT_EQ(empty->resultdict[key].size(), 0u);

    backOffice.fault("ISynchronize/GetAllDataOffline", "GenericBDEError");
    auto failed = corvanta::GetAllDataOffline::create();
    ASSERT_TRUE(send(failed));
    EXPECT_EQ(failed->errorText(), std::optional<std::string>(L("GenericBDEError")));
    EXPECT_TRUE(failed->resultdict.isNull());
}

// --- Offline sign-off reports ---

class SignOffUploadTest : public OfflineSyncTest {
protected:
    // A report stored offline; its PDF is written unless `withPdf` is false.
    void storeReport(const std::string& sos, const std::string& fileName, bool withPdf) {
        Value info = Value::dictionary({{"FileName", Value(fileName)},
                                        {"ServiceOrderNumber", Value("SO1")},
                                        {"ServiceOrderSegment", Value(sos)},
                                        {"unitNo", Value("U1")},
                                        {"Company", Value("C1")},
                                        {"EmployeeNo", Value("E1")},
                                        {"EmployeeName", Value("John Doe")},
                                        {"DateUploaded", Value("2025-06-15T10:00:00")},
                                        {"FileId", Value("0")},
                                        {"FileType", Value("signoff")},
                                        {"isOfflineReport", Value("true")}});
        corvanta::GetAllFilesCoreDataHelper::saveGetAllFiles({info}, "SO1", sos, "U1", "C1", "0", "signoff");
        if (!withPdf) return;
        auto folder = homePath() / "Documents" / "Data" / "SO1" / sos / "Sign Off Reports";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / fileName, std::ios::binary) << "%PDF-" << sos;
    }

    // "status/isOfflineReport" per segment, in segment order.
    std::vector<std::string> reportStates() {
        std::vector<std::string> states;
        for (const auto& row : CoreDataHelper::getallobjects<corvanta::SignOffReports>()) {
            states.push_back(row->get(corvanta::SignOffReports::segmentNo).value_or("") + ":" +
                             row->get(corvanta::SignOffReports::updateStatus).value_or("") + "/" +
                             (row->get(corvanta::SignOffReports::isOfflineReport) ? "offline" : "sent"));
        }
        return states;
    }
};

TEST_F(SignOffUploadTest, OnlyAcceptedReportsAreMarkedSent) {
    storeReport("10", "SO1_10_John Doe_E1_15062025_100000123.pdf", true);
    storeReport("3", "SO1_3_John Doe_E1_15062025_100500456.pdf", false);
    storeReport("2", "SO1_2_John Doe_E1_15062025_101000789.pdf", true);
    backOffice.reply("ISynchronize/OfflineSignOffReportSync", "<string>false</string><string></string>");
    Sync::create()->uploadOfflineGeneratedSignoffReports();
    ASSERT_TRUE(pumpUntil([&] { return backOffice.callCount("ISynchronize/OfflineSignOffReportSync") == 1; }));

    const std::string body = backOffice.requestBodies("ISynchronize/OfflineSignOffReportSync").at(0);
    // One element per readable PDF; every segment of the run in each sent name.
    EXPECT_NE(body.find("<d4p2:FileName><![CDATA[SO1_2_3_10_John Doe_E1_15062025_100000.pdf]]>"), std::string::npos);
    EXPECT_NE(body.find("<d4p2:FileName><![CDATA[SO1_2_3_10_John Doe_E1_15062025_101000.pdf]]>"), std::string::npos);
    EXPECT_EQ(body.find("100500"), std::string::npos);
    EXPECT_NE(body.find("<d4p2:FileData><![CDATA[JVBERi0xMA==]]>"), std::string::npos);

    // "false" keeps the first offline; the empty result counts as "2" and accepts the second;
    // the report without a PDF was not sent and is untouched.
    ASSERT_TRUE(pumpUntil([&] {
        auto states = reportStates();
        return std::find(states.begin(), states.end(), "2:1/sent") != states.end();
    }));
    EXPECT_EQ(reportStates(), (std::vector<std::string>{"10:1/offline", "3:0/offline", "2:1/sent"}));
}

TEST_F(SignOffUploadTest, ReportOnItsWayIsNotSentByAnotherRun) {
    storeReport("10", "SO1_10_John Doe_E1_15062025_100000123.pdf", true);
    backOffice.reply("ISynchronize/OfflineSignOffReportSync", "<string>true</string>");
    backOffice.delay("ISynchronize/OfflineSignOffReportSync", 0.3);
    // Reachability and sign-in both start runs.
    Sync::create()->uploadOfflineGeneratedSignoffReports();
    Sync::create()->uploadOfflineGeneratedSignoffReports();
    ASSERT_TRUE(pumpUntil([&] { return reportStates() == std::vector<std::string>{"10:1/sent"}; }));
    // Once accepted it is no longer offered.
    Sync::create()->uploadOfflineGeneratedSignoffReports();
    (void)platform::testing::pumpUntil([] { return false; }, 0.6);
    EXPECT_EQ(backOffice.callCount("ISynchronize/OfflineSignOffReportSync"), 1u);
    EXPECT_EQ(reportStates(), std::vector<std::string>{"10:1/sent"});
}

TEST_F(SignOffUploadTest, FaultChangesNothing) {
    storeReport("10", "SO1_10_John Doe_E1_15062025_100000123.pdf", true);
    backOffice.fault("ISynchronize/OfflineSignOffReportSync", "ServerDown");
    Sync::create()->uploadOfflineGeneratedSignoffReports();
    ASSERT_TRUE(pumpUntil([&] { return !presenter->alerts.empty(); }));
    EXPECT_EQ(alertTitles(), std::vector<std::string>{L("ATError") + ": ServerDown"});
    EXPECT_EQ(presenter->alerts.at(0).tag, 1001);
    EXPECT_EQ(reportStates(), std::vector<std::string>{"10:0/offline"});
}

// --- Running-work restore ---

class RunningWorkRestoreTest : public OfflineSyncTest {
protected:
    std::shared_ptr<corvanta::GetStartedSegmentTask> restore() {
        auto request = corvanta::GetStartedSegmentTask::create();
        request->company = "C1";
        request->appServiceCenter = "SC1";
        EXPECT_TRUE(send(request));
        return request;
    }

    // "task/status/sent" of every journal row.
    std::vector<std::string> journal() {
        std::vector<std::string> rows;
        for (const auto& row : CoreDataHelper::getallobjects<corvanta::Timelog>()) {
            rows.push_back(row->get(corvanta::Timelog::serviceOrderNo).value_or("") + "/" +
                           row->get(corvanta::Timelog::task).value_or("") + "/" +
                           row->get(corvanta::Timelog::taskstatus).value_or("") + "/" +
                           row->get(corvanta::Timelog::updatestatus).value_or(""));
        }
        return rows;
    }

    void journalRunningTask(const std::string& task, const std::string& sent) {
        CoreDataHelper::saveTimelogwithdict(
            Value::dictionary({{"serviceOrder", Value("OLD")}, {"segmentNo", Value("1")}, {"task", Value(task)},
                               {"company", Value("C1")}, {"serviceCenter", Value("SC1")},
                               {"employeeNo", Value("E1")}, {"taskstatus", Value("WIP")},
                               {"starttime", Value(platform::Date(7.7e8))}, {"updatestatus", Value(sent)}}),
            "StartTask");
    }
};

TEST_F(RunningWorkRestoreTest, RunningTaskFillsStateCacheAndJournal) {
    backOffice.reply("IServiceOrder/GetStartedSegmentTask",
                     "<ServiceOrder><ServiceOrderNo>SO7</ServiceOrderNo><ServiceOrderSegmentNo>20</ServiceOrderSegmentNo>"
                     "<Company>C1</Company><ServiceCenter>SC1</ServiceCenter>"
                     "<EstimatedStartTime>2025-06-15T08:00:00</EstimatedStartTime>"
                     "<EstimatedEndTime>2025-06-15T12:00:00</EstimatedEndTime><Errormessage/></ServiceOrder>"
                     "<Task><SegmentID>40</SegmentID><TaskStart>2025-06-15T09:00:00</TaskStart>"
                     "<TaskEnd>2025-06-15T09:00:00</TaskEnd></Task>");
    auto request = restore();
    ASSERT_FALSE(request->errorText());
    EXPECT_TRUE(request->isTaskRunning);
    EXPECT_FALSE(request->isSegmentRunning);

    auto app = AppDelegate::shared();
    EXPECT_TRUE(app->isStartedTask);
    EXPECT_FALSE(app->isSegmentStarted || app->isMealStarted || app->isTravelStarted);
    EXPECT_EQ(app->temparray["ServiceOrderNo"], Value("SO7"));
    EXPECT_EQ(app->segment, request->segmentRecord);
    EXPECT_TRUE(app->segment->dict().count("Task"));

    auto cached = CoreDataHelper::getallobjects<corvanta::BindedServiceOrders>();
    ASSERT_EQ(cached.size(), 1u);
    EXPECT_EQ(cached[0]->get(corvanta::BindedServiceOrders::serviceOrderNo), std::optional<std::string>("SO7"));
    EXPECT_EQ(journal(), std::vector<std::string>{"SO7/40/WIP/1"});
}

TEST_F(RunningWorkRestoreTest, NothingRunningClearsStateAndSentRunningRows) {
    journalRunningTask("30", "0");
    journalRunningTask("20", "1");
    auto app = AppDelegate::shared();
    app->isStartedTask = true;
    app->temparray = Value::dictionary({{"ServiceOrderNo", "OLD"}});
    backOffice.reply("IServiceOrder/GetStartedSegmentTask", "");
    auto request = restore();
    ASSERT_FALSE(request->errorText());
    EXPECT_FALSE(request->isTaskRunning || request->isSegmentRunning);
    EXPECT_FALSE(app->isStartedTask);
    EXPECT_TRUE(app->temparray.isNull());
    EXPECT_TRUE(app->segment->dict().empty());
    // The row still waiting for upload stays.
    EXPECT_EQ(journal(), std::vector<std::string>{"OLD/30/WIP/0"});
}

// Each kind of running work by its task code, as the back office reports it running or refuses
// it: the request's and the app's running flags, the journal row (under which order) and
// whether the order stays cached.
TEST_F(RunningWorkRestoreTest, EachKindOfRunningWorkByItsTaskCode) {
    struct Case {
        const char* code;
        const char* errorMessage;
        const char* flags;  // request flag, then the app's flag that is set
        std::vector<std::string> journal;
        bool orderCached;
    };
    const std::vector<Case> cases = {
        {"-1", "", "segment isSegmentStarted", {"SO7/20/-1/WIP/1"}, true},
        {"-2", "", "task isMealStarted", {"LunchOrder/100/-2/WIP/1"}, true},
        {"-5", "", "task isTravelStarted", {"SO8/30/-5/WIP/1 with record"}, true},
        {"-3", "", "task", {"SO7/20/-3/WIP/1"}, true},
        {"-4", "", "task isStartedTask", {"SO7/20/-4/WIP/1"}, true},
        {"40", "", "task isStartedTask", {"SO7/20/40/WIP/1"}, true},
        {"-1", "Order closed", "", {}, false},
        {"-2", "Order closed", "", {}, true},
        {"-5", "Order closed", "", {}, true},
        {"-3", "Order closed", "", {}, false},
        {"40", "Order closed", "", {}, false},
    };
    auto app = AppDelegate::shared();
    for (const auto& c : cases) {
        const std::string what = std::string(c.code) + (*c.errorMessage ? " refused" : " running");
        CoreDataHelper::removeTimelogs(CoreDataHelper::getallobjects<corvanta::Timelog>());
        corvanta::ServiceOrderCoreDataHelper::deleteAllBindedServiceOrders();
        presenter->alerts.clear();
        const Value cachedOrder =
            order_cache_test_support::order("SO7", "20", "2025-06-15T08:00:00", "2025-06-15T12:00:00");
        corvanta::ServiceOrderCoreDataHelper::saveBindedServiceOrdersEntity({cachedOrder}, "C1", "SC1");
        // The refused work as this device journalled it when the back office took it.
        const bool meal = std::string(c.code) == "-2";
        if (*c.errorMessage) {
            CoreDataHelper::saveTimelogwithdict(
            Value::dictionary({{"serviceOrder", Value(meal ? "LunchOrder" : "SO7")},
                               {"segmentNo", Value(meal ? "100" : "20")}, {"task", Value(c.code)},
                               {"company", Value("C1")}, {"serviceCenter", Value("SC1")}, {"employeeNo", Value("E1")},
                               {"taskstatus", Value("WIP")}, {"starttime", Value(platform::Date(7.7e8))},
                               {"updatestatus", Value("1")}}),
            "");
        }
        app->isStartedTask = app->isSegmentStarted = app->isMealStarted = app->isTravelStarted = true;
        backOffice.reply(
            "IServiceOrder/GetStartedSegmentTask",
            std::string("<ServiceOrder><ServiceOrderNo>SO7</ServiceOrderNo><ServiceOrderSegmentNo>20</ServiceOrderSegmentNo>"
                        "<Company>C1</Company><ServiceCenter>SC1</ServiceCenter><EmployeeNo>E1</EmployeeNo>"
                        "<EstimatedStartTime>2025-06-15T08:00:00</EstimatedStartTime>"
                        "<EstimatedEndTime>2025-06-15T12:00:00</EstimatedEndTime><Errormessage>") +
                c.errorMessage + "</Errormessage></ServiceOrder><Task><SegmentID>" + c.code +
                "</SegmentID><SONumber>SO8</SONumber><SOSNumber>30</SOSNumber>"
                "<EstimatedStartTime>2025-06-15T13:00:00</EstimatedStartTime>"
                "<EstimatedEndTime>2025-06-15T14:00:00</EstimatedEndTime>"
                "<TaskStart>2025-06-15T09:00:00</TaskStart><TaskEnd>2025-06-15T09:00:00</TaskEnd></Task>");

        auto request = restore();

        ASSERT_FALSE(request->errorText()) << what;
        std::string flags = request->isSegmentRunning ? "segment" : request->isTaskRunning ? "task" : "";
        for (auto [flag, name] : {std::pair{app->isSegmentStarted, "isSegmentStarted"},
                                  std::pair{app->isMealStarted, "isMealStarted"},
                                  std::pair{app->isTravelStarted, "isTravelStarted"},
                                  std::pair{app->isStartedTask, "isStartedTask"}}) {
            if (flag) flags += std::string(" ") + name;
        }
        EXPECT_EQ(flags, c.flags) << what;
        std::vector<std::string> rows;
        for (const auto& row : CoreDataHelper::getallobjects<corvanta::Timelog>()) {
            rows.push_back(row->get(corvanta::Timelog::serviceOrderNo).value_or("") + "/" +
                           row->get(corvanta::Timelog::segmentNo).value_or("") + "/" +
                           row->get(corvanta::Timelog::task).value_or("") + "/" +
                           row->get(corvanta::Timelog::taskstatus).value_or("") + "/" +
                           row->get(corvanta::Timelog::updatestatus).value_or("") +
                           (row->get(corvanta::Timelog::otherInfo).isNull() ? "" : " with record"));
        }
        EXPECT_EQ(rows, c.journal) << what;
        EXPECT_EQ(CoreDataHelper::getallobjects<corvanta::BindedServiceOrders>().size(), c.orderCached ? 1u : 0u)
            << what;
        EXPECT_EQ(alertTitles(), *c.errorMessage ? std::vector<std::string>{L("ATError") + ": " + c.errorMessage}
                                                 : std::vector<std::string>{})
            << what;
        EXPECT_EQ(app->segment->dict().empty(), *c.errorMessage != 0) << what;
    }
}

TEST_F(RunningWorkRestoreTest, ReplyWithoutResultLeavesStateAlone) {
    journalRunningTask("20", "1");
    AppDelegate::shared()->isStartedTask = true;
    backOffice.rawReply("IServiceOrder/GetStartedSegmentTask", 200,
                        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body/></s:Envelope>");
    auto request = restore();
    EXPECT_EQ(request->errorText(), std::optional<std::string>(L("AMInvalidError")));
    EXPECT_TRUE(AppDelegate::shared()->isStartedTask);
    EXPECT_EQ(journal(), std::vector<std::string>{"OLD/20/WIP/1"});
}

// --- The run ---

// Phases that record their turn and end as told.
class ScriptedUpload : public Sync::UploadPhase {
public:
    ScriptedUpload(std::vector<std::string>& log, Sync::UploadOutcome outcome, std::function<bool()> overlayShown = {})
        : log_(log), outcome_(outcome), overlayShown_(std::move(overlayShown)) {}
    void upload(const std::shared_ptr<Sync>& sync, bool, bool, std::function<void(Sync::UploadOutcome)> done) override {
        sync->addLoaderwithTitle(1);
        platform::DispatchQueue::main()->async([this, done] {
            log_.push_back(std::string("upload") + (overlayShown_ && overlayShown_() ? " overlay" : ""));
            done(outcome_);
        });
    }

private:
    std::vector<std::string>& log_;
    Sync::UploadOutcome outcome_;
    std::function<bool()> overlayShown_;
};

class ScriptedDownload : public Sync::DownloadPhase {
public:
    ScriptedDownload(std::vector<std::string>& log, std::function<bool()> overlayShown)
        : log_(log), overlayShown_(std::move(overlayShown)) {}
    void download(const std::shared_ptr<Sync>&, const std::string& sos, std::function<void(bool)> done) override {
        platform::DispatchQueue::main()->async([this, sos, done] {
            log_.push_back("download[" + sos + "]" + (overlayShown_() ? " overlay" : ""));
            done(true);
        });
    }

private:
    std::vector<std::string>& log_;
    std::function<bool()> overlayShown_;
};

class SyncRunTest : public OfflineSyncTest {
protected:
    void start(bool withSync) {
        sync->thedelegate = std::make_shared<RecordingDelegate>(log);
        sync->syncdata([this](bool value) { log.push_back(value ? "completion YES" : "completion NO"); }, withSync);
        sync.reset();  // the run keeps itself alive
    }

    std::vector<std::string> log;
    std::shared_ptr<Sync> sync = Sync::create();
};

TEST_F(SyncRunTest, NoNetworkReportsAndGoesOffline) {
    platform::net::Reachability::setSimulatedStatus(platform::net::NetworkStatus::NotReachable);
    quillet::FormRepositoryConfiguration::shared()->setOfflineModeEnabled(false);
    std::vector<std::string> phases;
    Sync::setUploadPhase(std::make_shared<ScriptedUpload>(phases, Sync::UploadOutcome::NoJournalRows));
    start(false);
    ASSERT_TRUE(pumpUntil([&] { return log.size() >= 2; }));
    platform::testing::pump();

    EXPECT_EQ(log, (std::vector<std::string>{"completion YES", "noswitchchange"}));
    EXPECT_TRUE(phases.empty());
    EXPECT_TRUE(quillet::FormRepositoryConfiguration::shared()->offlineModeEnabled());
    EXPECT_EQ(alertTitles(), std::vector<std::string>{L("ATNoInternet") + ": " + L("AMNoInternet")});
    EXPECT_TRUE(backOffice.calls().empty());
}

TEST_F(SyncRunTest, GoOfflineRunRunsPhasesInOrder) {
    Sync::setUploadPhase(
        std::make_shared<ScriptedUpload>(log, Sync::UploadOutcome::JournalReplied, [this] { return overlayShown(); }));
    Sync::setDownloadPhase(std::make_shared<ScriptedDownload>(log, [this] { return overlayShown(); }));
    start(false);
    ASSERT_TRUE(pumpUntil([&] { return log.size() >= 4; }));
    platform::testing::pump();

    // "overlay": the progress overlay (tag 1032) was up while the phase talked to the server.
    EXPECT_EQ(log, (std::vector<std::string>{"upload overlay", "completion YES", "download[] overlay", "gooffline"}));
    EXPECT_EQ(window->viewWithTag(Sync::kProgressOverlayTag), nullptr);
    EXPECT_FALSE(overlayShown());
    EXPECT_TRUE(quillet::FormRepositoryConfiguration::shared()->offlineModeEnabled());
}

TEST_F(SyncRunTest, ComeBackOnlineRunSubmitsSavedForms) {
    struct Case {
        Sync::UploadOutcome outcome;
        bool savedForms;
        std::vector<std::string> forms;
    };
    const Case cases[] = {
        {Sync::UploadOutcome::JournalReplied, false, {"submit"}},
        {Sync::UploadOutcome::NoJournalRows, true, {"check", "submit"}},
        {Sync::UploadOutcome::NoJournalRows, false, {"check"}},
    };
    for (const auto& c : cases) {
        log.clear();
        forms->calls.clear();
        forms->localTransactions = c.savedForms;
        Sync::setUploadPhase(std::make_shared<ScriptedUpload>(log, c.outcome));
        sync = Sync::create();
        start(true);
        ASSERT_TRUE(pumpUntil([&] { return log.size() >= 2; }));
        platform::testing::pump();
        EXPECT_EQ(log, (std::vector<std::string>{"upload", "completion YES"}));
        EXPECT_EQ(forms->calls, c.forms);
        // Only a run with a server reply left an overlay to take down; none may stay.
        if (c.outcome == Sync::UploadOutcome::JournalReplied || c.savedForms) {
            EXPECT_FALSE(overlayShown());
        }
        Sync::removesync();
        platform::testing::pump();
    }
}

// --- The forms step ---

// The forms framework learns the technician and his assigned order segments: one check-list
// entry per assigned segment, one unit entry per assigned order number with every listed
// segment of that number, and the first order's unit details. Without orders it gets empty lists.
TEST_F(SyncRunTest, FormsAreConfiguredWithTheTechniciansOrdersAndUnits) {
    auto app = AppDelegate::shared();
    for (auto [key, value] : std::vector<std::pair<const char*, const char*>>{
             {"EmployeeID", "ID-1"}, {"EmployeeNo", "E1"}, {"EmployeeName", "John Doe"}, {"CultureID", "3"},
             {"TimeZoneOffset", "7200"}, {"EmployeeTimeZone", "Europe/Berlin"}}) {
        app->emp->dict()[key] = Value(value);
    }
    for (auto [key, value] : std::vector<std::pair<const char*, const char*>>{
             {"QuilletTenantCode", "T1"}, {"QuilletClientId", "client"}, {"QuilletClientSecretKey", "secret"},
             {"QuilletAPIURL", "https://forms.example/"}, {"DateFormat", "dd.MM.yyyy"}}) {
        app->settings->dict()[key] = Value(value);
    }
    auto listed = [](const char* so, const char* sos, const char* unit, bool assigned) {
        Value order = order_cache_test_support::order(so, sos);
        order.set("UnitNo", Value(unit));
        if (assigned) order.set("IsAssignedOrder", Value("true"));
        return order;
    };
    Value first = listed("SO1", "10", "U1", true);
    first.set("CheckList", Value("7"));
    first.set("JobCode", Value("J1"));
    first.set("ServiceCenterName", Value("North"));
    first.set("SerialNo", Value("SN-1"));
    const Value::List orders = {first, listed("SO1", "10", "U1", true), listed("SO1", "20", "U9", false),
                                listed("SO2", "5", "U2", true)};
    auto checkList = [](const char* so, const char* sos, const char* unit, const char* checkListId, const char* job) {
        return Value::dictionary({{"activityId", ""}, {"checkListId", checkListId}, {"jobCode", job},
                                  {"company", "C1"}, {"languauge", "de-DE"}, {"manufacturer", "All"},
                                  {"moduleId", "1"}, {"productCategory", "All"}, {"segmentType", "All"},
                                  {"serviceCenter", "SC1"}, {"serviceType", "All"}, {"tenantCode", "T1"},
                                  {"businessPartnerId", "All"}, {"modelCode", "All"}, {"serviceOrder", so},
                                  {"serviceSegment", sos}, {"unitNo", unit}});
    };
    const auto config = quillet::FormRepositoryConfiguration::shared();

    for (bool withOrders : {true, false}) {
        SCOPED_TRACE(withOrders ? "with orders" : "without orders");
        app->ordersArray = withOrders ? orders : Value::List{};
        bool finished = false;
        Sync::create()->loadQuilletLibraryWithSync(std::nullopt, [&](bool) { finished = true; }, true);
        ASSERT_TRUE(pumpUntil([&] { return finished; }));

        EXPECT_EQ(config->userId(), "ID-1");
        EXPECT_EQ(config->employeeNo(), "E1");
        EXPECT_EQ(config->userName(), "John Doe");
        EXPECT_EQ(config->baseURL(), "https://forms.example/");
        EXPECT_EQ(config->authenticateUserParameters(),
                  Value::dictionary({{"ClientId", "client"}, {"ClientSecretKey", "secret"}, {"TenantCode", "T1"}}));
        EXPECT_EQ(config->dateFormat(), "dd.MM.yyyy");
        EXPECT_EQ(config->timeZone(), "Europe/Berlin");
        if (!withOrders) {
            EXPECT_EQ(config->serviceOrderDetailsList(), Value(Value::List{}));
            EXPECT_EQ(config->serviceOrderUnitNumberList(), Value(Value::List{}));
            EXPECT_EQ(config->unitDetails(), Value(Value::Dictionary{}));
            continue;
        }
        EXPECT_EQ(config->serviceOrderDetailsList(),
                  Value::list({checkList("SO1", "10", "U1", "7", "J1"), checkList("SO2", "5", "U2", "0", "All")}));
        EXPECT_EQ(config->serviceOrderUnitNumberList(),
                  Value::list({Value::dictionary({{"ServiceOrder", "SO1"},
                                                  {"ListServiceSegment", Value::list({Value("10"), Value("20")})},
                                                  {"UnitNo", "U9"}}),
                               Value::dictionary({{"ServiceOrder", "SO2"},
                                                  {"ListServiceSegment", Value::list({Value("5")})},
                                                  {"UnitNo", "U2"}})}));
        EXPECT_EQ(config->unitDetails(),
                  Value::dictionary({{"serviceOrder", "SO1"}, {"serviceSegment", "10"}, {"defaultCompany", "C1"},
                                     {"moduleId", "1"}, {"unitNo", "U1"}, {"defaultServiceCenterName", "North"},
                                     {"defaultServiceCenterCode", "SC1"}, {"serialNumber", "SN-1"},
                                     {"languageCode", "de-DE"}, {"checkListId", "7"}, {"jobCode", "J1"},
                                     {"segmentType", "All"}, {"serviceType", "All"}, {"manufacturer", "All"},
                                     {"businessPartnerId", "All"}, {"modelCode", "All"}, {"productCategory", "All"},
                                     {"employeeTimeZoneOffset", "7200"}}));
    }
}

// --- The forms step after a download ---

TEST_F(SyncRunTest, FormsDownloadResultDecidesOfflineMarks) {
    auto app = AppDelegate::shared();
    app->emp->dict()["AccessRights"] =
        Value::list({Value::dictionary({{"checklistforms", Value::dictionary({{"Authorize", "true"}})}})});
    app->settings->dict()["QuilletAPIURL"] = Value("https://forms.example/");
    Value order = order_cache_test_support::order("SO1", "10");
    order.set("IsAssignedOrder", Value("true"));
    corvanta::AllServiceOrderCoreDataHelper::saveAllServiceOrdersEntity({order}, "C1", "SC1");
    Sync::setDownloadPhase(std::make_shared<ScriptedDownload>(log, [this] { return overlayShown(); }));

    for (bool succeeds : {false, true}) {
        SCOPED_TRACE(succeeds ? "download succeeds" : "download fails");
        log.clear();
        presenter->alerts.clear();
        forms->download = succeeds;
        auto run = Sync::create();
        run->thedelegate = std::make_shared<RecordingDelegate>(log);
        run->executedownloadForSeviceOrderSegments("SO1-10");
        run.reset();
        ASSERT_TRUE(pumpUntil([&] { return !overlayShown() && forms->calls.size() >= 2 && log.size() >= 1 &&
                                           (succeeds ? log.size() >= 2 : !presenter->alerts.empty()); }));
        platform::testing::pump();

        auto rows = corvanta::AllServiceOrderCoreDataHelper::retrieve_AllServiceOrderswithSO("SO1", "10", "C1", "SC1");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0]->get(corvanta::AllServiceOrders::isAvailableOffline), succeeds);
        if (succeeds) {
            EXPECT_EQ(log, (std::vector<std::string>{"download[SO1-10] overlay", "gooffline"}));
            EXPECT_TRUE(presenter->alerts.empty());
        } else {
            EXPECT_EQ(log, std::vector<std::string>{"download[SO1-10] overlay"});
            EXPECT_EQ(alertTitles(), std::vector<std::string>{L("ATError") + ": Unable to download checklists"});
        }
        EXPECT_EQ(forms->calls, (std::vector<std::string>{"offlineSync", "download"}));
        forms->calls.clear();
    }
}

}  // namespace offline_sync_test
