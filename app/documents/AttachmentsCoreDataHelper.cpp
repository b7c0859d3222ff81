#include "app/documents/AttachmentsCoreDataHelper.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "app/core/store/CoreDataStack.h"
#include "app/core/store/Entities.h"
#include "app/core/store/StoreSupport.h"
#include "platform/DebugLog.h"
#include "platform/NotificationCenter.h"
#include "platform/store/Context.h"
#include "platform/store/Store.h"

namespace corvanta {

namespace {

using platform::Value;
using platform::store::Predicate;
constexpr const char* kClass = "AttachmentsCoreDataHelper";

// Interrupted uploads: still marked as on their way. Changed in the file directly, so that
// other unsaved work of the main context is not saved with them.
void setInterruptedUploads(const std::string& state, const char* method) {
    try {
        auto store = CoreDataStack::shared()->persistentStoreCoordinator();
        if (!store) throw std::runtime_error("no store");
        auto updated = store->batchUpdate(
            AttachmentsData::fetchRequest().where(
                Predicate::in(AttachmentsData::uploadStatus, {Value("Uploading"), Value("UploadPending")})),
            {{AttachmentsData::uploadStatus, Value(state)}});
        if (!updated) throw std::runtime_error(updated.error().localizedDescription());
    } catch (const std::exception& e) {
        platform::debugLog(std::string(method) + ": " + e.what());
        StoreSupport::traceException(kClass, method, "HIGH", e.what(), "");
    }
}

}  // namespace

void AttachmentsCoreDataHelper::updateUploadStatusOfAttachementsToPending() {
    setInterruptedUploads("Pending", "updateUploadStatusOfAttachementsToPending");
}

void AttachmentsCoreDataHelper::updateUploadStatusOfAttachementsToRetry() {
    setInterruptedUploads("Retry", "updateUploadStatusOfAttachementsToRetry");
}

void AttachmentsCoreDataHelper::updateZVKPIDforFilename(const std::string& fileName, const std::string& pid,
                                                       const std::string& so, const std::string& sos) {
    try {
        auto main = CoreDataStack::shared()->managedObjectContext();
        if (!main) throw std::runtime_error("no store");
        auto child = main->newChildContext();
        auto rows = child->fetch<AttachmentsData>(AttachmentsData::fetchRequest().where(
            Predicate::andAll({AttachmentsData::fileName == Value(fileName), AttachmentsData::serviceOrderNo == Value(so),
                               AttachmentsData::serviceOrderSegmentNo == Value(sos)})));
        if (!rows) throw std::runtime_error(rows.error().localizedDescription());
        for (auto& row : *rows) {
            row->set(AttachmentsData::zvkPidStatus, "YES");
            Value info = row->get(AttachmentsData::otherinfo);
            if (!info.isDictionary()) info = Value(Value::Dictionary{});
            (*info.dictionaryPtr())["ZvkPidStatus"] = Value("YES");
            (*info.dictionaryPtr())["ZVK_PID"] = Value(pid);
            row->set(AttachmentsData::otherinfo, info);
            Value fileType = info["FileType"];
            if (fileType.isNull()) fileType = Value(row->get(AttachmentsData::fileType).value_or(""));
            platform::NotificationCenter::defaultCenter().post(
                kReloadDataViewNotification, nullptr, Value::dictionary({{"data", info}, {"filetype", fileType}}));
        }
        if (auto saved = child->save(); !saved) throw std::runtime_error(saved.error().localizedDescription());
        if (auto saved = main->save(); !saved) throw std::runtime_error(saved.error().localizedDescription());
    } catch (const std::exception& e) {
        const std::string text = std::string("Update ZVKPID Failed : exception ") + e.what();
        platform::debugLog(text);
        StoreSupport::traceException(kClass, "updateZVKPIDforFilename:withPID:so:sos:", "HIGH", text, "");
    }
}

}  // namespace corvanta
