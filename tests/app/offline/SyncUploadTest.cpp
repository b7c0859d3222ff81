// The upload phase of the synchronisation run against a fake back office on loopback: a day of
// offline journal rows replayed in order, rows settled by their result codes (and only by
// them), failed runs that change nothing, rows that change or are picked up by another run
// while their batch is out, segment texts and the wire form of a journal row.

#include <algorithm>
#include <optional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/offline/OfflineSyncTimelog.h"
#include "app/core/offline/Sync.h"
#include "app/core/offline/SyncUpload.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/shell/AppDelegate.h"
#include "platform/Clock.h"
#include "platform/DebugLog.h"
#include "platform/ui/Window.h"
#include "tests/app/offline/SyncTestSupport.h"
#include "tests/support/DebugLogCapture.h"
#include "tests/support/FakeJournalServer.h"
#include "tests/support/MainLoop.h"

namespace sync_upload_test {

using corvanta::AppDelegate;
using corvanta::CoreDataHelper;
using corvanta::Sync;
using corvanta::Timelog;
using platform::Value;
using platform::testing::FakeJournalServer;
using platform::testing::pumpUntil;
using sync_test_support::L;
using Outcome = Sync::UploadOutcome;

// Minutes after the fixed test time.
platform::Date at(double minutes) { return platform::Clock::now().addingTimeInterval(minutes * 60); }

// One offline action through the journal, as the offline work-flow records it.
void journal(const std::string& method, const std::string& order, const std::string& segment,
                    const std::string& task, const std::string& status, double startMinute,
                    double endMinute = -1) {
    CoreDataHelper::saveTimelogwithdict(
        Value::dictionary({{"serviceOrder", Value(order)},
                           {"segmentNo", Value(segment)},
                           {"task", Value(task)},
                           {"taskstatus", Value(status)},
                           {"company", Value("C1")},
                           {"serviceCenter", Value("SC1")},
                           {"employeeNo", Value("E1")},
                           {"starttime", Value(at(startMinute))},
                           {"endtime", Value(at(endMinute < 0 ? startMinute : endMinute))},
                           {"registrationdate", Value(at(startMinute))},
                           {"updatestatus", Value("0")}}),
        method);
}

// "order/task/status/sent" of every journal row, in store order.
std::vector<std::string> rows() {
    std::vector<std::string> out;
    for (const auto& row : CoreDataHelper::getallobjects<Timelog>()) {
        out.push_back(row->get(Timelog::serviceOrderNo).value_or("") + "/" + row->get(Timelog::task).value_or("") +
                      "/" + row->get(Timelog::taskstatus).value_or("") + "/" +
                      row->get(Timelog::updatestatus).value_or(""));
    }
    return out;
}

class SyncUploadTest : public sync_test_support::SyncPhaseTest {
protected:
    SyncUploadTest() {
        AppDelegate::shared()->emp->dict()["EmployeeName"] = Value("John Doe");
        window->makeKeyAndVisible();
    }

    // Starts the phase; the outcome lands in the returned holder.
    std::shared_ptr<std::optional<Outcome>> startUpload(bool callStartedTaskAPI = false) {
        auto outcome = std::make_shared<std::optional<Outcome>>();
        corvanta::SyncUpload::create()->upload(Sync::create(), true, callStartedTaskAPI,
                                               [outcome](Outcome o) { *outcome = o; });
        return outcome;
    }

    std::optional<Outcome> upload(bool callStartedTaskAPI = false) {
        auto outcome = startUpload(callStartedTaskAPI);
        EXPECT_TRUE(pumpUntil([&] { return outcome->has_value(); }, 10, "upload outcome"));
        return *outcome;
    }

    bool overlayShown() const { return window->viewWithTag(Sync::kProgressOverlayTag) != nullptr; }

