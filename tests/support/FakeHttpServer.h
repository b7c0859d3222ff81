#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::testing {

// One request as the fake server received it.
struct RecordedRequest {
    std::string method;
    std::string path;   // without the query
    std::string query;  // without "?"
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // First header of that name, compared without regard to case.
    std::optional<std::string> header(std::string_view name) const;
};

// What the fake server answers.
struct FakeReply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    std::vector<std::pair<std::string, std::string>> headers;
    // Waits this long before answering (cut short when the server stops).
    double delaySeconds = 0;
    // Announces the whole body, sends the first half, then closes the connection.
    bool dropConnection = false;

    static FakeReply with(int status, std::string body, std::string contentType = "text/plain") {
        FakeReply reply;
        reply.status = status;
        reply.body = std::move(body);
        reply.contentType = std::move(contentType);
        return reply;
    }
    FakeReply delayed(double seconds) const {
        FakeReply reply = *this;
        reply.delaySeconds = seconds;
        return reply;
    }
    FakeReply dropped() const {
        FakeReply reply = *this;
        reply.dropConnection = true;
        return reply;
    }
};

// An HTTP/1.1 server on 127.0.0.1 at a port the OS picks, answering per path and recording
// every request. Unknown paths get 404. Handlers run on the server's threads.
class FakeHttpServer {
public:
    using Handler = std::function<FakeReply(const RecordedRequest&)>;

    // Plain HTTP.
    FakeHttpServer();
    // HTTPS with a certificate made now: self-signed, for 127.0.0.1 and localhost, written
    // with its key as PEM files into `tlsFolder` (created if missing). Nobody trusts it
    // unless told to.
    explicit FakeHttpServer(const std::filesystem::path& tlsFolder);
    ~FakeHttpServer();

    int port() const;
    // "http://127.0.0.1:<port>", "https://..." for a TLS server.
    std::string baseUrl() const;
    // baseUrl() + path ("/" added when `path` lacks it).
    std::string url(std::string_view path) const;

    // Answers every method on exactly `path`.
    void on(std::string path, Handler handler);
    void reply(std::string path, FakeReply reply);
    // Answers paths without a handler of their own (default: 404).
    void setFallback(Handler handler);

    std::vector<RecordedRequest> requests() const;
    std::size_t requestCount() const;
    // Waits (monotonic time) until at least `count` requests arrived.
    bool waitForRequests(std::size_t count, double seconds = 5.0) const;

    // Stops listening and ends pending delays; the destructor does it too.
    void stop();

    FakeHttpServer(const FakeHttpServer&) = delete;
    FakeHttpServer& operator=(const FakeHttpServer&) = delete;

private:
    void start();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::testing
