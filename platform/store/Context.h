#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/Error.h"
#include "platform/store/FetchRequest.h"
#include "platform/store/ManagedObject.h"

namespace platform {
class DispatchQueue;
}

namespace platform::store {

namespace detail {
class StoreCore;
class ContextAccess;
}  // namespace detail

// A scratch pad of objects over the store. The main context belongs to the main thread and its
// save writes the file in one transaction, committed before save() returns. A child context
// (of the main context or of another child) is used on any one thread at a time, directly or
// through perform() on its own serial queue; its save moves its changes into its parent.
// Fetches see the context's own pending changes and those of its ancestors.
class Context : public std::enable_shared_from_this<Context> {
public:
    enum class Kind { Main, Child };

    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    Kind kind() const { return kind_; }
    std::shared_ptr<Context> parent() const { return parent_; }
    // A new child whose parent is this context. Dropping it drops its unsaved changes.
    std::shared_ptr<Context> newChildContext();

    // Null for an entity the model does not have.
    std::shared_ptr<ManagedObject> insert(std::string_view entityName);
    template <class E>
    std::shared_ptr<E> insert() {
        return std::static_pointer_cast<E>(insert(E::entityName));
    }

    Result<std::vector<std::shared_ptr<ManagedObject>>> fetch(const FetchRequest& request);
    template <class E>
    Result<std::vector<std::shared_ptr<E>>> fetch(const FetchRequest& request) {
        auto rows = fetch(request);
        if (!rows) return rows.error();
        if (request.entityName != E::entityName) return typeMismatch(request.entityName);
        std::vector<std::shared_ptr<E>> out;
        out.reserve(rows->size());
        for (auto& o : *rows) out.push_back(std::static_pointer_cast<E>(o));
        return out;
    }
    Result<std::int64_t> count(const FetchRequest& request);
    Result<bool> exists(const FetchRequest& request);

    // Marks the object deleted here; its row goes with the save. Objects of other contexts
    // are ignored.
    void deleteObject(const std::shared_ptr<ManagedObject>& object);

    bool hasChanges() const;
    // Main: one transaction, committed before returning. Child: into the parent. A failed save
    // answers the error and keeps every change pending.
    Result<void> save();
    // Runs `work` on the context's queue (the main queue for the main context).
    void perform(std::function<void()> work);
    void performAndWait(const std::function<void()>& work);

private:
    friend class detail::ContextAccess;
    Context(Kind kind, std::shared_ptr<detail::StoreCore> core, std::shared_ptr<Context> parent);
    static Error typeMismatch(const std::string& entity);

    Kind kind_;
    std::shared_ptr<detail::StoreCore> core_;
    std::shared_ptr<Context> parent_;
    std::shared_ptr<DispatchQueue> queue_;  // children only, made on first perform
    // Objects with pending changes, in the order they were first changed.
    std::vector<std::shared_ptr<ManagedObject>> pending_;
    // Every object of this context that is still alive, by row identity.
    struct Registry;
    std::unique_ptr<Registry> registry_;
};

}  // namespace platform::store
