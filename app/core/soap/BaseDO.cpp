#include "app/core/soap/BaseDO.h"

#include <cstdlib>
#include <string_view>
#include <typeinfo>

#include "app/core/base/Common.h"
#include "app/core/soap/SoapNamespaces.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/support/LocalizeManager.h"
#include "app/core/support/TracerManager.h"
#include "app/shell/AppDelegate.h"
#include "platform/DispatchQueue.h"
#include "platform/TypeName.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Task.h"
#include "platform/ui/Application.h"

namespace corvanta {

namespace {

std::string L(std::string_view key) {
    return LocalizeManager::localizedStringForKey(key);
}

bool isBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos;
}

// The HTTP client's error for a reply with a failure status, as opposed to a transport failure
// (no connection, time-out, dropped transfer) that may have brought headers or part of a body.
bool isStatusError(const platform::Error& error) {
    return error.userInfo().contains(platform::net::HttpClient::kStatusCodeKey);
}

void setBusy(bool busy, bool touchIdleTimer) {
    auto application = platform::ui::Application::shared();
    application->setNetworkActivityIndicatorVisible(busy);
    if (touchIdleTimer) application->setIdleTimerDisabled(busy);
}

// The base screen's alert that replaces the caller's callback for a few server texts.
void showFaultAlert(const char* titleKey, const char* messageKey) {
    platform::DispatchQueue::main()->async([titleKey, messageKey] {
        Common::takeDownLoader();
        Common::showAlert(L(titleKey), L(messageKey), L("AlertButtonTitle1"), "", 1001);
    });
}

}  // namespace

BaseDO::~BaseDO() = default;

std::string BaseDO::envelope(const std::string& body) {
    std::string message;
    message.reserve(body.size() + 320);
    message += "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:xsi=\"";
    message += SoapNamespaces::kSchemaInstance;
    message += "\" xmlns:xsd=\"";
    message += SoapNamespaces::kSchema;
    message += "\" xmlns:soap=\"";
    message += SoapNamespaces::kEnvelope;
    message += "\"><soap:Body>";
    message += body;
    message += "</soap:Body></soap:Envelope>";
    return message;
}

std::string BaseDO::className() const { return platform::shortTypeName(typeid(*this)); }

std::string BaseDO::storedBaseURL() {
    return CoreDataHelper::getTheBaseUrlString();
}

std::string BaseDO::signedInAccessToken() {
    return AppDelegate::shared()->emp->text("AccessToken");
}

const platform::xml::Element* BaseDO::resultElement() const {
    if (!xmloutput_) return nullptr;
    const std::string operation = method();
    const auto* body = xmloutput_->root().firstChild("Body");
    const auto* response = body ? body->firstChild(operation + "Response") : nullptr;
    return response ? response->firstChild(operation + "Result") : nullptr;
}

bool BaseDO::answersTheCall() const {
    if (!xmloutput_ || xmloutput_->root().name() != "Envelope") return false;
    const auto* body = xmloutput_->root().firstChild("Body");
    if (!body || body->firstChild("Fault")) return false;
    const std::string operation = method();
    const auto* response = body->firstChild(operation + "Response");
    if (!response) return false;
    return !hasResult() || response->firstChild(operation + "Result");
}

void BaseDO::setErrorText(std::optional<std::string> text) {
    if (text && isBlank(*text)) text = L("AMInvalidError");
    errorText_ = std::move(text);
}

platform::Value BaseDO::parseErrorXMLData() {
    if (!xmloutput_) return {};
    const auto* message = xmloutput_->root().find({"Body", "Fault", "detail", "ExceptionDetail", "Message"});
    return message ? platform::Value(message->text()) : platform::Value();
}

std::optional<std::string> BaseDO::faultMessage() {
    platform::Value message = parseErrorXMLData();
    const std::string* text = message.stringPtr();
    if (!text || isBlank(*text)) return std::nullopt;
    return *text;
}

void BaseDO::fileRefusal(std::optional<std::string>& refusal, bool localise) {
    if (auto text = faultMessage()) {
        refusal = localise ? L(*text) : std::move(*text);
    } else {
        setErrorText(L("AMInvalidError"));
    }
}

bool BaseDO::fileFault() {
    if (!isError_) return false;
    // A fault without a message, or with an empty one, is as unreadable as no fault.
    if (auto text = faultMessage()) {
        setErrorText(localisesFault() ? L(*text) : std::move(*text));
    } else {
        setErrorText(L("AMInvalidError"));
    }
    return true;
}

void BaseDO::parse() {
    if (fileFault()) return;
    platform::Value result = parseXMLData();
    if (storeResult(result)) return;
    // A text where the class expects a record is a message from the server.
    const std::string* text = result.stringPtr();
    setErrorText(text ? L(*text) : L("AMInvalidError"));
}

void BaseDO::queryTheServer(Completion response) {
    send(std::move(response), false);
}

