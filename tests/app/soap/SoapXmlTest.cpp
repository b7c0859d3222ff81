// Data-contract fragments written for request bodies, and reply elements read into records.

#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/session/Employee.h"
#include "app/core/session/SegmentBO.h"
#include "app/core/soap/Obj_xml.h"
#include "app/core/soap/SecretMasking.h"
#include "app/core/soap/XMLOBJ_Common.h"
#include "app/core/soap/XML_obj.h"
#include "app/shell/AppDelegate.h"
#include "platform/xml/Document.h"
#include "platform/ui/Utf16.h"
#include "platform/xml/Escaping.h"
#include "tests/support/TestCase.h"

namespace soap_xml_test {

using corvanta::Obj_xml;
using corvanta::XML_obj;
using corvanta::XMLOBJ_Common;
using platform::Value;

class SoapXmlTest : public platform::testing::TestCase {
protected:
    // Keeps the parsed documents alive for the elements handed out.
    const platform::xml::Element& parse(const std::string& text) {
        auto parsed = platform::xml::Document::parse(text);
        EXPECT_TRUE(parsed.ok()) << text;
        documents.push_back(*parsed);
        return documents.back().root();
    }
    std::vector<platform::xml::Document> documents;
};

TEST_F(SoapXmlTest, FragmentsFollowOrdinalKeyOrderWithNilForEmptyContainers) {
    struct Case {
        const char* what;
        Value value;
        std::string fragment;
    };
    const std::vector<Case> cases = {
        {"ordinal order, empty text as empty CDATA",
         Value::dictionary({{"b", "2"}, {"A", "1"}, {"a", ""}}),
         "<d4p1:A><![CDATA[1]]></d4p1:A><d4p1:a><![CDATA[]]></d4p1:a><d4p1:b><![CDATA[2]]></d4p1:b>"},
        {"digits before capitals before small letters",
         Value::dictionary({{"EmployeeNo", "7"}, {"ERPDataLang", "en"}, {"EmployeeName", "N"}, {"1st", "x"}}),
         "<d4p1:_x0031_st><![CDATA[x]]></d4p1:_x0031_st><d4p1:ERPDataLang><![CDATA[en]]></d4p1:ERPDataLang>"
         "<d4p1:EmployeeName><![CDATA[N]]></d4p1:EmployeeName><d4p1:EmployeeNo><![CDATA[7]]></d4p1:EmployeeNo>"},
        {"empty list and dictionary are nil elements",
         Value::dictionary({{"Parts", Value(Value::List{})}, {"Others", Value(Value::Dictionary{})}}),
         "<d4p1:Others xsi:nil=\"true\"></d4p1:Others><d4p1:Parts xsi:nil=\"true\"></d4p1:Parts>"},
        {"image and access rights are never sent",
         Value::dictionary({{"EmployeeImage", "aGk="}, {"AccessRights", Value::list({Value::dictionary({{"x", "1"}})})},
                            {"EmployeeNo", "7"}}),
         "<d4p1:EmployeeNo><![CDATA[7]]></d4p1:EmployeeNo>"},
        {"numbers as plain decimals, booleans as 1/0",
         Value::dictionary({{"n", 1}, {"s", "1"}, {"t", true}, {"r", 2.5}}),
         "<d4p1:n><![CDATA[1]]></d4p1:n><d4p1:r><![CDATA[2.5]]></d4p1:r><d4p1:s><![CDATA[1]]></d4p1:s>"
         "<d4p1:t><![CDATA[1]]></d4p1:t>"},
        {"markup-like text stays as written, a CDATA end is split",
         Value::dictionary({{"t", "a & <b> ]] ]]> c"}}),
         "<d4p1:t><![CDATA[a & <b> ]] ]]]]><![CDATA[> c]]></d4p1:t>"},
        {"a list of records writes their members one after another",
         Value::list({Value::dictionary({{"x", 1}}), Value::dictionary({{"x", 2}})}),
         "<d4p1:x><![CDATA[1]]></d4p1:x><d4p1:x><![CDATA[2]]></d4p1:x>"},
        {"nested records and lists, private keys kept inside list items",
         Value::dictionary({{"Task", Value::list({Value::dictionary({{"AccessRights", "r"}, {"Code", "T1"}})})},
                            {"Addr", Value::dictionary({{"City", "HH"}, {"EmployeeImage", "i"}})}}),
         "<d4p1:Addr><d4p1:City><![CDATA[HH]]></d4p1:City></d4p1:Addr>"
         "<d4p1:Task><d4p1:AccessRights><![CDATA[r]]></d4p1:AccessRights><d4p1:Code><![CDATA[T1]]></d4p1:Code></d4p1:Task>"},
        {"keys that are no element names are encoded, an empty key is left out",
         Value::dictionary({{"a b", "1"}, {"x/><d4p1:Evil>", "2"}, {"", "3"}, {"k", "\x01v"}}),
         "<d4p1:a_x0020_b><![CDATA[1]]></d4p1:a_x0020_b><d4p1:k><![CDATA[v]]></d4p1:k>"
         "<d4p1:x_x002F__x003E__x003C_d4p1_x003A_Evil_x003E_><![CDATA[2]]></d4p1:x_x002F__x003E__x003C_d4p1_x003A_Evil_x003E_>"},
        {"encoded keys inside nested records and empty containers",
         Value::dictionary({{"r", Value::dictionary({{"<i>", "1"}})}, {"e f", Value(Value::List{})}}),
         "<d4p1:e_x0020_f xsi:nil=\"true\"></d4p1:e_x0020_f><d4p1:r><d4p1:_x003C_i_x003E_><![CDATA[1]]>"
         "</d4p1:_x003C_i_x003E_></d4p1:r>"},
        {"an unknown kind keeps its description, escaped",
         Value::dictionary({{"n", Value()}}), "<d4p1:n>" + platform::xml::escape(Value().describe()) + "</d4p1:n>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Obj_xml::createXMLObject(c.value), c.fragment);
        // Every fragment reads back inside a wrapper that declares its prefixes.
        parse("<w xmlns:d4p1=\"urn:c\" xmlns:xsi=\"urn:i\">" + c.fragment + "</w>");
    }
    EXPECT_EQ(Obj_xml::createXMLObject(Value("text")), std::nullopt);
    EXPECT_EQ(Obj_xml::createKeyValueStringXMLForDictionary({{"b", Value("2")}, {"a", Value("x]]>")}}),
              "<d4p2:KeyValuePair><d4p2:Key><![CDATA[a]]></d4p2:Key><d4p2:Value><![CDATA[x]]]]><![CDATA[>]]>"
              "</d4p2:Value></d4p2:KeyValuePair><d4p2:KeyValuePair><d4p2:Key><![CDATA[b]]></d4p2:Key>"
              "<d4p2:Value><![CDATA[2]]></d4p2:Value></d4p2:KeyValuePair>");
    EXPECT_EQ(Obj_xml::createKeyValueStringXMLForDictionary({}), "");
}

// How the service reads a member name back: each _xHHHH_ is one UTF-16 unit.
std::string decodeMemberName(const std::string& name) {
    std::u16string units;
    for (std::size_t at = 0; at < name.size();) {
        if (name.compare(at, 2, "_x") == 0 && at + 7 <= name.size() && name[at + 6] == '_' &&
            name.find_first_not_of("0123456789ABCDEFabcdef", at + 2) == at + 6) {
            units += static_cast<char16_t>(std::stoul(name.substr(at + 2, 4), nullptr, 16));
            at += 7;
        } else {
            units += platform::ui::utf16::encode(std::string(1, name[at++]));
        }
    }
    return platform::ui::utf16::decode(units);
}

TEST_F(SoapXmlTest, MemberNamesAreAsciiThatEveryParserAcceptsAndDecodeBack) {
    struct Case {
        std::string key;
        std::string name;
        std::string decoded;  // what the service reads; the key itself when empty
    };
    const std::vector<Case> cases = {
        {"EmployeeNo", "EmployeeNo", ""},
        {"_a-b.c9", "_a-b.c9", ""},
        {"Straße", "Stra_x00DF_e", ""},
        {"a×b", "a_x00D7_b", ""},
        {"Kunde\U0001F600", "Kunde_xD83D__xDE00_", ""},
        {"\U0001F600", "_xD83D__xDE00_", ""},
        {"x\uFFFD", "x_xFFFD_", ""},
        {"a\xFF" "b", "a_xFFFD_b", "a\uFFFD" "b"},
        {"\xE2\x82", "_xFFFD__xFFFD_", "\uFFFD\uFFFD"},
        {"1st", "_x0031_st", ""},
        {"-x", "_x002D_x", ""},
        {".x", "_x002E_x", ""},
        {"a b\x01", "a_x0020_b_x0001_", ""},
        {"p:q", "p_x003A_q", ""},
        {"_x0041_", "_x005F_x0041_", ""},
        {"_x0041", "_x0041", ""},
        {"_x00G1_", "_x00G1_", ""},
        {"_x0041é", "_x005F_x0041_x00E9_", ""},
        {"_x0041\U0001F600", "_x005F_x0041_xD83D__xDE00_", ""},
        {"_x0041a bc_", "_x0041a_x0020_bc_", ""},
        {"_x00410042_", "_x005F_x00410042_", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const std::string name = Obj_xml::memberName(c.key);
        EXPECT_EQ(name, c.name);
        if (name.empty()) continue;
        EXPECT_EQ(name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-."),
                  std::string::npos);
        EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_');
        EXPECT_EQ(decodeMemberName(name), c.decoded.empty() ? c.key : c.decoded);
        // Written as a member, it reads back under that name.
        const std::string fragment = Obj_xml::createXMLForDict({{c.key, Value("v")}});
        EXPECT_EQ(fragment, "<d4p1:" + name + "><![CDATA[v]]></d4p1:" + name + ">");
        const auto& wrapper = parse("<w xmlns:d4p1=\"urn:c\">" + fragment + "</w>");
        ASSERT_EQ(wrapper.children().size(), 1u);
        EXPECT_EQ(wrapper.children()[0]->name(), name);
    }
}

TEST_F(SoapXmlTest, RecordListsAndLookups) {
    const auto& segment = parse("<r><ServiceOrder><No> 1\t</No><No>2</No><WorksiteAddress><City>HH</City>"
                                "<Zip/></WorksiteAddress></ServiceOrder><Task/></r>");
    auto record = XML_obj::parseSegmentObject(segment);
    EXPECT_EQ(Value(record->dict()),
              Value::dictionary({{"ServiceOrder",
                                  Value::list({Value::dictionary({{"No", "1"}}), Value::dictionary({{"No", "2"}}),
                                               Value::dictionary({{"WorksiteAddress",
                                                                   Value::list({Value::dictionary({{"City", "HH"}}),
                                                                                Value::dictionary({{"Zip", ""}})})}})})},
                                 {"Task", ""}}));
    // The first entry that has the key answers; an empty part or a missing key gives null.
    const Value tasks = Value::dictionary({{"Task", Value::list({Value::dictionary({{"A", "1"}}),
                                                                 Value::dictionary({{"B", "2"}}),
                                                                 Value::dictionary({{"SegmentID", "S3"}})})},
                                          {"Empty", ""}});
    EXPECT_EQ(XMLOBJ_Common::getStringfromArrayOfDictionary(tasks, "Task", "SegmentID"), Value("S3"));
    EXPECT_TRUE(XMLOBJ_Common::getStringfromArrayOfDictionary(tasks, "Empty", "SegmentID").isNull());
    EXPECT_TRUE(XMLOBJ_Common::getStringfromArrayOfDictionary(tasks, "Task", "Nope").isNull());

    corvanta::AppDelegate::shared()->emp->dict()["Company"] = Value("100");
    const auto& mapped = parse(
        "<m><CompanyServiceCenterPair><Company>100</Company><ServiceCenter>A</ServiceCenter><ExtendServiceCenter>A1"
        "</ExtendServiceCenter></CompanyServiceCenterPair><Other><Company>100</Company></Other>"
        "<CompanyServiceCenterPair><Company>200</Company><ExtendServiceCenter>B</ExtendServiceCenter>"
        "</CompanyServiceCenterPair><CompanyServiceCenterPair><Company>100</Company><ServiceCenter>A-again"
        "</ServiceCenter><ExtendServiceCenter>A1</ExtendServiceCenter></CompanyServiceCenterPair></m>");
    const Value pairs = XMLOBJ_Common::twolevelxml2obj(mapped);
    EXPECT_EQ(XMLOBJ_Common::getstringofArrayfromArrayOfDictionary(pairs, "CompanyServiceCenterPair", "Company"),
              Value::list({Value::dictionary({{"Company", "100"}, {"ServiceCenter", "A"}, {"ExtendServiceCenter", "A1"}})}));
}

TEST_F(SoapXmlTest, EmployeeRecordsFromLoginAndClockReplies) {
    const std::string xml =
        "<Employee><Company>  100 </Company><ServiceCenter/><EmployeeNo> E7 </EmployeeNo><EmployeeNo>E8</EmployeeNo>"
        "<CurrentShift/><AccessRights><Menu><Code>allorders</Code><View>true</View></Menu></AccessRights>"
        "<MappedCompaniesServiceCenters/><Custom>kept</Custom></Employee>";
    auto login = XML_obj::parseEmployeeObject(parse(xml), true);
    EXPECT_EQ(login->text("Company"), "  100 ");
    EXPECT_FALSE(login->dict().contains("ServiceCenter"));
    EXPECT_EQ(login->text("EmployeeNo"), "E7");
    EXPECT_EQ(login->dict().at("CurrentShift"), Value(""));
    EXPECT_EQ(login->dict().at("MappedCompaniesServiceCenters"), Value(""));
    EXPECT_EQ(login->dict().at("AccessRights"),
              Value::list({Value::dictionary({{"Menu", Value::dictionary({{"Code", "allorders"}, {"View", "true"}})}})}));
    EXPECT_EQ(login->text("Custom"), "kept");

    auto clock = XML_obj::parseEmployeeObject(parse(xml), false);
    EXPECT_EQ(clock->text("Company"), "100");
    EXPECT_EQ(clock->dict().at("ServiceCenter"), Value(""));
}

TEST_F(SoapXmlTest, OrdersAndGenericRecords) {
    const auto& order = parse(
        "<O><No> SO1 </No><Empty/><WorksiteAddress/><Part><Code>P1</Code></Part><Part><Code>P2</Code><Code>P3</Code>"
        "</Part><objAnnotationDetails><AnnotationDetails><Id>1</Id></AnnotationDetails><Note>a</Note><Note>b</Note>"
        "<AnnotationDetails/></objAnnotationDetails><No>SO2</No></O>");
    EXPECT_EQ(XML_obj::parseOrder(order),
              Value::dictionary({{"No", "SO1"},
                                 {"Empty", ""},
                                 {"Part", Value::dictionary({{"Code", "P2"}})},
                                 {"objAnnotationDetails",
                                  Value::list({Value::dictionary({{"AnnotationDetails", Value::dictionary({{"Id", "1"}})}}),
                                               Value::dictionary({{"Note", "a"}}), Value::dictionary({{"Note", "a"}}),
                                               Value(Value::Dictionary{})})}}));

    EXPECT_EQ(XML_obj::parseXmlResponse(parse("<r><A><B>  b </B></A><C>1</C></r>")),
              Value::dictionary({{"A", Value::dictionary({{"B", "b"}})}, {"C", "1"}}));
    EXPECT_EQ(XML_obj::parseTravelDetails(parse("<Travel><T><Km>5</Km></T><T><Km/></T></Travel>")),
              Value::dictionary({{"Travel", Value::list({Value::dictionary({{"Km", "5"}}), Value::dictionary({{"Km", ""}})})}}));
    EXPECT_EQ(XML_obj::parseArrayOfXmlResponse(parse("<a><s> x </s><s/></a>")), Value::list({"x", ""}));
}

TEST_F(SoapXmlTest, MasterDataAndCompanySettings) {
    const auto& master = parse(
        "<R><MasterData><Type>Units</Type><Data><KeyValuePair><Key>km</Key><Value>Kilometre</Value></KeyValuePair>"
        "<KeyValuePair><Key>mi</Key><Value>Mile</Value></KeyValuePair></Data></MasterData>"
        "<MasterData><Type>Empty</Type><Data/></MasterData><MasterData><Data><KeyValuePair><Key>x</Key>"
        "<Value>y</Value></KeyValuePair></Data></MasterData><UnactionedCount>4</UnactionedCount></R>");
    EXPECT_EQ(XML_obj::parseMasterDataXmlResponse(master),
              Value::dictionary({{"Units", Value::dictionary({{"km", "Kilometre"}, {"mi", "Mile"}})}}));
    EXPECT_EQ(XML_obj::parseMasterDataXmlResponse(parse("<R><Counts><Value>4</Value></Counts></R>")),
              Value::dictionary({{"counts", Value::dictionary({{"value", "4"}})}}));

    const auto& companies = parse(
        "<R><Company> 100 </Company><Value><A> a </A><HLT><s>x </s><s/></HLT></Value><Value><B>b</B>"
        "<PremiumCodes><P><Key>k1</Key><Value>v1</Value></P><P><Key/><Value>v2</Value></P></PremiumCodes></Value></R>");
    EXPECT_EQ(XML_obj::parseCompaniesSettings(companies),
              Value::dictionary({{"Company", "100"},
                                 {"Value", Value::list({Value::dictionary(
                                               {{"A", " a "},
                                                {"B", "b"},
                                                {"HLT", Value::list({"x ", ""})},
                                                {"PremiumCodes", Value::list({Value::dictionary({{"k1", "v1"}})})}})})}}));
}

TEST_F(SoapXmlTest, SecretsAreMaskedForLogs) {
    struct Case {
        std::string text, masked;
    };
    const std::vector<Case> cases = {
        {"<accesstoken><![CDATA[tok-1]]></accesstoken><a>1</a>", "<accesstoken>***</accesstoken><a>1</a>"},
        {"<d4p1:AccessToken>tok</d4p1:AccessToken><d4p1:Password>pw</d4p1:Password>",
         "<d4p1:AccessToken>***</d4p1:AccessToken><d4p1:Password>***</d4p1:Password>"},
        {"<ClientSecretKey>s</ClientSecretKey><Token/>", "<ClientSecretKey>***</ClientSecretKey><Token/>"},
        {"Authorization: Bearer eyJhbGciOi\r\nAccept: */*", "Authorization: Bearer ***\r\nAccept: */*"},
        {"{\"Authorization\":\"Basic dXNlcjpwdw==\"}", "{\"Authorization\":\"Basic ***\"}"},
        {"plain text with no secrets", "plain text with no secrets"},
    };
    for (const auto& c : cases) EXPECT_EQ(corvanta::maskSecrets(c.text), c.masked) << c.text;
}

}  // namespace soap_xml_test
