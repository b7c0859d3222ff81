#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/xml/Document.h"
#include "platform/xml/Escaping.h"

namespace xml_document_test {

using platform::xml::Document;
using platform::xml::Element;

std::vector<std::string> names(const std::vector<const Element*>& elements) {
    std::vector<std::string> result;
    for (const Element* element : elements) result.emplace_back(element->name());
    return result;
}

constexpr const char* kReply =
    R"(<?xml version="1.0" encoding="utf-8"?>)"
    R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>)"
    R"(<GetTextsResponse xmlns="http://tempuri.org/"><GetTextsResult xmlns:a="urn:contracts" xmlns:i="urn:xsi">)"
    R"(<a:Text a:Lang="de" i:nil="false"><a:Value>Grüße &amp; mehr</a:Value></a:Text>)"
    R"(<a:Count>2</a:Count>)"
    R"(<a:Text><a:Value><![CDATA[<b>raw</b>]]></a:Value><a:Empty/></a:Text>)"
    R"(</GetTextsResult></GetTextsResponse></s:Body></s:Envelope>)";

TEST(XmlDocument, ReadsNamespacedReplyByLocalName) {
    auto parsed = Document::parse(std::string_view(kReply));
    ASSERT_TRUE(parsed.ok()) << parsed.error().localizedDescription();
    const Element& root = parsed->root();
    EXPECT_EQ(root.name(), "Envelope");
    EXPECT_EQ(root.prefix(), "s");
    EXPECT_EQ(root.namespaceURI(), "http://schemas.xmlsoap.org/soap/envelope/");

    const Element* result = root.find({"Body", "GetTextsResponse", "GetTextsResult"});
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->parent()->namespaceURI(), "http://tempuri.org/");
    EXPECT_EQ(names(result->children()), (std::vector<std::string>{"Text", "Count", "Text"}));
    EXPECT_EQ(result->children("Text").size(), 2u);
    EXPECT_EQ(result->textOfFirstChild("Count"), "2");
    EXPECT_EQ(result->textOfFirstChild("Missing"), std::nullopt);
    EXPECT_EQ(root.find({"Body", "Nope", "GetTextsResult"}), nullptr);

    const Element* first = result->firstChild("Text");
    EXPECT_EQ(first->namespaceURI(), "urn:contracts");
    EXPECT_EQ(first->textOfFirstChild("Value"), "Grüße & mehr");
    EXPECT_EQ(first->attribute("Lang"), "de");
    EXPECT_EQ(first->attribute("nil"), "false");
    EXPECT_EQ(first->attributes().size(), 2u);  // namespace declarations are not attributes

    const Element* second = result->children("Text")[1];
    EXPECT_EQ(second->textOfFirstChild("Value"), "<b>raw</b>");
    // An empty element has no text; textOfFirstChild still finds it.
    EXPECT_FALSE(second->firstChild("Empty")->hasText());
    EXPECT_EQ(second->textOfFirstChild("Empty"), "");
}

TEST(XmlDocument, TextJoinsTextAndCdataButNotChildText) {
    auto parsed = Document::parse(std::string_view("<r>one<![CDATA[ & two ]]><c>inner</c>&#233;&lt;</r>"));
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed->root().text(), "one & two \u00e9<");
    EXPECT_TRUE(parsed->root().hasText());
    EXPECT_EQ(parsed->root().firstChild("c")->text(), "inner");
}

TEST(XmlDocument, AttributeValuesAreUnescaped) {
    auto parsed = Document::parse(std::string_view(R"(<r a="x &amp; y &lt;&#38;&gt; &quot;q&quot;" b='it&apos;s'/>)"));
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed->root().attribute("a"), "x & y <&> \"q\"");
    EXPECT_EQ(parsed->root().attribute("b"), "it's");
}

TEST(XmlDocument, EncodingComesFromTheDeclaration) {
    const std::string latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>Stra\xDF" "e</r>";
    auto parsed = Document::parse(std::string_view(latin1));
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed->root().text(), "Stra\u00dfe");
}

TEST(XmlDocument, TreeOutlivesTheFirstCopy) {
    std::optional<Document> kept;
    {
        auto parsed = Document::parse(std::string_view(kReply));
        ASSERT_TRUE(parsed.ok());
        kept = *parsed;
    }
    EXPECT_EQ(kept->root().find({"Body", "GetTextsResponse", "GetTextsResult"})->textOfFirstChild("Count"), "2");
}

struct MalformedCase {
    const char* label;
    std::string input;
};

