#include "tests/support/FakeHttpServer.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <httplib.h>

namespace platform::testing {

namespace {
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

std::optional<std::string> RecordedRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (sameName(key, name)) return value;
    }
    return std::nullopt;
}

struct FakeHttpServer::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    bool stopping = false;
    std::map<std::string, Handler> handlers;
    Handler fallback;
    std::vector<RecordedRequest> requests;

    void handle(const httplib::Request& request, httplib::Response& response) {
        RecordedRequest recorded;
        recorded.method = request.method;
        recorded.path = request.path;
        if (auto at = request.target.find('?'); at != std::string::npos) recorded.query = request.target.substr(at + 1);
        for (const auto& [name, value] : request.headers) recorded.headers.emplace_back(name, value);
        recorded.body = request.body;

        Handler handler;
        {
            std::lock_guard lock(mutex);
            requests.push_back(recorded);
            auto it = handlers.find(recorded.path);
            handler = it != handlers.end() ? it->second : fallback;
        }
        changed.notify_all();

        FakeReply reply;
        if (handler) {
            reply = handler(recorded);
        } else {
            reply.status = 404;
            reply.body = "Not Found";
        }
        if (reply.delaySeconds > 0) {
            std::unique_lock lock(mutex);
            changed.wait_for(lock, std::chrono::duration<double>(reply.delaySeconds), [&] { return stopping; });
        }

        response.status = reply.status;
        for (const auto& [name, value] : reply.headers) response.set_header(name, value);
        if (reply.dropConnection) {
            auto body = std::make_shared<std::string>(std::move(reply.body));
            response.set_content_provider(body->size(), reply.contentType,
                                          [body](size_t offset, size_t, httplib::DataSink& sink) {
                                              if (offset == 0) sink.write(body->data(), body->size() / 2);
                                              return false;  // closes the connection mid-body
                                          });
        } else {
            response.set_content(reply.body, reply.contentType);
        }
    }
};

FakeHttpServer::FakeHttpServer() : impl_(std::make_unique<Impl>()) {
    auto* impl = impl_.get();
    auto handler = [impl](const httplib::Request& request, httplib::Response& response) { impl->handle(request, response); };
    const char* any = R"(/.*)";
    impl->server.Get(any, handler);
    impl->server.Post(any, handler);
    impl->server.Put(any, handler);
    impl->server.Patch(any, handler);
    impl->server.Delete(any, handler);
    impl->server.Options(any, handler);
    // One request per connection: an idle kept-alive connection would hold stop() for seconds.
    impl->server.set_keep_alive_max_count(1);
    impl->server.set_payload_max_length(256u * 1024 * 1024);
    impl->port = impl->server.bind_to_any_port("127.0.0.1");
    if (impl->port <= 0) throw std::runtime_error("fake server: no loopback port");
    impl->thread = std::thread([impl] { impl->server.listen_after_bind(); });
    // stop() only takes effect once the listening loop runs.
    for (int i = 0; i < 5000 && !impl->server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeHttpServer::~FakeHttpServer() {
    stop();
}

void FakeHttpServer::stop() {
    {
        std::lock_guard lock(impl_->mutex);
        if (impl_->stopping && !impl_->thread.joinable()) return;
        impl_->stopping = true;
    }
    impl_->changed.notify_all();
    if (impl_->thread.joinable()) {
        impl_->server.stop();
        impl_->thread.join();
    }
}

int FakeHttpServer::port() const {
    return impl_->port;
}

std::string FakeHttpServer::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port);
}

std::string FakeHttpServer::url(std::string_view path) const {
    std::string result = baseUrl();
    if (path.empty() || path.front() != '/') result += '/';
    result += path;
    return result;
}

void FakeHttpServer::on(std::string path, Handler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->handlers[std::move(path)] = std::move(handler);
}

void FakeHttpServer::reply(std::string path, FakeReply reply) {
    on(std::move(path), [reply = std::move(reply)](const RecordedRequest&) { return reply; });
}

void FakeHttpServer::setFallback(Handler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->fallback = std::move(handler);
}

std::vector<RecordedRequest> FakeHttpServer::requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

std::size_t FakeHttpServer::requestCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests.size();
}

bool FakeHttpServer::waitForRequests(std::size_t count, double seconds) const {
    std::unique_lock lock(impl_->mutex);
    return impl_->changed.wait_for(lock, std::chrono::duration<double>(seconds),
                                   [&] { return impl_->requests.size() >= count; });
}

}  // namespace platform::testing
