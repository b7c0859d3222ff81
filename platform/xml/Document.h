#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/Error.h"
#include "platform/xml/Element.h"

namespace platform::xml {

// A parsed XML document: an owned, immutable element tree. Copies share the tree.
//
// Parsing takes the character encoding from the XML declaration (UTF-8 without one), never
// touches the network, loads no external DTD or entity, expands no declared entity (a
// reference to one is malformed input) and keeps libxml2's size and depth limits.
class Document {
public:
    // Error domain of malformed input; codes are the parser's error numbers.
    static constexpr const char* kErrorDomain = "NSXMLParserErrorDomain";
    // User-info keys of a parse error.
    static constexpr const char* kErrorMessageKey = "NSXMLParserErrorMessage";
    static constexpr const char* kErrorLineKey = "NSXMLParserErrorLineNumber";
    static constexpr const char* kErrorColumnKey = "NSXMLParserErrorColumn";

    static Result<Document> parse(std::span<const std::uint8_t> bytes);
    static Result<Document> parse(std::string_view text);
    static Result<Document> parse(const std::vector<std::uint8_t>& bytes) {
        return parse(std::span<const std::uint8_t>(bytes.data(), bytes.size()));
    }

    const Element& root() const;
    // Number of elements in the tree.
    std::size_t elementCount() const;

    struct Storage;

private:
    explicit Document(std::shared_ptr<const Storage> storage) : storage_(std::move(storage)) {}
    std::shared_ptr<const Storage> storage_;
};

}  // namespace platform::xml
