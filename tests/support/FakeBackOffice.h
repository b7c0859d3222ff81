#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/FakeHttpServer.h"

namespace platform::testing {

// The dealer's back office as SOAP 1.1 over HTTP: each service at base URL + service path,
// operations chosen by the SOAPAction header (contract namespace + "Interface/Operation"),
// replies as <Op>Response/<Op>Result envelopes, faults as HTTP 500 with
// Fault/detail/ExceptionDetail/Message. A test registers what each operation answers.
class FakeBackOffice {
public:
    static constexpr const char* kDefaultContractNamespace = "http://tempuri.org/";
    static constexpr const char* kEnvelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";

    struct Call {
        std::string action;  // "IServiceOrder/StartTask"; empty when the header was missing or foreign
        std::string path;
        std::string soapAction;  // the header as sent
        std::string contentType;
        std::string body;
    };

    explicit FakeBackOffice(std::string contractNamespace = kDefaultContractNamespace);
    ~FakeBackOffice();

    // The server address as kept in settings, ending in "/" so service paths follow directly.
    std::string baseUrl() const;
    const std::string& contractNamespace() const { return contractNamespace_; }
    FakeHttpServer& server() { return *server_; }

    // Where an interface's service lives ("ServiceManager/ServiceOrderService.svc"). The
    // app's services are known already; a request to another path gets 404.
    void addService(const std::string& interfaceName, const std::string& servicePath);

    // <Op>Result holds `resultXml` unchanged (elements, or text escaped by the caller).
    void reply(const std::string& action, std::string resultXml);
    // <Op>Result holds `text`, escaped.
    void replyText(const std::string& action, const std::string& text);
    // HTTP `status` (500) with a fault whose message is `message`.
    void fault(const std::string& action, const std::string& message, int status = 500);
    // Any body and status, for malformed replies.
    void rawReply(const std::string& action, int status, std::string body,
                  std::string contentType = "text/xml; charset=utf-8");
    // Waits before answering that operation.
    void delay(const std::string& action, double seconds);

    std::vector<Call> calls() const;
    // Bodies of every call of `action`, in order.
    std::vector<std::string> requestBodies(const std::string& action) const;
    std::size_t callCount(const std::string& action) const;
    bool waitForCalls(std::size_t count, double seconds = 5.0) const;

    // The envelope of a result and of a fault, as this server writes them.
    std::string resultEnvelope(const std::string& operation, const std::string& resultXml) const;
    static std::string faultEnvelope(const std::string& message);

    FakeBackOffice(const FakeBackOffice&) = delete;
    FakeBackOffice& operator=(const FakeBackOffice&) = delete;

private:
    struct State;
    static FakeReply answer(State& state, const std::string& contractNamespace, const RecordedRequest& request);

    std::string contractNamespace_;
    std::shared_ptr<State> state_;
    std::unique_ptr<FakeHttpServer> server_;
};

}  // namespace platform::testing
