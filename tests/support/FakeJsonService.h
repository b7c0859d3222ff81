#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Value.h"
#include "tests/support/FakeHttpServer.h"

namespace platform::testing {

// A JSON web service: per path a standing reply (status and JSON text) and replies used once
// before it, an optional bearer-token check, and the parsed body of every request.
class FakeJsonService {
public:
    FakeJsonService();
    ~FakeJsonService();

    std::string baseUrl() const { return server_->baseUrl(); }
    std::string url(const std::string& path) const { return server_->url(path); }
    FakeHttpServer& server() { return *server_; }

    // What `path` answers from now on.
    void reply(const std::string& path, int status, std::string json);
    // Answered once, before the standing reply; several queue up in order.
    void replyOnce(const std::string& path, int status, std::string json);
    // The next request to `path` gets 401, then the path answers as before.
    void unauthorizedOnce(const std::string& path);
    void delay(const std::string& path, double seconds);

    // Requests without "Authorization: Bearer <token>" get 401; nullopt turns the check off.
    void requireBearerToken(std::optional<std::string> token);

    std::vector<RecordedRequest> requests() const { return server_->requests(); }
    // The requests to `path`, bodies read as JSON (null when a body does not read).
    std::vector<Value> jsonBodies(const std::string& path) const;
    std::size_t requestCount(const std::string& path) const;

    // Body of the 401 reply.
    static constexpr const char* kUnauthorizedBody = R"({"ErrorDescription":"Authorization has been denied for this request."})";

    FakeJsonService(const FakeJsonService&) = delete;
    FakeJsonService& operator=(const FakeJsonService&) = delete;

private:
    struct State;
    std::shared_ptr<State> state_;
    std::unique_ptr<FakeHttpServer> server_;
};

}  // namespace platform::testing
