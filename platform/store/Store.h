#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Error.h"
#include "platform/store/Context.h"
#include "platform/store/FetchRequest.h"
#include "platform/store/Model.h"

namespace platform::store {

namespace detail {
class StoreCore;
}

// Error domain and codes of the store.
inline constexpr const char* kStoreErrorDomain = "platform.store";
enum StoreErrorCode : std::int64_t {
    kStoreOpenFailed = 1,
    kUnknownEntity = 2,
    kUnknownAttribute = 3,
    kUnsupportedPredicate = 4,
    kMissingRequiredValue = 5,
    kSqlFailed = 6,
};

// One SQLite file (WAL mode) holding one table per entity of a model, and the main context.
// Opening adds the tables and columns the file lacks; nothing is ever dropped.
class Store : public std::enable_shared_from_this<Store> {
public:
    struct Options {
        // How long a write waits for another connection's lock before failing.
        double busyTimeoutSeconds = 5.0;
    };

    // Creates the file (0600) and its folder if missing. A file that cannot be opened or
    // migrated is reported, never fatal.
    static Result<std::shared_ptr<Store>> open(const std::filesystem::path& file, std::shared_ptr<const Model> model,
                                               Options options);
    static Result<std::shared_ptr<Store>> open(const std::filesystem::path& file, std::shared_ptr<const Model> model) {
        return open(file, std::move(model), Options{});
    }
    ~Store();

    const std::filesystem::path& path() const;
    const Model& model() const;
    const std::shared_ptr<Context>& mainContext() const { return main_; }

    // Deletes the matching rows in the file directly (the request's sort, limit and offset are
    // ignored) and answers how many. Objects of those rows stay readable in their contexts,
    // but a later change to them is dropped (and logged) instead of written back.
    Result<std::int64_t> batchDelete(const FetchRequest& request);
    // Sets attributes of the matching rows in the file and answers how many; objects of those
    // rows in every context take the new values unless they have pending changes of their own.
    Result<std::int64_t> batchUpdate(const FetchRequest& request, const std::vector<std::pair<Key, Value>>& values);

    // Moves the write-ahead log into the main file, so the file alone can be copied.
    Result<void> checkpoint();
    // Rebuilds the file without free pages (and checkpoints), so no deleted or overwritten
    // value lingers in it.
    Result<void> compact();

    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

private:
    explicit Store(std::shared_ptr<detail::StoreCore> core);
    std::shared_ptr<detail::StoreCore> core_;
    std::shared_ptr<Context> main_;
};

}  // namespace platform::store
