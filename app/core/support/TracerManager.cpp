#include "app/core/support/TracerManager.h"

#include <exception>
#include <mutex>
#include <optional>
#include <typeinfo>

#include "Brindle/LogManager/BrindleLogManager.h"
#include "Brindle/LogManager/Logging/CommonParameters.h"
#include "Brindle/LogManager/Logging/LogTracerManager.h"
#include "app/core/gateway/ServiceCalls.h"
#include "app/shell/AppDelegate.h"
#include "platform/DispatchQueue.h"
#include "platform/Testing.h"
#include "platform/TypeName.h"

namespace corvanta {

namespace {

brindle::LOG_TRACE_TYPE traceType(const std::string& type) {
    if (type == "UI") return brindle::LOG_TRACE_TYPE::UI;
    if (type == "API") return brindle::LOG_TRACE_TYPE::API;
    return brindle::LOG_TRACE_TYPE::EXCEPTION;
}

brindle::SEVERITY_TYPE severityType(const std::string& severity) {
    if (severity == "HIGH") return brindle::SEVERITY_TYPE::HIGH;
    if (severity == "MEDIUM") return brindle::SEVERITY_TYPE::MEDIUM;
    if (severity == "CRITICAL") return brindle::SEVERITY_TYPE::CRITICAL;
    return brindle::SEVERITY_TYPE::LOW;
}

std::shared_ptr<Employee> signedInEmployee() { return AppDelegate::shared()->emp; }

bool tracingEnabled(const std::shared_ptr<Employee>& emp) { return emp && emp->text("TraceModule") == "RR"; }

// What the back office's exception log gets for a caught exception: its name and a
// description with the call stack. None for anything that is not an exception.
struct ExceptionReport {
    std::string name;
    std::string description;
};

std::optional<ExceptionReport> exceptionReport(const std::any& error) {
    if (const auto* exception = std::any_cast<brindle::TraceException>(&error)) {
        ExceptionReport report{exception->name, exception->name};
        if (exception->reason) report.description += ": " + *exception->reason;
        for (const auto& symbol : exception->callStackSymbols) report.description += "\n" + symbol;
        return report;
    }
    if (const auto* pointer = std::any_cast<std::exception_ptr>(&error); pointer && *pointer) {
        try {
            std::rethrow_exception(*pointer);
        } catch (const std::exception& e) {
            const std::string name = platform::shortTypeName(typeid(e));
            return ExceptionReport{name, name + ": " + e.what()};
        } catch (...) {
            return ExceptionReport{"unknown", "unknown"};
        }
    }
    return std::nullopt;
}

// Sets the library's parameters the way every trace call does, whether or not it is written.
void applyParameters(const platform::Value& extra) {
    auto parameters = brindle::CommonParameters::sharedInstance();
    const platform::Value::Dictionary* options = extra.dictionaryPtr();
    const std::string* mobileViewText = options ? extra["MobileView"].stringPtr() : nullptr;
    parameters->setMobileView(mobileViewText && *mobileViewText == "YES");
    parameters->setLogTxtFilePrefix("Corvanta");
    if (options) parameters->setModuleCode(extra["quilletTraceModule"].stringValue());
}

struct Sink {
    std::mutex mutex;
    std::function<void(const TraceEntry&)> fn;
};

Sink& sink() {
    static Sink* s = [] {
        auto* made = new Sink;
        platform::testing::addResetHook("corvanta.TracerManager", [made] {
            std::lock_guard lock(made->mutex);
            made->fn = nullptr;
        });
        return made;
    }();
    return *s;
}

}  // namespace

void TracerManager::TraceInfo(const std::string& type, const std::string& inClass, const std::string& forMethod,
                              const std::string& severity, std::int64_t line, const std::any& withErr,
                              const std::string& Content, const std::string& Module, const std::string& text,
                              const std::string& cause, const platform::Value& extra) {
    try {
        applyParameters(extra);
        if (!tracingEnabled(signedInEmployee())) return;
        std::function<void(const TraceEntry&)> fn;
        {
            std::lock_guard lock(sink().mutex);
            fn = sink().fn;
        }
        if (fn) {
            fn(TraceEntry{type, inClass, forMethod, severity, line, Content, Module, text, cause, extra});
            return;
        }
        // The library's callback only says whether an exception entry was written.
        auto report = exceptionReport(withErr);
        brindle::LogTracerManager::traceInfo(
            traceType(type), inClass, forMethod, severityType(severity), line, withErr, Content, Module,
            text == "ERROR" ? brindle::ERROR_MESSAGE::ERROR : brindle::ERROR_MESSAGE::INFO, cause, std::any(extra),
            [report = std::move(report)](bool wroteException) {
                if (!wroteException || !report) return;
                // The gateway lives on the main thread; its own traces carry texts only, so
                // this report never starts another one.
                platform::DispatchQueue::main()->async([report] {
                    ServiceCalls::create()->logErrorWithExceptionType(report->name, "", "", report->description);
                });
            });
    } catch (const std::exception&) {
        // Tracing never fails towards the caller.
    }
}

void TracerManager::TraceWithUser(const std::string& user, const std::string& withCompany,
                                  const std::string& withserviceCenter, const std::string& serviceURL) {
    try {
        brindle::BrindleLogManager::shared()->cleanUpLogs();
        auto emp = signedInEmployee();
        if (!tracingEnabled(emp)) return;
        const auto mobileView = emp->dict().find("MobileView");
        brindle::CommonParameters::sharedInstance()->setMobileView(mobileView != emp->dict().end() &&
                                                                   mobileView->second.boolValue());
        if (user.empty()) return;
        brindle::LogTracerManager::traceUserWithUser(user, withCompany, withserviceCenter, serviceURL);
    } catch (const std::exception&) {
        // Tracing never fails towards the caller.
    }
}

void TracerManager::setSink(std::function<void(const TraceEntry&)> fn) {
    std::lock_guard lock(sink().mutex);
    sink().fn = std::move(fn);
}

}  // namespace corvanta
