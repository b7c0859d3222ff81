#include "tests/support/FakeJsonService.h"

#include <deque>
#include <map>
#include <mutex>

#include "platform/Json.h"

namespace platform::testing {

namespace {
constexpr const char* kJsonContentType = "application/json; charset=utf-8";

FakeReply jsonReply(int status, std::string body) {
    FakeReply reply;
    reply.status = status;
    reply.body = std::move(body);
    reply.contentType = kJsonContentType;
    return reply;
}
}  // namespace

struct FakeJsonService::State {
    struct Path {
        std::optional<FakeReply> standing;
        std::deque<FakeReply> once;
        double delaySeconds = 0;
    };
    std::mutex mutex;
    std::map<std::string, Path> paths;
    std::optional<std::string> token;

    FakeReply answer(const RecordedRequest& request) {
        std::lock_guard lock(mutex);
        Path& path = paths[request.path];
        FakeReply reply;
        if (token && request.header("Authorization") != "Bearer " + *token) {
            reply = jsonReply(401, kUnauthorizedBody);
        } else if (!path.once.empty()) {
            reply = path.once.front();
            path.once.pop_front();
        } else if (path.standing) {
            reply = *path.standing;
        } else {
            reply = jsonReply(404, R"({"ErrorDescription":"Not found"})");
        }
        reply.delaySeconds = path.delaySeconds;
        return reply;
    }
};

FakeJsonService::FakeJsonService() : state_(std::make_shared<State>()), server_(std::make_unique<FakeHttpServer>()) {
    server_->setFallback([state = state_](const RecordedRequest& request) { return state->answer(request); });
}

FakeJsonService::~FakeJsonService() {
    server_->stop();
}

void FakeJsonService::reply(const std::string& path, int status, std::string json) {
    std::lock_guard lock(state_->mutex);
    state_->paths[path].standing = jsonReply(status, std::move(json));
}

void FakeJsonService::replyOnce(const std::string& path, int status, std::string json) {
    std::lock_guard lock(state_->mutex);
    state_->paths[path].once.push_back(jsonReply(status, std::move(json)));
}

void FakeJsonService::unauthorizedOnce(const std::string& path) {
    std::lock_guard lock(state_->mutex);
    state_->paths[path].once.push_front(jsonReply(401, kUnauthorizedBody));
}

void FakeJsonService::delay(const std::string& path, double seconds) {
    std::lock_guard lock(state_->mutex);
    state_->paths[path].delaySeconds = seconds;
}

void FakeJsonService::requireBearerToken(std::optional<std::string> token) {
    std::lock_guard lock(state_->mutex);
    state_->token = std::move(token);
}

std::vector<Value> FakeJsonService::jsonBodies(const std::string& path) const {
    std::vector<Value> bodies;
    for (const auto& request : server_->requests()) {
        if (request.path != path) continue;
        auto parsed = json::read(request.body, {.fragmentsAllowed = true});
        bodies.push_back(parsed ? *parsed : Value());
    }
    return bodies;
}

std::size_t FakeJsonService::requestCount(const std::string& path) const {
    std::size_t count = 0;
    for (const auto& request : server_->requests()) count += request.path == path ? 1 : 0;
    return count;
}

}  // namespace platform::testing
