#include "platform/store/Context.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "platform/DispatchQueue.h"
#include "platform/RunLoop.h"
#include "platform/store/Store.h"
#include "platform/store/StoreCore.h"

namespace platform::store {

using detail::ContextAccess;
using detail::ObjectKey;
using detail::RowData;
using detail::quote;
using detail::storeError;

struct Context::Registry {
    std::unordered_map<const ObjectKey*, std::weak_ptr<ManagedObject>> objects;
    std::size_t pruneAt = 1024;

    void add(const std::shared_ptr<ManagedObject>& object) {
        if (objects.size() >= pruneAt) {
            for (auto it = objects.begin(); it != objects.end();) it = it->second.expired() ? objects.erase(it) : std::next(it);
            pruneAt = std::max<std::size_t>(1024, objects.size() * 2);
        }
        objects[ContextAccess::keyOf(*object).get()] = object;
    }
    std::shared_ptr<ManagedObject> find(const ObjectKey* key) const {
        auto it = objects.find(key);
        return it == objects.end() ? nullptr : it->second.lock();
    }
};

namespace {

void logDropped(const ObjectKey& key) {
    std::fprintf(stderr, "store: dropped a change to %s row %lld, which was deleted from the file\n",
                 key.entity->name().c_str(), static_cast<long long>(key.rowid));
}

Result<void> checkRequired(const std::vector<std::shared_ptr<ManagedObject>>& pending) {
    for (const auto& object : pending) {
        if (object->isDeleted()) continue;
        for (const auto& a : object->entity().attributes()) {
            if (a.required && object->value(a.name).isNull()) {
                return storeError(kMissingRequiredValue, a.name + " is a required value of " + object->entity().name());
            }
        }
    }
    return {};
}

// Orders rows by the sort keys, then saved rows by row id, then unsaved rows by creation.
bool rowBefore(const EntityDescription& entity, const std::vector<SortDescriptor>& sorts, const RowData& a,
               const RowData& b) {
    int r = detail::compareRows(entity, sorts, a, b);
    if (r != 0) return r < 0;
    auto rank = [](const ObjectKey& k) { return k.rowid > 0 ? k.rowid : std::numeric_limits<std::int64_t>::max(); };
    if (rank(*a.key) != rank(*b.key)) return rank(*a.key) < rank(*b.key);
    return a.key->seq < b.key->seq;
}

}  // namespace

Context::Context(Kind kind, std::shared_ptr<detail::StoreCore> core, std::shared_ptr<Context> parent)
    : kind_(kind), core_(std::move(core)), parent_(std::move(parent)), registry_(std::make_unique<Registry>()) {}

Context::~Context() = default;

Error Context::typeMismatch(const std::string& entity) {
    return storeError(kUnknownEntity, "The request's entity \"" + entity + "\" is not the class asked for");
}

std::shared_ptr<Context> Context::newChildContext() {
    return ContextAccess::makeContext(Kind::Child, core_, shared_from_this());
}

std::shared_ptr<ManagedObject> Context::insert(std::string_view entityName) {
    std::lock_guard lock(*core_->mutex);
    const EntityDescription* entity = core_->model->entity(entityName);
    if (!entity) return nullptr;
    RowData row;
    row.key = core_->newKey(entity);
    for (const auto& a : entity->attributes()) row.values.push_back(detail::defaultValue(a));
    row.links.resize(entity->attributes().size());
    auto object = ContextAccess::materialize(*this, std::move(row));
    ContextAccess::markInserted(*this, object);
    return object;
}

namespace {

struct Collected {
    const EntityDescription* entity = nullptr;
    std::vector<RowData> rows;
};

}  // namespace

// Rows matching the request as this context sees them: the file overlaid with the pending
// changes of every ancestor (farthest first) and of this context.
static Result<Collected> collect(Context& context, detail::StoreCore& core, const FetchRequest& request,
                                 const std::vector<const std::vector<std::shared_ptr<ManagedObject>>*>& chain) {
    Collected out;
    out.entity = core.model->entity(request.entityName);
    if (!out.entity) return storeError(kUnknownEntity, "No entity \"" + request.entityName + "\"");
    const EntityDescription& entity = *out.entity;
    auto where = detail::compileWhere(entity, request.predicate);
    if (!where) return where.error();
    auto orderBy = detail::compileOrderBy(entity, request.sortDescriptors);
    if (!orderBy) return orderBy.error();

    std::size_t pendingCount = 0;
    for (const auto* pending : chain) {
        for (const auto& o : *pending) pendingCount += &o->entity() == &entity ? 1 : 0;
    }
    std::int64_t limit = request.limit ? static_cast<std::int64_t>(*request.limit) : -1;
    if (pendingCount == 0) {
        auto rows = core.selectRows(entity, where->sql, where->binds, *orderBy, limit,
                                    static_cast<std::int64_t>(request.offset));
        if (!rows) return rows.error();
        out.rows = std::move(*rows);
        return out;
    }

    // Each pending object takes at most one row out of the file's order, so a page needs no
    // more than offset + limit + that many of the file's first rows, not the whole table.
    std::int64_t fileLimit = request.limit ? static_cast<std::int64_t>(request.offset + *request.limit + pendingCount) : -1;
    auto rows = core.selectRows(entity, where->sql, where->binds, *orderBy, fileLimit, 0);
    if (!rows) return rows.error();
    std::vector<RowData> merged;
    std::unordered_map<const ObjectKey*, std::size_t> position;
    for (auto& row : *rows) {
        position[row.key.get()] = merged.size();
        merged.push_back(std::move(row));
    }
    std::vector<bool> removed(merged.size(), false);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const auto& object : **it) {
            if (&object->entity() != &entity) continue;
            RowData row = ContextAccess::rowOf(*object);
            auto found = position.find(row.key.get());
            if (found != position.end()) removed[found->second] = true;
            if (object->isDeleted() || (row.key->gone && !object->isInserted())) continue;
            if (!detail::evaluateRow(entity, request.predicate, row)) continue;
            position[row.key.get()] = merged.size();
            merged.push_back(std::move(row));
            removed.push_back(false);
        }
    }
    for (std::size_t i = 0; i < merged.size(); ++i) {
        if (!removed[i] && !merged[i].key->gone) out.rows.push_back(std::move(merged[i]));
    }
    std::stable_sort(out.rows.begin(), out.rows.end(), [&](const RowData& a, const RowData& b) {
        return rowBefore(entity, request.sortDescriptors, a, b);
    });
    std::size_t begin = std::min(request.offset, out.rows.size());
    std::size_t end = request.limit ? std::min(out.rows.size(), begin + *request.limit) : out.rows.size();
    out.rows = std::vector<RowData>(std::make_move_iterator(out.rows.begin() + static_cast<std::ptrdiff_t>(begin)),
                                    std::make_move_iterator(out.rows.begin() + static_cast<std::ptrdiff_t>(end)));
    (void)context;
    return out;
}

