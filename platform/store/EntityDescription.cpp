#include "platform/store/EntityDescription.h"

#include "platform/store/ManagedObject.h"

namespace platform::store {

EntityDescription::EntityDescription(std::string name, std::vector<Member> members, Factory factory)
    : name_(std::move(name)), factory_(std::move(factory)) {
    for (auto& m : members) {
        if (m.attribute) attributes_.push_back(std::move(*m.attribute));
        if (m.link) links_.push_back(*m.link);
    }
}

int EntityDescription::indexOf(std::string_view attributeName) const {
    for (std::size_t i = 0; i < attributes_.size(); ++i) {
        if (attributes_[i].name == attributeName) return static_cast<int>(i);
    }
    return -1;
}

const AttributeDescription* EntityDescription::attribute(std::string_view attributeName) const {
    int i = indexOf(attributeName);
    return i < 0 ? nullptr : &attributes_[static_cast<std::size_t>(i)];
}

std::shared_ptr<ManagedObject> EntityDescription::makeObject() const {
    return factory_ ? factory_() : std::make_shared<ManagedObject>();
}

void EntityDescription::addOwnerColumn(const std::string& column, const std::string& ownerEntity) {
    attributes_.push_back({column, AttributeType::Owner, Value(), false, ownerEntity});
}

}  // namespace platform::store
