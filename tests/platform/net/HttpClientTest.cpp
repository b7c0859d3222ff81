#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"
#include "platform/net/Task.h"
#include "platform/net/URLError.h"
#include "tests/support/FakeHttpServer.h"
#include "tests/support/FakeJsonService.h"
#include "tests/support/TestCase.h"

namespace http_client_test {

using platform::net::HttpClient;
using platform::net::HttpReply;
using platform::net::NetworkStatus;
using platform::net::Reachability;
using platform::net::Request;
using platform::net::URLError;
using platform::testing::FakeHttpServer;
using platform::testing::FakeReply;
using platform::testing::pumpUntil;

// Every completion of one request, with whether it ran on the main thread.
struct Replies {
    std::vector<HttpReply> received;
    bool allOnMain = true;

    HttpClient::Completion recorder() {
        return [this](const HttpReply& reply) {
            allOnMain = allOnMain && platform::RunLoop::isMainThread();
            received.push_back(reply);
        };
    }
};

// Runs the main loop for a while without expecting anything.
void settle(double seconds) {
    (void)pumpUntil([] { return false; }, seconds);
}

class HttpClientTest : public platform::testing::TestCase {};

struct OutcomeCase {
    const char* label;
    FakeReply reply;
    bool refuseConnection;
    double timeout;
    int status;            // 0: no HTTP reply
    int errorCode;         // 0: success
    std::string description;
    std::string body;
};

TEST_F(HttpClientTest, EachOutcomeReachesTheMainQueueOnceWithItsError) {
    const std::vector<OutcomeCase> cases = {
        {"200", FakeReply::with(200, "fine"), false, 5, 200, 0, "", "fine"},
        {"404", FakeReply::with(404, "nothing here"), false, 5, 404, URLError::BadServerResponse,
         "Request failed: not found (404)", "nothing here"},
        {"500 with body", FakeReply::with(500, "<fault/>", "text/xml"), false, 5, 500,
         URLError::BadServerResponse, "Request failed: internal server error (500)", "<fault/>"},
        {"time-out", FakeReply::with(200, "late").delayed(3), false, 0.3, 0, URLError::TimedOut,
         "The request timed out.", ""},
        {"connection refused", FakeReply(), true, 5, 0, URLError::CannotConnectToHost, "Could not connect to the server.", ""},
        {"connection lost mid-body", FakeReply::with(200, std::string(4000, 'x')).dropped(), false, 5,
         200, URLError::NetworkConnectionLost, "The network connection was lost.", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        FakeHttpServer server;
        server.reply("/r", c.reply);
        const std::string url = server.url("/r");
        if (c.refuseConnection) server.stop();

        auto client = HttpClient::create();
        client->setRequestTimeout(c.timeout);
        Replies replies;
        const auto started = std::chrono::steady_clock::now();
        client->send(Request(url), replies.recorder());
        ASSERT_TRUE(pumpUntil([&] { return !replies.received.empty(); }, 10, "reply"));
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        settle(0.1);

        ASSERT_EQ(replies.received.size(), 1u);
        EXPECT_TRUE(replies.allOnMain);
        const HttpReply& reply = replies.received.front();
        EXPECT_EQ(reply.statusCode(), c.status);
        if (c.errorCode == 0) {
            EXPECT_TRUE(reply.ok());
        } else {
            ASSERT_TRUE(reply.error.has_value());
            EXPECT_EQ(reply.error->domain(), URLError::kDomain);
            EXPECT_EQ(reply.error->code(), c.errorCode);
            EXPECT_EQ(reply.error->localizedDescription(), c.description);
        }
        if (!c.body.empty()) {
            EXPECT_EQ(reply.text(), c.body);
        }
        if (c.status >= 300) {
            // The error carries the status and the bytes for callers that only see the error.
            EXPECT_EQ(reply.error->userInfo().at(HttpClient::kStatusCodeKey), platform::Value(c.status));
            EXPECT_EQ(reply.error->userInfo().at(HttpClient::kResponseDataKey).bytesPtr()->size(), c.body.size());
        }
        if (c.errorCode == URLError::TimedOut) {
            EXPECT_LT(elapsed, 2.5);
        }
    }
}

TEST_F(HttpClientTest, RequestReachesTheServerAsWritten) {
    FakeHttpServer server;
    server.reply("/svc", FakeReply::with(200, "ok"));
    Request request(server.url("/svc"), "POST");
    request.setValue("text/xml; charset=utf-8", "Content-Type");
    request.setValue("urn:a/IThing/Do", "SOAPAction");
    request.setValue("999", "Content-Length");  // wrong on purpose: the real length is sent
    const std::string body = "<x>Grüße 日本</x>";
    request.setBody(body);

    Replies replies;
    HttpClient::create()->send(request, replies.recorder());
    ASSERT_TRUE(pumpUntil([&] { return !replies.received.empty(); }, 5, "reply"));
    ASSERT_EQ(server.requestCount(), 1u);
    const auto sent = server.requests().front();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.path, "/svc");
    EXPECT_EQ(sent.body, body);
    EXPECT_EQ(sent.header("content-length"), std::to_string(body.size()));
    EXPECT_EQ(sent.header("SOAPAction"), "urn:a/IThing/Do");
    EXPECT_EQ(sent.header("Content-Type"), "text/xml; charset=utf-8");
    EXPECT_FALSE(sent.header("Expect").has_value());

    // Without a Content-Type of the caller's, none is invented.
    replies.received.clear();
    HttpClient::create()->send(Request(server.url("/svc"), "POST"), replies.recorder());
    ASSERT_TRUE(pumpUntil([&] { return !replies.received.empty(); }, 5, "reply"));
    EXPECT_FALSE(server.requests().back().header("Content-Type").has_value());
}

TEST_F(HttpClientTest, CancelledRequestNeverCallsBack) {
    FakeHttpServer server;
    server.reply("/slow", FakeReply::with(200, "late").delayed(1));
    auto client = HttpClient::create();
    Replies replies;
    auto task = client->send(Request(server.url("/slow")), replies.recorder());
    ASSERT_TRUE(server.waitForRequests(1));
    task->cancel();
    settle(1.5);
    EXPECT_TRUE(replies.received.empty());
}

TEST_F(HttpClientTest, ReplyThatCompletedBeforeTheCancelIsStillDelivered) {
    FakeHttpServer server;
    server.reply("/fast", FakeReply::with(200, "done"));
    Replies replies;
    auto task = HttpClient::create()->send(Request(server.url("/fast")), replies.recorder());
    // The transfer completes on the worker while the main queue is not running.
    for (int i = 0; i < 500 && task->state() != platform::net::Task::State::Completed; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(task->state(), platform::net::Task::State::Completed);
    task->cancel();
    ASSERT_TRUE(pumpUntil([&] { return !replies.received.empty(); }, 5, "reply"));
    EXPECT_TRUE(replies.received.front().ok());
    EXPECT_EQ(replies.received.front().text(), "done");
}

TEST_F(HttpClientTest, RequestsFailAsOfflineWhileTheNetworkIsSimulatedOff) {
    FakeHttpServer server;
    server.reply("/r", FakeReply::with(200, "ok"));
    Reachability::setSimulatedStatus(NetworkStatus::NotReachable);
    Replies replies;
    HttpClient::create()->send(Request(server.url("/r")), replies.recorder());
    ASSERT_TRUE(pumpUntil([&] { return !replies.received.empty(); }, 5, "reply"));
    ASSERT_TRUE(replies.received.front().error);
    EXPECT_EQ(replies.received.front().error->code(), URLError::NotConnectedToInternet);
    EXPECT_EQ(replies.received.front().error->localizedDescription(), "The Internet connection appears to be offline.");
    EXPECT_EQ(server.requestCount(), 0u);

    Reachability::setSimulatedStatus(std::nullopt);
    replies.received.clear();
    HttpClient::create()->send(Request(server.url("/r")), replies.recorder());
    ASSERT_TRUE(pumpUntil([&] { return !replies.received.empty(); }, 5, "reply"));
    EXPECT_TRUE(replies.received.front().ok());
}

TEST_F(HttpClientTest, UnsupportedUrlsFailAtOnce) {
    for (const char* url : {"ftp://127.0.0.1/file", "file:///etc/hostname", "not a url"}) {
        SCOPED_TRACE(url);
        Replies replies;
        HttpClient::create()->send(Request(url), replies.recorder());
        ASSERT_TRUE(pumpUntil([&] { return !replies.received.empty(); }, 5, "reply"));
        ASSERT_TRUE(replies.received.front().error);
        EXPECT_EQ(replies.received.front().error->code(), URLError::UnsupportedURL);
        EXPECT_EQ(replies.received.front().error->localizedDescription(), "unsupported URL");
    }
}

TEST_F(HttpClientTest, UploadProgressEndsAtTheBodySize) {
    FakeHttpServer server;
    server.reply("/up", FakeReply::with(201, "stored"));
    Request request(server.url("/up"), "POST");
    request.body.assign(3 * 1024 * 1024, 0x5a);
    std::vector<std::pair<std::int64_t, std::int64_t>> progress;
    Replies replies;
    HttpClient::create()->send(request, replies.recorder(),
                               [&](std::int64_t sent, std::int64_t expected) { progress.emplace_back(sent, expected); });
    ASSERT_TRUE(pumpUntil([&] { return !replies.received.empty(); }, 10, "reply"));
    ASSERT_TRUE(replies.received.front().ok()) << replies.received.front().error->localizedDescription();
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.requests().front().body.size(), request.body.size());
    ASSERT_FALSE(progress.empty());
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i].first, progress[i - 1].first);
    EXPECT_EQ(progress.back().first, static_cast<std::int64_t>(request.body.size()));
    EXPECT_EQ(progress.back().second, static_cast<std::int64_t>(request.body.size()));
}

