#include "platform/store/StoreCore.h"

#include <sqlite3.h>

#include <cstdio>

#include "platform/ValueCoding.h"
#include "platform/store/Store.h"

namespace platform::store::detail {

std::uint64_t nextSequence() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

Error storeError(StoreErrorCode code, const std::string& description) {
    return Error::withDescription(kStoreErrorDomain, code, description);
}

StoreCore::~StoreCore() {
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    statements_.clear();
    if (db) sqlite3_close_v2(db);
}

Error StoreCore::sqlError(const std::string& what) const {
    Value::Dictionary info;
    info[Error::kLocalizedDescriptionKey] = Value(what + ": " + (db ? sqlite3_errmsg(db) : "no database"));
    info["SQLiteErrorCode"] = Value(db ? sqlite3_extended_errcode(db) : SQLITE_MISUSE);
    return Error(kStoreErrorDomain, kSqlFailed, std::move(info));
}

Result<void> StoreCore::exec(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : "failed";
        sqlite3_free(message);
        Value::Dictionary info;
        info[Error::kLocalizedDescriptionKey] = Value(sql + ": " + text);
        info["SQLiteErrorCode"] = Value(sqlite3_extended_errcode(db));
        return Error(kStoreErrorDomain, kSqlFailed, std::move(info));
    }
    return {};
}

Result<sqlite3_stmt*> StoreCore::prepare(const std::string& sql) {
    auto it = statements_.find(sql);
    if (it != statements_.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) !=
        SQLITE_OK) {
        return sqlError("Preparing " + sql);
    }
    // Predicates of many shapes are compiled; keep the cache bounded.
    if (statements_.size() > 256) {
        for (auto& [text, s] : statements_) sqlite3_finalize(s);
        statements_.clear();
    }
    statements_.emplace(sql, stmt);
    return stmt;
}

std::shared_ptr<ObjectKey> StoreCore::existingKey(const EntityDescription* entity, std::int64_t rowid) {
    auto it = keys_.find({entity, rowid});
    if (it == keys_.end()) return nullptr;
    return it->second.lock();
}

void StoreCore::rememberKey(const std::shared_ptr<ObjectKey>& key) {
    if (keys_.size() >= keysPruneAt_) {
        for (auto it = keys_.begin(); it != keys_.end();) {
            it = it->second.expired() ? keys_.erase(it) : std::next(it);
        }
        keysPruneAt_ = std::max<std::size_t>(1024, keys_.size() * 2);
    }
    keys_[{key->entity, key->rowid}] = key;
}

std::shared_ptr<ObjectKey> StoreCore::keyFor(const EntityDescription* entity, std::int64_t rowid) {
    if (auto key = existingKey(entity, rowid)) return key;
    auto key = std::make_shared<ObjectKey>();
    key->entity = entity;
    key->rowid = rowid;
    key->seq = nextSequence();
    rememberKey(key);
    return key;
}

std::shared_ptr<ObjectKey> StoreCore::newKey(const EntityDescription* entity) {
    auto key = std::make_shared<ObjectKey>();
    key->entity = entity;
    key->seq = nextSequence();
    return key;
}

Value StoreCore::readColumn(sqlite3_stmt* stmt, int column, const AttributeDescription& attribute,
                            std::shared_ptr<ObjectKey>* link) {
    int type = sqlite3_column_type(stmt, column);
    if (type == SQLITE_NULL) return Value();
    switch (attribute.type) {
        case AttributeType::Text: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
            return Value(std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))));
        }
        case AttributeType::Int32:
        case AttributeType::Int64:
            return Value(static_cast<std::int64_t>(sqlite3_column_int64(stmt, column)));
        case AttributeType::Bool:
            return Value(sqlite3_column_int64(stmt, column) != 0);
        case AttributeType::Date:
            return Value(Date(sqlite3_column_double(stmt, column)));
        case AttributeType::Value: {
            const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, column));
            auto decoded = ValueCoding::decode(data, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
            if (!decoded) {
                std::fprintf(stderr, "store: unreadable value in %s: %s\n", attribute.name.c_str(),
                             decoded.error().localizedDescription().c_str());
                return Value();
            }
            return std::move(*decoded);
        }
        case AttributeType::Owner: {
            const EntityDescription* owner = model->entity(attribute.ownerEntity);
            if (link && owner) *link = keyFor(owner, sqlite3_column_int64(stmt, column));
            return Value();
        }
    }
    return Value();
}

