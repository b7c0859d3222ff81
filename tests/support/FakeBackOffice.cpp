#include "tests/support/FakeBackOffice.h"

#include <map>
#include <mutex>
#include <optional>

#include "platform/xml/Escaping.h"

namespace platform::testing {

namespace {

constexpr const char* kXmlContentType = "text/xml; charset=utf-8";

struct Registered {
    std::optional<FakeReply> reply;
    double delaySeconds = 0;
};

std::string interfaceOf(const std::string& action) {
    return action.substr(0, action.find('/'));
}

std::string operationOf(const std::string& action) {
    auto slash = action.find('/');
    return slash == std::string::npos ? action : action.substr(slash + 1);
}

}  // namespace

struct FakeBackOffice::State {
    std::mutex mutex;
    std::map<std::string, std::string> servicePaths;  // interface -> "/" + path
    std::map<std::string, Registered> operations;
    std::vector<Call> calls;
};

FakeBackOffice::FakeBackOffice(std::string contractNamespace)
    : contractNamespace_(std::move(contractNamespace)), state_(std::make_shared<State>()) {
    addService("IServiceOrder", "ServiceManager/ServiceOrderService.svc");
    addService("ISynchronize", "ServiceManager/Synchronize.svc");
    addService("IServiceText", "ServiceText/ServiceTextService.svc");
    addService("IReportService", "ReportManager/ReportService.svc");
    addService("ICommunication", "ServiceManager/CommunicationService.svc");
    addService("IAuthentication", "OrganisationManager/AuthenticationService.svc");
    addService("ISettings", "Settings/SettingsService.svc");
    addService("ICommonComponents", "CommonComponentsManager/CommonComponentService.svc");
    server_ = std::make_unique<FakeHttpServer>();
    server_->setFallback([state = state_, ns = contractNamespace_](const RecordedRequest& request) {
        return answer(*state, ns, request);
    });
}

FakeBackOffice::~FakeBackOffice() {
    server_->stop();
}

std::string FakeBackOffice::baseUrl() const {
    return server_->baseUrl() + "/";
}

void FakeBackOffice::addService(const std::string& interfaceName, const std::string& servicePath) {
    std::lock_guard lock(state_->mutex);
    state_->servicePaths[interfaceName] = "/" + servicePath;
}

void FakeBackOffice::reply(const std::string& action, std::string resultXml) {
    FakeReply r;
    r.contentType = kXmlContentType;
    r.body = resultEnvelope(operationOf(action), resultXml);
    std::lock_guard lock(state_->mutex);
    state_->operations[action].reply = std::move(r);
}

void FakeBackOffice::replyText(const std::string& action, const std::string& text) {
    reply(action, xml::escape(text));
}

void FakeBackOffice::fault(const std::string& action, const std::string& message, int status) {
    rawReply(action, status, faultEnvelope(message));
}

void FakeBackOffice::rawReply(const std::string& action, int status, std::string body, std::string contentType) {
    FakeReply r;
    r.status = status;
    r.body = std::move(body);
    r.contentType = std::move(contentType);
    std::lock_guard lock(state_->mutex);
    state_->operations[action].reply = std::move(r);
}

void FakeBackOffice::delay(const std::string& action, double seconds) {
    std::lock_guard lock(state_->mutex);
    state_->operations[action].delaySeconds = seconds;
}

std::vector<FakeBackOffice::Call> FakeBackOffice::calls() const {
    std::lock_guard lock(state_->mutex);
    return state_->calls;
}

std::vector<std::string> FakeBackOffice::requestBodies(const std::string& action) const {
    std::vector<std::string> bodies;
    for (const auto& call : calls()) {
        if (call.action == action) bodies.push_back(call.body);
    }
    return bodies;
}

std::size_t FakeBackOffice::callCount(const std::string& action) const {
    return requestBodies(action).size();
}

bool FakeBackOffice::waitForCalls(std::size_t count, double seconds) const {
    return server_->waitForRequests(count, seconds);
}

std::string FakeBackOffice::resultEnvelope(const std::string& operation, const std::string& resultXml) const {
    return std::string("<s:Envelope xmlns:s=\"") + kEnvelopeNamespace + "\"><s:Body><" + operation + "Response xmlns=\"" +
           xml::escape(contractNamespace_) + "\"><" + operation +
           // Results are written with the "a" and "i" prefixes, declared here as a real reply does.
           "Result xmlns:a=\"urn:corvanta:contracts\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">" + resultXml + "</" + operation + "Result></" +
           operation + "Response></s:Body></s:Envelope>";
}

std::string FakeBackOffice::faultEnvelope(const std::string& message) {
    const std::string text = xml::escape(message);
    return std::string("<s:Envelope xmlns:s=\"") + kEnvelopeNamespace +
           "\"><s:Body><s:Fault><faultcode>s:Server</faultcode><faultstring xml:lang=\"en-US\">" + text +
           "</faultstring><detail><ExceptionDetail xmlns=\"http://schemas.datacontract.org/2004/07/System.ServiceModel\" "
           "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"><HelpLink i:nil=\"true\"/>"
           "<InnerException i:nil=\"true\"/><Message>" +
           text + "</Message><StackTrace></StackTrace><Type>System.Exception</Type></ExceptionDetail></detail>"
                  "</s:Fault></s:Body></s:Envelope>";
}

FakeReply FakeBackOffice::answer(State& state, const std::string& contractNamespace, const RecordedRequest& request) {
    Call call;
    call.path = request.path;
    call.soapAction = request.header("SOAPAction").value_or("");
    call.contentType = request.header("Content-Type").value_or("");
    call.body = request.body;
    // Some clients quote the header; the action is what follows the contract namespace.
    std::string action = call.soapAction;
    if (action.size() >= 2 && action.front() == '"' && action.back() == '"') action = action.substr(1, action.size() - 2);
    if (action.starts_with(contractNamespace)) call.action = action.substr(contractNamespace.size());

    std::optional<FakeReply> registered;
    double delaySeconds = 0;
    std::optional<std::string> expectedPath;
    {
        std::lock_guard lock(state.mutex);
        state.calls.push_back(call);
        if (auto it = state.operations.find(call.action); it != state.operations.end()) {
            registered = it->second.reply;
            delaySeconds = it->second.delaySeconds;
        }
        if (auto it = state.servicePaths.find(interfaceOf(call.action)); it != state.servicePaths.end()) {
            expectedPath = it->second;
        }
    }

    FakeReply reply;
    reply.contentType = kXmlContentType;
    if (request.method != "POST") {
        reply.status = 405;
        reply.contentType = "text/html";
        reply.body = "<html><body>Method not allowed.</body></html>";
    } else if (!call.contentType.starts_with("text/xml")) {
        reply.status = 415;
        reply.contentType = "text/html";
        reply.body = "<html><body>Cannot process the message because the content type '" + xml::escape(call.contentType) +
                     "' was not the expected type 'text/xml; charset=utf-8'.</body></html>";
    } else if (expectedPath && *expectedPath != request.path) {
        reply.status = 404;
        reply.contentType = "text/html";
        reply.body = "<html><body>404 - File or directory not found.</body></html>";
    } else if (!registered) {
        reply.status = 500;
        reply.body = faultEnvelope("The message with Action '" + call.soapAction +
                                   "' cannot be processed at the receiver, due to a ContractFilter mismatch at the "
                                   "EndpointDispatcher.");
    } else {
        reply = *registered;
    }
    reply.delaySeconds = delaySeconds;
    return reply;
}

}  // namespace platform::testing
