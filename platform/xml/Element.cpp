#include "platform/xml/Element.h"

namespace platform::xml {

const Element* Element::firstChild(std::string_view name) const {
    for (const Element* child : children_) {
        if (child->localName_ == name) return child;
    }
    return nullptr;
}

std::vector<const Element*> Element::children(std::string_view name) const {
    std::vector<const Element*> found;
    for (const Element* child : children_) {
        if (child->localName_ == name) found.push_back(child);
    }
    return found;
}

std::optional<std::string> Element::textOfFirstChild(std::string_view name) const {
    const Element* child = firstChild(name);
    if (!child) return std::nullopt;
    return child->text_;
}

const Element* Element::find(std::initializer_list<std::string_view> path) const {
    const Element* at = this;
    for (std::string_view step : path) {
        at = at->firstChild(step);
        if (!at) return nullptr;
    }
    return at;
}

std::optional<std::string_view> Element::attribute(std::string_view name) const {
    for (const Attribute& attribute : attributes_) {
        if (attribute.localName == name) return std::string_view(attribute.value);
    }
    return std::nullopt;
}

}  // namespace platform::xml
