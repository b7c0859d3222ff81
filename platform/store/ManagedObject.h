#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Value.h"
#include "platform/store/Attribute.h"
#include "platform/store/EntityDescription.h"
#include "platform/store/FetchRequest.h"

namespace platform::store {

class Context;
class Model;

namespace detail {
struct ObjectKey;
class ContextAccess;
}  // namespace detail

// One row of an entity, living in one context. Values are read and written through the
// entity's attribute constants; a change is tracked by the context and written by its save.
// An object stays readable after its context is gone.
class ManagedObject : public std::enable_shared_from_this<ManagedObject> {
public:
    ManagedObject();
    virtual ~ManagedObject();
    ManagedObject(const ManagedObject&) = delete;
    ManagedObject& operator=(const ManagedObject&) = delete;

    template <class T>
    typename Attribute<T>::Get get(const Attribute<T>& attribute) const {
        return convert<T>(value(attribute.name()));
    }
    template <class T>
    void set(const Attribute<T>& attribute, const typename Attribute<T>::Get& v) {
        setValue(attribute.name(), Value(v));
    }
    void set(const Attribute<std::string>& attribute, const char* text) { setValue(attribute.name(), text ? Value(text) : Value()); }
    void set(const Attribute<std::string>& attribute, std::string text) { setValue(attribute.name(), Value(std::move(text))); }
    void set(const Attribute<Date>& attribute, Date date) { setValue(attribute.name(), Value(date)); }

    // By name: unknown names read as null and are refused on write (answering false). Written
    // values are converted to the attribute's type; null unsets (integers and Booleans: 0 / false).
    Value value(std::string_view name) const;
    bool setValue(std::string_view name, Value value);
    // All attributes that are set, by name (owner columns left out).
    Value::Dictionary dictionary() const;

    const EntityDescription& entity() const { return *entity_; }
    std::shared_ptr<Context> context() const;
    // Saved row id; 0 until the insert is saved to the file.
    std::int64_t rowId() const;
    bool isInserted() const;
    bool isDeleted() const;
    bool isUpdated() const;
    // The row has been deleted in the file (by a save elsewhere or a batch delete).
    bool isGone() const;

    // To-many links (on the owner) and the owner (on the child).
    std::vector<std::shared_ptr<ManagedObject>> children(const ToMany& link) const;
    template <class E>
    std::vector<std::shared_ptr<E>> children(const ToMany& link) const {
        std::vector<std::shared_ptr<E>> out;
        for (auto& o : children(link)) out.push_back(std::static_pointer_cast<E>(o));
        return out;
    }
    void addChild(const ToMany& link, const std::shared_ptr<ManagedObject>& child);
    void removeChild(const ToMany& link, const std::shared_ptr<ManagedObject>& child);
    std::shared_ptr<ManagedObject> owner(const ToMany& link) const;

private:
    friend class detail::ContextAccess;

    template <class T>
    static typename Attribute<T>::Get convert(const Value& v) {
        if constexpr (std::is_same_v<T, std::string>) {
            if (auto* s = v.stringPtr()) return *s;
            return std::nullopt;
        } else if constexpr (std::is_same_v<T, Date>) {
            return v.asDate();
        } else if constexpr (std::is_same_v<T, Value>) {
            return v;
        } else if constexpr (std::is_same_v<T, bool>) {
            return v.boolValue();
        } else {
            return static_cast<T>(v.intValue());
        }
    }

    const EntityDescription* entity_ = nullptr;
    std::shared_ptr<const Model> model_;
    std::shared_ptr<std::recursive_mutex> mutex_;
    std::shared_ptr<detail::ObjectKey> key_;
    std::weak_ptr<Context> context_;
    std::vector<Value> values_;
    std::vector<std::shared_ptr<detail::ObjectKey>> links_;  // owner columns only
    std::vector<bool> changed_;
    bool inserted_ = false;
    bool deleted_ = false;
    bool pending_ = false;
};

// Base of generated entity classes: `class Timelog : public Entity<Timelog>` with
// `static constexpr const char* entityName` and `static std::vector<EntityDescription::Member> members()`.
template <class E>
class Entity : public ManagedObject {
public:
    static FetchRequest fetchRequest() { return FetchRequest(E::entityName); }
};

}  // namespace platform::store
