#include "platform/xml/Document.h"

#include <climits>
#include <cstring>
#include <deque>
#include <mutex>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

namespace platform::xml {

struct Document::Storage {
    std::deque<Element> elements;
    xmlDictPtr dict = nullptr;  // owns every name and namespace text the elements point at

    ~Storage() {
        if (dict) xmlDictFree(dict);
    }
};

namespace {

std::string_view view(const xmlChar* text) {
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

// With entity substitution off, libxml2 hands attribute values over with "&" kept as "&#38;".
std::string attributeValue(const xmlChar* begin, const xmlChar* end) {
    std::string value(reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end - begin));
    if (value.find('&') == std::string::npos) return value;
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size();) {
        if (value.compare(i, 5, "&#38;") == 0) {
            out += '&';
            i += 5;
        } else {
            out += value[i++];
        }
    }
    return out;
}

void ignoreError(void*, xmlErrorPtr) {}

void initialiseOnce() {
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

Error parseError(int code, const std::string& message, int line, int column) {
    Value::Dictionary info;
    if (!message.empty()) {
        std::string text = message;
        while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
        info.emplace(Document::kErrorMessageKey, Value(std::move(text)));
    }
    if (line > 0) info.emplace(Document::kErrorLineKey, Value(line));
    if (column > 0) info.emplace(Document::kErrorColumnKey, Value(column));
    return Error(Document::kErrorDomain, code, std::move(info));
}

}  // namespace

// Builds the tree straight from SAX events: no intermediate libxml2 tree.
struct TreeBuilder {
    Document::Storage* storage;
    Element* current = nullptr;
    Element* root = nullptr;

    static void startElement(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar* uri,
                             int, const xmlChar**, int attributeCount, int, const xmlChar** attributes) {
        auto* self = static_cast<TreeBuilder*>(ctx);
        Element& element = self->storage->elements.emplace_back();
        element.localName_ = view(localname);
        element.prefix_ = view(prefix);
        element.namespaceURI_ = view(uri);
        element.parent_ = self->current;
        if (attributeCount > 0) {
            element.attributes_.reserve(static_cast<std::size_t>(attributeCount));
            for (int i = 0; i < attributeCount; ++i) {
                const xmlChar** a = attributes + 5 * i;
                element.attributes_.push_back(Attribute{view(a[0]), view(a[2]), view(a[1]), attributeValue(a[3], a[4])});
            }
        }
        if (self->current) {
            self->current->children_.push_back(&element);
        } else if (!self->root) {
            self->root = &element;
        }
        self->current = &element;
    }

    static void endElement(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) {
        auto* self = static_cast<TreeBuilder*>(ctx);
        if (self->current) self->current = const_cast<Element*>(self->current->parent_);
    }

    static void characters(void* ctx, const xmlChar* text, int length) {
        auto* self = static_cast<TreeBuilder*>(ctx);
        if (!self->current) return;
        self->current->text_.append(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
        self->current->hasText_ = true;
    }
};

Result<Document> Document::parse(std::string_view text) {
    return parse(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

Result<Document> Document::parse(std::span<const std::uint8_t> bytes) {
    initialiseOnce();
    if (bytes.empty()) return parseError(XML_ERR_DOCUMENT_EMPTY, "Document is empty", 0, 0);
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return parseError(XML_ERR_INTERNAL_ERROR, "Document is too large", 0, 0);
    }

    xmlParserCtxtPtr ctxt =
        xmlCreateMemoryParserCtxt(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
    if (!ctxt) return parseError(XML_ERR_NO_MEMORY, "Could not create a parser", 0, 0);

    // No network, no DTD loading, no entity substitution; limits stay at their defaults.
    xmlCtxtUseOptions(ctxt, XML_PARSE_NONET);

    auto* handler = static_cast<xmlSAXHandler*>(xmlMalloc(sizeof(xmlSAXHandler)));
    if (!handler) {
        xmlFreeParserCtxt(ctxt);
        return parseError(XML_ERR_NO_MEMORY, "Could not create a parser", 0, 0);
    }
    std::memset(handler, 0, sizeof(xmlSAXHandler));
    handler->initialized = XML_SAX2_MAGIC;
    handler->startElementNs = &TreeBuilder::startElement;
    handler->endElementNs = &TreeBuilder::endElement;
    handler->characters = &TreeBuilder::characters;
    handler->ignorableWhitespace = &TreeBuilder::characters;
    handler->cdataBlock = &TreeBuilder::characters;
    handler->serror = &ignoreError;
    if (ctxt->sax) xmlFree(ctxt->sax);
    ctxt->sax = handler;

    auto storage = std::make_shared<Storage>();
    TreeBuilder builder{storage.get()};
    // User data other than the context keeps libxml2 from falling back to its own tree
    // builder for entity declarations, so no declared entity is ever expanded.
    ctxt->userData = &builder;

    xmlParseDocument(ctxt);
    // Entity declarations make libxml2 build a stand-in document even in SAX mode; it frees
    // that only when parsing runs to the end, so a fatal error in the DTD would leave it here.
    if (ctxt->myDoc) {
        xmlFreeDoc(ctxt->myDoc);
        ctxt->myDoc = nullptr;
    }

    if (!ctxt->wellFormed || !builder.root) {
        const xmlError* last = xmlCtxtGetLastError(ctxt);
        Error error = last ? parseError(last->code, last->message ? last->message : "", last->line, last->int2)
                           : parseError(XML_ERR_DOCUMENT_EMPTY, "Document is empty", 0, 0);
        xmlFreeParserCtxt(ctxt);
        return error;
    }
    storage->dict = ctxt->dict;
    xmlDictReference(storage->dict);
    xmlFreeParserCtxt(ctxt);
    return Document(std::move(storage));
}

const Element& Document::root() const {
    return storage_->elements.front();
}

std::size_t Document::elementCount() const {
    return storage_->elements.size();
}

}  // namespace platform::xml
