#pragma once

#include <string>
#include <string_view>

#include "app/core/soap/SoapNamespaces.h"

namespace corvanta {

// Writes the operation element of a request body: <Operation xmlns="contract namespace">
// with its parameters in order. Plain values go into CDATA ("]]>" split across sections);
// data-contract parameters declare their prefix and "i" and hold a ready fragment unchanged.
class SoapBodyWriter {
public:
    explicit SoapBodyWriter(std::string_view operation);

    SoapBodyWriter& text(std::string_view element, std::string_view value);
    SoapBodyWriter& fragment(std::string_view element, DataContract module, std::string_view content,
                             std::string_view prefix = "d4p1");
    // Data-contract parameters that declare only their prefix, where the receiver expects that;
    // the nillable one marks its element xsi:nil="true" when `content` is empty, else "false".
    SoapBodyWriter& prefixedFragment(std::string_view element, DataContract module, std::string_view content,
                                     std::string_view prefix = "d4p1");
    SoapBodyWriter& nillableFragment(std::string_view element, DataContract module, std::string_view content,
                                     std::string_view prefix = "d4p1");
    // Anything else, written unchanged.
    SoapBodyWriter& raw(std::string_view xml);

    std::string finish();

    // <prefix:element><![CDATA[value]]></prefix:element>, for fragments built by hand.
    static std::string member(std::string_view prefix, std::string_view element, std::string_view value);

private:
    // <element xmlns:prefix="module namespace", left open for more attributes.
    void openContract(std::string_view element, DataContract module, std::string_view prefix);
    // >content</element>
    void closeContract(std::string_view element, std::string_view content);

    std::string operation_;
    std::string out_;
};

}  // namespace corvanta
