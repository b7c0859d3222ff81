#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/net/URLError.h"
#include "tests/support/FakeHttpServer.h"
#include "tests/support/TestCase.h"

namespace https_test {

using platform::net::HttpClient;
using platform::net::HttpReply;
using platform::net::Request;
using platform::net::URLError;
using platform::testing::FakeHttpServer;
using platform::testing::FakeReply;
using platform::testing::pumpUntil;

constexpr const char* kSecureConnectionText =
    "An SSL error has occurred and a secure connection to the server cannot be made.";

std::string untrustedText(const std::string& host) {
    return "The certificate for this server is invalid. You might be connecting to a server that is pretending to be "
           "\u201c" + host + "\u201d which could put your confidential information at risk.";
}

// Sends `url` once and returns every completion that arrived, noting whether each ran on the
// main thread. Waits a little after the first so that a second one would be seen.
struct Outcome {
    std::vector<HttpReply> replies;
    bool allOnMain = true;
};

Outcome sendOnce(const std::string& url) {
    Outcome outcome;
    auto client = HttpClient::create();
    client->setRequestTimeout(5);
    client->send(Request(url), [&outcome](const HttpReply& reply) {
        outcome.allOnMain = outcome.allOnMain && platform::RunLoop::isMainThread();
        outcome.replies.push_back(reply);
    });
    EXPECT_TRUE(pumpUntil([&] { return !outcome.replies.empty(); }, 10, "reply"));
    (void)pumpUntil([] { return false; }, 0.2);
    return outcome;
}

void expectSingleError(const Outcome& outcome, const std::string& url, int code, const std::string& text) {
    ASSERT_EQ(outcome.replies.size(), 1u);
    EXPECT_TRUE(outcome.allOnMain);
    const HttpReply& reply = outcome.replies.front();
    EXPECT_FALSE(reply.response.has_value());
    EXPECT_TRUE(reply.data.empty());
    ASSERT_TRUE(reply.error.has_value());
    EXPECT_EQ(reply.error->domain(), URLError::kDomain);
    EXPECT_EQ(reply.error->code(), code);
    EXPECT_EQ(reply.error->localizedDescription(), text);
    EXPECT_EQ(reply.error->userInfo().at(platform::Error::kURLErrorFailingURLStringErrorKey), platform::Value(url));
}

class HttpsLoopbackTest : public platform::testing::TestCase {};

TEST_F(HttpsLoopbackTest, SelfSignedServerIsRefusedBeforeAnyRequestIsSent) {
    // The certificate names both hosts, so only the missing trust can fail it; the text names
    // the host as the URL spelt it.
    for (const std::string host : {"127.0.0.1", "localhost"}) {
        SCOPED_TRACE(host);
        FakeHttpServer server(homePath() / "tls");
        server.reply("/secret", FakeReply::with(200, "must not arrive"));
        const std::string url = "https://" + host + ":" + std::to_string(server.port()) + "/secret";

        const Outcome outcome = sendOnce(url);

        expectSingleError(outcome, url, URLError::ServerCertificateUntrusted, untrustedText(host));
        EXPECT_EQ(server.requestCount(), 0u);
    }
}

TEST_F(HttpsLoopbackTest, SchemeThatDoesNotMatchTheServerFails) {
    struct Case {
        const char* label;
        bool tlsServer;
        const char* scheme;
        int code;
        std::string text;
    };
    const std::vector<Case> cases = {
        // The client hello meets a plain HTTP parser; its answer is no TLS record.
        {"TLS to a plain port", false, "https", URLError::SecureConnectionFailed, kSecureConnectionText},
        // The TLS server drops a connection that opens with plain text.
        {"plain text to a TLS port", true, "http", URLError::NetworkConnectionLost, "The network connection was lost."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto server = c.tlsServer ? std::make_unique<FakeHttpServer>(homePath() / "tls") : std::make_unique<FakeHttpServer>();
        server->reply("/r", FakeReply::with(200, "must not arrive"));
        const std::string url = std::string(c.scheme) + "://127.0.0.1:" + std::to_string(server->port()) + "/r";

        const Outcome outcome = sendOnce(url);

        expectSingleError(outcome, url, c.code, c.text);
    }
}

}  // namespace https_test
