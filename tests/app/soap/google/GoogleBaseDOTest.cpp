// The Google request base against a loopback JSON service: status messages and which statuses
// are logged (without the map key), URL encoding, unreadable and empty bodies, transport
// failure and cancellation.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/soap/google/GoogleBaseDO.h"
#include "platform/UserDefaults.h"
#include "tests/app/soap/RequestTestSupport.h"
#include "tests/support/DebugLogCapture.h"
#include "tests/support/FakeJsonService.h"
#include "tests/support/MainLoop.h"
#include "tests/support/TestCase.h"

namespace google_base_do_test {

using corvanta::GoogleBaseDO;
using platform::Value;
using platform::testing::FakeJsonService;
using platform::testing::pumpUntil;

constexpr const char* kKey = "AIzaSecret-123";
constexpr const char* kPath = "/geocode/json";

// A geocoding request written the way the map features write theirs.
class Geocode final : public GoogleBaseDO {
public:
    static std::shared_ptr<Geocode> create(std::string address) {
        auto request = std::shared_ptr<Geocode>(new Geocode);
        request->address = std::move(address);
        return request;
    }

    std::string baseURL() const override {
        return serviceBaseURL() + "geocode/json?address=" + address + "&key=" + kKey + "&language=de";
    }
    void parse() override {
        Value value;
        if (googleresponse().kind() == Value::Kind::Dictionary) {
            const std::string status = replyStatus();
            value = status == "OK" ? googleresponse()["results"][0] : Value(failedStatusMessage(status));
        }
        fileParsedData(std::move(value), dict_response);
    }

    std::string address;
    Value dict_response;

private:
    Geocode() = default;
};

class GoogleRequestBase : public platform::testing::TestCase {
protected:
    GoogleRequestBase() {
        platform::UserDefaults::standard()->set(GoogleBaseDO::kBaseURLSetting, Value(service.baseUrl() + "/"));
    }

    // Sends and waits for the completion; false when none came within `seconds`.
    ::testing::AssertionResult send(const std::shared_ptr<Geocode>& request, double seconds = 5) {
        callbacks = 0;
        request->queryTheServer([this](const std::shared_ptr<GoogleBaseDO>&) { ++callbacks; });
        return pumpUntil([&] { return callbacks > 0; }, seconds, "completion");
    }

