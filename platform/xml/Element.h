#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::xml {

class Document;

// An attribute as written, namespace declarations excluded.
struct Attribute {
    std::string_view localName;
    std::string_view namespaceURI;  // empty when unqualified
    std::string_view prefix;
    std::string value;
};

// One element of a parsed document. Owned by its Document and valid while any copy of that
// Document lives; never copied out of it. Names are compared by local name only, so a reply
// reads the same whatever prefixes the server chose.
class Element {
public:
    // Local name without prefix.
    std::string_view name() const { return localName_; }
    std::string_view namespaceURI() const { return namespaceURI_; }
    std::string_view prefix() const { return prefix_; }

    // The element's own text and CDATA content, concatenated in document order (text inside
    // child elements is not included). Empty when there is none; hasText() tells the two apart.
    const std::string& text() const { return text_; }
    bool hasText() const { return hasText_; }

    // Child elements in document order.
    const std::vector<const Element*>& children() const { return children_; }
    bool hasChildren() const { return !children_.empty(); }
    const Element* parent() const { return parent_; }

    // First child with local name `name`; null when there is none.
    const Element* firstChild(std::string_view name) const;
    // Every child with local name `name`, in order.
    std::vector<const Element*> children(std::string_view name) const;
    // Text of the first child named `name`; nothing when there is no such child.
    std::optional<std::string> textOfFirstChild(std::string_view name) const;
    // Follows first children by local name: find({"Body", "Fault"}). Null when a step is missing.
    const Element* find(std::initializer_list<std::string_view> path) const;

    const std::vector<Attribute>& attributes() const { return attributes_; }
    // Value of the attribute with local name `name` (any namespace).
    std::optional<std::string_view> attribute(std::string_view name) const;

    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;
    Element() = default;

private:
    friend class Document;
    friend struct TreeBuilder;

    std::string_view localName_;
    std::string_view namespaceURI_;
    std::string_view prefix_;
    std::string text_;
    bool hasText_ = false;
    const Element* parent_ = nullptr;
    std::vector<const Element*> children_;
    std::vector<Attribute> attributes_;
};

}  // namespace platform::xml
