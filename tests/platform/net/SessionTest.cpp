#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>

#include "platform/DispatchQueue.h"
#include "platform/Guarded.h"
#include "platform/Paths.h"
#include "platform/net/Session.h"
#include "platform/net/URLError.h"
#include "tests/support/FakeHttpServer.h"
#include "tests/support/TestCase.h"

namespace session_test {

using platform::net::Request;
using platform::net::Response;
using platform::net::Session;
using platform::net::SessionConfiguration;
using platform::net::SessionDelegate;
using platform::net::Task;
using platform::net::URLError;
using platform::testing::FakeHttpServer;
using platform::testing::FakeReply;
using platform::testing::pumpUntil;
namespace fs = std::filesystem;

// Writes down every event as a line, plus what the events carried.
class Recorder : public SessionDelegate {
public:
    std::vector<std::string> events() const {
        std::lock_guard lock(mutex_);
        return events_;
    }
    bool has(const std::string& event) const {
        auto all = events();
        return std::find(all.begin(), all.end(), event) != all.end();
    }
    std::string body() const {
        std::lock_guard lock(mutex_);
        return body_;
    }
    std::optional<platform::Error> completionError() const {
        std::lock_guard lock(mutex_);
        return error_;
    }
    std::vector<std::int64_t> sentTotals() const {
        std::lock_guard lock(mutex_);
        return sent_;
    }
    std::string downloaded() const {
        std::lock_guard lock(mutex_);
        return downloaded_;
    }
    bool fileExistedDuringCall = false;

    void didReceiveResponse(const std::shared_ptr<Session>&, const std::shared_ptr<Task>&, const Response& r) override {
        add("response " + std::to_string(r.statusCode));
    }
    void didReceiveData(const std::shared_ptr<Session>&, const std::shared_ptr<Task>&,
                        const std::vector<std::uint8_t>& data) override {
        std::lock_guard lock(mutex_);
        if (events_.empty() || events_.back() != "data") events_.push_back("data");
        body_.append(data.begin(), data.end());
    }
    void didSendBodyData(const std::shared_ptr<Session>&, const std::shared_ptr<Task>&, std::int64_t, std::int64_t total,
                         std::int64_t expected) override {
        std::lock_guard lock(mutex_);
        sent_.push_back(total);
        expectedToSend_ = expected;
    }
    void didFinishDownloadingToURL(const std::shared_ptr<Session>&, const std::shared_ptr<Task>&,
                                   const fs::path& location) override {
        std::ifstream in(location, std::ios::binary);
        std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::lock_guard lock(mutex_);
        fileExistedDuringCall = fs::exists(location);
        downloadedPath_ = location;
        downloaded_ = content;
        events_.push_back("downloaded");
    }
    void didCompleteWithError(const std::shared_ptr<Session>&, const std::shared_ptr<Task>&,
                              const std::optional<platform::Error>& error) override {
        std::lock_guard lock(mutex_);
        error_ = error;
        events_.push_back(error ? "failed " + std::to_string(error->code()) : "complete");
    }
    void didBecomeInvalidWithError(const std::shared_ptr<Session>&, const std::optional<platform::Error>&) override {
        add("invalid");
    }