    request_test_support::ScopedTexts texts;
    FakeJsonService service;
    platform::testing::DebugLogCapture capture;
    int callbacks = 0;
};

TEST_F(GoogleRequestBase, StatusesGiveTheirMessagesAndOnlyRealFailuresAreLogged) {
    struct Case {
        int httpStatus;
        std::string status;
        std::optional<std::string> errorText;
        bool logged;
    };
    const std::vector<Case> cases = {
        {200, "OK", std::nullopt, false},
        // NOT_FOUND shows the zero-results text and ZERO_RESULTS the not-found text.
        {200, "NOT_FOUND", "Nothing matches.", false},
        {200, "ZERO_RESULTS", "The place was not found.", false},
        {200, "zero_results", "The place was not found.", false},
        {200, "UNKNOWN_ERROR", "The map service failed.", true},
        {200, "Over_Query_Limit", "Too many map requests.", true},
        {200, "REQUEST_DENIED", "The map service refused the request (REQUEST_DENIED).", true},
        // An error status still carries the service's answer.
        {400, "INVALID_REQUEST", "The map service refused the request (INVALID_REQUEST).", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        capture.clear();
        service.reply(kPath, c.httpStatus,
                      R"({"status":")" + c.status + R"(","results":[{"place_id":"P1"}]})");
        auto request = Geocode::create("Berlin");
        ASSERT_TRUE(send(request));
        EXPECT_EQ(request->errorText(), c.errorText);
        EXPECT_FALSE(request->isError());
        if (!c.errorText) {
            EXPECT_EQ(request->dict_response, Value::dictionary({{"place_id", "P1"}}));
        }
        const auto log = capture.lines();
        ASSERT_EQ(log.size(), c.logged ? 1u : 0u);
        if (c.logged) {
            // The request as sent, minus the key's value, and the whole reply.
            EXPECT_EQ(log[0].rfind("Geocode\n\nREQUEST " + service.baseUrl() +
                                       "/geocode/json?address=Berlin&key=&language=de\nRESPONSE ",
                                   0),
                      0u)
                << log[0];
            EXPECT_NE(log[0].find(c.status), std::string::npos);
            EXPECT_EQ(log[0].find(kKey), std::string::npos);
        }
    }
    // The key itself did travel.
    EXPECT_EQ(service.requests().back().query, std::string("address=Berlin&key=") + kKey + "&language=de");
}

TEST_F(GoogleRequestBase, URLsAreEncodedOnlyWhenNotValidAsWritten) {
    struct Case {
        std::string text;
        std::optional<std::string> url;
    };
    const std::vector<Case> cases = {
        {"", std::nullopt},
        {"http://h/geocode/json?address=K%C3%B6ln", "http://h/geocode/json?address=K%C3%B6ln"},
        {"http://h/geocode/json?address=Köln Hbf", "http://h/geocode/json?address=K%C3%B6ln%20Hbf"},
        {"http://h/a?b=50%", "http://h/a?b=50%25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GoogleBaseDO::URLEncodedValue(c.text), c.url);
    }

    service.reply(kPath, 200, R"({"status":"OK","results":[{}]})");
    auto request = Geocode::create("Köln Hbf");
    ASSERT_TRUE(send(request));
    EXPECT_EQ(service.requests().back().query, std::string("address=K%C3%B6ln%20Hbf&key=") + kKey + "&language=de");
    const auto accept = service.requests().back().header("Accept");
    EXPECT_EQ(accept, "application/json");
}

TEST_F(GoogleRequestBase, UnreadableAndEmptyBodiesFail) {
    struct Case {
        const char* what;
        std::string body;
        Value googleresponse;
        std::string errorText;
        bool logged;
    };
    const std::vector<Case> cases = {
        {"not JSON", "<html>Bad gateway</html>", Value(), "The reply could not be read.", true},
        // Fragments are read, and then are no reply the request can use.
        {"a JSON fragment", "\"OK\"", Value("OK"), "The reply could not be read.", true},
        {"no body", "", Value(), "Error in Google response", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        capture.clear();
        service.reply(kPath, 200, c.body);
        auto request = Geocode::create("Berlin");
        ASSERT_TRUE(send(request));
        EXPECT_EQ(request->googleresponse(), c.googleresponse);
        EXPECT_EQ(request->errorText(), c.errorText);
        EXPECT_FALSE(request->isError());
        EXPECT_EQ(capture.lines().size(), c.logged ? 1u : 0u);
    }
}

TEST_F(GoogleRequestBase, TransportFailureSaysWhatWentWrong) {
    service.server().stop();
    auto request = Geocode::create("Berlin");
    ASSERT_TRUE(send(request, 20));
    EXPECT_TRUE(request->isError());
    EXPECT_EQ(request->errorText(), "Could not connect to the server.");
    EXPECT_EQ(request->googleresponse(), Value());
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(GoogleRequestBase, CancelledRequestNeverCallsBack) {
    service.reply(kPath, 200, R"({"status":"OK","results":[{}]})");
    service.delay(kPath, 0.5);
    auto request = Geocode::create("Berlin");
    request->queryTheServer([this](const std::shared_ptr<GoogleBaseDO>&) { ++callbacks; });
    ASSERT_TRUE(service.server().waitForRequests(1));
    request->cancelRequest();
    EXPECT_TRUE(request->isCancelled());
    EXPECT_FALSE(request->isRunning());
    EXPECT_FALSE(pumpUntil([&] { return callbacks > 0; }, 1.0, "no completion"));
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(request->errorText());
}

}  // namespace google_base_do_test
