#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Date.h"

namespace platform {
class DispatchQueue;
}

namespace brindle {

// One trace record and its writer. Records go to the "RequestLog" category on one serial
// queue; the same class writes the session header and keeps the trace folder.
class LogTracer : public std::enable_shared_from_this<LogTracer> {
public:
    // All fields empty.
    static std::shared_ptr<LogTracer> create();
    // Exception record: `with` (the exception's own text) is the cause; `cause` is not kept.
    static std::shared_ptr<LogTracer> create(const std::string& forExce, const std::string& inmethod,
                                             const std::string& fromClass, const std::string& with,
                                             std::vector<std::string> exceptionStackTrace, std::int64_t onLineNumber,
                                             const std::string& cause, const std::string& withSeverity,
                                             const std::string& withType, const std::string& contentText);
    // API record.
    static std::shared_ptr<LogTracer> create(const std::string& forAPI, const std::string& inmethod,
                                             const std::string& fromClass, const std::string& withAPIError,
                                             std::int64_t onLineNumber, const std::string& cause,
                                             const std::string& withSeverity, const std::string& withType,
                                             const std::string& contentText);
    virtual ~LogTracer();

    const std::string& text() const { return text_; }
    void setText(std::string v) { text_ = std::move(v); }
    const std::string& severity() const { return severity_; }
    void setSeverity(std::string v) { severity_ = std::move(v); }
    const std::string& message() const { return message_; }
    void setMessage(std::string v) { message_ = std::move(v); }
    const std::string& className() const { return className_; }
    void setClassName(std::string v) { className_ = std::move(v); }
    const std::string& methodName() const { return methodName_; }
    void setMethodName(std::string v) { methodName_ = std::move(v); }
    const std::string& cause() const { return cause_; }
    void setCause(std::string v) { cause_ = std::move(v); }
    const std::string& type() const { return type_; }
    void setType(std::string v) { type_ = std::move(v); }
    const std::string& logcontent() const { return logcontent_; }
    void setLogcontent(std::string v) { logcontent_ = std::move(v); }
    const std::vector<std::string>& stackTrace() const { return stackTrace_; }
    void setStackTrace(std::vector<std::string> v) { stackTrace_ = std::move(v); }
    const std::string& apiError() const { return apiError_; }
    void setApiError(std::string v) { apiError_ = std::move(v); }
    bool isAllowTracing() const { return isAllowTracing_; }
    void setIsAllowTracing(bool v) { isAllowTracing_ = v; }
    std::int64_t lineNumber() const { return lineNumber_; }
    void setLineNumber(std::int64_t v) { lineNumber_ = v; }
    const std::string& serviceCenterUrl() const { return serviceCenterUrl_; }
    void setServiceCenterUrl(std::string v) { serviceCenterUrl_ = std::move(v); }

    // The serial queue of all trace writing (made on first use; replaceable).
    static std::shared_ptr<platform::DispatchQueue> queue();
    static void setQueue(std::shared_ptr<platform::DispatchQueue> queue);

    // Session header: nothing when `user` is absent or empty.
    virtual void trace(const std::optional<std::string>& withUser, const std::string& withCompany,
                       const std::string& withserviceCenter, const std::string& serviceURL);

    // Queues the formatting and appending of `record`; returns at once.
    virtual void writeLog(const std::shared_ptr<LogTracer>& record);
    virtual std::shared_ptr<platform::DispatchQueue> serialQueue();
    // `from` in `outputFormat` in the device's zone and locale; absent for an absent date.
    virtual std::optional<std::string> string(std::optional<platform::Date> from,
                                              const std::optional<std::string>& outputFormat);
    // The record text as writeLog appends it, its header dated `date`.
    std::string recordText(const std::string& date) const;

    // Appends `toAppLogFile` to Documents/<pathComponent>/<fileName>; a new file starts with getAppInfo().
    virtual void write(const std::optional<std::string>& toAppLogFile, const std::optional<std::string>& fileName,
                       const std::optional<std::string>& pathComponent);
    // Documents with `component` appended, without a trailing separator.
    virtual std::optional<std::filesystem::path> applicationDocumentsDirectory(
        const std::optional<std::string>& component);
    // Removes the named file of Documents/Log Trace, or with the flag the whole folder.
    virtual void removeLogFile(const std::string& fileName, bool removeLogsFolder = false);

    virtual std::string getAppInfo();
    virtual std::string getDeviceName();
    virtual std::string mapToDevice();

    // Local midnight in seconds since 1970: of today (flag) or of the retention period's first day.
    virtual double getTimeInterval(bool isCurrentTime = false);
    // True once more than `days` × 86,400 seconds lie between the period's first midnight and today's.
    virtual bool shouldRemoveLogFile(std::int64_t days);
    virtual void removeLogFileUserDefaultsData();

    static constexpr const char* kRequestLog = "RequestLog";
    static constexpr const char* kTraceFolder = "Log Trace/";
    static constexpr const char* kPeriodStartKey = "LogFileTimeInterval";

protected:
    LogTracer() = default;

private:
    std::string text_;
    std::string severity_;
    std::string message_;
    std::string className_;
    std::string methodName_;
    std::string cause_;
    std::string type_;
    std::string logcontent_;
    std::vector<std::string> stackTrace_;
    std::string apiError_;
    bool isAllowTracing_ = false;
    std::int64_t lineNumber_ = 0;
    std::string serviceCenterUrl_;
};

}  // namespace brindle