static std::vector<const std::vector<std::shared_ptr<ManagedObject>>*> pendingChain(Context* context) {
    std::vector<const std::vector<std::shared_ptr<ManagedObject>>*> chain;
    for (Context* c = context; c; c = c->parent().get()) chain.push_back(&ContextAccess::pendingOf(*c));
    return chain;
}

Result<std::vector<std::shared_ptr<ManagedObject>>> Context::fetch(const FetchRequest& request) {
    std::lock_guard lock(*core_->mutex);
    auto collected = collect(*this, *core_, request, pendingChain(this));
    if (!collected) return collected.error();
    std::vector<std::shared_ptr<ManagedObject>> out;
    out.reserve(collected->rows.size());
    for (auto& row : collected->rows) out.push_back(ContextAccess::materialize(*this, std::move(row)));
    return out;
}

Result<std::int64_t> Context::count(const FetchRequest& request) {
    std::lock_guard lock(*core_->mutex);
    auto chain = pendingChain(this);
    bool pendingAny = false;
    for (const auto* pending : chain) {
        for (const auto& o : *pending) pendingAny = pendingAny || o->entity().name() == request.entityName;
    }
    if (pendingAny) {
        auto collected = collect(*this, *core_, request, chain);
        if (!collected) return collected.error();
        return static_cast<std::int64_t>(collected->rows.size());
    }
    const EntityDescription* entity = core_->model->entity(request.entityName);
    if (!entity) return storeError(kUnknownEntity, "No entity \"" + request.entityName + "\"");
    auto where = detail::compileWhere(*entity, request.predicate);
    if (!where) return where.error();
    auto stmt = core_->prepare("SELECT count(*) FROM (SELECT 1 FROM " + quote(entity->name()) + " WHERE " + where->sql +
                               " LIMIT ? OFFSET ?)");
    if (!stmt) return stmt.error();
    int index = 1;
    for (const auto& [value, type] : where->binds) detail::StoreCore::bind(*stmt, index++, value, type);
    sqlite3_bind_int64(*stmt, index++, request.limit ? static_cast<std::int64_t>(*request.limit) : -1);
    sqlite3_bind_int64(*stmt, index++, static_cast<std::int64_t>(request.offset));
    int rc = sqlite3_step(*stmt);
    Result<std::int64_t> result = rc == SQLITE_ROW ? Result<std::int64_t>(sqlite3_column_int64(*stmt, 0))
                                                   : Result<std::int64_t>(core_->sqlError("Counting " + entity->name()));
    sqlite3_reset(*stmt);
    sqlite3_clear_bindings(*stmt);
    return result;
}