TEST_F(HttpClientTest, JsonReaderReadsBodiesAndReportsUnreadableOnes) {
    platform::testing::FakeJsonService service;
    service.reply("/good", 200, R"({"name":"Pump","count":3})");
    service.reply("/bad", 200, "<html>oops</html>");
    service.reply("/denied", 403, R"({"ErrorDescription":"No access"})");
    auto client = HttpClient::create();
    client->setReader(HttpClient::Reader::Json);

    Replies good, bad, denied;
    client->send(Request(service.url("/good"), "POST"), good.recorder());
    client->send(Request(service.url("/bad"), "POST"), bad.recorder());
    client->send(Request(service.url("/denied"), "POST"), denied.recorder());
    ASSERT_TRUE(pumpUntil([&] { return good.received.size() + bad.received.size() + denied.received.size() == 3; }, 5,
                          "three replies"));
    EXPECT_TRUE(good.received.front().ok());
    EXPECT_EQ(good.received.front().json["name"], platform::Value("Pump"));
    EXPECT_EQ(good.received.front().json["count"], platform::Value(3));
    EXPECT_TRUE(bad.received.front().error.has_value());
    ASSERT_TRUE(denied.received.front().error.has_value());
    EXPECT_EQ(denied.received.front().statusCode(), 403);
    EXPECT_EQ(denied.received.front().text(), R"({"ErrorDescription":"No access"})");
}

