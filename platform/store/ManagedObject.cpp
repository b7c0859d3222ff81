#include "platform/store/ManagedObject.h"

#include <cstdio>

#include "platform/store/Context.h"
#include "platform/store/StoreCore.h"

namespace platform::store {

namespace {

// Objects made outside a context have no mutex; they are never shared.
struct MaybeLock {
    explicit MaybeLock(const std::shared_ptr<std::recursive_mutex>& m) : mutex(m.get()) {
        if (mutex) mutex->lock();
    }
    ~MaybeLock() {
        if (mutex) mutex->unlock();
    }
    std::recursive_mutex* mutex;
};

}  // namespace

ManagedObject::ManagedObject() = default;
ManagedObject::~ManagedObject() = default;

Value ManagedObject::value(std::string_view name) const {
    if (!entity_) return Value();
    MaybeLock lock(mutex_);
    int i = entity_->indexOf(name);
    if (i < 0 || entity_->attributes()[static_cast<std::size_t>(i)].type == AttributeType::Owner) return Value();
    return values_[static_cast<std::size_t>(i)];
}

bool ManagedObject::setValue(std::string_view name, Value v) {
    if (!entity_) return false;
    MaybeLock lock(mutex_);
    int i = entity_->indexOf(name);
    if (i < 0) return false;
    const AttributeDescription& a = entity_->attributes()[static_cast<std::size_t>(i)];
    if (a.type == AttributeType::Owner) return false;
    Value converted = detail::toStoredKind(a, v);
    if (converted.isNull()) converted = detail::defaultValue(a);
    auto index = static_cast<std::size_t>(i);
    if (values_[index] == converted && converted.kind() == values_[index].kind()) return true;
    values_[index] = std::move(converted);
    changed_[index] = true;
    if (auto context = context_.lock()) detail::ContextAccess::noteChanged(*context, shared_from_this());
    return true;
}

Value::Dictionary ManagedObject::dictionary() const {
    Value::Dictionary out;
    if (!entity_) return out;
    MaybeLock lock(mutex_);
    const auto& attributes = entity_->attributes();
    for (std::size_t i = 0; i < attributes.size(); ++i) {
        if (attributes[i].type == AttributeType::Owner || values_[i].isNull()) continue;
        out[attributes[i].name] = values_[i];
    }
    return out;
}

std::shared_ptr<Context> ManagedObject::context() const { return context_.lock(); }

std::int64_t ManagedObject::rowId() const {
    MaybeLock lock(mutex_);
    return key_ ? key_->rowid : 0;
}

bool ManagedObject::isInserted() const {
    MaybeLock lock(mutex_);
    return inserted_;
}

bool ManagedObject::isDeleted() const {
    MaybeLock lock(mutex_);
    return deleted_;
}

bool ManagedObject::isUpdated() const {
    MaybeLock lock(mutex_);
    if (inserted_ || deleted_) return false;
    for (bool c : changed_) {
        if (c) return true;
    }
    return false;
}

bool ManagedObject::isGone() const {
    MaybeLock lock(mutex_);
    return key_ && key_->gone;
}

std::vector<std::shared_ptr<ManagedObject>> ManagedObject::children(const ToMany& link) const {
    auto context = context_.lock();
    if (!context || !entity_) return {};
    std::uint64_t seq;
    std::int64_t rowid;
    {
        MaybeLock lock(mutex_);
        seq = key_->seq;
        rowid = key_->rowid;
    }
    FetchRequest request(link.childEntity());
    request.where(Predicate::owner(link.inverse(), seq, rowid));
    auto rows = context->fetch(request);
    if (!rows) {
        std::fprintf(stderr, "store: %s\n", rows.error().localizedDescription().c_str());
        return {};
    }
    return std::move(*rows);
}

void ManagedObject::addChild(const ToMany& link, const std::shared_ptr<ManagedObject>& child) {
    if (!child || !child->entity_ || child->entity_->name() != link.childEntity()) return;
    MaybeLock lock(mutex_);
    int i = child->entity_->indexOf(link.inverse());
    if (i < 0) return;
    detail::ContextAccess::setLink(*child, i, key_);
}

void ManagedObject::removeChild(const ToMany& link, const std::shared_ptr<ManagedObject>& child) {
    if (!child || !child->entity_ || child->entity_->name() != link.childEntity()) return;
    MaybeLock lock(mutex_);
    int i = child->entity_->indexOf(link.inverse());
    if (i < 0 || detail::ContextAccess::link(*child, i) != key_) return;
    detail::ContextAccess::setLink(*child, i, nullptr);
}

std::shared_ptr<ManagedObject> ManagedObject::owner(const ToMany& link) const {
    if (!entity_) return nullptr;
    auto context = context_.lock();
    if (!context) return nullptr;
    MaybeLock lock(mutex_);
    int i = entity_->indexOf(link.inverse());
    if (i < 0) return nullptr;
    return detail::ContextAccess::objectFor(*context, links_[static_cast<std::size_t>(i)]);
}

}  // namespace platform::store
