#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Brindle/LogManager/BrindleLogManager.h"
#include "Brindle/LogManager/Logging/CommonParameters.h"
#include "Brindle/LogManager/Logging/LogTracer.h"
#include "Brindle/LogManager/Logging/LogTracerManager.h"
#include "platform/Clock.h"
#include "platform/DispatchQueue.h"
#include "platform/FileManager.h"
#include "platform/Paths.h"
#include "platform/Testing.h"
#include "platform/TimeZone.h"
#include "platform/UserDefaults.h"
#include "tests/support/TestCase.h"

namespace brindle_trace_test {

namespace fs = std::filesystem;
using namespace brindle;
using platform::Clock;
using platform::FileManager;

std::string read(const fs::path& file) {
    auto text = FileManager::contentsAsText(file);
    return text ? *text : std::string("<missing>");
}

fs::path requestLog() { return BrindleLogManager::shared()->dayFilePath("RequestLog"); }

void drain() { ASSERT_TRUE(platform::DispatchQueue::drainBackground(30)); }

class BrindleTrace : public platform::testing::TestCase {};

TEST_F(BrindleTrace, ExceptionAndApiRecordsMatchFixture) {
    // The record header is in the device's zone; the day file in UTC.
    platform::TimeZone::setCurrent(*platform::TimeZone::named("Asia/Kolkata"));
    Clock::set(platform::Date::fromTimeIntervalSince1970(1709627602));  // 2024-03-05 08:33:22 UTC
    std::atomic<int> told{-1};

    LogTracerManager::traceInfo(2, "OrderViewController", "saveOrder", 3, 42,
                                TraceException{"NSRangeException", "index 5 beyond bounds",
                                               {"0   Corvanta  0x1 main", "1 say \"hi\" it's"}},
                                "orderId=7", "QT", 0, "not written", std::any(), [&](bool e) { told = e; });
    drain();
    EXPECT_EQ(told.load(), 1);

    LogTracerManager::traceInfo(1, "SyncService", "upload", 2, -1, std::string("HTTP 500"), std::nullopt, "QT", 1,
                                "server down", std::any(), [&](bool e) { told = e; });
    drain();
    EXPECT_EQ(told.load(), 0);

    const auto fixture = read(fs::path(CORVANTA_FIXTURES_DIR) / "brindle" / "trace-records.txt");
    EXPECT_EQ(read(platform::Paths::documents() / "Logs" / "RequestLog_5-Mar-2024.txt"), fixture);
    EXPECT_EQ(CommonParameters::sharedInstance()->fileName(), "RequestLog");
    EXPECT_EQ(LOG_FILE_NAME().get(), "RequestLog");
}

TEST_F(BrindleTrace, OptionalLinesAppearOnlyWithContent) {
    struct Case {
        std::any withErr;
        const char* expectedTail;
    };
    const Case cases[] = {
        {std::any(), "\nCAUSE : "},
        {std::string(), "\nCAUSE : "},
        {std::any(42), "\nCAUSE : "},
        {TraceException{"E", std::nullopt, {}}, "\nCAUSE : "},
    };
    for (const auto& c : cases) {
        FileManager::removeItem(requestLog());
        LogTracerManager::traceInfo(LOG_TRACE_TYPE::UI, "C", "m", SEVERITY_TYPE::LOW, 0, c.withErr, "", "", ERROR_MESSAGE::INFO,
                                    "", std::any(), nullptr);
        drain();
        const std::string text = read(requestLog());
        EXPECT_EQ(text.substr(text.size() - std::string(c.expectedTail).size()), c.expectedTail);
        EXPECT_EQ(text.find("API ERROR"), std::string::npos);
        EXPECT_NE(text.find("\nLINE NO. : 0\n"), std::string::npos);
    }
    // Out-of-range raw values write nothing but still answer the callback.
    FileManager::removeItem(requestLog());
    std::atomic<int> told{-1};
    LogTracerManager::traceInfo(3, "C", "m", 1, 0, std::any(), "", "", 1, "", std::any(), [&](bool e) { told = e; });
    drain();
    EXPECT_EQ(told.load(), 0);
    EXPECT_FALSE(FileManager::fileExists(requestLog()));
}

TEST_F(BrindleTrace, ConcurrentTracesAreWrittenWholeAndApart) {
    constexpr int kThreads = 8;
    constexpr int kCalls = 60;
    const std::string bulk(2000, 'b');
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kCalls; ++i) {
                const std::string id = std::to_string(t) + "-" + std::to_string(i);
                LogTracerManager::traceInfo(LOG_TRACE_TYPE::API, "Class" + id, "method", SEVERITY_TYPE::HIGH, i,
                                            std::string("err"), id + ":" + bulk, "", ERROR_MESSAGE::ERROR, "",
                                            std::any(), nullptr);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    drain();

    const std::string text = read(requestLog());
    const std::string header = "\n\n******************** ERROR : 2025-06-15T10:00:00 ********************";
    std::set<std::string> ids;
    std::size_t at = 0;
    while (at < text.size()) {
        ASSERT_EQ(text.compare(at, header.size(), header), 0) << "at " << at;
        const auto next = text.find(header, at + header.size());
        const std::string record = text.substr(at, next == std::string::npos ? std::string::npos : next - at);
        const auto classAt = record.find("\nCLASS NAME : Class");
        ASSERT_NE(classAt, std::string::npos);
        const auto idEnd = record.find('\n', classAt + 1);
        const std::string id = record.substr(classAt + 19, idEnd - classAt - 19);
        EXPECT_EQ(record.substr(record.size() - bulk.size() - id.size() - 1), id + ":" + bulk);
        EXPECT_NE(record.find("\nAPI ERROR : err\nPARAMETER/EXCEPTION : "), std::string::npos);
        ids.insert(id);
        at = next == std::string::npos ? text.size() : next;
    }
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(kThreads * kCalls));
}

