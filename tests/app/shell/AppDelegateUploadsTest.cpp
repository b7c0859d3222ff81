// The attachment upload queue: at most ten uploads at once, cancelling without making a queue,
// interrupted uploads put back for a retry, the counters and the folder of files waiting.

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/CoreDataStack.h"
#include "app/core/store/Entities.h"
#include "app/shell/AppDelegate.h"
#include "platform/Operation.h"
#include "platform/OperationQueue.h"
#include "platform/store/Context.h"
#include "tests/app/store/AppStoreTestSupport.h"
#include "tests/support/MainLoop.h"

namespace app_delegate_uploads_test {

using corvanta::AppDelegate;
using corvanta::AttachmentsData;
using platform::Value;

// An upload chunk that holds its slot until the gate opens, or until it is cancelled.
class GatedUpload : public platform::Operation {
public:
    struct Gate {
        std::mutex mutex;
        std::condition_variable opened;
        int released = 0;
        std::atomic<int> started{0}, ran{0};
    };
    explicit GatedUpload(std::shared_ptr<Gate> gate) : gate_(std::move(gate)) {}

protected:
    void main() override {
        ++gate_->started;
        std::unique_lock lock(gate_->mutex);
        gate_->opened.wait(lock, [this] { return gate_->released > 0 || isCancelled(); });
        if (gate_->released > 0) --gate_->released;
        ++gate_->ran;
    }

private:
    std::shared_ptr<Gate> gate_;
};

class UploadsTest : public app_store_test_support::AppStoreTest {
protected:
    UploadsTest() { app = AppDelegate::shared(); }
    std::shared_ptr<AppDelegate> app;
};

TEST_F(UploadsTest, EleventhUploadWaitsAndCancelStopsTheRest) {
    auto gate = std::make_shared<GatedUpload::Gate>();
    std::vector<std::shared_ptr<GatedUpload>> uploads;
    for (int i = 0; i < 12; ++i) {
        uploads.push_back(std::make_shared<GatedUpload>(gate));
        app->uploadQueue()->addOperation(uploads.back());
    }
    EXPECT_EQ(app->uploadQueue(), app->uploadQueue());
    ASSERT_TRUE(platform::testing::pumpUntil([&] { return gate->started == 10; }));
    EXPECT_EQ(app->uploadQueue()->runningOperationCount(), 10u);
    EXPECT_FALSE(uploads[10]->isExecuting());

    {
        std::lock_guard lock(gate->mutex);
        gate->released = 1;
    }
    gate->opened.notify_all();
    ASSERT_TRUE(platform::testing::pumpUntil([&] { return gate->started == 11; }));
    EXPECT_FALSE(uploads[11]->isExecuting());
    EXPECT_EQ(gate->ran, 1);

    // The running ten are told to stop; the twelfth never runs.
    app->cancelUploadAttachments();
    { std::lock_guard lock(gate->mutex); }
    gate->opened.notify_all();
    app->uploadQueue()->waitUntilAllOperationsAreFinished();
    EXPECT_EQ(gate->started, 11);
    EXPECT_TRUE(uploads[11]->isCancelled());
    EXPECT_TRUE(uploads[11]->isFinished());
    EXPECT_EQ(app->uploadQueue()->operationCount(), 0u);
}

// Start-up, logout and termination: what an interrupted upload becomes, per document handling.
TEST_F(UploadsTest, CancelPutsInterruptedUploadsBack) {
    struct Case {
        const char* name;
        std::optional<bool> showOld;  // none: no settings record yet
        std::vector<std::string> expected;  // for Uploading, UploadPending, Pending, Uploaded, Retry, Failed
    };
    const std::vector<std::string> before{"Uploading", "UploadPending", "Pending", "Uploaded", "Retry", "Failed"};
    const Case cases[] = {
        {"old document handling", true, {"Pending", "Pending", "Pending", "Uploaded", "Retry", "Failed"}},
        {"new document handling", false, {"Retry", "Retry", "Pending", "Uploaded", "Retry", "Failed"}},
        {"before sign-in", std::nullopt, {"Retry", "Retry", "Pending", "Uploaded", "Retry", "Failed"}},
    };
    auto context = corvanta::CoreDataStack::shared()->managedObjectContext();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        corvanta::CoreDataHelper::deleteCDEntityObjects({AttachmentsData::entityName},
                                                        platform::store::Predicate::all());
        for (std::size_t i = 0; i < before.size(); ++i) {
            auto row = corvanta::CoreDataHelper::makeObject<AttachmentsData>();
            row->set(AttachmentsData::fileName, "f" + std::to_string(i));
            row->set(AttachmentsData::uploadStatus, before[i]);
        }
        corvanta::CoreDataHelper::saveAllCDStuff();
        app->settings->setDict({});
        if (c.showOld) app->settings->dict()["ShowOldDocumentManagment"] = Value(*c.showOld ? "true" : "false");
        app->setUploadedFiles(3);
        app->setFailedFiles(1);
        app->setTotalFiles(5);

        app->cancelUploadAttachments();

        EXPECT_FALSE(app->hasUploadQueue());
        EXPECT_EQ(app->uploadedFiles.load(), 0);
        EXPECT_EQ(app->failedFiles.load(), 0);
        EXPECT_EQ(app->totalFiles.load(), 0);
        // As the file holds them.
        std::string expected;
        for (const auto& s : c.expected) expected += (expected.empty() ? "" : ",") + s;
        EXPECT_EQ(app_store_test_support::query(corvanta::CoreDataStack::shared()->dbURL(),
                                                "SELECT \"uploadStatus\" FROM \"AttachmentsData\" ORDER BY \"fileName\""),
                  expected);
    }
}

TEST_F(UploadsTest, DeletingWaitingFilesLeavesEmptyFolder) {
    const std::filesystem::path folder = app->localUnuploadedAttachmentsPath();
    EXPECT_EQ(folder, app->applicationDocumentsDirectory() / "Data" / "Unuploaded" / "");
    ASSERT_TRUE(std::filesystem::is_directory(folder));
    std::ofstream(folder / "chunk.jpg") << "bytes";
    std::filesystem::create_directories(folder / "S1");
    app->deleteLocalUnuploadedAttachments();
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

}  // namespace app_delegate_uploads_test
