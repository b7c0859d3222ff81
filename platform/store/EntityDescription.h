#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/Attribute.h"

namespace platform::store {

class ManagedObject;

// One entity of a model: its table, attributes (in declaration order) and to-many links, and
// the factory of its object class.
class EntityDescription {
public:
    // What a model declaration lists: attribute constants, attributes with defaults, links.
    struct Member {
        template <class T>
        Member(const Attribute<T>& attribute) : attribute(attribute.description()) {}
        Member(AttributeDescription description) : attribute(std::move(description)) {}
        Member(const ToMany& link) : link(link) {}
        std::optional<AttributeDescription> attribute;
        std::optional<ToMany> link;
    };
    using Factory = std::function<std::shared_ptr<ManagedObject>()>;

    EntityDescription(std::string name, std::vector<Member> members, Factory factory = {});

    // Declares entity class E (E::entityName, E::members()), creating E objects.
    template <class E>
    static EntityDescription of() {
        return EntityDescription(E::entityName, E::members(), [] { return std::make_shared<E>(); });
    }

    const std::string& name() const { return name_; }
    const std::vector<AttributeDescription>& attributes() const { return attributes_; }
    const std::vector<ToMany>& links() const { return links_; }
    // Index into attributes(), or -1.
    int indexOf(std::string_view attributeName) const;
    const AttributeDescription* attribute(std::string_view attributeName) const;
    std::shared_ptr<ManagedObject> makeObject() const;

    // Used by Model while wiring links: adds the owner column of a link to this (child) entity.
    void addOwnerColumn(const std::string& column, const std::string& ownerEntity);
    // Owners before children (0 for an entity nobody owns); set by Model.
    int depth() const { return depth_; }
    void setDepth(int depth) { depth_ = depth; }

private:
    std::string name_;
    std::vector<AttributeDescription> attributes_;
    std::vector<ToMany> links_;
    Factory factory_;
    int depth_ = 0;
};

}  // namespace platform::store
