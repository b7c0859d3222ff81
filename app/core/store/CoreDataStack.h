#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/Error.h"

namespace platform::store {
class Context;
class Model;
class Store;
}  // namespace platform::store

namespace corvanta {

// The app's object store: the model, the store file "Corvantas.sqlite" in Documents and the
// main-thread context over the store's writer. Built on first use and kept for the run.
// Main thread only.
class CoreDataStack : public std::enable_shared_from_this<CoreDataStack> {
public:
    // Error domain and code of a store that cannot be opened.
    static constexpr const char* kErrorDomain = "YOUR_ERROR_DOMAIN";
    static constexpr std::int64_t kErrorCode = 9999;
    static constexpr const char* kFailureReasonKey = "NSLocalizedFailureReason";

    static std::shared_ptr<CoreDataStack> shared();
    CoreDataStack() = default;
    CoreDataStack(const CoreDataStack&) = delete;
    CoreDataStack& operator=(const CoreDataStack&) = delete;

    std::filesystem::path applicationDocumentsDirectory() const;
    std::filesystem::path dbURL() const;
    std::shared_ptr<const platform::store::Model> managedObjectModel() const;
    // Null when the file cannot be opened: the failure is logged once, kept in storeOpenError()
    // and the app goes on without a store (lookups find nothing, changes are not kept).
    std::shared_ptr<platform::store::Store> persistentStoreCoordinator();
    // The main context; null without a store.
    std::shared_ptr<platform::store::Context> managedObjectContext();
    const std::optional<platform::Error>& storeOpenError() const { return storeOpenError_; }

    // Both write the main context's changes to the file before returning and answer the
    // outcome; a failed save keeps the changes pending for the next save. Nothing to save
    // succeeds without touching the file; without a store they answer the opening error.
    platform::Result<void> saveContext();
    platform::Result<void> saveContextSynchronously();

private:
    platform::Result<void> save(const char* failurePrefix);

    std::shared_ptr<platform::store::Store> store_;
    std::optional<platform::Error> storeOpenError_;
    bool opened_ = false;
};

}  // namespace corvanta
