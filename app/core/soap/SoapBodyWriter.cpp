#include "app/core/soap/SoapBodyWriter.h"

#include "platform/xml/Escaping.h"

namespace corvanta {

SoapBodyWriter::SoapBodyWriter(std::string_view operation) : operation_(operation) {
    out_.reserve(512);
    out_ += '<';
    out_ += operation_;
    out_ += " xmlns=\"";
    out_ += platform::xml::escape(SoapNamespaces::contractNamespace());
    out_ += "\">";
}

SoapBodyWriter& SoapBodyWriter::text(std::string_view element, std::string_view value) {
    out_ += '<';
    out_ += element;
    out_ += '>';
    out_ += platform::xml::cdata(value);
    out_ += "</";
    out_ += element;
    out_ += '>';
    return *this;
}

SoapBodyWriter& SoapBodyWriter::fragment(std::string_view element, DataContract module, std::string_view content,
                                         std::string_view prefix) {
    openContract(element, module, prefix);
    out_ += "\" xmlns:i=\"";
    out_ += SoapNamespaces::kSchemaInstance;
    out_ += '"';
    closeContract(element, content);
    return *this;
}

SoapBodyWriter& SoapBodyWriter::prefixedFragment(std::string_view element, DataContract module,
                                                 std::string_view content, std::string_view prefix) {
    openContract(element, module, prefix);
    out_ += '"';
    closeContract(element, content);
    return *this;
}

SoapBodyWriter& SoapBodyWriter::nillableFragment(std::string_view element, DataContract module,
                                                 std::string_view content, std::string_view prefix) {
    openContract(element, module, prefix);
    out_ += content.empty() ? "\" xsi:nil=\"true\"" : "\" xsi:nil=\"false\"";
    closeContract(element, content);
    return *this;
}

void SoapBodyWriter::openContract(std::string_view element, DataContract module, std::string_view prefix) {
    out_ += '<';
    out_ += element;
    out_ += " xmlns:";
    out_ += prefix;
    out_ += "=\"";
    out_ += platform::xml::escape(SoapNamespaces::dataContract(module));
}

void SoapBodyWriter::closeContract(std::string_view element, std::string_view content) {
    out_ += '>';
    out_ += content;
    out_ += "</";
    out_ += element;
    out_ += '>';
}

SoapBodyWriter& SoapBodyWriter::raw(std::string_view xml) {
    out_ += xml;
    return *this;
}

std::string SoapBodyWriter::finish() {
    out_ += "</";
    out_ += operation_;
    out_ += '>';
    return std::move(out_);
}

std::string SoapBodyWriter::member(std::string_view prefix, std::string_view element, std::string_view value) {
    std::string out;
    out += '<';
    if (!prefix.empty()) {
        out += prefix;
        out += ':';
    }
    out += element;
    out += '>';
    out += platform::xml::cdata(value);
    out += "</";
    if (!prefix.empty()) {
        out += prefix;
        out += ':';
    }
    out += element;
    out += '>';
    return out;
}

}  // namespace corvanta