    fs::path downloadedPath() const {
        std::lock_guard lock(mutex_);
        return downloadedPath_;
    }
    std::int64_t expectedToSend() const {
        std::lock_guard lock(mutex_);
        return expectedToSend_;
    }

private:
    void add(std::string event) {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
    }
    mutable std::mutex mutex_;
    std::vector<std::string> events_;
    std::string body_;
    std::string downloaded_;
    fs::path downloadedPath_;
    std::optional<platform::Error> error_;
    std::vector<std::int64_t> sent_;
    std::int64_t expectedToSend_ = 0;
};

class NetSessionTest : public platform::testing::TestCase {};

TEST_F(NetSessionTest, ErrorStatusIsDataAndEventsComeInOrder) {
    FakeHttpServer server;
    const std::string body(200000, 'b');
    server.reply("/boom", FakeReply::with(500, body));
    auto recorder = std::make_shared<Recorder>();
    auto session = Session::create(SessionConfiguration::defaultConfiguration(), recorder);
    auto task = session->dataTask(Request(server.url("/boom")));
    EXPECT_EQ(task->state(), Task::State::Suspended);
    task->resume();
    ASSERT_TRUE(pumpUntil([&] { return recorder->has("complete") || recorder->has("failed"); }, 5, "completion"));
    EXPECT_EQ(recorder->events(), (std::vector<std::string>{"response 500", "data", "complete"}));
    EXPECT_EQ(recorder->body(), body);
    EXPECT_EQ(task->state(), Task::State::Completed);
    EXPECT_EQ(task->response()->statusCode, 500);
    EXPECT_EQ(task->countOfBytesReceived(), static_cast<std::int64_t>(body.size()));
    session->finishTasksAndInvalidate();
    ASSERT_TRUE(pumpUntil([&] { return recorder->has("invalid"); }, 5, "invalidation"));
}

TEST_F(NetSessionTest, DownloadLandsInAFileTheHandlerMayMove) {
    FakeHttpServer server;
    const std::string content = "report bytes \x01\x02 end";
    server.reply("/report.pdf", FakeReply::with(200, content, "application/pdf"));
    auto session = Session::create();  // its own serial queue: the handler runs off the main thread
    const fs::path kept = homePath() / "kept.pdf";
    struct Outcome {
        fs::path temporary;
        std::atomic<bool> done{false};
    };
    auto outcome = std::make_shared<Outcome>();
    session
        ->downloadTask(Request(server.url("/report.pdf")),
                       [outcome, kept](const std::optional<fs::path>& location, const std::optional<Response>& response,
                                       const std::optional<platform::Error>& error) {
                           EXPECT_FALSE(error.has_value());
                           EXPECT_EQ(response->statusCode, 200);
                           ASSERT_TRUE(location);
                           outcome->temporary = *location;
                           fs::rename(*location, kept);
                           outcome->done = true;
                       })
        ->resume();
    ASSERT_TRUE(pumpUntil([&] { return outcome->done.load(); }, 5, "download"));
    std::ifstream in(kept, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), content);
    EXPECT_TRUE(outcome->temporary.string().starts_with(platform::Paths::temporary().string()));
}

TEST_F(NetSessionTest, DownloadThroughTheDelegateIsRemovedAfterTheCall) {
    FakeHttpServer server;
    server.reply("/f", FakeReply::with(404, "missing"));
    auto recorder = std::make_shared<Recorder>();
    auto session = Session::create(SessionConfiguration::defaultConfiguration(), recorder);
    session->downloadTask(Request(server.url("/f")))->resume();
    ASSERT_TRUE(pumpUntil([&] { return recorder->has("complete"); }, 5, "completion"));
    EXPECT_EQ(recorder->events(), (std::vector<std::string>{"downloaded", "complete"}));
    EXPECT_TRUE(recorder->fileExistedDuringCall);
    EXPECT_EQ(recorder->downloaded(), "missing");  // a 404 body is downloaded like any other
    EXPECT_FALSE(fs::exists(recorder->downloadedPath()));
    session->invalidateAndCancel();
}

TEST_F(NetSessionTest, UploadFromBytesOrFileReportsProgressToTheWholeBody) {
    FakeHttpServer server;
    server.reply("/up", FakeReply::with(200, "ok"));
    std::string payload(1500000, '\0');
    for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>('a' + i % 26);
    const fs::path file = homePath() / "chunk.bin";
    std::ofstream(file, std::ios::binary) << payload;

    for (bool fromFile : {false, true}) {
        SCOPED_TRACE(fromFile ? "file" : "bytes");
        auto recorder = std::make_shared<Recorder>();
        auto session = Session::create(SessionConfiguration::defaultConfiguration(), recorder);
        Request request(server.url("/up"), "PUT");
        auto task = fromFile ? session->uploadTask(request, file)
                             : session->uploadTask(request, std::vector<std::uint8_t>(payload.begin(), payload.end()));
        task->resume();
        ASSERT_TRUE(pumpUntil([&] { return recorder->has("complete") || recorder->has("failed 0"); }, 10, "upload"));
        EXPECT_FALSE(recorder->completionError().has_value());
        const auto totals = recorder->sentTotals();
        ASSERT_FALSE(totals.empty());
        EXPECT_TRUE(std::is_sorted(totals.begin(), totals.end()));
        EXPECT_EQ(totals.back(), static_cast<std::int64_t>(payload.size()));
        EXPECT_EQ(recorder->expectedToSend(), static_cast<std::int64_t>(payload.size()));
        EXPECT_EQ(task->countOfBytesSent(), static_cast<std::int64_t>(payload.size()));
        ASSERT_FALSE(server.requests().empty());
        const auto last = server.requests().back();
        EXPECT_EQ(last.method, "PUT");
        EXPECT_EQ(last.body, payload);
        session->finishTasksAndInvalidate();
    }
}