TEST_F(BrindleTrace, SessionHeaderIsWrittenOnlyForAUser) {
    LogTracerManager::traceUserWithUser(std::nullopt, "10", "NORTH", "https://h");
    LogTracerManager::traceUser("", "10", "NORTH", "https://h");
    EXPECT_FALSE(FileManager::fileExists(requestLog()));
    EXPECT_EQ(LOG_FILE_NAME().get(), "Varnock_Log_iOS.txt");

    CommonParameters::sharedInstance()->setMobileView(false);
    LogTracerManager::traceUserWithUser(" ", "", std::nullopt, "");
    const std::string text = read(requestLog());
    const std::string head = "\n***************************** Corvanta Diagnostics Details ******************************"
                             "\nUSER :  \nTRANSACTION MODE: WEB\nCOMPANY : NA\nSERVICE CENTER : NA\nSERVICE URL : NA"
                             "\nAPP VERSION : ";
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_NE(text.find("\nDEVICE INFO: "), std::string::npos);
    const std::string tail = "\nDEVICE RESOLUTION: 750x1334(pixels) 375x667(logical)";
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);

    // The address is kept on the tracer for its application information block.
    auto tracer = LogTracer::create();
    tracer->trace("1042", "10", "NORTH", "https://h");
    const std::string info = tracer->getAppInfo();
    EXPECT_NE(info.find("\nSERVICE CENTER : NA\nSERVICE URL : https://h\nAPP VERSION : "), std::string::npos);
    EXPECT_EQ(info.substr(info.size() - 2), "\n\n");
    EXPECT_NE(LogTracer::create()->getAppInfo().find("\nSERVICE URL : NA\n"), std::string::npos);
}

// A queue a host put in place is not carried into the next test.
TEST_F(BrindleTrace, AReplacedQueueDoesNotOutliveAProcessReset) {
    auto replaced = platform::DispatchQueue::makeSerial("replaced");
    LogTracer::setQueue(replaced);
    EXPECT_EQ(LogTracer::queue(), replaced);
    platform::testing::resetProcess();
    EXPECT_NE(LogTracer::queue(), replaced);
    EXPECT_NE(LogTracer::queue(), nullptr);
}

class BrindleTraceRetention : public platform::testing::TestCase {
protected:
    static fs::path traceFolder() { return platform::Paths::documents() / "Log Trace"; }
    static std::set<std::string> traceFiles() {
        std::set<std::string> names;
        if (auto list = FileManager::contentsOfDirectory(traceFolder())) names.insert(list->begin(), list->end());
        return names;
    }
};

