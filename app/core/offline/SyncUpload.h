#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/core/offline/Sync.h"

namespace corvanta {

// The first phase of every synchronisation run: segment texts written offline, sign-off
// reports generated offline and the journal rows recorded offline go to the back office; then,
// when asked, the running work is restored from it.
//
// The journal goes in one request and comes back as one result code per row, by position. The
// rows carry no key the back office could recognise, so a batch it applied is applied again if
// it is ever resent: the rows of a reply are therefore marked, and the marks committed to the
// store file in one transaction, before anything else happens with the reply. A row that
// changed while its batch was on its way keeps its new state and goes with the next run, and a
// row already on its way in another run is not sent twice. Main thread.
class SyncUpload final : public Sync::UploadPhase, public std::enable_shared_from_this<SyncUpload> {
public:
    static std::shared_ptr<SyncUpload> create() { return std::shared_ptr<SyncUpload>(new SyncUpload); }

    void upload(const std::shared_ptr<Sync>& sync, bool withSync, bool callStartedTaskAPI,
                std::function<void(Sync::UploadOutcome)> done) override;

    // What a result code does to a sent row; no code (a short reply) keeps it unsent.
    enum class RowAction { Remove, MarkSent, KeepUnsent };
    static RowAction actionFor(const std::string& task, const std::string& taskstatus,
                               const std::optional<std::string>& result);

    // Runs after a journal reply was read and before its rows are marked; tools use it to stop
    // a run at that point. Dropped at process reset.
    static void setReplyReadHook(std::function<void()> hook);

private:
    SyncUpload() = default;

    void sendTexts(const std::shared_ptr<Sync>& sync);
    void sendJournal(const std::shared_ptr<Sync>& sync, bool withSync, bool callStartedTaskAPI,
                     const std::function<void(Sync::UploadOutcome)>& done);
};

}  // namespace corvanta
