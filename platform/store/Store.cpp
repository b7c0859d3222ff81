#include "platform/store/Store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <set>
#include <string_view>

#include "platform/store/StoreCore.h"
#include "platform/store/TextFolding.h"

namespace platform::store {

using detail::quote;
using detail::storeError;

namespace {

std::string_view textArg(int length, const void* data) {
    return {static_cast<const char*>(data), static_cast<std::size_t>(length)};
}

int caselessCollation(void*, int n1, const void* a, int n2, const void* b) {
    return detail::compareIgnoringCase(textArg(n1, a), textArg(n2, b));
}

int naturalCollation(void*, int n1, const void* a, int n2, const void* b) {
    return detail::compareNatural(textArg(n1, a), textArg(n2, b));
}

void containsFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_int(context, 0);
        return;
    }
    const auto* hay = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    std::size_t hayLength = static_cast<std::size_t>(sqlite3_value_bytes(argv[0]));
    const auto* needle = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    std::size_t needleLength = static_cast<std::size_t>(sqlite3_value_bytes(argv[1]));
    bool found = detail::containsIgnoringCaseAndDiacritics({hay ? hay : "", hayLength}, {needle ? needle : "", needleLength});
    sqlite3_result_int(context, found ? 1 : 0);
}

const char* columnType(AttributeType type) {
    switch (type) {
        case AttributeType::Text: return "TEXT";
        case AttributeType::Int32:
        case AttributeType::Int64:
        case AttributeType::Bool:
        case AttributeType::Owner: return "INTEGER";
        case AttributeType::Date: return "REAL";
        case AttributeType::Value: return "BLOB";
    }
    return "";
}

Error openError(const std::filesystem::path& file, const std::string& reason, const Error* underlying = nullptr) {
    Value::Dictionary info;
    info[Error::kLocalizedDescriptionKey] = Value("The store at " + file.string() + " could not be opened: " + reason);
    if (underlying) info[Error::kUnderlyingErrorKey] = Value(underlying->localizedDescription());
    return Error(kStoreErrorDomain, kStoreOpenFailed, std::move(info));
}

// Adds the tables and columns the file lacks; never drops or changes anything.
Result<void> migrate(detail::StoreCore& core) {
    if (auto r = core.exec("BEGIN IMMEDIATE"); !r) return r;
    auto fail = [&core](Error e) -> Result<void> {
        core.exec("ROLLBACK");
        return e;
    };
    for (const auto& entity : core.model->entities()) {
        std::string create = "CREATE TABLE IF NOT EXISTS " + quote(entity.name()) + " (\"_id\" INTEGER PRIMARY KEY";
        for (const auto& a : entity.attributes()) create += ", " + quote(a.name) + " " + columnType(a.type);
        if (auto r = core.exec(create + ")"); !r) return fail(r.error());

        std::set<std::string> existing;
        sqlite3_stmt* info = nullptr;
        std::string pragma = "PRAGMA table_info(" + quote(entity.name()) + ")";
        if (sqlite3_prepare_v2(core.db, pragma.c_str(), -1, &info, nullptr) != SQLITE_OK) {
            return fail(core.sqlError("Reading columns of " + entity.name()));
        }
        while (sqlite3_step(info) == SQLITE_ROW) {
            existing.insert(reinterpret_cast<const char*>(sqlite3_column_text(info, 1)));
        }
        sqlite3_finalize(info);

        for (const auto& a : entity.attributes()) {
            if (existing.count(a.name)) continue;
            if (auto r = core.exec("ALTER TABLE " + quote(entity.name()) + " ADD COLUMN " + quote(a.name) + " " +
                                   columnType(a.type));
                !r) {
                return fail(r.error());
            }
            // Rows already there take the attribute's default, bound as a value.
            Value initial = detail::defaultValue(a);
            if (initial.isNull()) continue;
            auto stmt = core.prepare("UPDATE " + quote(entity.name()) + " SET " + quote(a.name) + " = ?");
            if (!stmt) return fail(stmt.error());
            detail::StoreCore::bind(*stmt, 1, initial, a.type);
            int rc = sqlite3_step(*stmt);
            sqlite3_reset(*stmt);
            sqlite3_clear_bindings(*stmt);
            if (rc != SQLITE_DONE) return fail(core.sqlError("Filling " + entity.name() + "." + a.name));
        }
        for (const auto& a : entity.attributes()) {
            if (a.type != AttributeType::Owner) continue;
            std::string index = "CREATE INDEX IF NOT EXISTS " + quote(entity.name() + "_" + a.name) + " ON " +
                                quote(entity.name()) + " (" + quote(a.name) + ")";
            if (auto r = core.exec(index); !r) return fail(r.error());
        }
    }
    return core.exec("COMMIT");
}

// Runs a data-changing statement with RETURNING "_id" in its own transaction; answers the ids.
Result<std::vector<std::int64_t>> changeRows(detail::StoreCore& core, const std::string& sql,
                                             const std::vector<std::pair<Value, AttributeType>>& binds) {
    if (auto r = core.exec("BEGIN IMMEDIATE"); !r) return r.error();
    auto stmt = core.prepare(sql);
    if (!stmt) {
        core.exec("ROLLBACK");
        return stmt.error();
    }
    int index = 1;
    for (const auto& [value, type] : binds) detail::StoreCore::bind(*stmt, index++, value, type);
    std::vector<std::int64_t> ids;
    int rc;
    while ((rc = sqlite3_step(*stmt)) == SQLITE_ROW) ids.push_back(sqlite3_column_int64(*stmt, 0));
    Error error = core.sqlError("Changing rows");
    sqlite3_reset(*stmt);
    sqlite3_clear_bindings(*stmt);
    if (rc != SQLITE_DONE) {
        core.exec("ROLLBACK");
        return error;
    }
    if (auto r = core.exec("COMMIT"); !r) {
        core.exec("ROLLBACK");
        return r.error();
    }
    return ids;
}

}  // namespace

