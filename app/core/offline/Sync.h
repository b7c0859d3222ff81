#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Value.h"

namespace corvanta {

// One synchronisation run: brings the work recorded without a network to the back office and,
// before the technician goes offline, loads what he will need onto the device. A come-back-
// online run (withSync) uploads and submits locally saved forms; a go-offline run uploads,
// downloads the offline data and the forms' offline data, then takes the app offline.
//
// The run checks the network, keeps the order of the phases and the progress overlay (window
// view tag 1032); the upload and download of data are phases plugged in through UploadPhase
// and DownloadPhase. Each run is a fresh object kept alive by its pending callbacks.
// Main thread.
class Sync : public std::enable_shared_from_this<Sync> {
public:
    using Completion = std::function<void(bool)>;

    // The screen that started the run and wants to hear how it ended.
    class Delegate {
    public:
        virtual ~Delegate() = default;
        // A run that was to take the app offline stopped: put the online/offline switch back.
        virtual void noswitchchange() = 0;
        // The go-offline run finished: switch the app to offline mode.
        virtual void gooffline() = 0;
    };

    // How the upload phase ended.
    enum class UploadOutcome {
        Offline,         // the network went away before the journal was sent: nothing changed
        NoJournalRows,   // texts and reports started, no unsent journal row
        JournalReplied,  // the journal reply is handled (with or without error), the restore sent
    };

    // Sends segment texts, sign-off reports (uploadOfflineGeneratedSignoffReports) and the
    // unsent journal rows, and asks for the running work when callStartedTaskAPI; shows the
    // overlay with the uploading message while it talks to the server. The network has been
    // checked. Calls `done` once, on the main queue.
    class UploadPhase {
    public:
        virtual ~UploadPhase() = default;
        virtual void upload(const std::shared_ptr<Sync>& sync, bool withSync, bool callStartedTaskAPI,
                            std::function<void(UploadOutcome)> done) = 0;
    };

    // Fetches and stores the offline data of `orderSegments` ("" for all assigned segments,
    // "order-segment" for one). The network has been checked and the downloading overlay is up.
    // On a failed request it traces, alerts and calls switchcheck(false) itself. Calls `done`
    // once, on the main queue: true when a reply was stored (also partly, after a store error).
    class DownloadPhase {
    public:
        virtual ~DownloadPhase() = default;
        virtual void download(const std::shared_ptr<Sync>& sync, const std::string& orderSegments,
                              std::function<void(bool stored)> done) = 0;
    };

    // App services the end of a run refreshes. Empty members are skipped.
    struct AppServices {
        std::function<void()> startlocationupdates;
        std::function<void()> stoplocationupdates;
        std::function<void()> updatebellcounter;
    };

    static std::shared_ptr<Sync> create() { return std::shared_ptr<Sync>(new Sync); }

    // Process-wide, dropped at process reset. Without a phase installed, SyncUpload and
    // SyncDownload run.
    static void setUploadPhase(std::shared_ptr<UploadPhase> phase);
    static void setDownloadPhase(std::shared_ptr<DownloadPhase> phase);
    static void setAppServices(AppServices services);
    static AppServices installedAppServices();

    std::shared_ptr<Delegate> thedelegate;
    // The order records the forms step works on.
    platform::Value::List ordersArray;
    // The segment shown as selected on the run's screen (0 = Download).
    std::int64_t index = 0;

    // --- Entry points; each returns at once ---
    // A run that restores the running work after the journal.
    void syncdata(Completion completion, bool withSync);
    // The completion hears YES once the upload part is over (or never started); the run's own
    // end-of-run refresh comes first.
    void syncdata(Completion completion, bool withSync, bool callStartedTaskAPI);
    // Location updates by the employee's "IsClockedIn", then the bell counter.
    void syncCompletion();
    // The upload phase and what follows it.
    void executeupload1(Completion completion, bool withSync, bool callStartedTaskAPI);
    // The download phase and what follows it ("" for all assigned segments).
    void executedownloadForSeviceOrderSegments(const std::string& orderSegments);

    // --- The forms step ---
    // Configures the forms framework with the technician, his orders and units, then submits
    // its locally saved forms (withOnlySyncData) or also fetches its offline data; `isfinished`
    // hears the outcome.
    void loadQuilletLibraryWithSync(std::optional<std::string> orderSegments, Completion isfinished,
                                    bool withOnlySyncData);
    // Fills ordersArray from the all-orders cache (one "order-segment") or the assigned-order cache.
    void getAssignedServiceOrders(const std::optional<std::string>& orderSegments);
    void syncOfflineFormData(Completion completion);
    void getOfflineFormData(Completion completion);

    // --- Steps the phases use ---
    // Sends every offline-generated sign-off report of the company in one request; returns
    // once it is sent. Accepted reports are marked as no longer offline.
    void uploadOfflineGeneratedSignoffReports();
    // The progress overlay with "DownloadingDataMsg" (0) or "UploadingDataMsg" (1); replaces
    // one already shown.
    void addLoaderwithTitle(std::int64_t messageIndex);
    // Removes the progress overlay, if any.
    static void removesync();
    // A go-offline run that stopped tells its delegate to put its switch back.
    void switchcheck(bool withSync);
    // Tells the delegate and sets the forms framework offline.
    void gooffline();

    static constexpr int kProgressOverlayTag = 1032;

private:
    Sync() = default;

    void endOffline(const Completion& completion, bool withSync);
    void afterUpload(UploadOutcome outcome, const Completion& completion, bool withSync);
    void syncForms(const Completion& completion);
    void afterDownload(const std::string& orderSegments, bool stored);
};

}  // namespace corvanta
