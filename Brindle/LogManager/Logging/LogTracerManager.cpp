#include "Brindle/LogManager/Logging/LogTracerManager.h"

#include <cstdio>
#include <exception>

#include "Brindle/LogManager/Logging/CommonParameters.h"
#include "Brindle/LogManager/Logging/LogTracer.h"
#include "platform/DispatchQueue.h"

namespace brindle {

namespace {

std::optional<TraceException> exceptionOf(const std::any& value) {
    if (const auto* exception = std::any_cast<TraceException>(&value)) return *exception;
    if (const auto* pointer = std::any_cast<std::exception_ptr>(&value); pointer && *pointer) {
        TraceException converted;
        try {
            std::rethrow_exception(*pointer);
        } catch (const std::exception& e) {
            converted.name = "std::exception";
            converted.reason = e.what();
        } catch (...) {
            converted.name = "unknown";
        }
        return converted;
    }
    return std::nullopt;
}

std::string textOf(const std::any& value) {
    if (const auto* text = std::any_cast<std::string>(&value)) return *text;
    if (const auto* text = std::any_cast<const char*>(&value); text && *text) return *text;
    return "";
}

}  // namespace

void LogTracerManager::traceInfo(LOG_TRACE_TYPE type, const std::string& inClass, const std::string& forMethod,
                                 SEVERITY_TYPE severity, std::int64_t line, const std::any& withErr,
                                 const std::string& content, const std::string& /*module*/, ERROR_MESSAGE text,
                                 const std::string& cause, const std::any& /*extra*/,
                                 std::function<void(bool)> errorException) {
    platform::DispatchQueue::global(platform::DispatchQueue::QoS::Default)
        ->async([=, errorException = std::move(errorException)] {
            const std::string kind = errorMessageString(text);
            const std::string severityText = severityString(severity);
            const std::string typeText = traceTypeString(type);
            if (auto exception = exceptionOf(withErr)) {
                auto record = LogTracer::create(kind, forMethod, inClass, exception->reason.value_or(""),
                                                exception->callStackSymbols, line, cause, severityText, typeText,
                                                content);
                record->writeLog(record);
                if (errorException) errorException(true);
            } else {
                auto record =
                    LogTracer::create(kind, forMethod, inClass, textOf(withErr), line, cause, severityText, typeText, content);
                record->writeLog(record);
                if (errorException) errorException(false);
            }
        });
}

void LogTracerManager::traceInfo(std::int64_t type, const std::optional<std::string>& inClass,
                                 const std::optional<std::string>& forMethod, std::int64_t severity,
                                 std::int64_t line, const std::any& withErr, const std::optional<std::string>& content,
                                 const std::optional<std::string>& module, std::int64_t text,
                                 const std::optional<std::string>& cause, const std::any& extra,
                                 std::function<void(bool)> errorException) {
    const auto typeCase = fromRawValue<LOG_TRACE_TYPE>(type);
    const auto severityCase = fromRawValue<SEVERITY_TYPE>(severity);
    const auto textCase = fromRawValue<ERROR_MESSAGE>(text);
    if (!typeCase || !severityCase || !textCase) {
        if (errorException) {
            platform::DispatchQueue::global()->async([callback = std::move(errorException)] { callback(false); });
        }
        return;
    }
    traceInfo(*typeCase, inClass.value_or(""), forMethod.value_or(""), *severityCase, line, withErr,
              content.value_or(""), module.value_or(""), *textCase, cause.value_or(""), extra,
              std::move(errorException));
}

void LogTracerManager::traceUser(const std::optional<std::string>& user, const std::string& withCompany,
                                 const std::string& withserviceCenter, const std::string& serviceURL) {
    LogTracer::create()->trace(user, withCompany, withserviceCenter, serviceURL);
}

void LogTracerManager::traceUserWithUser(const std::optional<std::string>& user,
                                         const std::optional<std::string>& withCompany,
                                         const std::optional<std::string>& withserviceCenter,
                                         const std::optional<std::string>& serviceURL) {
    traceUser(user, withCompany.value_or(""), withserviceCenter.value_or(""), serviceURL.value_or(""));
}

void LogTracerManager::clearLogsAfterNDays(std::int64_t days, bool removeLogsFolder) {
    auto tracer = LogTracer::create();
    if (!tracer->shouldRemoveLogFile(days)) return;
    const double start = tracer->getTimeInterval(false);
    char seconds[64];
    std::snprintf(seconds, sizeof seconds, "%0.f", start);
    const std::string name = LOG_TXT_FILE_PREFIX().get() + "_Log_iOS_" + seconds + ".txt";
    CommonParameters::sharedInstance()->setFileName(name);
    tracer->removeLogFile(name, removeLogsFolder);
    tracer->removeLogFileUserDefaultsData();
}

}  // namespace brindle
