#include "Brindle/LogManager/Logging/LogTypes.h"

namespace brindle {

std::string traceTypeString(LOG_TRACE_TYPE type) {
    switch (type) {
    case LOG_TRACE_TYPE::UI: return "UI";
    case LOG_TRACE_TYPE::API: return "API";
    case LOG_TRACE_TYPE::EXCEPTION: return "Exception";
    }
    return "";
}

std::string severityString(SEVERITY_TYPE severity) {
    switch (severity) {
    case SEVERITY_TYPE::HIGH: return "HIGH";
    case SEVERITY_TYPE::MEDIUM: return "MEDIUM";
    case SEVERITY_TYPE::LOW: return "LOW";
    case SEVERITY_TYPE::CRITICAL: return "CRITICAL";
    }
    return "";
}

std::string errorMessageString(ERROR_MESSAGE message) {
    switch (message) {
    case ERROR_MESSAGE::ERROR: return "ERROR";
    case ERROR_MESSAGE::INFO: return "INFO";
    }
    return "";
}

std::string rawValue(ProductName product) {
    switch (product) {
    case ProductName::Stellin: return "Stellin";
    case ProductName::Varnock: return "varnock";
    case ProductName::Corvanta: return "corvanta";
    }
    return "";
}

std::optional<ProductName> productNameFromRawValue(std::string_view raw) {
    for (auto product : {ProductName::Stellin, ProductName::Varnock, ProductName::Corvanta}) {
        if (rawValue(product) == raw) return product;
    }
    return std::nullopt;
}

}  // namespace brindle
