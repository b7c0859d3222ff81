#pragma once

// Internal to the store: the open file, row identities, query compilation and the privileged
// access that contexts, objects and the store share. Include only from platform/store/*.cpp.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Error.h"
#include "platform/Value.h"
#include "platform/store/Context.h"
#include "platform/store/FetchRequest.h"
#include "platform/store/ManagedObject.h"
#include "platform/store/Model.h"
#include "platform/store/Store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform::store::detail {

// The identity of one row, shared by every object of that row in every context. Guarded by
// the store's mutex.
struct ObjectKey {
    const EntityDescription* entity = nullptr;
    std::int64_t rowid = 0;  // 0 until the insert is saved
    std::uint64_t seq = 0;   // process-unique; orders unsaved rows by creation
    bool gone = false;       // the row was deleted from the file
};

std::uint64_t nextSequence();
Error storeError(StoreErrorCode code, const std::string& description);

// A row's values as read from the file or copied from an object.
struct RowData {
    std::shared_ptr<ObjectKey> key;
    std::vector<Value> values;
    std::vector<std::shared_ptr<ObjectKey>> links;
};

class StoreCore {
public:
    ~StoreCore();

    std::shared_ptr<std::recursive_mutex> mutex = std::make_shared<std::recursive_mutex>();
    sqlite3* db = nullptr;
    std::shared_ptr<const Model> model;
    std::filesystem::path path;
    std::vector<std::weak_ptr<Context>> contexts;

    // A cached prepared statement, reset and unbound.
    Result<sqlite3_stmt*> prepare(const std::string& sql);
    Error sqlError(const std::string& what) const;
    Result<void> exec(const std::string& sql);

    // The shared identity of a saved row, made on first use.
    std::shared_ptr<ObjectKey> keyFor(const EntityDescription* entity, std::int64_t rowid);
    std::shared_ptr<ObjectKey> existingKey(const EntityDescription* entity, std::int64_t rowid);
    void rememberKey(const std::shared_ptr<ObjectKey>& key);
    std::shared_ptr<ObjectKey> newKey(const EntityDescription* entity);

    // Values of one column as the attribute's kind.
    Value readColumn(sqlite3_stmt* stmt, int column, const AttributeDescription& attribute,
                     std::shared_ptr<ObjectKey>* link);
    // Binds `value` (already of the attribute's kind) at 1-based `index`.
    static void bind(sqlite3_stmt* stmt, int index, const Value& value, AttributeType type);
    // Rows of `entity` matching `where` (with `binds`), in `orderBy` order (SQL text).
    Result<std::vector<RowData>> selectRows(const EntityDescription& entity, const std::string& where,
                                            const std::vector<std::pair<Value, AttributeType>>& binds,
                                            const std::string& orderBy, std::int64_t limit, std::int64_t offset);
    std::string selectList(const EntityDescription& entity) const;

private:
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
    std::map<std::pair<const EntityDescription*, std::int64_t>, std::weak_ptr<ObjectKey>> keys_;
    std::size_t keysPruneAt_ = 1024;
};

std::string quote(std::string_view identifier);

// Converts a value to the kind an attribute stores (lenient, as the phone converts). Used for
// bound values, so a real stays a real against an integer column (`lineNo < 2.5`).
Value toAttributeKind(const AttributeDescription& attribute, const Value& value);
// The value an object keeps and the file stores: as toAttributeKind, and then an integer
// attribute holds an integer and a date attribute a date or nothing, so that what an object
// holds, what the file reads back and what SQL compares are one value.
Value toStoredKind(const AttributeDescription& attribute, const Value& value);
// Default value of an attribute on insert.
Value defaultValue(const AttributeDescription& attribute);

// A predicate compiled against one entity.
struct CompiledWhere {
    std::string sql;
    std::vector<std::pair<Value, AttributeType>> binds;
};
Result<CompiledWhere> compileWhere(const EntityDescription& entity, const Predicate& predicate);
Result<std::string> compileOrderBy(const EntityDescription& entity, const std::vector<SortDescriptor>& sorts);

// The one evaluator behind Predicate::evaluate and the in-memory side of fetches.
struct RecordView {
    std::function<const Value&(const std::string& key)> get;
    // Converts a bound value for comparison with the value stored under `key`.
    std::function<Value(const std::string& key, const Value& bound)> convert;
    std::function<std::uint64_t(const std::string& column)> ownerSeq;
};
bool evaluate(const Predicate& predicate, const RecordView& record);
// <0, 0, >0; nullopt when the two cannot be ordered (either is null, or kinds differ).
std::optional<int> compareValues(const Value& stored, const Value& bound);
double roundToSecond(double seconds);

// In-memory evaluation and ordering over an entity's row values.
bool evaluateRow(const EntityDescription& entity, const Predicate& predicate, const RowData& row);
// <0, 0, >0 by the sort keys only.
int compareRows(const EntityDescription& entity, const std::vector<SortDescriptor>& sorts, const RowData& a,
                const RowData& b);

// Privileged access shared by Context, ManagedObject and Store.
class ContextAccess {
public:
    static std::shared_ptr<Context> makeContext(Context::Kind kind, std::shared_ptr<StoreCore> core,
                                                std::shared_ptr<Context> parent);
    static void noteChanged(Context& context, const std::shared_ptr<ManagedObject>& object);
    static void markInserted(Context& context, const std::shared_ptr<ManagedObject>& object);
    static void markDeleted(Context& context, const std::shared_ptr<ManagedObject>& object);
    static const std::vector<std::shared_ptr<ManagedObject>>& pendingOf(const Context& context);
    // The context's object for a row, made from `row` when it has none.
    static std::shared_ptr<ManagedObject> materialize(Context& context, RowData row);
    static Result<void> saveIntoParent(Context& child);
    static Result<void> saveToFile(Context& context);
    static void clearPending(Context& context);
    static RowData rowOf(const ManagedObject& object);
    static const std::shared_ptr<ObjectKey>& keyOf(const ManagedObject& object) { return object.key_; }
    static std::shared_ptr<ManagedObject> objectFor(Context& context, const std::shared_ptr<ObjectKey>& key);
    static std::vector<std::shared_ptr<ManagedObject>> liveObjects(Context& context, const ObjectKey* key);
    static void refreshUnchanged(ManagedObject& object, const RowData& row);
    static void setLink(ManagedObject& object, int index, std::shared_ptr<ObjectKey> owner);
    static std::shared_ptr<ObjectKey> link(const ManagedObject& object, int index);
};

}  // namespace platform::store::detail