    FakeJournalServer journalServer{backOffice};
    std::shared_ptr<platform::ui::Window> window = platform::ui::Window::create();
};

// A technician's offline day: each action as the journal keeps it, sent in the order recorded.
void journalADay() {
    journal("ClockIn", "CLOCKIN", "100", "-3", "WIP", 0);
    journal("StartSegment", "SO1", "10", "-1", "WIP", 5);
    journal("StartTask", "SO1", "10", "40", "WIP", 10);
    journal("StartMeal", "LunchOrder", "100", "-2", "WIP", 120);
    journal("EndMeal", "LunchOrder", "100", "-2", "APPROVED", 120, 150);
    journal("StartTravel", "SO2", "20", "-5", "WIP", 160);
    journal("EndTravel", "SO2", "20", "-5", "APPROVED", 160, 190);
    journal("EndTask", "SO1", "10", "40", "APPROVED", 10, 200);
    journal("EndSegment", "SO1", "10", "-1", "WIP", 5, 210);
}

TEST_F(SyncUploadTest, OfflineDayIsReplayedInOrderAndMarkedOnlyOnceConfirmed) {
    journalADay();
    const std::vector<std::string> recorded = {"CLOCKIN/-3/WIP/0", "SO1/-1/APPROVED/0", "SO1/40/APPROVED/0",
                                               "LunchOrder/-2/APPROVED/0", "SO2/-5/APPROVED/0"};
    ASSERT_EQ(rows(), recorded);
    backOffice.reply("IServiceOrder/GetStartedSegmentTask", "");
    journalServer.setDelay(0.5);

    platform::testing::DebugLogCapture log;
    auto outcome = startUpload(true);
    ASSERT_TRUE(pumpUntil([&] { return !journalServer.batches().empty(); }, 10, "batch at the server"));
    // The server holds the batch but has not answered: nothing is marked yet.
    platform::testing::pump();
    EXPECT_EQ(rows(), recorded);
    ASSERT_TRUE(pumpUntil([&] { return outcome->has_value(); }, 10));
    EXPECT_EQ(**outcome, Outcome::JournalReplied);

    EXPECT_EQ(journalServer.received(),
              (std::vector<std::string>{"-3/WIP", "-1/APPROVED", "40/APPROVED", "-2/APPROVED", "-5/APPROVED"}));
    // Ended work is settled; the running shift is now known to the back office. In the file.
    EXPECT_EQ(rows(), std::vector<std::string>{"CLOCKIN/-3/WIP/1"});
    EXPECT_EQ(fileQuery("SELECT \"task\" || '/' || \"updatestatus\" FROM \"Timelog\""), "-3/1");
    // The running work was asked for after the reply, and its answer logged.
    ASSERT_TRUE(pumpUntil([&] { return log.contains("isTaskRunning 0,isSegmentRunning 0"); }));
    EXPECT_EQ(backOffice.callCount("IServiceOrder/GetStartedSegmentTask"), 1u);

    // Confirmed rows are never sent again.
    EXPECT_EQ(upload(), Outcome::NoJournalRows);
    EXPECT_EQ(journalServer.batches().size(), 1u);
}

TEST_F(SyncUploadTest, ResultCodesSettleEachRowByItsPosition) {
    struct Case {
        const char* order;
        const char* task;
        const char* status;
        std::optional<std::string> code;  // none: the reply ends before this row
        const char* after;                // removed, sent or unsent
    };
    const Case cases[] = {
        {"SO1", "40", "APPROVED", "1", "removed"},
        // Same task ended twice: the second, refused, must survive the first's removal.
        {"SO1", "40", "APPROVED", "2", "unsent"},
        {"SO2", "41", "WIP", "2", "removed"},
        {"SO3", "42", "WIP", "", "removed"},  // an empty code counts as "2"
        {"SO4", "-100", "Accepted", "0", "removed"},
        {"SO5", "-100", "Rejected", "1", "removed"},
        {"SO6", "-100", "Accepted", "2", "unsent"},
        {"LunchOrder", "-2", "WIP", "0", "sent"},
        {"SO7", "43", "APPROVED", std::nullopt, "unsent"},
    };
    std::vector<std::string> expected, resent;
    double minute = 0;
    for (const auto& c : cases) {
        journal(std::string(c.status) == "WIP" ? "StartTask" : "SaveAction", c.order, "10", c.task, c.status,
                minute += 10);
        const std::string state = c.order + std::string("/") + c.task + "/" + c.status;
        if (std::string(c.after) == "sent") expected.push_back(state + "/1");
        if (std::string(c.after) == "unsent") {
            expected.push_back(state + "/0");
            resent.push_back(std::string(c.task) + "/" + c.status);
        }
    }
    journalServer.setCodes([&](const FakeJournalServer::Row& row) {
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            if (row.start == corvanta::OfflineSyncTimelog::dateText(at(10.0 * (i + 1)))) {
                return cases[i].code.value_or("?");
            }
        }
        return std::string("?");
    });
    journalServer.setCodeLimit(std::size(cases) - 1);

