#include "platform/net/HttpClient.h"

#include <map>
#include <mutex>

#include "platform/DispatchQueue.h"
#include "platform/net/Session.h"
#include "platform/net/Task.h"
#include "platform/net/URLError.h"

namespace platform::net {

// Routes the session's progress events to each request's handlers (on the main queue).
class HttpClient::ProgressRelay : public SessionDelegate {
public:

    void add(std::uint64_t task, Progress handler) {
        std::lock_guard lock(mutex_);
        handlers_[task] = std::move(handler);
    }
    void remove(std::uint64_t task) {
        std::lock_guard lock(mutex_);
        handlers_.erase(task);
    }

    void didSendBodyData(const std::shared_ptr<Session>&, const std::shared_ptr<Task>& task, std::int64_t,
                         std::int64_t total, std::int64_t expected) override {
        if (auto handler = find(task->taskIdentifier())) handler(total, expected);
    }

private:
    Progress find(std::uint64_t task) {
        std::lock_guard lock(mutex_);
        auto it = handlers_.find(task);
        return it == handlers_.end() ? Progress{} : it->second;
    }

    std::mutex mutex_;
    std::map<std::uint64_t, Progress> handlers_;
};

std::shared_ptr<HttpClient> HttpClient::create(SessionConfiguration configuration) {
    return std::shared_ptr<HttpClient>(new HttpClient(std::move(configuration)));
}

HttpClient::HttpClient(SessionConfiguration configuration)
    : relay_(std::make_shared<ProgressRelay>()),
      session_(Session::create(std::move(configuration), relay_, DispatchQueue::main())) {}

HttpClient::~HttpClient() {
    session_->finishTasksAndInvalidate();
}

const SessionConfiguration& HttpClient::configuration() const {
    return session_->configuration();
}

std::shared_ptr<Task> HttpClient::send(Request request, Completion completion, Progress uploadProgress) {
    if (requestTimeout_) request.timeoutInterval = *requestTimeout_;
    // The reply is read on the main queue; the client stays alive until then.
    auto self = shared_from_this();
    auto relay = relay_;
    auto identifier = std::make_shared<std::uint64_t>(0);
    auto task = session_->dataTask(std::move(request), [self, relay, identifier, completion = std::move(completion)](
                                                           const std::vector<std::uint8_t>& data,
                                                           const std::optional<Response>& response,
                                                           const std::optional<Error>& error) {
        relay->remove(*identifier);
        if (error && URLError::isCancelled(*error)) return;  // a cancelled request never calls back
        self->deliver(data, response, error, completion);
    });
    *identifier = task->taskIdentifier();
    if (uploadProgress) relay_->add(task->taskIdentifier(), std::move(uploadProgress));
    task->resume();
    return task;
}

void HttpClient::cancelAll() {
    for (const auto& task : session_->allTasks()) task->cancel();
}

void HttpClient::deliver(const std::vector<std::uint8_t>& data, const std::optional<Response>& response,
                         const std::optional<Error>& error, const Completion& completion) const {
    HttpReply reply;
    reply.response = response;
    reply.data = data;
    reply.error = error;
    if (!reply.error && response && !response->isSuccess()) reply.error = statusError(*response, data);
    if (!reply.error && reader_ == Reader::Json) {
        auto parsed = json::read(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), jsonOptions_);
        if (parsed) {
            reply.json = std::move(*parsed);
        } else {
            reply.error = parsed.error();
        }
    }
    if (completion) completion(reply);
}

Error HttpClient::statusError(const Response& response, const std::vector<std::uint8_t>& data) {
    Value::Dictionary info;
    info.emplace(Error::kLocalizedDescriptionKey,
                 Value("Request failed: " + localizedStringForStatusCode(response.statusCode) + " (" +
                       std::to_string(response.statusCode) + ")"));
    info.emplace(Error::kURLErrorFailingURLStringErrorKey, Value(response.url));
    info.emplace(kStatusCodeKey, Value(response.statusCode));
    info.emplace(kResponseDataKey, Value(data));
    return Error(URLError::kDomain, URLError::BadServerResponse, std::move(info));
}

std::string HttpClient::localizedStringForStatusCode(int statusCode) {
    switch (statusCode) {
        case 100: return "continue";
        case 101: return "switching protocols";
        case 200: return "no error";
        case 201: return "created";
        case 202: return "accepted";
        case 203: return "non-authoritative information";
        case 204: return "no content";
        case 205: return "reset content";
        case 206: return "partial content";
        case 300: return "multiple choices";
        case 301: return "moved permanently";
        case 302: return "found";
        case 303: return "see other";
        case 304: return "not modified";
        case 305: return "needs proxy";
        case 307: return "redirected";
        case 400: return "bad request";
        case 401: return "unauthorized";
        case 402: return "payment required";
        case 403: return "forbidden";
        case 404: return "not found";
        case 405: return "method not allowed";
        case 406: return "unacceptable";
        case 407: return "proxy authentication required";
        case 408: return "request timed out";
        case 409: return "conflict";
        case 410: return "no longer exists";
        case 411: return "length required";
        case 412: return "precondition failed";
        case 413: return "request too large";
        case 414: return "requested URL too long";
        case 415: return "unsupported media type";
        case 416: return "requested range not satisfiable";
        case 417: return "expectation failed";
        case 500: return "internal server error";
        case 501: return "unimplemented";
        case 502: return "bad gateway";
        case 503: return "service unavailable";
        case 504: return "gateway timed out";
        case 505: return "unsupported version";
        default:
            if (statusCode >= 100 && statusCode < 200) return "informational";
            if (statusCode >= 200 && statusCode < 300) return "success";
            if (statusCode >= 300 && statusCode < 400) return "redirected";
            if (statusCode >= 400 && statusCode < 500) return "client error";
            return "server error";
    }
}

}  // namespace platform::net
