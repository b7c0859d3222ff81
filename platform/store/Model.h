#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Error.h"
#include "platform/store/EntityDescription.h"

namespace platform::store {

// A store's model: its entities in declaration order, with to-many links wired to owner
// columns on the children.
class Model {
public:
    // Answers an error for a duplicate entity, a link to an unknown entity or a name clash.
    static Result<std::shared_ptr<const Model>> make(std::string name, std::vector<EntityDescription> entities);

    const std::string& name() const { return name_; }
    const std::vector<EntityDescription>& entities() const { return entities_; }
    const EntityDescription* entity(std::string_view name) const;

private:
    Model() = default;
    std::string name_;
    std::vector<EntityDescription> entities_;
};

}  // namespace platform::store