TEST(XmlDocument, MalformedInputIsAnError) {
    const std::vector<MalformedCase> cases = {
        {"empty", ""},
        {"not xml", "Service Unavailable"},
        {"html error page", "<html><body><p>404<br></body></html>"},
        {"unclosed", "<a><b></b>"},
        {"mismatched", "<a></b>"},
        {"two roots", "<a/><b/>"},
        {"undeclared entity", "<a>&nbsp;</a>"},
        {"bad utf-8", "<a>\xC3\x28</a>"},
        {"external entity is not loaded", "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/hostname\">]><a>&e;</a>"},
        {"entity expansion bomb",
         "<!DOCTYPE a [<!ENTITY x \"xxxxxxxxxx\"><!ENTITY y \"&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;\">"
         "<!ENTITY z \"&y;&y;&y;&y;&y;&y;&y;&y;&y;&y;\">]><a>&z;&z;&z;&z;</a>"},
    };
    for (const auto& c : cases) {
        auto parsed = Document::parse(std::string_view(c.input));
        EXPECT_FALSE(parsed.ok()) << c.label;
        if (!parsed.ok()) {
            EXPECT_EQ(parsed.error().domain(), Document::kErrorDomain) << c.label;
            EXPECT_NE(parsed.error().code(), 0) << c.label;
        }
    }
}

TEST(XmlDocument, DeclaredEntitiesAreNeverExpanded) {
    auto parsed = Document::parse(std::string_view("<!DOCTYPE a [<!ENTITY e \"boom\">]><a>x&e;y</a>"));
    if (parsed.ok()) {
        EXPECT_EQ(parsed->root().text(), "xy");
    }
}

TEST(XmlDocument, DeepNestingIsRefused) {
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    EXPECT_FALSE(Document::parse(std::string_view(deep)).ok());
}

TEST(XmlEscaping, CdataCarriesAnyTextThrough) {
    const std::vector<std::string> texts = {"", "plain", "a]]>b", "]]>", "]]>]]>", "]]]]>>", "x]]", "<&>'\"", "Grüße 日本"};
    for (const auto& text : texts) {
        const std::string wrapped = platform::xml::cdata(text);
        auto parsed = Document::parse("<r>" + wrapped + "</r>");
        ASSERT_TRUE(parsed.ok()) << wrapped;
        EXPECT_EQ(parsed->root().text(), text) << wrapped;
    }
    EXPECT_EQ(platform::xml::cdata("a]]>b"), "<![CDATA[a]]]]><![CDATA[>b]]>");
}

TEST(XmlEscaping, EscapedTextReadsBackInContentAndAttributes) {
    const std::string text = "a < b && c > \"d\" 'e' ]]>";
    EXPECT_EQ(platform::xml::escape("<&>\"'"), "&lt;&amp;&gt;&quot;&apos;");
    auto parsed = Document::parse("<r q=\"" + platform::xml::escape(text) + "\" s='" + platform::xml::escape(text) + "'>" +
                                  platform::xml::escape(text) + "</r>");
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed->root().text(), text);
    EXPECT_EQ(parsed->root().attribute("q"), text);
    EXPECT_EQ(parsed->root().attribute("s"), text);
}

TEST(XmlEscaping, CharactersXmlCannotCarryAreLeftOutSoTheOutputAlwaysParses) {
    struct Case {
        const char* what;
        std::string text;
        std::string readBack;
    };
    const std::vector<Case> cases = {
        {"control characters", std::string("a\x01" "b\x0B\x0C\x1F" "\0c", 8), "abc"},
        {"tab, line feed and delete are kept", "a\tb\nc\x7F", "a\tb\nc\x7F"},
        {"invalid UTF-8 becomes U+FFFD", "a\xFF\xC3" "b\xE2\x82", "a\uFFFD\uFFFDb\uFFFD\uFFFD"},
        {"overlong and surrogate encodings", "\xC0\xAF\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"non-characters U+FFFE and U+FFFF", "x\uFFFDy\xEF\xBF\xBEz\xEF\xBF\xBF", "x\uFFFDyz"},
        {"valid multi-byte text unchanged", "Grüße 日本 \U0001F600", "Grüße 日本 \U0001F600"},
        {"a dropped character cannot close CDATA", "]]\x01>tail", "]]>tail"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto inCdata = Document::parse("<r>" + platform::xml::cdata(c.text) + "</r>");
        ASSERT_TRUE(inCdata.ok()) << platform::xml::cdata(c.text);
        EXPECT_EQ(inCdata->root().text(), c.readBack);
        EXPECT_EQ(inCdata->elementCount(), 1u);
        const std::string escaped = platform::xml::escape(c.text);
        auto inText = Document::parse("<r a=\"" + escaped + "\">" + escaped + "</r>");
        ASSERT_TRUE(inText.ok()) << escaped;
        EXPECT_EQ(inText->root().text(), c.readBack);
    }
}

}  // namespace xml_document_test
