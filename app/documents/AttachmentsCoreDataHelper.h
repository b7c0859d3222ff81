#pragma once

#include <string>

namespace corvanta {

// Upload state and document-store ids of the attachment records (AttachmentsData). Main
// thread; failures are traced, never thrown.
class AttachmentsCoreDataHelper {
public:
    AttachmentsCoreDataHelper() = delete;

    static constexpr const char* kReloadDataViewNotification = "reloadDataView";

    // Every record "Uploading" or "UploadPending" becomes "Pending" (or "Retry"), then saves.
    static void updateUploadStatusOfAttachementsToPending();
    static void updateUploadStatusOfAttachementsToRetry();
    // Each record of that file name, order and segment gets the document-store id: status
    // "YES", and "ZvkPidStatus" / "ZVK_PID" in its other info; "reloadDataView" is posted with
    // {"data": other info, "filetype": its "FileType"} for each, then the changes are saved.
    static void updateZVKPIDforFilename(const std::string& fileName, const std::string& pid, const std::string& so,
                                        const std::string& sos);
};

}  // namespace corvanta