Result<bool> Context::exists(const FetchRequest& request) {
    FetchRequest one = request;
    one.limit = 1;
    auto n = count(one);
    if (!n) return n.error();
    return *n > 0;
}

void Context::deleteObject(const std::shared_ptr<ManagedObject>& object) {
    if (!object) return;
    std::lock_guard lock(*core_->mutex);
    if (object->context().get() != this) {
        std::fprintf(stderr, "store: ignored deleting an object of another context\n");
        return;
    }
    ContextAccess::markDeleted(*this, object);
}

bool Context::hasChanges() const {
    std::lock_guard lock(*core_->mutex);
    return !pending_.empty();
}

Result<void> Context::save() {
    std::lock_guard lock(*core_->mutex);
    if (pending_.empty()) return {};
    if (auto r = checkRequired(pending_); !r) return r;
    if (kind_ == Kind::Child) return ContextAccess::saveIntoParent(*this);
    return ContextAccess::saveToFile(*this);
}

void Context::perform(std::function<void()> work) {
    auto self = shared_from_this();
    if (kind_ == Kind::Main) {
        DispatchQueue::main()->async([self, work = std::move(work)] { work(); });
        return;
    }
    std::shared_ptr<DispatchQueue> queue;
    {
        std::lock_guard lock(*core_->mutex);
        if (!queue_) queue_ = DispatchQueue::makeSerial("platform.store.context");
        queue = queue_;
    }
    queue->async([self, work = std::move(work)] { work(); });
}

void Context::performAndWait(const std::function<void()>& work) {
    if (kind_ == Kind::Main) {
        if (RunLoop::isMainThread()) {
            work();
        } else {
            DispatchQueue::main()->sync(work);
        }
        return;
    }
    std::shared_ptr<DispatchQueue> queue;
    {
        std::lock_guard lock(*core_->mutex);
        if (!queue_) queue_ = DispatchQueue::makeSerial("platform.store.context");
        queue = queue_;
    }
    if (queue->isCurrent()) {
        work();
    } else {
        queue->sync(work);
    }
}

namespace detail {

std::shared_ptr<Context> ContextAccess::makeContext(Context::Kind kind, std::shared_ptr<StoreCore> core,
                                                    std::shared_ptr<Context> parent) {
    std::lock_guard lock(*core->mutex);
    std::shared_ptr<Context> context(new Context(kind, core, std::move(parent)));
    auto& list = core->contexts;
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& w) { return w.expired(); }), list.end());
    list.push_back(context);
    return context;
}

const std::vector<std::shared_ptr<ManagedObject>>& ContextAccess::pendingOf(const Context& context) {
    return context.pending_;
}

void ContextAccess::markInserted(Context& context, const std::shared_ptr<ManagedObject>& object) {
    object->inserted_ = true;
    noteChanged(context, object);
}

void ContextAccess::markDeleted(Context& context, const std::shared_ptr<ManagedObject>& object) {
    object->deleted_ = true;
    noteChanged(context, object);
}

void ContextAccess::noteChanged(Context& context, const std::shared_ptr<ManagedObject>& object) {
    if (object->pending_) return;
    object->pending_ = true;
    context.pending_.push_back(object);
}

RowData ContextAccess::rowOf(const ManagedObject& object) {
    return RowData{object.key_, object.values_, object.links_};
}

std::vector<std::shared_ptr<ManagedObject>> ContextAccess::liveObjects(Context& context, const ObjectKey* key) {
    std::vector<std::shared_ptr<ManagedObject>> out;
    if (auto o = context.registry_->find(key)) out.push_back(std::move(o));
    return out;
}

void ContextAccess::refreshUnchanged(ManagedObject& object, const RowData& row) {
    for (std::size_t i = 0; i < object.values_.size() && i < row.values.size(); ++i) {
        if (object.changed_[i]) continue;
        object.values_[i] = row.values[i];
        object.links_[i] = row.links[i];
    }
}

void ContextAccess::setLink(ManagedObject& object, int index, std::shared_ptr<ObjectKey> owner) {
    auto i = static_cast<std::size_t>(index);
    if (object.links_[i] == owner) return;
    object.links_[i] = std::move(owner);
    object.changed_[i] = true;
    if (auto context = object.context_.lock()) noteChanged(*context, object.shared_from_this());
}

