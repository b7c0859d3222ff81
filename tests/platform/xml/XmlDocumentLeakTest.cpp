#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/xml/Document.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define CORVANTA_LEAK_CHECK 1
#endif

namespace xml_document_leak_test {

using platform::xml::Document;

struct DtdCase {
    const char* label;
    std::string input;
    bool wellFormed;
};

// Replies whose internal subset makes the parser build declarations before it gives up (or
// finishes): whatever it built must be gone once parse() returns, on every path.
TEST(XmlDocumentMemory, InternalSubsetLeavesNothingBehind) {
    const std::vector<DtdCase> cases = {
        {"junk after entity value", R"(<!DOCTYPE r [<!ENTITY e "x" junk>]><r/>)", false},
        {"unterminated entity declaration", R"(<!DOCTYPE r [<!ENTITY e "x")", false},
        {"two entities, second broken", R"(<!DOCTYPE r [<!ENTITY a "1"><!ENTITY b "2" junk>]><r/>)", false},
        {"external entity with junk", R"(<!DOCTYPE r [<!ENTITY e SYSTEM "x.ent" junk>]><r/>)", false},
        {"parameter entity with junk", R"(<!DOCTYPE r [<!ENTITY % p "x" junk>]><r/>)", false},
        {"unterminated internal subset", R"(<!DOCTYPE r [<!ENTITY e "x">)", false},
        {"subset never closed before root", R"(<!DOCTYPE r [<!ENTITY e "x"><r/>)", false},
        {"reference to a declared entity", R"(<!DOCTYPE r [<!ENTITY e "x">]><r>&e;</r>)", false},
        {"declared entity, unused", R"(<!DOCTYPE r [<!ENTITY e "x">]><r>t</r>)", true},
        {"attribute list with junk", R"(<!DOCTYPE r [<!ATTLIST r a CDATA "x" junk>]><r/>)", false},
        {"declared entity, broken body", R"(<!DOCTYPE r [<!ENTITY e "x">]><r><a></r>)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Repeated so a per-reply leak stands out as many blocks, not one.
        for (int i = 0; i < 50; ++i) {
            auto parsed = Document::parse(std::string_view(c.input));
            ASSERT_EQ(parsed.ok(), c.wellFormed);
            if (!parsed.ok()) {
                EXPECT_EQ(parsed.error().domain(), Document::kErrorDomain);
                EXPECT_NE(parsed.error().code(), 0);
            }
        }
#ifdef CORVANTA_LEAK_CHECK
        EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "parse() leaked memory";
#endif
    }
}

}  // namespace xml_document_leak_test
