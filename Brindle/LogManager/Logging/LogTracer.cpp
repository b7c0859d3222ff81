#include "Brindle/LogManager/Logging/LogTracer.h"

#include <cinttypes>
#include <cstdio>
#include <mutex>

#include "Brindle/LogManager/BrindleLogManager.h"
#include "Brindle/LogManager/Logging/CommonParameters.h"
#include "platform/Bundle.h"
#include "platform/Clock.h"
#include "platform/DateFormatter.h"
#include "platform/DispatchQueue.h"
#include "platform/Guarded.h"
#include "platform/Testing.h"

namespace brindle {

namespace {

// A queue set by one host (or test) is made afresh after a process reset.
platform::Guarded<std::shared_ptr<platform::DispatchQueue>>& queueHolder() {
    static auto* holder = [] {
        auto* made = new platform::Guarded<std::shared_ptr<platform::DispatchQueue>>;
        platform::testing::addResetHook("brindle.LogTracer.queue", [made] { made->set(nullptr); });
        return made;
    }();
    return *holder;
}

std::string bundleIdentifier(const platform::Bundle& bundle) {
    const platform::Value id = bundle.objectForInfoDictionaryKey("CFBundleIdentifier");
    return id.isString() ? *id.stringPtr() : std::string();
}

// A list of texts as the phone prints it: ["a", "b \"q\""].
std::string listForm(const std::vector<std::string>& lines) {
    std::string out = "[";
    bool first = true;
    for (const auto& line : lines) {
        if (!first) out += ", ";
        first = false;
        out += '"';
        for (unsigned char c : line) {
            switch (c) {
            case '"': out += "\\\""; break;
            case '\'': out += "\\'"; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\0': out += "\\0"; break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    char buffer[12];
                    std::snprintf(buffer, sizeof buffer, "\\u{%x}", c);
                    out += buffer;
                } else {
                    out += static_cast<char>(c);
                }
            }
        }
        out += '"';
    }
    return out + "]";
}

}  // namespace

std::shared_ptr<LogTracer> LogTracer::create() { return std::shared_ptr<LogTracer>(new LogTracer()); }

std::shared_ptr<LogTracer> LogTracer::create(const std::string& forExce, const std::string& inmethod,
                                             const std::string& fromClass, const std::string& with,
                                             std::vector<std::string> exceptionStackTrace, std::int64_t onLineNumber,
                                             const std::string& /*cause*/, const std::string& withSeverity,
                                             const std::string& withType, const std::string& contentText) {
    auto record = create();
    record->text_ = forExce;
    record->methodName_ = inmethod;
    record->className_ = fromClass;
    record->cause_ = with;
    record->stackTrace_ = std::move(exceptionStackTrace);
    record->lineNumber_ = onLineNumber;
    record->severity_ = withSeverity;
    record->type_ = withType;
    if (!contentText.empty()) record->logcontent_ = contentText;
    return record;
}

std::shared_ptr<LogTracer> LogTracer::create(const std::string& forAPI, const std::string& inmethod,
                                             const std::string& fromClass, const std::string& withAPIError,
                                             std::int64_t onLineNumber, const std::string& cause,
                                             const std::string& withSeverity, const std::string& withType,
                                             const std::string& contentText) {
    auto record = create();
    record->text_ = forAPI;
    record->methodName_ = inmethod;
    record->className_ = fromClass;
    record->lineNumber_ = onLineNumber;
    record->severity_ = withSeverity;
    record->type_ = withType;
    if (!cause.empty()) record->cause_ = cause;
    if (!contentText.empty()) record->logcontent_ = contentText;
    if (!withAPIError.empty()) record->apiError_ = withAPIError;
    return record;
}

LogTracer::~LogTracer() = default;

std::shared_ptr<platform::DispatchQueue> LogTracer::queue() {
    return queueHolder().with([](std::shared_ptr<platform::DispatchQueue>& queue) {
        if (!queue) {
            std::string label = bundleIdentifier(platform::Bundle::named("Brindle"));
            if (label.empty()) label = bundleIdentifier(platform::Bundle::main());
            queue = platform::DispatchQueue::makeSerial(label);
        }
        return queue;
    });
}

void LogTracer::setQueue(std::shared_ptr<platform::DispatchQueue> queue) { queueHolder().set(std::move(queue)); }

std::shared_ptr<platform::DispatchQueue> LogTracer::serialQueue() { return queue(); }

std::optional<std::string> LogTracer::string(std::optional<platform::Date> from,
                                             const std::optional<std::string>& outputFormat) {
    if (!from) return std::nullopt;
    platform::DateFormatter formatter;
    if (outputFormat) formatter.setDateFormat(*outputFormat);
    return formatter.string(*from);
}

std::string LogTracer::recordText(const std::string& date) const {
    const std::string stars(20, '*');
    std::string out = "\n\n" + stars + " " + text_ + " : " + date + " " + stars;
    out += "\n\nTYPE : " + type_;
    if (!severity_.empty()) out += "\nSEVERITY : " + severity_;
    out += "\nCLASS NAME : " + className_;
    out += "\nMETHOD NAME : " + methodName_;
    char line[48];
    std::snprintf(line, sizeof line, "\nLINE NO. : %" PRId64, lineNumber_);
    out += line;
    out += "\nCAUSE : " + cause_;
    if (!stackTrace_.empty()) out += "\nSTACK TRACE : " + listForm(stackTrace_);
    if (!apiError_.empty()) out += "\nAPI ERROR : " + apiError_;
    if (!logcontent_.empty()) out += "\nPARAMETER/EXCEPTION : " + logcontent_;
    return out;
}

void LogTracer::writeLog(const std::shared_ptr<LogTracer>& record) {
    if (!record) return;
    serialQueue()->async([self = shared_from_this(), record] {
        // The header is dated when the queue reaches the record.
        const std::string date = self->string(platform::Clock::now(), "yyyy-MM-dd'T'HH:mm:ss").value_or("");
        const std::string text = record->recordText(date);
        CommonParameters::sharedInstance()->setFileName(kRequestLog);
        BrindleLogManager::shared()->dumpData(kRequestLog, text);
    });
}

}  // namespace brindle