std::shared_ptr<ObjectKey> ContextAccess::link(const ManagedObject& object, int index) {
    return object.links_[static_cast<std::size_t>(index)];
}

std::shared_ptr<ManagedObject> ContextAccess::materialize(Context& context, RowData row) {
    if (auto existing = context.registry_->find(row.key.get())) {
        if (!existing->pending_) refreshUnchanged(*existing, row);
        return existing;
    }
    const EntityDescription* entity = row.key->entity;
    auto object = entity->makeObject();
    object->entity_ = entity;
    object->model_ = context.core_->model;
    object->mutex_ = context.core_->mutex;
    object->key_ = std::move(row.key);
    object->context_ = context.weak_from_this();
    object->values_ = std::move(row.values);
    object->links_ = std::move(row.links);
    object->changed_.assign(entity->attributes().size(), false);
    context.registry_->add(object);
    return object;
}

std::shared_ptr<ManagedObject> ContextAccess::objectFor(Context& context, const std::shared_ptr<ObjectKey>& key) {
    if (!key) return nullptr;
    if (auto existing = context.registry_->find(key.get())) return existing;
    // The nearest ancestor that holds the row, else the file.
    for (Context* c = context.parent_.get(); c; c = c->parent_.get()) {
        if (auto held = c->registry_->find(key.get())) {
            if (held->deleted_) return nullptr;
            return materialize(context, rowOf(*held));
        }
    }
    if (key->rowid <= 0 || key->gone) return nullptr;
    auto rows = context.core_->selectRows(*key->entity, "\"_id\" = ?", {{Value(key->rowid), AttributeType::Int64}}, "", 1, 0);
    if (!rows || rows->empty()) return nullptr;
    return materialize(context, std::move(rows->front()));
}

Result<void> ContextAccess::saveIntoParent(Context& child) {
    Context& parent = *child.parent_;
    for (const auto& object : child.pending_) {
        const auto& key = object->key_;
        if (object->inserted_) {
            if (object->deleted_) continue;
            auto target = parent.registry_->find(key.get());
            if (!target) {
                target = materialize(parent, rowOf(*object));
                target->inserted_ = true;
            } else {
                target->values_ = object->values_;
                target->links_ = object->links_;
            }
            noteChanged(parent, target);
            continue;
        }
        if (key->gone) {
            logDropped(*key);
            continue;
        }
        auto target = objectFor(parent, key);
        if (!target) {
            logDropped(*key);
            continue;
        }
        if (object->deleted_) {
            target->deleted_ = true;
            noteChanged(parent, target);
            continue;
        }
        bool any = false;
        for (std::size_t i = 0; i < object->changed_.size(); ++i) {
            if (!object->changed_[i]) continue;
            target->values_[i] = object->values_[i];
            target->links_[i] = object->links_[i];
            target->changed_[i] = true;
            any = true;
        }
        if (any) noteChanged(parent, target);
    }
    clearPending(child);
    return {};
}

void ContextAccess::clearPending(Context& context) {
    for (const auto& object : context.pending_) {
        object->pending_ = false;
        object->inserted_ = false;
        object->changed_.assign(object->changed_.size(), false);
    }
    context.pending_.clear();
}

namespace {

struct Transaction {
    StoreCore& core;
    std::vector<std::shared_ptr<ObjectKey>> assigned;
    bool open = false;

    Result<void> begin() {
        auto r = core.exec("BEGIN IMMEDIATE");
        open = r.ok();
        return r;
    }
    Error fail(Error error) {
        if (open) core.exec("ROLLBACK");
        open = false;
        // Inserts that did not commit have no row.
        for (auto& key : assigned) key->rowid = 0;
        return error;
    }
    Result<void> step(sqlite3_stmt* stmt, const std::string& what) {
        int rc = sqlite3_step(stmt);
        Error error = core.sqlError(what);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (rc != SQLITE_DONE) return fail(error);
        return {};
    }
};

}  // namespace