void BaseDO::queryTheServerInBackground(Completion response) {
    send(std::move(response), true);
}

void BaseDO::send(Completion response, bool background) {
    if (!background) response_ = response;
    platform::DispatchQueue::main()->async([background] { setBusy(true, !background); });

    requestURL_ = baseURL();
    const std::string body = soapBody();
    soapAction_ = actionName();
    soapMessage_ = envelope(body);

    const double timeOut = requestTimeOut_ > 0 ? requestTimeOut_ : kDefaultTimeOut;
    platform::net::Request request(requestURL_, "POST");
    request.setValue("text/xml; charset=utf-8", "Content-Type");
    request.setValue(SoapNamespaces::contractNamespace() + soapAction_, "SOAPAction");
    request.setValue(std::to_string(soapMessage_.size()), "Content-Length");
    request.setBody(soapMessage_);
    request.timeoutInterval = timeOut;

    auto client = platform::net::HttpClient::create(
        background ? platform::net::SessionConfiguration::background(kBackgroundSessionIdentifier)
                   : platform::net::SessionConfiguration::defaultConfiguration());
    client->setReader(platform::net::HttpClient::Reader::Bytes);
    if (!background) client->setRequestTimeout(timeOut);

    // The reply handler keeps the request alive until it has run. The background entry does
    // not keep the completion as `response`; it rides with the handler instead.
    auto self = shared_from_this();
    Completion carried = background ? std::move(response) : Completion();
    dataTask_ = client->send(std::move(request), [self, background, carried](const platform::net::HttpReply& reply) {
        if (carried) self->response_ = carried;
        self->handleReply(reply, background);
    });
}

void BaseDO::cancelRequest() {
    isCancelled_ = true;
    if (dataTask_) dataTask_->cancel();
    dataTask_.reset();
}

void BaseDO::cancelUploadRequest() {
    cancelRequest();
    if (response_) {
        auto response = std::move(response_);
        response_ = nullptr;
        response(shared_from_this());
    }
}

void BaseDO::callBack() {
    // Once only: a late reply after cancelUploadRequest finds nothing to call.
    auto response = std::move(response_);
    response_ = nullptr;
    if (response) response(shared_from_this());
}

void BaseDO::handleReply(const platform::net::HttpReply& reply, bool background) {
    setBusy(false, true);
    dataTask_.reset();

    if (reply.ok()) {
        auto parsed = platform::xml::Document::parse(reply.data);
        if (parsed) xmloutput_.emplace(std::move(*parsed));
        // A fault or a reply without the result answers nothing; only what holds the result
        // element (an empty one included) is read as the call's outcome.
        if (answersTheCall()) {
            parse();
        } else {
            errorText_ = L("AMInvalidError");
        }
        callBack();
        return;
    }
    if (isCancelled_) {
        response_ = nullptr;
        return;
    }
    // A failure status is a reply, whatever its body: read as a fault, and unreadable when
    // the body is empty or no XML.
    if (isStatusError(*reply.error)) {
        auto parsed = platform::xml::Document::parse(reply.data);
        if (!parsed) {
            errorText_ = L("AMInvalidError");
            callBack();
            return;
        }
        xmloutput_.emplace(std::move(*parsed));
        isError_ = true;
        parse();
        if (reactToFault()) {
            response_ = nullptr;
            return;
        }
        callBack();
        return;
    }

    const platform::Error& failure = *reply.error;
    errorText_ = failure.localizedDescription();
    TracerManager::TraceInfo("API", className(), background ? "queryTheServerInBackground:" : "queryTheServer:", "HIGH",
                             background ? 371 : 188, "",
                             "Method: " + soapAction_ + " | Error: " + failure.localizedDescription() +
                                 " | StatusCode: " + std::to_string(reply.statusCode()),
                             "EX", "ERROR", "API FAILED", "");
    if (!background) error_ = failure;
    callBack();
}

bool BaseDO::reactToFault() {
    if (!errorText_) return false;
    const std::string& text = *errorText_;
    if (text == "AUTHORIZATIONFAILED" && AppDelegate::shared()->isloggedin) {
        platform::DispatchQueue::main()->async([] { AppDelegate::shared()->showSplash(true); });
        return true;
    }
    if (text == "CancelledStatusError") {
        platform::DispatchQueue::main()->async([] { AppDelegate::shared()->showAlertForCancelledstatus(); });
        return true;
    }
    if (text.find("SOMETHINGWRONG") != std::string::npos) {
        showFaultAlert("Error", "RECORDWITHTIMEFRAMEEXISTS");
        return true;
    }
    if (text == L("FUTUREENTRYPRESENT")) {
        showFaultAlert("Information", "FUTUREENTRYPRESENT");
        return true;
    }
    if (text == "ClockOutToAddFutureTime") {
        showFaultAlert("Information", "UseralreadyClockin");
        return true;
    }
    return false;
}

}  // namespace corvanta