    EXPECT_EQ(upload(), Outcome::JournalReplied);
    EXPECT_EQ(rows(), expected);

    // The next run sends exactly what was not settled.
    EXPECT_EQ(upload(), Outcome::JournalReplied);
    ASSERT_EQ(journalServer.batches().size(), 2u);
    std::vector<std::string> second;
    const auto batches = journalServer.batches();
    for (const auto& row : batches[1]) second.push_back(row.task + "/" + row.status);
    EXPECT_EQ(second, resent);
}

// A running row the back office confirms becomes the one running row of its class, by the
// journal's own rule: the older confirmed running row of that class goes; the other class and
// running rows still waiting for upload stay.
TEST_F(SyncUploadTest, ConfirmedRunningRowReplacesOnlyConfirmedRowsOfItsClass) {
    struct Row {
        const char* task;
        std::optional<std::string> updatestatus;
        const char* code;  // answered when sent
    };
    const Row journalRows[] = {
        {"40", "1", nullptr},          // confirmed earlier: replaced
        {"-3", "1", nullptr},          // confirmed clock-in: the other class, kept
        {"43", std::nullopt, nullptr}, // running but never to be sent: replaced
        {"41", "0", "0"},              // confirmed now
        {"42", "0", "5"},              // not settled: still waiting, kept
    };
    double minute = 0;
    for (const auto& r : journalRows) {
        auto row = CoreDataHelper::makeObject<Timelog>();
        for (auto [attribute, value] : std::vector<std::pair<platform::store::TextAttribute, std::string>>{
                 {Timelog::serviceOrderNo, "SO1"}, {Timelog::segmentNo, "10"}, {Timelog::task, r.task},
                 {Timelog::taskstatus, "WIP"}, {Timelog::startedcompany, "C1"}, {Timelog::technician, "E1"}}) {
            row->set(attribute, value);
        }
        row->set(Timelog::updatestatus, r.updatestatus);
        row->set(Timelog::starttime, at(minute += 10));
        row->set(Timelog::endtime, at(minute));
    }
    ASSERT_TRUE(CoreDataHelper::saveAllCDStuff());
    journalServer.setCodes([&](const FakeJournalServer::Row& row) {
        for (const auto& r : journalRows) {
            if (row.task == r.task && r.code) return std::string(r.code);
        }
        return std::string("?");
    });

    EXPECT_EQ(upload(), Outcome::JournalReplied);
    EXPECT_EQ(journalServer.received(), (std::vector<std::string>{"41/WIP", "42/WIP"}));
    EXPECT_EQ(rows(), (std::vector<std::string>{"SO1/-3/WIP/1", "SO1/41/WIP/1", "SO1/42/WIP/0"}));
    EXPECT_EQ(fileQuery("SELECT group_concat(\"task\" || '/' || \"updatestatus\", ' ') FROM \"Timelog\""),
              "-3/1 41/1 42/0");
}