TEST_F(HttpClientTest, BearerTokenIsCheckedAndASecondTryAfter401Succeeds) {
    platform::testing::FakeJsonService service;
    service.requireBearerToken("tok-1");
    service.reply("/api/data", 200, R"({"ok":true})");
    service.unauthorizedOnce("/api/data");

    auto send = [&](const char* token) {
        Request request(service.url("/api/data"), "POST");
        request.setValue("application/json", "Content-Type");
        if (token) request.setValue(std::string("Bearer ") + token, "Authorization");
        request.setBody(R"({"id":7})");
        Replies replies;
        HttpClient::create()->send(request, replies.recorder());
        EXPECT_TRUE(pumpUntil([&] { return !replies.received.empty(); }, 5, "reply"));
        return replies.received.empty() ? 0 : replies.received.front().statusCode();
    };
    EXPECT_EQ(send(nullptr), 401);
    EXPECT_EQ(send("wrong"), 401);
    EXPECT_EQ(send("tok-1"), 401);  // the one-time refusal
    EXPECT_EQ(send("tok-1"), 200);
    const auto bodies = service.jsonBodies("/api/data");
    ASSERT_EQ(bodies.size(), 4u);
    EXPECT_EQ(bodies.back()["id"], platform::Value(7));
}

}  // namespace http_client_test
