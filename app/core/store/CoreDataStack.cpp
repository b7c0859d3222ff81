#include "app/core/store/CoreDataStack.h"

#include <sys/stat.h>

#include "app/core/store/Entities.h"
#include "platform/DebugLog.h"
#include "platform/Paths.h"
#include "platform/Shared.h"
#include "platform/store/Store.h"

namespace corvanta {

namespace fs = std::filesystem;

namespace {

// The store holds the technician's session data: owner-only, whatever an older install left.
void restrictPermissions(const fs::path& dbFile) {
    ::chmod(platform::Paths::dataRoot().c_str(), 0700);
    ::chmod(dbFile.parent_path().c_str(), 0700);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::path file = dbFile.string() + suffix;
        std::error_code ec;
        if (fs::exists(file, ec)) ::chmod(file.c_str(), 0600);
    }
}

}  // namespace

std::shared_ptr<CoreDataStack> CoreDataStack::shared() { return platform::shared<CoreDataStack>(); }

fs::path CoreDataStack::applicationDocumentsDirectory() const {
    fs::path documents = platform::Paths::documents();
    platform::debugLog("doc url " + documents.string());
    return documents;
}

fs::path CoreDataStack::dbURL() const { return applicationDocumentsDirectory() / "Corvantas.sqlite"; }

std::shared_ptr<const platform::store::Model> CoreDataStack::managedObjectModel() const { return corvantasModel(); }

std::shared_ptr<platform::store::Store> CoreDataStack::persistentStoreCoordinator() {
    if (opened_) return store_;
    opened_ = true;
    fs::path file = dbURL();
    auto opened = platform::store::Store::open(file, managedObjectModel());
    if (!opened) {
        const platform::Error& underlying = opened.error();
        platform::Value::Dictionary info;
        info[platform::Error::kLocalizedDescriptionKey] = "Failed to initialize the application's saved data";
        info[kFailureReasonKey] = "There was an error creating or loading the application's saved data.";
        info[platform::Error::kUnderlyingErrorKey] = underlying.localizedDescription();
        storeOpenError_ = platform::Error(kErrorDomain, kErrorCode, info);
        platform::debugLog("persistentStoreCoordinator : Unresolved error " + storeOpenError_->localizedDescription() + ", " +
                 platform::Value(info).describe());
        return nullptr;
    }
    store_ = std::move(*opened);
    restrictPermissions(file);
    return store_;
}

std::shared_ptr<platform::store::Context> CoreDataStack::managedObjectContext() {
    auto store = persistentStoreCoordinator();
    return store ? store->mainContext() : nullptr;
}

platform::Result<void> CoreDataStack::save(const char* failurePrefix) {
    auto context = managedObjectContext();
    // Without a store nothing can be kept; the caller learns why.
    if (!context) return *storeOpenError_;
    if (!context->hasChanges()) return {};
    auto saved = context->save();
    if (!saved) platform::debugLog(std::string(failurePrefix) + saved.error().localizedDescription());
    return saved;
}

platform::Result<void> CoreDataStack::saveContext() { return save("main Save Error: "); }

platform::Result<void> CoreDataStack::saveContextSynchronously() { return save("Synchronously:  main Save Error: "); }

}  // namespace corvanta