TEST_F(SyncUploadTest, FailedRunChangesNothingAndTheNextRunSendsEverything) {
    struct Case {
        FakeJournalServer::Failure failure;
        std::string alert;  // empty: any message under the error title
    };
    const Case cases[] = {
        {FakeJournalServer::Failure::Fault, L("ATError") + ": ServerBusy"},
        {FakeJournalServer::Failure::DropConnection, ""},
        {FakeJournalServer::Failure::NoResult, L("ATError") + ": " + L("AMInvalidError")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.failure));
        presenter->alerts.clear();
        journal("ClockIn", "CLOCKIN", "100", "-3", "WIP", 0);
        journal("SaveAction", "SO1", "10", "40", "APPROVED", 10, 20);
        const auto before = rows();
        const std::size_t batches = journalServer.batches().size();

        journalServer.setFailure(c.failure);
        EXPECT_EQ(upload(), Outcome::JournalReplied);
        EXPECT_EQ(rows(), before);
        ASSERT_EQ(presenter->alerts.size(), 1u);
        if (c.alert.empty()) {
            EXPECT_EQ(presenter->alerts[0].rfind(L("ATError") + ": ", 0), 0u) << presenter->alerts[0];
        } else {
            EXPECT_EQ(presenter->alerts[0], c.alert);
        }

        journalServer.setFailure(FakeJournalServer::Failure::None);
        EXPECT_EQ(upload(), Outcome::JournalReplied);
        ASSERT_EQ(journalServer.batches().size(), batches + 2);
        EXPECT_EQ(journalServer.batches()[batches + 1].size(), 2u);
        EXPECT_EQ(rows(), std::vector<std::string>{"CLOCKIN/-3/WIP/1"});
        CoreDataHelper::removeTimelogs(CoreDataHelper::retrieveWIPtimelogs());
    }
}

TEST_F(SyncUploadTest, RestoreAfterAFailedUploadKeepsWorkEndedOffline) {
    // Started online, ended offline: the back office still has the task running.
    journal("EndTask", "SO1", "10", "40", "APPROVED", 10, 40);
    const std::string start = corvanta::OfflineSyncTimelog::dateText(at(10));
    backOffice.reply("IServiceOrder/GetStartedSegmentTask",
                     "<ServiceOrder><ServiceOrderNo>SO1</ServiceOrderNo><ServiceOrderSegmentNo>10</ServiceOrderSegmentNo>"
                     "<Company>C1</Company><ServiceCenter>SC1</ServiceCenter>"
                     "<EstimatedStartTime>2025-06-15T08:00:00</EstimatedStartTime>"
                     "<EstimatedEndTime>2025-06-15T12:00:00</EstimatedEndTime><Errormessage/></ServiceOrder>"
                     "<Task><SegmentID>40</SegmentID><TaskStart>" + start + "</TaskStart><TaskEnd>" + start +
                         "</TaskEnd></Task>");
    journalServer.setFailure(FakeJournalServer::Failure::Fault);
    platform::testing::DebugLogCapture log;
    EXPECT_EQ(upload(true), Outcome::JournalReplied);
    ASSERT_TRUE(pumpUntil([&] { return log.contains("isTaskRunning 1,isSegmentRunning 0"); }, 10, "restore applied"));
    EXPECT_EQ(rows(), std::vector<std::string>{"SO1/40/APPROVED/0"});

    // The end goes with the next run.
    journalServer.setFailure(FakeJournalServer::Failure::None);
    EXPECT_EQ(upload(), Outcome::JournalReplied);
    EXPECT_EQ(journalServer.received(), (std::vector<std::string>{"40/APPROVED", "40/APPROVED"}));
    EXPECT_TRUE(rows().empty());
}

TEST_F(SyncUploadTest, RowsOnTheirWayAreNeitherSentTwiceNorOverwritten) {
    journal("StartTask", "SO1", "10", "40", "WIP", 0);
    journal("SaveAction", "SO2", "10", "41", "APPROVED", 5, 8);
    journalServer.setDelay(0.5);
    auto first = startUpload();
    ASSERT_TRUE(pumpUntil([&] { return !journalServer.batches().empty(); }, 10, "batch at the server"));

    // A second run meanwhile (reachability and sign-in both start runs) leaves them to the first.
    EXPECT_EQ(upload(), Outcome::NoJournalRows);
    // The task is ended offline while its start is on its way.
    journal("EndTask", "SO1", "10", "40", "APPROVED", 0, 30);

    ASSERT_TRUE(pumpUntil([&] { return first->has_value(); }, 10));
    // The start was confirmed ("0"), but the row now holds the end: it keeps it, unsent.
    EXPECT_EQ(rows(), std::vector<std::string>{"SO1/40/APPROVED/0"});
    EXPECT_EQ(upload(), Outcome::JournalReplied);
    EXPECT_EQ(journalServer.received(), (std::vector<std::string>{"40/WIP", "41/APPROVED", "40/APPROVED"}));
    EXPECT_TRUE(rows().empty());
}