Store::Store(std::shared_ptr<detail::StoreCore> core) : core_(std::move(core)) {
    main_ = detail::ContextAccess::makeContext(Context::Kind::Main, core_, nullptr);
}

Store::~Store() = default;

Result<std::shared_ptr<Store>> Store::open(const std::filesystem::path& file, std::shared_ptr<const Model> model,
                                           Options options) {
    if (!model) return openError(file, "no model");
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!std::filesystem::exists(file, ec)) {
        int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0) ::close(fd);
    }

    auto core = std::make_shared<detail::StoreCore>();
    core->model = std::move(model);
    core->path = file;
    int rc = sqlite3_open_v2(file.c_str(), &core->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        std::string reason = core->db ? sqlite3_errmsg(core->db) : sqlite3_errstr(rc);
        return openError(file, reason);
    }
    sqlite3_extended_result_codes(core->db, 1);
    sqlite3_busy_timeout(core->db, static_cast<int>(options.busyTimeoutSeconds * 1000));

    sqlite3_stmt* stmt = nullptr;
    std::string mode;
    if (sqlite3_prepare_v2(core->db, "PRAGMA journal_mode=WAL", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        mode = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
    if (mode != "wal") return openError(file, sqlite3_errmsg(core->db));
    if (auto r = core->exec("PRAGMA synchronous=FULL"); !r) return openError(file, "settings refused", &r.error());

    sqlite3_create_collation_v2(core->db, "CORVANTA_CASELESS", SQLITE_UTF8, nullptr, caselessCollation, nullptr);
    sqlite3_create_collation_v2(core->db, "CORVANTA_NATURAL", SQLITE_UTF8, nullptr, naturalCollation, nullptr);
    sqlite3_create_function_v2(core->db, "corvanta_contains_cd", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               containsFunction, nullptr, nullptr, nullptr);

    if (auto r = migrate(*core); !r) return openError(file, "the tables could not be brought up to date", &r.error());
    return std::shared_ptr<Store>(new Store(std::move(core)));
}

const std::filesystem::path& Store::path() const { return core_->path; }
const Model& Store::model() const { return *core_->model; }

Result<std::int64_t> Store::batchDelete(const FetchRequest& request) {
    std::lock_guard lock(*core_->mutex);
    const EntityDescription* entity = core_->model->entity(request.entityName);
    if (!entity) return storeError(kUnknownEntity, "No entity \"" + request.entityName + "\"");
    auto where = detail::compileWhere(*entity, request.predicate);
    if (!where) return where.error();
    auto ids = changeRows(*core_, "DELETE FROM " + quote(entity->name()) + " WHERE " + where->sql + " RETURNING \"_id\"",
                          where->binds);
    if (!ids) return ids.error();
    for (std::int64_t id : *ids) {
        if (auto key = core_->existingKey(entity, id)) key->gone = true;
    }
    return static_cast<std::int64_t>(ids->size());
}

Result<std::int64_t> Store::batchUpdate(const FetchRequest& request, const std::vector<std::pair<Key, Value>>& values) {
    std::lock_guard lock(*core_->mutex);
    const EntityDescription* entity = core_->model->entity(request.entityName);
    if (!entity) return storeError(kUnknownEntity, "No entity \"" + request.entityName + "\"");
    auto where = detail::compileWhere(*entity, request.predicate);
    if (!where) return where.error();
    if (values.empty()) return storeError(kUnknownAttribute, "Nothing to update");
    std::string sql = "UPDATE " + quote(entity->name()) + " SET ";
    std::vector<std::pair<Value, AttributeType>> binds;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const AttributeDescription* a = entity->attribute(values[i].first.name());
        if (!a || a->type == AttributeType::Owner) {
            return storeError(kUnknownAttribute, "No attribute \"" + values[i].first.name() + "\" in " + entity->name());
        }
        sql += (i ? ", " : "") + quote(a->name) + " = ?";
        Value v = detail::toStoredKind(*a, values[i].second);
        if (v.isNull()) v = detail::defaultValue(*a);
        binds.emplace_back(std::move(v), a->type);
    }
    sql += " WHERE " + where->sql + " RETURNING \"_id\"";
    binds.insert(binds.end(), where->binds.begin(), where->binds.end());
    auto ids = changeRows(*core_, sql, binds);
    if (!ids) return ids.error();

    // Objects of those rows take the new values unless they carry pending changes.
    for (std::int64_t id : *ids) {
        auto key = core_->existingKey(entity, id);
        if (!key) continue;
        auto rows = core_->selectRows(*entity, "\"_id\" = ?", {{Value(id), AttributeType::Int64}}, "", 1, 0);
        if (!rows || rows->empty()) continue;
        for (auto& weak : core_->contexts) {
            auto context = weak.lock();
            if (!context) continue;
            for (auto& object : detail::ContextAccess::liveObjects(*context, key.get())) {
                detail::ContextAccess::refreshUnchanged(*object, rows->front());
            }
        }
    }
    return static_cast<std::int64_t>(ids->size());
}

Result<void> Store::checkpoint() {
    std::lock_guard lock(*core_->mutex);
    int logFrames = 0, checkpointed = 0;
    if (sqlite3_wal_checkpoint_v2(core_->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &checkpointed) != SQLITE_OK) {
        return core_->sqlError("Checkpoint");
    }
    return {};
}

Result<void> Store::compact() {
    {
        std::lock_guard lock(*core_->mutex);
        if (auto r = core_->exec("VACUUM"); !r) return r;
    }
    return checkpoint();
}

}  // namespace platform::store
