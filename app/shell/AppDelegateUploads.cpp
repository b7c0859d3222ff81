// The attachment upload queue, its counters' reset and the folder of files not yet uploaded.

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/core/base/Common.h"
#include "app/documents/AttachmentsCoreDataHelper.h"
#include "app/shell/AppDelegate.h"
#include "platform/OperationQueue.h"

namespace corvanta {

namespace {

constexpr int kMaxConcurrentUploads = 10;

}  // namespace

std::shared_ptr<platform::OperationQueue> AppDelegate::uploadQueue() {
    if (!uploadQueue_) {
        uploadQueue_ = platform::OperationQueue::create();
        uploadQueue_->setMaxConcurrentOperationCount(kMaxConcurrentUploads);
    }
    return uploadQueue_;
}

void AppDelegate::cancelUploadAttachments() {
    if (settings && settings->flag("ShowOldDocumentManagment")) {
        AttachmentsCoreDataHelper::updateUploadStatusOfAttachementsToPending();
    } else {
        AttachmentsCoreDataHelper::updateUploadStatusOfAttachementsToRetry();
    }
    if (uploadQueue_) uploadQueue_->cancelAllOperations();
    reserUploadCounts();
}

std::string AppDelegate::localUnuploadedAttachmentsPath() {
    const std::filesystem::path folder = applicationDocumentsDirectory() / "Data" / "Unuploaded";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder.string() + "/";
}

void AppDelegate::deleteLocalUnuploadedAttachments() {
    std::string folder = localUnuploadedAttachmentsPath();
    folder.pop_back();  // the folder itself, not its contents through the slash
    Common::removeLocalFileAtPath(folder);
    localUnuploadedAttachmentsPath();
}

}  // namespace corvanta