TEST_F(SyncUploadTest, ReplySettledByTheRequestLayerStillEndsThePhase) {
    journal("SaveAction", "SO1", "10", "40", "APPROVED", 0, 10);
    journalServer.setFailure(FakeJournalServer::Failure::Fault, "AUTHORIZATIONFAILED");
    auto sync = Sync::create();
    std::optional<Outcome> outcome;
    corvanta::SyncUpload::create()->upload(sync, true, true, [&](Outcome o) { outcome = o; });
    ASSERT_TRUE(pumpUntil([&] { return outcome.has_value(); }, 10));
    platform::testing::pump();
    EXPECT_EQ(*outcome, Outcome::JournalReplied);
    EXPECT_FALSE(AppDelegate::shared()->isloggedin);
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(rows(), std::vector<std::string>{"SO1/40/APPROVED/0"});
    // Signed out: nothing running to ask for.
    EXPECT_EQ(backOffice.callCount("IServiceOrder/GetStartedSegmentTask"), 0u);
}

TEST_F(SyncUploadTest, SegmentTextsAreMarkedOnlyOnASuccessReply) {
    const auto text = [](const std::string& order) {
        return Value::dictionary({{"EmployeeNo", "E1"}, {"Language", "1"}, {"SONo", Value(order)}, {"SOSegmentNo", "10"},
                                  {"CauseText", " worn seal "}, {"ComplaintText", "leaks"}, {"CorrectionText", "x"},
                                  {"CoverageText", "y"}, {"GeneralText", "z"}, {"isCauseEdit", "true"},
                                  {"isComplaintEdit", "false"}, {"isCorrectionEdit", "false"},
                                  {"isCoverageEdit", "false"}, {"isGeneralEdit", "false"}, {"UpdateStatus", "0"}});
    };
    struct Case {
        bool accepted;
        const char* status;
    };
    for (const Case c : {Case{true, "1"}, Case{false, "0"}}) {
        SCOPED_TRACE(c.accepted);
        CoreDataHelper::saveSegmentTextwithdict(text("SO1"));
        if (c.accepted) {
            backOffice.replyText("IServiceText/SetText", "true");
        } else {
            backOffice.fault("IServiceText/SetText", "ServerBusy");
        }
        backOffice.delay("IServiceText/SetText", 0.2);
        const std::size_t calls = backOffice.callCount("IServiceText/SetText");
        EXPECT_EQ(upload(), Outcome::NoJournalRows);
        bool sawOverlay = false;
        ASSERT_TRUE(pumpUntil([&] {
            sawOverlay = sawOverlay || overlayShown();
            return sawOverlay && !overlayShown() && backOffice.callCount("IServiceText/SetText") == calls + 1;
        }));
        auto stored = CoreDataHelper::retrieveSegmentTextfor(text("SO1"));
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0]->get(corvanta::SegmentText::updatestatus), std::optional<std::string>(c.status));
        EXPECT_TRUE(presenter->alerts.empty());
    }
    // Only the text whose flag is set goes, trimmed; the keys and flags always.
    const std::string body = backOffice.requestBodies("IServiceText/SetText").at(0);
    EXPECT_NE(body.find("<d4p1:CauseText><![CDATA[worn seal]]></d4p1:CauseText><d4p1:isCauseEdit>"), std::string::npos);
    EXPECT_EQ(body.find("ComplaintText"), std::string::npos);
    EXPECT_NE(body.find("<d4p1:isGeneralEdit><![CDATA[false]]></d4p1:isGeneralEdit>"), std::string::npos);
}