Result<void> ContextAccess::saveToFile(Context& context) {
    StoreCore& core = *context.core_;
    Transaction tx{core, {}, false};
    if (auto r = tx.begin(); !r) return r;

    std::vector<std::shared_ptr<ManagedObject>> inserts, updates, deletes;
    for (const auto& o : context.pending_) {
        if (o->inserted_) {
            if (!o->deleted_) inserts.push_back(o);
        } else if (o->deleted_) {
            deletes.push_back(o);
        } else {
            updates.push_back(o);
        }
    }
    // Owners first, so their children can name their row ids.
    std::stable_sort(inserts.begin(), inserts.end(),
                     [](const auto& a, const auto& b) { return a->entity().depth() < b->entity().depth(); });

    for (const auto& o : inserts) {
        const EntityDescription& entity = o->entity();
        std::string columns, marks;
        for (const auto& a : entity.attributes()) {
            columns += (columns.empty() ? "" : ", ") + quote(a.name);
            marks += marks.empty() ? "?" : ", ?";
        }
        std::string sql = columns.empty() ? "INSERT INTO " + quote(entity.name()) + " DEFAULT VALUES"
                                          : "INSERT INTO " + quote(entity.name()) + " (" + columns + ") VALUES (" + marks + ")";
        auto stmt = core.prepare(sql);
        if (!stmt) return tx.fail(stmt.error());
        const auto& attributes = entity.attributes();
        for (std::size_t i = 0; i < attributes.size(); ++i) {
            if (attributes[i].type == AttributeType::Owner) {
                const auto& owner = o->links_[i];
                Value id = owner && owner->rowid > 0 && !owner->gone ? Value(owner->rowid) : Value();
                StoreCore::bind(*stmt, static_cast<int>(i) + 1, id, AttributeType::Int64);
            } else {
                StoreCore::bind(*stmt, static_cast<int>(i) + 1, o->values_[i], attributes[i].type);
            }
        }
        if (auto r = tx.step(*stmt, "Inserting into " + entity.name()); !r) return r;
        o->key_->rowid = sqlite3_last_insert_rowid(core.db);
        tx.assigned.push_back(o->key_);
    }

    std::vector<std::shared_ptr<ObjectKey>> vanished;
    for (const auto& o : updates) {
        const EntityDescription& entity = o->entity();
        if (o->key_->gone) {
            logDropped(*o->key_);
            continue;
        }
        std::string set;
        std::vector<std::size_t> changed;
        for (std::size_t i = 0; i < o->changed_.size(); ++i) {
            if (!o->changed_[i]) continue;
            set += (set.empty() ? "" : ", ") + quote(entity.attributes()[i].name) + " = ?";
            changed.push_back(i);
        }
        if (changed.empty()) continue;
        auto stmt = core.prepare("UPDATE " + quote(entity.name()) + " SET " + set + " WHERE \"_id\" = ?");
        if (!stmt) return tx.fail(stmt.error());
        int index = 1;
        for (std::size_t i : changed) {
            const auto& a = entity.attributes()[i];
            if (a.type == AttributeType::Owner) {
                const auto& owner = o->links_[i];
                Value id = owner && owner->rowid > 0 && !owner->gone ? Value(owner->rowid) : Value();
                StoreCore::bind(*stmt, index++, id, AttributeType::Int64);
            } else {
                StoreCore::bind(*stmt, index++, o->values_[i], a.type);
            }
        }
        StoreCore::bind(*stmt, index, Value(o->key_->rowid), AttributeType::Int64);
        if (auto r = tx.step(*stmt, "Updating " + entity.name()); !r) return r;
        // The row went away under us: the change is dropped, never written back as a new row.
        if (sqlite3_changes(core.db) == 0) vanished.push_back(o->key_);
    }

    for (const auto& o : deletes) {
        const EntityDescription& entity = o->entity();
        if (o->key_->gone) continue;
        auto stmt = core.prepare("DELETE FROM " + quote(entity.name()) + " WHERE \"_id\" = ?");
        if (!stmt) return tx.fail(stmt.error());
        StoreCore::bind(*stmt, 1, Value(o->key_->rowid), AttributeType::Int64);
        if (auto r = tx.step(*stmt, "Deleting from " + entity.name()); !r) return r;
        // Children of a deleted owner lose their owner.
        for (const auto& child : core.model->entities()) {
            for (const auto& a : child.attributes()) {
                if (a.type != AttributeType::Owner || a.ownerEntity != entity.name()) continue;
                auto nullify = core.prepare("UPDATE " + quote(child.name()) + " SET " + quote(a.name) + " = NULL WHERE " +
                                            quote(a.name) + " = ?");
                if (!nullify) return tx.fail(nullify.error());
                StoreCore::bind(*nullify, 1, Value(o->key_->rowid), AttributeType::Int64);
                if (auto r = tx.step(*nullify, "Unlinking " + child.name()); !r) return r;
            }
        }
    }

    if (auto r = core.exec("COMMIT"); !r) return tx.fail(r.error());
    tx.open = false;
    for (const auto& key : tx.assigned) core.rememberKey(key);
    for (const auto& key : vanished) {
        logDropped(*key);
        key->gone = true;
    }
    for (const auto& o : deletes) o->key_->gone = true;
    clearPending(context);
    return {};
}

}  // namespace detail

}  // namespace platform::store
