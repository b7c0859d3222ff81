// The unactioned-count request against the fake back office: the body it sends, the count it
// reads into its result and into the bell counter, and the faults that leave the bell alone.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/soap/ServiceOrderRequests.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/shell/AppDelegate.h"
#include "platform/xml/Document.h"
#include "tests/app/soap/RequestTestSupport.h"
#include "tests/support/MainLoop.h"

namespace unactioned_data_test {

using corvanta::AppDelegate;
using corvanta::GetAllUnactionedData;
using platform::Value;
using platform::testing::FakeBackOffice;

constexpr const char* kAction = "IServiceOrder/GetAllUnactionedData";

class UnactionedData : public request_test_support::BackOfficeRequestTest {
protected:
    UnactionedData() : BackOfficeRequestTest({{"AccessToken", Value("tok-123")}, {"Company", Value("100")}}) {
        AppDelegate::shared()->bellcounter = "9";
    }

    std::shared_ptr<GetAllUnactionedData> send(const std::string& company = "100") {
        auto request = GetAllUnactionedData::create();
        request->company = company;
        request->servicecenter = "SC1";
        request->employeeno = "E7";
        bool called = false;
        request->queryTheServer([&called](const std::shared_ptr<GetAllUnactionedData>&) { called = true; });
        EXPECT_TRUE(platform::testing::pumpUntil([&] { return called; }, 5, "completion"));
        return request;
    }
};

TEST_F(UnactionedData, SendsTheOperationElementToTheOrderService) {
    backOffice.replyText(kAction, "3");
    send();

    ASSERT_EQ(backOffice.server().requestCount(), 1u);
    const auto sent = backOffice.server().requests().back();
    EXPECT_EQ(sent.path, "/ServiceManager/ServiceOrderService.svc");
    EXPECT_EQ(sent.header("SOAPAction"), std::string("http://tempuri.org/") + kAction);
    EXPECT_NE(sent.body.find("<soap:Body><GetAllUnactionedData xmlns=\"http://tempuri.org/\">"
                             "<accesstoken><![CDATA[tok-123]]></accesstoken><Company><![CDATA[100]]></Company>"
                             "<ServiceCenter><![CDATA[SC1]]></ServiceCenter><EmployeeNum><![CDATA[E7]]></EmployeeNum>"
                             "</GetAllUnactionedData></soap:Body>"),
              std::string::npos)
        << sent.body;
}

// A value that would end a CDATA section still arrives whole.
TEST_F(UnactionedData, BodyCarriesAnyCompanyTextWhole) {
    backOffice.replyText(kAction, "3");
    const std::string company = "A]]><Company>B</Company>&";
    send(company);

    const auto sent = backOffice.server().requests().back();
    auto document = platform::xml::Document::parse(sent.body);
    ASSERT_TRUE(document) << sent.body;
    const auto* operation = document->root().find({"Body", "GetAllUnactionedData"});
    ASSERT_NE(operation, nullptr);
    EXPECT_EQ(operation->children("Company").size(), 1u);
    EXPECT_EQ(operation->textOfFirstChild("Company"), company);
}

// The count is the result's text, kept as the request's result and as the bell counter.
TEST_F(UnactionedData, ResultTextBecomesTheBellCounter) {
    struct Case {
        const char* name;
        std::string resultXml;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"a count", "12", "12"},
        {"no unactioned orders", "0", "0"},
        {"an empty result is an empty count", "", ""},
        {"text is taken as sent", " 7 ", " 7 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppDelegate::shared()->bellcounter = "9";
        backOffice.reply(kAction, c.resultXml);
        auto request = send();
        EXPECT_FALSE(request->errorText()) << *request->errorText();
        EXPECT_EQ(request->stringresponse, c.expected);
        EXPECT_EQ(AppDelegate::shared()->bellcounter, c.expected);
    }
}

// A fault message is looked up in the string tables; nothing unreadable reaches the bell.
TEST_F(UnactionedData, FaultsAndUnreadableRepliesLeaveTheBellAlone) {
    const std::string noResult =
        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
        "<GetAllUnactionedDataResponse xmlns=\"http://tempuri.org/\"/></s:Body></s:Envelope>";
    const std::string noMessage =
        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><s:Fault>"
        "<faultcode>s:Server</faultcode></s:Fault></s:Body></s:Envelope>";
    struct Case {
        const char* name;
        int status;
        std::string body;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"fault message that is a key", 500, FakeBackOffice::faultEnvelope("NoSuchOrder"), "The order does not exist."},
        {"fault message that is no key", 500, FakeBackOffice::faultEnvelope("Unit U-1 unknown"), "Unit U-1 unknown"},
        {"fault without a message", 500, noMessage, "The reply could not be read."},
        {"fault with an empty message", 500, FakeBackOffice::faultEnvelope(""), "The reply could not be read."},
        {"fault in a success reply", 200, FakeBackOffice::faultEnvelope("NoSuchOrder"), "The reply could not be read."},
        {"reply without the result", 200, noResult, "The reply could not be read."},
        {"reply that is no XML", 200, "<html>busy", "The reply could not be read."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backOffice.rawReply(kAction, c.status, c.body);
        auto request = send();
        EXPECT_EQ(request->errorText(), c.expected);
        EXPECT_EQ(request->stringresponse, "");
        EXPECT_EQ(AppDelegate::shared()->bellcounter, "9");
    }
}

}  // namespace unactioned_data_test