TEST_F(SyncUploadTest, JournalRowsOnTheWire) {
    auto app = AppDelegate::shared();
    app->isTravelInMiles = true;
    app->emp->dict()["TimeZoneOffset"] = Value(3600);
    // A travel row as the offline travel end leaves it, with a reason that needs escaping and
    // no registration date.
    auto travel = CoreDataHelper::makeObject<Timelog>();
    travel->set(Timelog::serviceOrderNo, "SO2");
    travel->set(Timelog::segmentNo, "20");
    travel->set(Timelog::task, "-5");
    travel->set(Timelog::taskstatus, "APPROVED");
    travel->set(Timelog::technician, "E1");
    travel->set(Timelog::startedcompany, "C1");
    travel->set(Timelog::startedservicecenter, "SC1");
    travel->set(Timelog::reason, "a<b & c");
    travel->set(Timelog::shift, "");
    travel->set(Timelog::starttime, at(0));
    travel->set(Timelog::endtime, at(30));
    travel->set(Timelog::eststarttime, at(-60));
    travel->set(Timelog::estendtime, at(60));
    travel->set(Timelog::updatestatus, "0");
    travel->set(Timelog::laborInfo, Value::dictionary({{"Remarks", "ok"}}));
    travel->set(Timelog::otherInfo,
                Value::dictionary({{"Task", Value::list({Value::dictionary({{"ActualMiles", "12.5"}}),
                                                         Value::dictionary({{"travelinfo",
                                                                             Value::list({Value::dictionary(
                                                                                 {{"TravelEstimatedStartTime",
                                                                                   "2025-06-15T11:30:45"}})})}})})}}));
    CoreDataHelper::saveAllCDStuff();
    journal("ClockIn", "CLOCKIN", "100", "-3", "WIP", 0);
    upload();
    const auto batches = journalServer.batches();
    ASSERT_EQ(batches.size(), 1u);
    const auto& sent = batches[0];
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].element,
              "<d4p1:Offline_SyncTimeLog><d4p1:EndTime>2025-06-15T10:30:00</d4p1:EndTime>"
              "<d4p1:EstimatedEndTime>2025-06-15T11:00:00</d4p1:EstimatedEndTime>"
              "<d4p1:EstimatedStartTime>2025-06-15T09:00:00</d4p1:EstimatedStartTime>"
              "<d4p1:LaborData xmlns:d4p2=\"http://schemas.datacontract.org/2004/07/Corvanta.CommonComponents.DataContracts\" "
              "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"><d4p2:KeyValuePair><d4p2:Key><![CDATA[Remarks]]>"
              "</d4p2:Key><d4p2:Value><![CDATA[ok]]></d4p2:Value></d4p2:KeyValuePair></d4p1:LaborData>"
              "<d4p1:ParentTimeLogID></d4p1:ParentTimeLogID><d4p1:Reason>a&lt;b &amp; c</d4p1:Reason>"
              "<d4p1:RegistrationDate i:nil=\"true\"/><d4p1:SOSegment>20</d4p1:SOSegment>"
              "<d4p1:ServiceOrder>SO2</d4p1:ServiceOrder><d4p1:Shift></d4p1:Shift>"
              "<d4p1:StartTime>2025-06-15T10:00:00</d4p1:StartTime><d4p1:StartedCompany>C1</d4p1:StartedCompany>"
              "<d4p1:StartedServiceCenter>SC1</d4p1:StartedServiceCenter><d4p1:Task>-5</d4p1:Task>"
              "<d4p1:TaskStatus>APPROVED</d4p1:TaskStatus><d4p1:Technician>E1</d4p1:Technician>"
              "<d4p1:Triinfo xsi:nil=\"false\"><d4p1:EstimatedMiles><![CDATA[12.5]]></d4p1:EstimatedMiles>"
              "<d4p1:TravelEstimatedStartTime><![CDATA[2025-06-15T10:30:00]]></d4p1:TravelEstimatedStartTime>"
              "</d4p1:Triinfo></d4p1:Offline_SyncTimeLog>");
    // A row without a segment record sends no travel and empty labor.
    EXPECT_NE(sent[1].element.find("<d4p1:LaborData/>"), std::string::npos);
    EXPECT_NE(sent[1].element.find("<d4p1:Triinfo xsi:nil=\"true\"/></d4p1:Offline_SyncTimeLog>"), std::string::npos);
}

}  // namespace sync_upload_test
