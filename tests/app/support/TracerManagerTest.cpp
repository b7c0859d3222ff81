#include <gtest/gtest.h>

#include <any>
#include <exception>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "Brindle/LogManager/BrindleLogManager.h"
#include "Brindle/LogManager/Logging/CommonParameters.h"
#include "Brindle/LogManager/Logging/LogTracerManager.h"
#include "app/core/support/TracerManager.h"
#include "platform/DispatchQueue.h"
#include "platform/FileManager.h"
#include "platform/RunLoop.h"
#include "tests/app/gateway/GatewayTestSupport.h"

namespace tracer_manager_test {

using corvanta::TraceEntry;
using corvanta::TracerManager;
using platform::FileManager;
using platform::Value;

constexpr const char* kLogException = "ICommonComponents/LogException";

// A signed-in "RR" technician whose traces reach the library's real trace file.
class TracerManagerTest : public gateway_test_support::GatewayTest {
protected:
    TracerManagerTest() {
        TracerManager::setSink(nullptr);
        backOffice.replyText(kLogException, "Success");
    }

    static std::filesystem::path requestLog() { return brindle::BrindleLogManager::shared()->dayFilePath("RequestLog"); }
    static std::string traceFile() {
        EXPECT_TRUE(platform::DispatchQueue::drainBackground(30));
        auto text = FileManager::contentsAsText(requestLog());
        return text ? *text : std::string();
    }
    static void setTraceModule(const Value& value) {
        corvanta::AppDelegate::shared()->emp->dict()["TraceModule"] = value;
    }
    static void trace(const std::string& type, const std::string& severity, const std::string& kind,
                      const std::any& error = std::string(), const Value& extra = "") {
        TracerManager::TraceInfo(type, "OrderViewController", "saveOrder", severity, 42, error, "orderId=7", "EX", kind,
                                 "BEGIN : SaveOrder API", extra);
    }
    // Lets a posted report start and reach the server, if one was posted.
    bool settlesAt(std::size_t calls) {
        EXPECT_TRUE(platform::DispatchQueue::drainBackground(30));
        platform::RunLoop::main().runUntil([&] { return backOffice.callCount(kLogException) > calls; }, 0.5);
        EXPECT_TRUE(platform::DispatchQueue::drainBackground(30));
        platform::testing::pump();
        return backOffice.callCount(kLogException) == calls;
    }
};

TEST_F(TracerManagerTest, MapsTypeSeverityAndKindExactly) {
    struct Case {
        const char *type, *severity, *kind;
        const char *typeLine, *severityLine, *header;
    };
    const Case cases[] = {
        {"UI", "HIGH", "ERROR", "UI", "HIGH", "ERROR"},
        {"API", "MEDIUM", "INFO", "API", "MEDIUM", "INFO"},
        {"API", "CRITICAL", "ERROR", "API", "CRITICAL", "ERROR"},
        {"UI", "LOW", "INFO", "UI", "LOW", "INFO"},
        {"EX", "", "EX", "Exception", "LOW", "INFO"},
        {"", "unknown", "", "Exception", "LOW", "INFO"},
        {"api", "high", "error", "Exception", "LOW", "INFO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.severity + "/" + c.kind);
        FileManager::removeItem(requestLog());
        trace(c.type, c.severity, c.kind);
        const std::string text = traceFile();
        EXPECT_NE(text.find(std::string("******************** ") + c.header + " : "), std::string::npos) << text;
        EXPECT_NE(text.find(std::string("\nTYPE : ") + c.typeLine + "\n"), std::string::npos) << text;
        EXPECT_NE(text.find(std::string("\nSEVERITY : ") + c.severityLine + "\n"), std::string::npos) << text;
    }
}

TEST_F(TracerManagerTest, OnlyTraceModuleRRExactlyIsWritten) {
    struct Case {
        Value traceModule;
        bool written;
    };
    const Case cases[] = {
        {Value("RR"), true}, {Value("rr"), false}, {Value("RR "), false},
        {Value(""), false},  {Value(), false},     {Value("R"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.traceModule.stringValue());
        FileManager::removeItem(requestLog());
        setTraceModule(c.traceModule);
        trace("API", "LOW", "INFO");
        EXPECT_EQ(traceFile().find("BEGIN : SaveOrder API") != std::string::npos, c.written);
    }
    // Nobody signed in.
    FileManager::removeItem(requestLog());
    corvanta::AppDelegate::shared()->emp = nullptr;
    trace("API", "LOW", "INFO");
    EXPECT_EQ(traceFile(), "");
    corvanta::AppDelegate::shared()->emp = corvanta::Employee::create();
}

TEST_F(TracerManagerTest, EveryCallSetsTheLibraryParametersEvenWhenNotWritten) {
    auto parameters = brindle::CommonParameters::sharedInstance();
    parameters->setLogTxtFilePrefix("Other");
    struct Step {
        const char* traceModule;
        Value extra;
        bool mobileView;
        const char* moduleCode;
    };
    const Step steps[] = {
        {"RR", Value::dictionary({{"MobileView", Value("YES")}, {"quilletTraceModule", Value("RR|QLTM")}}), true,
         "RR|QLTM"},
        // An empty extra clears the flag and keeps the module code.
        {"RR", Value(""), false, "RR|QLTM"},
        {"rr", Value::dictionary({{"MobileView", Value("YES")}}), true, ""},
        {"rr", Value::dictionary({{"MobileView", Value("NO")}, {"quilletTraceModule", Value("EX|QLTM")}}), false,
         "EX|QLTM"},
        {"", Value::dictionary({{"MobileView", Value(true)}}), false, ""},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.extra.stringValue() + " " + s.traceModule);
        setTraceModule(Value(s.traceModule));
        trace("UI", "LOW", "INFO", std::string(), s.extra);
        EXPECT_EQ(parameters->mobileView(), s.mobileView);
        EXPECT_EQ(brindle::MOBILE_VIEW().get(), s.mobileView);
        EXPECT_EQ(parameters->moduleCode(), s.moduleCode);
        EXPECT_EQ(brindle::MODULE_CODE().get(), s.moduleCode);
        EXPECT_EQ(parameters->logTxtFilePrefix(), "Corvanta");
        EXPECT_EQ(brindle::LOG_TXT_FILE_PREFIX().get(), "Corvanta");
    }
}

TEST_F(TracerManagerTest, AnExceptionIsReportedOnceFromTheMainThread) {
    trace("EX", "CRITICAL", "ERROR", std::make_exception_ptr(std::runtime_error("disk full")));
    // The report starts on the main queue, after this call has returned.
    std::mutex mutex;
    std::vector<std::pair<std::string, bool>> gatewayTraces;
    TracerManager::setSink([&](const TraceEntry& e) {
        std::lock_guard lock(mutex);
        gatewayTraces.emplace_back(e.cause, platform::RunLoop::isMainThread());
    });
    ASSERT_TRUE(answered([&] { return backOffice.callCount(kLogException) == 1; }));
    EXPECT_TRUE(settlesAt(1));

    const std::string body = lastBody(kLogException);
    EXPECT_NE(body.find("<![CDATA[runtime_error]]></d4p1:ExceptionType>"), std::string::npos) << body;
    EXPECT_NE(body.find("<![CDATA[runtime_error: disk full]]></d4p1:StackTrace>"), std::string::npos) << body;
    EXPECT_NE(body.find(gateway_test_support::element("employeeNo", "E1")), std::string::npos) << body;
    std::lock_guard lock(mutex);
    ASSERT_FALSE(gatewayTraces.empty());
    for (const auto& [cause, onMain] : gatewayTraces) EXPECT_TRUE(onMain) << cause;
    EXPECT_EQ(gatewayTraces.front().first, "BEGIN : LogException API");
}

TEST_F(TracerManagerTest, OnlyWrittenExceptionsStartAReport) {
    struct Case {
        const char* name;
        std::any error;
        const char* traceModule;
        std::size_t reports;
        const char* exceptionType;
    };
    const Case cases[] = {
        {"exception", std::make_exception_ptr(std::logic_error("bad index")), "RR", 1, "logic_error"},
        {"library exception", brindle::TraceException{"NSRangeException", "index 5 beyond bounds", {"0 main"}}, "RR", 1,
         "NSRangeException"},
        {"error text", std::string("HTTP 500"), "RR", 0, ""},
        {"no error", std::any(), "RR", 0, ""},
        {"gate closed", std::make_exception_ptr(std::runtime_error("x")), "rr", 0, ""},
    };
    std::size_t total = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setTraceModule(Value(c.traceModule));
        trace("EX", "HIGH", "ERROR", c.error);
        total += c.reports;
        // The report's own traces reach the library too, and start nothing further.
        EXPECT_TRUE(settlesAt(total));
        if (c.reports) {
            EXPECT_NE(lastBody(kLogException).find("<![CDATA[" + std::string(c.exceptionType) + "]]></d4p1:ExceptionType>"),
                      std::string::npos);
        }
    }
    EXPECT_NE(traceFile().find("SUCCESS : LogException API"), std::string::npos);
}

TEST_F(TracerManagerTest, SignInHeaderFollowsTheEmployeeSettings) {
    struct Case {
        const char* traceModule;
        const char* user;
        Value mobileView;
        bool header;
        bool mobileFlag;
    };
    const Case cases[] = {
        {"RR", "E1", Value("true"), true, true},
        {"RR", "", Value("1"), false, true},
        {"RR", "E1", Value("false"), true, false},
        {"rr", "E1", Value("true"), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.traceModule) + "/" + c.user);
        brindle::CommonParameters::sharedInstance()->setMobileView(!c.mobileView.boolValue());
        FileManager::removeItem(requestLog());
        setTraceModule(Value(c.traceModule));
        corvanta::AppDelegate::shared()->emp->dict()["MobileView"] = c.mobileView;
        TracerManager::TraceWithUser(c.user, "C1", "SC1", backOffice.baseUrl());
        const std::string text = traceFile();
        EXPECT_EQ(text.find("\nSERVICE CENTER : SC1") != std::string::npos, c.header) << text;
        if (c.header) {
            EXPECT_NE(text.find(c.mobileFlag ? "TRANSACTION MODE: MOBILE" : "TRANSACTION MODE: WEB"), std::string::npos);
        }
        EXPECT_EQ(brindle::CommonParameters::sharedInstance()->mobileView(), c.mobileFlag);
    }
}

}  // namespace tracer_manager_test
