#include "platform/store/Model.h"

#include <set>

#include "platform/store/Store.h"

namespace platform::store {

namespace {
Error modelError(const std::string& text) { return Error::withDescription(kStoreErrorDomain, kUnknownEntity, text); }
}  // namespace

Result<std::shared_ptr<const Model>> Model::make(std::string name, std::vector<EntityDescription> entities) {
    std::shared_ptr<Model> model(new Model());
    model->name_ = std::move(name);
    model->entities_ = std::move(entities);
    std::set<std::string> names;
    for (const auto& e : model->entities_) {
        if (!names.insert(e.name()).second) return modelError("Entity declared twice: " + e.name());
        std::set<std::string> attributes{"_id"};
        for (const auto& a : e.attributes()) {
            if (!attributes.insert(a.name).second) return modelError("Attribute declared twice: " + e.name() + "." + a.name);
        }
    }
    // Each link becomes an owner column on its child.
    for (const auto& owner : model->entities_) {
        for (const ToMany& link : owner.links()) {
            EntityDescription* child = nullptr;
            for (auto& e : model->entities_) {
                if (e.name() == link.childEntity()) child = &e;
            }
            if (!child) return modelError("Link " + owner.name() + "." + link.name() + " names no entity");
            if (child->indexOf(link.inverse()) >= 0) {
                return modelError("Link column clashes with an attribute: " + child->name() + "." + link.inverse());
            }
            child->addOwnerColumn(link.inverse(), owner.name());
        }
    }
    // Owners are written before their children; depth is the longest owner chain above.
    for (std::size_t round = 0; round < model->entities_.size(); ++round) {
        for (auto& e : model->entities_) {
            int depth = 0;
            for (const auto& a : e.attributes()) {
                if (a.type != AttributeType::Owner) continue;
                for (const auto& o : model->entities_) {
                    if (o.name() == a.ownerEntity && o.name() != e.name()) depth = std::max(depth, o.depth() + 1);
                }
            }
            e.setDepth(depth);
        }
    }
    return std::shared_ptr<const Model>(std::move(model));
}

const EntityDescription* Model::entity(std::string_view name) const {
    for (const auto& e : entities_) {
        if (e.name() == name) return &e;
    }
    return nullptr;
}

}  // namespace platform::store
