#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Error.h"
#include "platform/Value.h"
#include "platform/xml/Document.h"

namespace platform::net {
struct HttpReply;
class Task;
}  // namespace platform::net

namespace corvanta {

// One back-office operation sent as a SOAP 1.1 request. The base owns the transport: the
// envelope, headers and time-out, the post, the reply (result or fault) as an XML tree, the
// app-wide reactions to a few server texts, and the one call of the caller's completion with
// the request itself. Request classes (see SoapRequest) supply the operation's parts.
//
// Outcome: errorText() is set exactly when the call failed; otherwise the class's result
// members hold the reply. A cancelled request never calls back (cancelUploadRequest calls
// back once). Main thread only; the running task keeps the request alive until it is done.
class BaseDO : public std::enable_shared_from_this<BaseDO> {
public:
    using Completion = std::function<void(const std::shared_ptr<BaseDO>&)>;

    static constexpr std::int32_t kDefaultTimeOut = 250;
    static constexpr const char* kBackgroundSessionIdentifier = "com.Corvanta.backgroundSession";

    virtual ~BaseDO();

    // --- The operation's parts ---
    // The operation name ("StartTask").
    virtual std::string method() const = 0;
    // Stored base URL immediately followed by the service path.
    virtual std::string baseURL() const = 0;
    // "IServiceOrder/StartTask".
    virtual std::string actionName() const = 0;
    // The operation element.
    virtual std::string soapBody() = 0;
    // The reply's result: text, record or list; anything else counts as unreadable. Called
    // only for a reply that holds the result element (an empty one included).
    virtual platform::Value parseXMLData() = 0;
    // The fault's "Message" text; null when the fault has none.
    virtual platform::Value parseErrorXMLData();
    // Files the reply: a fault message becomes errorText (localised where the class says so),
    // a result of the class's kind its result, anything else "AMInvalidError".
    virtual void parse();
    // Whether the operation answers with <method>Result; one that does not succeeds on its
    // bare <method>Response.
    virtual bool hasResult() const { return true; }

    // --- Sending ---
    void queryTheServer(Completion response);
    void queryTheServerInBackground(Completion response);
    void cancelRequest();
    // cancelRequest, then the completion once (with isCancelled() true).
    void cancelUploadRequest();

    // --- State ---
    const std::optional<std::string>& errorText() const { return errorText_; }
    bool isError() const { return isError_; }
    bool isCancelled() const { return isCancelled_; }
    // The transport error of a foreground request that brought no reply.
    const std::optional<platform::Error>& error() const { return error_; }
    // The parsed reply (result or fault envelope); null before one arrived.
    const platform::xml::Document* xmloutput() const { return xmloutput_ ? &*xmloutput_ : nullptr; }
    // As sent: endpoint, action and envelope.
    const std::string& requestURL() const { return requestURL_; }
    const std::string& soapAction() const { return soapAction_; }
    const std::string& soapMessage() const { return soapMessage_; }
    // Seconds; 0 or less means kDefaultTimeOut.
    std::int32_t requestTimeOut() const { return requestTimeOut_; }
    void setRequestTimeOut(std::int32_t seconds) { requestTimeOut_ = seconds; }
    bool isRunning() const { return dataTask_ != nullptr; }

    // The envelope around a body, exactly as sent (no white space between parts).
    static std::string envelope(const std::string& body);

protected:
    BaseDO() = default;

    // A blank text becomes "AMInvalidError": a failure always has something to show.
    void setErrorText(std::optional<std::string> text);
    // A fault reply filed into errorText as parse() does; false when the reply is no fault.
    bool fileFault();
    // The fault's message; none when the fault has no message or a blank one.
    std::optional<std::string> faultMessage();
    // A fault kept apart from errorText: its message (localised when asked) lands in `refusal`;
    // a fault without one is unreadable ("AMInvalidError").
    void fileRefusal(std::optional<std::string>& refusal, bool localise);
    // Body / <method>Response / <method>Result; null when the reply has none.
    const platform::xml::Element* resultElement() const;
    // Stores a result of the class's kind; false when `value` is no such result.
    virtual bool storeResult(platform::Value& value) = 0;
    // Whether a fault message becomes errorText localised (else unchanged).
    virtual bool localisesFault() const { return false; }
    // Class name for traces.
    std::string className() const;
    // The back office's address as kept in the store's settings.
    static std::string storedBaseURL();
    // The signed-in employee's "AccessToken".
    static std::string signedInAccessToken();

private:
    void send(Completion response, bool background);
    void handleReply(const platform::net::HttpReply& reply, bool background);
    // A reply without HTTP failure status answers the call only when it is an envelope whose
    // Body holds no Fault and does hold the operation's response with its result element (an
    // empty one counts).
    bool answersTheCall() const;
    // The app-wide reactions to a fault; true when one took over from the caller.
    bool reactToFault();
    void callBack();

    std::string requestURL_;
    std::string soapAction_;
    std::string soapMessage_;
    std::int32_t requestTimeOut_ = 0;
    std::shared_ptr<platform::net::Task> dataTask_;
    std::optional<platform::xml::Document> xmloutput_;
    bool isError_ = false;
    std::optional<std::string> errorText_;
    std::optional<platform::Error> error_;
    bool isCancelled_ = false;
    Completion response_;
};

}  // namespace corvanta
