#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/Json.h"
#include "platform/Value.h"
#include "platform/net/Request.h"
#include "platform/net/Response.h"
#include "platform/net/SessionConfiguration.h"

namespace platform::net {

class Session;
class Task;

// What a request brought back.
struct HttpReply {
    std::optional<Response> response;  // absent when no HTTP reply arrived
    std::vector<std::uint8_t> data;    // the body, also on an error status
    Value json;                        // the JSON reader's value (null for the bytes reader)
    std::optional<Error> error;        // transport failure, error status or unreadable JSON

    bool ok() const { return !error.has_value(); }
    int statusCode() const { return response ? response->statusCode : 0; }
    std::string text() const { return std::string(data.begin(), data.end()); }
};

// A request in, exactly one reply out on the main queue. Statuses outside 200–299 are errors
// (URLError::BadServerResponse, carrying the status and the body); transport failures are the
// phone's URL errors. A request cancelled before its transfer completed never calls back; one
// that completed before the cancel took effect still does.
class HttpClient : public std::enable_shared_from_this<HttpClient> {
public:
    enum class Reader { Bytes, Json };
    using Completion = std::function<void(const HttpReply&)>;
    // Request body bytes sent so far and expected in all, on the main queue.
    using Progress = std::function<void(std::int64_t done, std::int64_t expected)>;

    // User-info keys of an error status.
    static constexpr const char* kStatusCodeKey = "HTTPStatusCode";
    static constexpr const char* kResponseDataKey = "HTTPResponseData";

    static std::shared_ptr<HttpClient> create(SessionConfiguration configuration = SessionConfiguration::defaultConfiguration());
    ~HttpClient();

    const SessionConfiguration& configuration() const;

    // The client's own idle time-out; when set it replaces each request's.
    void setRequestTimeout(std::optional<double> seconds) { requestTimeout_ = seconds; }
    std::optional<double> requestTimeout() const { return requestTimeout_; }

    // Bytes (the default) hands the body over untouched; Json also reads a 2xx body into
    // HttpReply::json, and a body that does not read is an error.
    void setReader(Reader reader, json::ReadOptions options = {}) {
        reader_ = reader;
        jsonOptions_ = options;
    }

    // Starts `request`. Cancel through the returned task.
    std::shared_ptr<Task> send(Request request, Completion completion, Progress uploadProgress = nullptr);
    // Cancels every request of this client.
    void cancelAll();

    // The error of a reply with status outside 200–299.
    static Error statusError(const Response& response, const std::vector<std::uint8_t>& data);
    // The phone's short text for a status ("not found", "internal server error").
    static std::string localizedStringForStatusCode(int statusCode);

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    class ProgressRelay;
    explicit HttpClient(SessionConfiguration configuration);
    void deliver(const std::vector<std::uint8_t>& data, const std::optional<Response>& response,
                 const std::optional<Error>& error, const Completion& completion) const;

    std::shared_ptr<ProgressRelay> relay_;
    std::shared_ptr<Session> session_;
    std::optional<double> requestTimeout_;
    Reader reader_ = Reader::Bytes;
    json::ReadOptions jsonOptions_;
};

}  // namespace platform::net