struct TimeoutCase {
    const char* label;
    double requestTimeout;
    double resourceTimeout;
    FakeReply reply;
};

TEST_F(NetSessionTest, IdleAndWholeTransferTimeOuts) {
    const std::vector<TimeoutCase> cases = {
        {"idle: silent server", 0.3, 60, FakeReply::with(200, "late").delayed(3)},
        {"whole transfer: slow server", 60, 0.4, FakeReply::with(200, "late").delayed(3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        FakeHttpServer server;
        server.reply("/t", c.reply);
        SessionConfiguration configuration;
        configuration.timeoutIntervalForResource = c.resourceTimeout;
        auto recorder = std::make_shared<Recorder>();
        auto session = Session::create(configuration, recorder);
        Request request(server.url("/t"));
        request.timeoutInterval = c.requestTimeout;
        const auto started = std::chrono::steady_clock::now();
        session->dataTask(request)->resume();
        ASSERT_TRUE(pumpUntil([&] { return recorder->completionError().has_value(); }, 5, "time-out"));
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        EXPECT_EQ(recorder->completionError()->code(), URLError::TimedOut);
        EXPECT_LT(elapsed, 2.5);
        session->invalidateAndCancel();
    }
}

TEST_F(NetSessionTest, ThrowingCompletionHandlersStillEndTheirTasks) {
    FakeHttpServer server;
    server.reply("/f", FakeReply::with(200, "body"));
    auto recorder = std::make_shared<Recorder>();
    auto session = Session::create(SessionConfiguration::defaultConfiguration(), recorder);
    auto downloaded = std::make_shared<platform::Guarded<fs::path>>();
    session
        ->dataTask(Request(server.url("/f")),
                   [](const std::vector<std::uint8_t>&, const std::optional<Response>&,
                      const std::optional<platform::Error>&) { throw std::runtime_error("data handler failed"); })
        ->resume();
    session
        ->downloadTask(Request(server.url("/f")),
                       [downloaded](const std::optional<fs::path>& location, const std::optional<Response>&,
                                    const std::optional<platform::Error>&) {
                           downloaded->set(location.value_or(fs::path()));
                           throw std::runtime_error("download handler failed");
                       })
        ->resume();
    session->finishTasksAndInvalidate();
    ASSERT_TRUE(pumpUntil([&] { return recorder->has("invalid"); }, 5, "invalidation once both tasks ended"));
    ASSERT_FALSE(downloaded->get().empty());
    EXPECT_FALSE(fs::exists(downloaded->get())) << "the downloaded file is removed all the same";
}

TEST_F(NetSessionTest, CancelAndInvalidateReportCancelledToTheDelegate) {
    FakeHttpServer server;
    server.reply("/slow", FakeReply::with(200, "x").delayed(2));
    auto recorder = std::make_shared<Recorder>();
    std::weak_ptr<Recorder> weakRecorder = recorder;
    auto session = Session::create(SessionConfiguration::defaultConfiguration(), recorder,
                                   platform::DispatchQueue::main());
    recorder.reset();
    auto running = session->dataTask(Request(server.url("/slow")));
    running->resume();
    auto neverStarted = session->dataTask(Request(server.url("/slow")));
    ASSERT_TRUE(server.waitForRequests(1));
    session->invalidateAndCancel();
    auto late = session->dataTask(Request(server.url("/slow")));
    late->resume();
    ASSERT_TRUE(pumpUntil([&] { return weakRecorder.expired(); }, 5, "delegate let go"));
    EXPECT_EQ(running->error()->code(), URLError::Cancelled);
    EXPECT_EQ(running->error()->localizedDescription(), "cancelled");
    EXPECT_EQ(neverStarted->error()->code(), URLError::Cancelled);
    EXPECT_EQ(late->error()->code(), URLError::Cancelled);
    EXPECT_EQ(server.requestCount(), 1u);
}

}  // namespace session_test
