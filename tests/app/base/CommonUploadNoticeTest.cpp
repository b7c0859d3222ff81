#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/base/Common.h"
#include "app/core/session/Employee.h"
#include "app/core/session/SettingsBO.h"
#include "app/core/support/LocalizeManager.h"
#include "app/core/support/TracerManager.h"
#include "app/shell/AppDelegate.h"
#include "platform/DispatchQueue.h"
#include "platform/device/UserNotificationCenter.h"
#include "tests/support/TestCase.h"

namespace common_upload_notice_test {

using corvanta::AppDelegate;
using corvanta::Common;
using platform::Value;
using platform::device::UserNotificationCenter;

std::string L(const char* key) { return corvanta::LocalizeManager::localizedStringForKey(key); }

class CommonUploadNoticeTest : public platform::testing::TestCase {
protected:
    CommonUploadNoticeTest() {
        auto app = AppDelegate::shared();
        app->settings = corvanta::SettingsBO::create();
        app->emp = corvanta::Employee::create({{"TraceModule", Value("RR")}});
        corvanta::TracerManager::setSink([this](const corvanta::TraceEntry& e) {
            traces.push_back(e.type + "|" + e.severity + "|" + e.module + "|" + e.kind + "|" + e.cause + "|" +
                             e.content);
        });
    }
    static void counts(std::int64_t uploaded, std::int64_t failed, std::int64_t total, bool staging) {
        auto app = AppDelegate::shared();
        app->uploadedFiles = uploaded;
        app->failedFiles = failed;
        app->totalFiles = total;
        app->settings->dict()["IsStagingUpload"] = Value(staging ? "true" : "false");
    }
    std::vector<std::string> traces;
};

TEST_F(CommonUploadNoticeTest, MessageFollowsTheBatchCounters) {
    const std::string header = L("documentProgressNotify");
    struct Case {
        std::int64_t uploaded, failed, total;
        bool staging;
        std::string message;
    };
    const Case cases[] = {
        {3, 0, 3, false, "3 " + L("Files") + " " + L("uploadsuccessfully")},
        // The noun follows the batch total, the number the uploaded count.
        {1, 0, 2, false, "1 " + L("Files") + " " + L("uploadsuccessfully")},
        {1, 0, 1, false, "1 " + L("File") + " " + L("uploadsuccessfully")},
        {2, 1, 3, false,
         " 2 " + L("Files") + " " + L("uploadsuccessfully") + " \n 1 " + L("File") + " " + L("failed")},
        {0, 2, 2, false, " 2 " + L("Files") + " " + L("failed")},
        {0, 1, 1, false, " 1 " + L("File") + " " + L("failed")},
        {0, 0, 0, false, "0 " + L("Files") + " " + L("uploadsuccessfully")},
        {0, 0, 0, true, header + "\n" + L("uploadedmedia") + " : (0)"},
        {1, 1, 2, true, header + "\n" + L("uploadedmedia1") + " : (1)\n" + L("failedmedia1") + " : (1)"},
        {4, 2, 6, true, header + "\n" + L("uploadedmedia") + " : (4)\n" + L("failedmedia") + " : (2)"},
        {1, 0, 1, true, header + "\n" + L("uploadedmedia1") + " : (1)"},
        {2, 0, 2, true, header + "\n" + L("uploadedmedia") + " : (2)"},
        {0, 1, 1, true, header + "\n" + L("failedmedia1") + " : (1)"},
        {0, 3, 3, true, header + "\n" + L("failedmedia") + " : (3)"},
    };
    for (const auto& c : cases) {
        counts(c.uploaded, c.failed, c.total, c.staging);
        EXPECT_EQ(Common::getUploadNotificationMessage(), c.message)
            << c.uploaded << "/" << c.failed << "/" << c.total << (c.staging ? " staging" : "");
        EXPECT_EQ(AppDelegate::shared()->totalFiles, c.total) << "composing leaves the counters";
    }
}

TEST_F(CommonUploadNoticeTest, MissingStagingSettingMeansThePlainForm) {
    counts(2, 0, 2, false);
    AppDelegate::shared()->settings->dict().erase("IsStagingUpload");
    EXPECT_EQ(Common::getUploadNotificationMessage(), "2 " + L("Files") + " " + L("uploadsuccessfully"));
}

TEST_F(CommonUploadNoticeTest, NoticeIsScheduledCountersResetAndTheAnswerTraced) {
    struct Case {
        bool allowed;
        std::string kind, cause, console;
    };
    const Case cases[] = {
        {true, "INFO", "LOCAL NOTIFICATION (Media Files) : Uploading Done.", "succeeded"},
        {false, "ERROR", "LOCAL NOTIFICATION (Media Files) : Uploading Failed.", "failed"},
    };
    for (const auto& c : cases) {
        traces.clear();
        auto center = UserNotificationCenter::shared();
        center->setAllowed(c.allowed);
        const auto before = center->addedRequests().size();
        counts(2, 0, 2, false);
        const std::string message = Common::getUploadNotificationMessage();

        Common::showLocalNotificationWithMessage();
        auto app = AppDelegate::shared();
        EXPECT_EQ(app->uploadedFiles + app->failedFiles + app->totalFiles, 0) << c.console;
        ASSERT_TRUE(platform::DispatchQueue::drainBackground(5));

        EXPECT_EQ(traces, std::vector<std::string>{"API|LOW|EX|" + c.kind + "|" + c.cause + "|" + message});
        auto added = center->addedRequests();
        ASSERT_EQ(added.size(), before + (c.allowed ? 1 : 0)) << c.console;
        if (!c.allowed) continue;
        const auto& request = added.back();
        EXPECT_EQ(request.identifier, "uploadSuccessIdentifier");
        EXPECT_EQ(request.body, message);
        EXPECT_EQ(request.categoryIdentifier, "Upload Category");
        EXPECT_TRUE(request.defaultSound);
        EXPECT_DOUBLE_EQ(request.triggerInterval, 2.0);
        EXPECT_FALSE(request.repeats);
    }
}

TEST_F(CommonUploadNoticeTest, ALaterBatchReplacesTheWaitingNotice) {
    counts(1, 0, 1, false);
    Common::showLocalNotificationWithMessage();
    counts(0, 2, 2, false);
    Common::showLocalNotificationWithMessage();
    ASSERT_TRUE(platform::DispatchQueue::drainBackground(5));

    auto center = UserNotificationCenter::shared();
    EXPECT_EQ(center->addedRequests().size(), 2u);
    auto pending = center->pendingRequests();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending.front().body, " 2 " + L("Files") + " " + L("failed"));
}

}  // namespace common_upload_notice_test
