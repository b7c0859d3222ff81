#include "app/core/offline/SyncUpload.h"

#include <cstdio>
#include <exception>
#include <mutex>
#include <vector>

#include "app/core/base/Common.h"
#include "app/core/offline/GetStartedSegmentTask.h"
#include "app/core/offline/OfflineSyncTimelog.h"
#include "app/core/offline/ReplyWatch.h"
#include "app/core/soap/Obj_xml.h"
#include "app/core/soap/TextRequests.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/CoreDataStack.h"
#include "app/core/store/StoreSupport.h"
#include "app/core/support/LocalizeManager.h"
#include "app/shell/AppDelegate.h"
#include "platform/DebugLog.h"
#include "platform/DispatchQueue.h"
#include "platform/Testing.h"
#include "platform/store/Context.h"

namespace corvanta {

namespace {

using platform::Value;
using Outcome = Sync::UploadOutcome;

std::string L(std::string_view key) { return LocalizeManager::localizedStringForKey(key); }

struct Shared {
    std::mutex mutex;
    std::function<void()> replyReadHook;
    // Rows in a journal request that has not been answered yet.
    std::vector<std::weak_ptr<Timelog>> inFlight;
};

Shared& shared() {
    static Shared* state = [] {
        auto* made = new Shared;
        platform::testing::addResetHook("corvanta.SyncUpload", [made] {
            std::lock_guard lock(made->mutex);
            made->replyReadHook = nullptr;
            made->inFlight.clear();
        });
        return made;
    }();
    return *state;
}

bool isInFlight(const std::shared_ptr<Timelog>& row) {
    std::lock_guard lock(shared().mutex);
    for (const auto& weak : shared().inFlight) {
        if (weak.lock() == row) return true;
    }
    return false;
}

// One journal row as it went out.
struct SentRow {
    std::shared_ptr<Timelog> row;
    Value::Dictionary sent;
};

void setInFlight(const std::vector<SentRow>& batch, bool flying) {
    std::lock_guard lock(shared().mutex);
    auto& rows = shared().inFlight;
    std::erase_if(rows, [&](const std::weak_ptr<Timelog>& weak) {
        auto row = weak.lock();
        if (!row) return true;
        if (flying) return false;
        for (const auto& s : batch) {
            if (s.row == row) return true;
        }
        return false;
    });
    if (flying) {
        for (const auto& s : batch) rows.push_back(s.row);
    }
}

std::string text(const Timelog& row, const platform::store::TextAttribute& attribute) {
    return row.get(attribute).value_or("");
}

struct MarkReport {
    std::vector<std::string> lines;  // "task %@ taskstatus %@ - %@"
    std::string removed;             // activity-log text of the removed rows
    std::size_t changedMeanwhile = 0;
};

bool isClockIn(const Timelog& row) { return text(row, Timelog::task) == "-3"; }

// Applies the result codes to the sent rows and commits them in one transaction.
MarkReport markRows(const std::vector<SentRow>& batch, const Value& results) {
    MarkReport report;
    auto context = CoreDataStack::shared()->managedObjectContext();
    if (!context) return report;
    try {
        for (std::size_t i = 0; i < batch.size(); ++i) {
            const auto& row = batch[i].row;
            const std::string task = text(*row, Timelog::task), status = text(*row, Timelog::taskstatus);
            std::optional<std::string> result;
            if (i < results.size()) result = results[i].stringValue();
            report.lines.push_back("task " + task + " taskstatus " + status + " - " + result.value_or("(null)"));
            const auto action = SyncUpload::actionFor(task, status, result);
            if (action == SyncUpload::RowAction::KeepUnsent) continue;
            // Ended, edited or removed while the batch was out: its new state goes next time.
            if (row->isDeleted() || row->isGone() || row->dictionary() != batch[i].sent) {
                ++report.changedMeanwhile;
                continue;
            }
            if (action == SyncUpload::RowAction::Remove) {
                report.removed += "\nREMOVING : " + text(*row, Timelog::technician) + " | " + status + " | " + task +
                                  " | " + text(*row, Timelog::serviceOrderNo) + "-" + text(*row, Timelog::segmentNo);
                context->deleteObject(row);
                continue;
            }
            // Running work the back office took as started: the one running row of its class,
            // by the journal's own rule. Deleted here without a save, so that every mark of the
            // reply goes to the file in one commit.
            for (const auto& other : CoreDataHelper::unusedWIPTimelogs(isClockIn(*row))) {
                if (other == row) continue;
                report.removed += "\nREMOVING : " + text(*other, Timelog::technician) + " | WIP | " +
                                  text(*other, Timelog::task) + " | " + text(*other, Timelog::serviceOrderNo) + "-" +
                                  text(*other, Timelog::segmentNo);
                context->deleteObject(other);
            }
            row->set(Timelog::updatestatus, "1");
        }
        if (auto saved = CoreDataHelper::saveAllCDStuff(); !saved) {
            platform::debugLog("OfflineSyncTimelog marks not saved: " + saved.error().localizedDescription());
        }
    } catch (const std::exception&) {
        StoreSupport::traceException("Sync", "executeupload1:withSyncdata:callStartedTaskAPI:", "HIGH",
                                     "Marking the uploaded time log rows");
    }
    return report;
}

// After the journal reply: the running work, then the next phase of the run.
void afterJournal(bool callStartedTaskAPI, const std::string& empobj,
                  const std::function<void(Outcome)>& done) {
    const auto app = AppDelegate::shared();
    // A reply that signed the technician out leaves nothing to restore.
    if (callStartedTaskAPI && app->isloggedin) {
        auto restore = GetStartedSegmentTask::create();
        restore->company = app->emp->text("Company");
        restore->appServiceCenter = app->emp->text("ServiceCenter");
        restore->empobj = empobj;
        restore->queryTheServer([](const std::shared_ptr<GetStartedSegmentTask>& reply) {
            if (reply->errorText()) {
                Common::showAlert(L("ATError"), *reply->errorText(), L("AlertButtonTitle1"), "", 1001);
                return;
            }
            char line[64];
            std::snprintf(line, sizeof line, "isTaskRunning %d,isSegmentRunning %d", reply->isTaskRunning ? 1 : 0,
                          reply->isSegmentRunning ? 1 : 0);
            platform::debugLog(line);
        });
    }
    done(Outcome::JournalReplied);
}

}  // namespace

SyncUpload::RowAction SyncUpload::actionFor(const std::string& task, const std::string& taskstatus,
                                            const std::optional<std::string>& result) {
    if (!result) return RowAction::KeepUnsent;
    const std::string& r = *result;
    const bool wip = taskstatus == "WIP", approved = taskstatus == "APPROVED";
    if (approved && r == "1") return RowAction::Remove;
    if (wip && r == "2") return RowAction::Remove;
    if (!wip && !approved && r == "1") return RowAction::Remove;
    if (task == "-100" && r == "0") return RowAction::Remove;
    if (wip && r == "0") return RowAction::MarkSent;
    return RowAction::KeepUnsent;
}

void SyncUpload::setReplyReadHook(std::function<void()> hook) {
    std::lock_guard lock(shared().mutex);
    shared().replyReadHook = std::move(hook);
}

void SyncUpload::upload(const std::shared_ptr<Sync>& sync, bool withSync, bool callStartedTaskAPI,
                        std::function<void(Outcome)> done) {
    sendTexts(sync);
    sync->uploadOfflineGeneratedSignoffReports();
    sendJournal(sync, withSync, callStartedTaskAPI, done);
}

void SyncUpload::sendTexts(const std::shared_ptr<Sync>& sync) {
    const auto emp = AppDelegate::shared()->emp;
    const std::string company = emp->text("Company"), employeeNo = emp->text("EmployeeNo");
    for (const auto& row : CoreDataHelper::retrieveAllOfflineSegmentTextForCompany(company, employeeNo)) {
        sync->addLoaderwithTitle(1);
        const Value sent = row->get(SegmentText::segdict);
        auto request = SetText::create();
        request->text = SetText::textFragment(sent);
        request->companyNo = company;
        request->employeeNo = employeeNo;
        std::weak_ptr<SetText> weak = request;
        Common::create()->addLoader(true, true, [weak] {
            if (auto running = weak.lock()) running->cancelRequest();
            Common::takeDownLoader();
        });
        request->queryTheServer([row, sent](const std::shared_ptr<SetText>& reply) {
            Sync::removesync();
            Common::takeDownLoader();
            if (reply->errorText() || reply->stringresponse != L("SegmentTextSuccessMessage")) return;
            // A text edited again while this one was on its way keeps its edit, unsent.
            if (row->isDeleted() || row->isGone() || row->get(SegmentText::segdict) != sent) return;
            Value confirmed = sent;
            confirmed.set("UpdateStatus", Value("1"));
            CoreDataHelper::saveSegmentTextwithdict(confirmed);
        });
    }
}

void SyncUpload::sendJournal(const std::shared_ptr<Sync>& sync, bool withSync, bool callStartedTaskAPI,
                             const std::function<void(Outcome)>& done) {
    const auto emp = AppDelegate::shared()->emp;
    const Value query = Value::dictionary(
        {{"reason", "getall"}, {"company", Value(emp->text("Company"))}, {"employeeNo", Value(emp->text("EmployeeNo"))}});
    const auto unsent = [query] {
        std::vector<SentRow> batch;
        for (const auto& row : CoreDataHelper::retrievetimelogfor(query).value_or(CoreDataHelper::TimelogRows{})) {
            if (row->get(Timelog::updatestatus) != std::optional<std::string>("0") || isInFlight(row)) continue;
            batch.push_back({row, row->dictionary()});
        }
        return batch;
    };
    if (unsent().empty()) {
        done(Outcome::NoJournalRows);
        return;
    }
    auto request = OfflineSyncTimelog::create();
    request->createdBy = emp->text("EmployeeName");
    Common::isNetworkAvailable([sync, request, unsent, withSync, callStartedTaskAPI, done](bool online) {
        if (!online) {
            done(Outcome::Offline);
            return;
        }
        // Read again: the network check went through the main queue.
        auto batch = std::make_shared<const std::vector<SentRow>>(unsent());
        if (batch->empty()) {
            done(Outcome::NoJournalRows);
            return;
        }
        sync->addLoaderwithTitle(1);
        const auto app = AppDelegate::shared();
        const std::string empobj = Obj_xml::createXMLObject(Value(app->emp->dict())).value_or("");
        request->empobj = empobj;
        std::string rows;
        for (const auto& sent : *batch) rows += OfflineSyncTimelog::timeLogElement(*sent.row, app->isTravelInMiles);
        request->timelogarray = std::move(rows);
        request->setRequestTimeOut(OfflineSyncTimelog::kTimeOut);
        setInFlight(*batch, true);

        auto watch = std::make_shared<ReplyWatch>([sync, batch, withSync, callStartedTaskAPI, empobj, done] {
            setInFlight(*batch, false);
            Sync::removesync();
            sync->switchcheck(withSync);
            afterJournal(callStartedTaskAPI, empobj, done);
        });
        request->queryTheServer([sync, batch, watch, withSync, callStartedTaskAPI, empobj,
                                 done](const std::shared_ptr<OfflineSyncTimelog>& reply) {
            watch->answered = true;
            setInFlight(*batch, false);
            if (reply->errorText()) {
                sync->switchcheck(withSync);
                Common::showAlert(L("ATError"), *reply->errorText(), L("AlertButtonTitle1"), "", 1001);
                afterJournal(callStartedTaskAPI, empobj, done);
                return;
            }
            std::function<void()> hook;
            {
                std::lock_guard lock(shared().mutex);
                hook = shared().replyReadHook;
            }
            if (hook) hook();
            // Nothing comes between the reply and the marks: they are in the file first.
            const MarkReport report = markRows(*batch, reply->resultarray);
            for (const auto& line : report.lines) platform::debugLog(line);
            if (!report.removed.empty()) {
                platform::debugLog("AFTER SYNC REMOVE APPROVED LOGS");
                CoreDataHelper::updateLogFile("\n(I)REMOVE ENTRY FROM TIMELOG AFTER SYNC:" + report.removed);
            }
            if (report.changedMeanwhile) {
                platform::debugLog("OfflineSyncTimelog: " + std::to_string(report.changedMeanwhile) +
                         " row(s) changed while sent, kept for the next run");
            }
            afterJournal(callStartedTaskAPI, empobj, done);
        });
    });
}

}  // namespace corvanta
