#include <gtest/gtest.h>

#include "platform/net/HttpClient.h"
#include "platform/xml/Document.h"
#include "platform/xml/Escaping.h"
#include "tests/support/FakeBackOffice.h"
#include "tests/support/TestCase.h"

namespace fake_back_office_test {

using platform::net::HttpClient;
using platform::net::HttpReply;
using platform::net::Request;
using platform::testing::FakeBackOffice;
using platform::testing::pumpUntil;

class FakeBackOfficeTest : public platform::testing::TestCase {
protected:
    // Posts a SOAP 1.1 call the way the app's requests do.
    HttpReply call(const std::string& servicePath, const std::string& action, const std::string& body) {
        const std::string operation = action.substr(action.find('/') + 1);
        const std::string envelope =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
            "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><" +
            operation + " xmlns=\"http://tempuri.org/\">" + body + "</" + operation + "></soap:Body></soap:Envelope>";
        Request request(office.baseUrl() + servicePath, "POST");
        request.setValue("text/xml; charset=utf-8", "Content-Type");
        request.setValue(office.contractNamespace() + action, "SOAPAction");
        request.setBody(envelope);
        std::optional<HttpReply> reply;
        HttpClient::create()->send(request, [&](const HttpReply& r) { reply = r; });
        EXPECT_TRUE(pumpUntil([&] { return reply.has_value(); }, 5, "reply"));
        return reply.value_or(HttpReply{});
    }

    static platform::xml::Document parse(const HttpReply& reply) {
        auto parsed = platform::xml::Document::parse(reply.data);
        EXPECT_TRUE(parsed.ok());
        return *parsed;
    }

    FakeBackOffice office;
};

TEST_F(FakeBackOfficeTest, AnswersARegisteredOperationAndKeepsTheRequest) {
    office.reply("IServiceOrder/StartTask", "<a:Status xmlns:a=\"urn:dc\">WIP</a:Status>");
    const std::string body = "<accesstoken>" + platform::xml::cdata("tok]]>en") + "</accesstoken>";
    HttpReply reply = call("ServiceManager/ServiceOrderService.svc", "IServiceOrder/StartTask", body);
    ASSERT_TRUE(reply.ok());
    auto document = parse(reply);
    const auto* result = document.root().find({"Body", "StartTaskResponse", "StartTaskResult"});
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->textOfFirstChild("Status"), "WIP");

    const auto bodies = office.requestBodies("IServiceOrder/StartTask");
    ASSERT_EQ(bodies.size(), 1u);
    auto sent = platform::xml::Document::parse(std::string_view(bodies.front()));
    ASSERT_TRUE(sent.ok());
    EXPECT_EQ(sent->root().find({"Body", "StartTask"})->textOfFirstChild("accesstoken"), "tok]]>en");
}

TEST_F(FakeBackOfficeTest, FaultComesAs500WithTheMessageInTheDetail) {
    office.fault("IAuthentication/Login", "AUTHORIZATIONFAILED");
    HttpReply reply = call("OrganisationManager/AuthenticationService.svc", "IAuthentication/Login", "");
    ASSERT_TRUE(reply.error.has_value());
    EXPECT_EQ(reply.statusCode(), 500);
    auto document = parse(reply);
    EXPECT_EQ(document.root().find({"Body", "Fault", "detail", "ExceptionDetail", "Message"})->text(),
              "AUTHORIZATIONFAILED");
}

TEST_F(FakeBackOfficeTest, RefusesWhatTheRealServiceWouldRefuse) {
    office.replyText("ISettings/GetCulture", "de-DE");
    // Wrong service path for the interface.
    EXPECT_EQ(call("ServiceManager/ServiceOrderService.svc", "ISettings/GetCulture", "").statusCode(), 404);
    // Unregistered operation: a contract-mismatch fault.
    HttpReply unknown = call("Settings/SettingsService.svc", "ISettings/Nope", "");
    EXPECT_EQ(unknown.statusCode(), 500);
    EXPECT_NE(parse(unknown).root().find({"Body", "Fault", "detail", "ExceptionDetail", "Message"})->text().find(
                  "ContractFilter"),
              std::string::npos);
    HttpReply right = call("Settings/SettingsService.svc", "ISettings/GetCulture", "");
    EXPECT_EQ(parse(right).root().find({"Body", "GetCultureResponse"})->textOfFirstChild("GetCultureResult"), "de-DE");
}

}  // namespace fake_back_office_test
