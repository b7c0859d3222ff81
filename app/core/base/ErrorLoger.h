#pragma once

#include <optional>
#include <string>

namespace corvanta {

// One caught error as four texts.
class ErrorLoger {
public:
    ErrorLoger() = default;
    ErrorLoger(std::optional<std::string> exceptionType, std::optional<std::string> source,
               std::optional<std::string> message, std::optional<std::string> stackTrace);

    const std::optional<std::string>& exceptionType() const { return exceptionType_; }
    void setExceptionType(std::optional<std::string> value) { exceptionType_ = std::move(value); }
    const std::optional<std::string>& source() const { return source_; }
    void setSource(std::optional<std::string> value) { source_ = std::move(value); }
    const std::optional<std::string>& message() const { return message_; }
    void setMessage(std::optional<std::string> value) { message_ = std::move(value); }
    const std::optional<std::string>& stackTrace() const { return stackTrace_; }
    void setStackTrace(std::optional<std::string> value) { stackTrace_ = std::move(value); }

private:
    std::optional<std::string> exceptionType_;
    std::optional<std::string> source_;
    std::optional<std::string> message_;
    std::optional<std::string> stackTrace_;
};

}  // namespace corvanta