TEST_F(BrindleTraceRetention, ClearRemovesOnlyThePeriodsFileOnceOlderThanLimit) {
    // The period starts at the first check: 2025-06-15 00:00 UTC.
    const std::string periodFile = "Corvanta_Log_iOS_1749945600.txt";
    struct Case {
        std::int64_t days;
        int daysLater;
        bool removed;
    };
    const Case cases[] = {
        {7, 0, false}, {7, 7, false}, {7, 8, true}, {0, 0, false}, {0, 1, true}, {-1, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.days << " days, " << c.daysLater << " later");
        Clock::set(platform::testing::kFixedTestDate);
        platform::UserDefaults::standard()->remove("LogFileTimeInterval");
        FileManager::removeItem(traceFolder());
        CommonParameters::sharedInstance()->setFileName("Varnock_Log_iOS.txt");
        auto tracer = LogTracer::create();
        tracer->write("trace", periodFile, "Log Trace/");
        tracer->write("other", "Corvanta_Log_iOS_1.txt", "Log Trace/");
        EXPECT_FALSE(tracer->shouldRemoveLogFile(1000));  // starts the period

        Clock::advance(c.daysLater * 86400.0 + 3600);
        LogTracerManager::clearLogsAfterNDays(c.days, false);
        std::set<std::string> expected = {"Corvanta_Log_iOS_1.txt"};
        if (!c.removed) expected.insert(periodFile);
        EXPECT_EQ(traceFiles(), expected);
        EXPECT_EQ(platform::UserDefaults::standard()->object("LogFileTimeInterval").isNull(), c.removed);
        EXPECT_EQ(CommonParameters::sharedInstance()->fileName(), c.removed ? periodFile : "Varnock_Log_iOS.txt");
    }
}

TEST_F(BrindleTraceRetention, FolderFlagAndNamedFileWrites) {
    auto tracer = LogTracer::create();
    tracer->write("", "a.txt", "Log Trace/");
    EXPECT_FALSE(FileManager::fileExists(traceFolder()));
    tracer->write("one", "a.txt", "Log Trace/");
    tracer->write("two", "a.txt", "Log Trace/");
    const std::string text = read(traceFolder() / "a.txt");
    const std::string banner = "\n******************** Corvanta Diagnostics Details ********************";
    EXPECT_EQ(text.substr(0, banner.size()), banner);
    EXPECT_EQ(text.substr(text.size() - 8), "\n\nonetwo");
    EXPECT_EQ(tracer->applicationDocumentsDirectory(std::string("Log Trace/")), traceFolder());

    // A text default counts as absent and is replaced by today's start.
    platform::UserDefaults::standard()->set("LogFileTimeInterval", "soon");
    EXPECT_TRUE(tracer->shouldRemoveLogFile(-5));  // a negative limit has always passed
    EXPECT_EQ(platform::UserDefaults::standard()->double_("LogFileTimeInterval"), 1749945600.0);
    Clock::advance(86400 * 2);
    LogTracerManager::clearLogsAfterNDays(1, true);
    EXPECT_FALSE(FileManager::fileExists(traceFolder()));
}

TEST_F(BrindleTraceRetention, RemovingANamedFileNeverLeavesTheTraceFolder) {
    const auto documents = platform::Paths::documents();
    auto tracer = LogTracer::create();
    tracer->write("t", "a.txt", "Log Trace/");
    ASSERT_TRUE(FileManager::writeAtomically(documents / "orders.sqlite", std::string("db")));
    ASSERT_TRUE(FileManager::createDirectory(documents / "Logs"));
    const std::string absolute = (documents / "orders.sqlite").string();
    for (const std::string& outside : {std::string("../orders.sqlite"), std::string("../Logs"), std::string(".."),
                                       absolute, std::string()}) {
        SCOPED_TRACE(outside);
        tracer->removeLogFile(outside);
        EXPECT_TRUE(FileManager::fileExists(documents / "orders.sqlite"));
        EXPECT_TRUE(FileManager::fileExists(documents / "Logs"));
        EXPECT_TRUE(FileManager::fileExists(traceFolder() / "a.txt"));
    }
    tracer->removeLogFile("a.txt");
    EXPECT_TRUE(traceFiles().empty());
    EXPECT_TRUE(FileManager::fileExists(traceFolder()));
}

}  // namespace brindle_trace_test
