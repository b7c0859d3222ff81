#include "app/core/base/ErrorLoger.h"

namespace corvanta {

ErrorLoger::ErrorLoger(std::optional<std::string> exceptionType, std::optional<std::string> source,
                       std::optional<std::string> message, std::optional<std::string> stackTrace)
    : exceptionType_(std::move(exceptionType)),
      source_(std::move(source)),
      message_(std::move(message)),
      stackTrace_(std::move(stackTrace)) {}

}  // namespace corvanta