void StoreCore::bind(sqlite3_stmt* stmt, int index, const Value& value, AttributeType type) {
    if (type == AttributeType::Value) {
        if (value.isNull()) {
            sqlite3_bind_null(stmt, index);
        } else {
            auto bytes = ValueCoding::encode(value);
            sqlite3_bind_blob64(stmt, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
        }
        return;
    }
    switch (value.kind()) {
        case Value::Kind::Null:
            sqlite3_bind_null(stmt, index);
            break;
        case Value::Kind::Bool:
            sqlite3_bind_int64(stmt, index, *value.asBool() ? 1 : 0);
            break;
        case Value::Kind::Integer:
            sqlite3_bind_int64(stmt, index, *value.asInteger());
            break;
        case Value::Kind::Real:
            sqlite3_bind_double(stmt, index, *value.asReal());
            break;
        case Value::Kind::Date:
            sqlite3_bind_double(stmt, index, value.asDate()->timeIntervalSinceReferenceDate());
            break;
        case Value::Kind::String: {
            const std::string& s = *value.stringPtr();
            sqlite3_bind_text64(stmt, index, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        case Value::Kind::Bytes: {
            const auto& b = *value.bytesPtr();
            sqlite3_bind_blob64(stmt, index, b.data(), b.size(), SQLITE_TRANSIENT);
            break;
        }
        default: {
            auto bytes = ValueCoding::encode(value);
            sqlite3_bind_blob64(stmt, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
            break;
        }
    }
}

std::string StoreCore::selectList(const EntityDescription& entity) const {
    std::string sql = "\"_id\"";
    for (const auto& a : entity.attributes()) sql += ", " + quote(a.name);
    return sql;
}

Result<std::vector<RowData>> StoreCore::selectRows(const EntityDescription& entity, const std::string& where,
                                                   const std::vector<std::pair<Value, AttributeType>>& binds,
                                                   const std::string& orderBy, std::int64_t limit, std::int64_t offset) {
    std::string sql = "SELECT " + selectList(entity) + " FROM " + quote(entity.name()) + " WHERE " + where;
    if (!orderBy.empty()) sql += " ORDER BY " + orderBy;
    sql += " LIMIT ? OFFSET ?";
    auto prepared = prepare(sql);
    if (!prepared) return prepared.error();
    sqlite3_stmt* stmt = *prepared;
    int index = 1;
    for (const auto& [value, type] : binds) bind(stmt, index++, value, type);
    sqlite3_bind_int64(stmt, index++, limit);
    sqlite3_bind_int64(stmt, index++, offset);
    std::vector<RowData> rows;
    const auto& attributes = entity.attributes();
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        RowData row;
        row.key = keyFor(&entity, sqlite3_column_int64(stmt, 0));
        row.values.resize(attributes.size());
        row.links.resize(attributes.size());
        for (std::size_t i = 0; i < attributes.size(); ++i) {
            row.values[i] = readColumn(stmt, static_cast<int>(i) + 1, attributes[i], &row.links[i]);
        }
        rows.push_back(std::move(row));
    }
    Result<std::vector<RowData>> result = rc == SQLITE_DONE ? Result<std::vector<RowData>>(std::move(rows))
                                                            : Result<std::vector<RowData>>(sqlError("Fetching " + entity.name()));
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return result;
}

}  // namespace platform::store::detail
