#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/HttpHeaders.h"

namespace platform::net {

// Kept for callers that set one; nothing is cached here.
enum class CachePolicy { UseProtocolCachePolicy, ReloadIgnoringLocalCacheData, ReturnCacheDataElseLoad, ReturnCacheDataDontLoad };

// One HTTP request.
struct Request {
    std::string url;
    std::string method = "GET";
    HttpHeaders headers;
    std::vector<std::uint8_t> body;
    // Idle time-out in seconds: the longest wait for the connection or for the next bytes.
    // Absent: the session configuration's timeoutIntervalForRequest.
    std::optional<double> timeoutInterval;
    CachePolicy cachePolicy = CachePolicy::UseProtocolCachePolicy;

    Request() = default;
    explicit Request(std::string url, std::string method = "GET") : url(std::move(url)), method(std::move(method)) {}

    void setValue(std::string value, std::string_view field) { headers.set(field, std::move(value)); }
    void setBody(std::string_view text) { body.assign(text.begin(), text.end()); }
};

}  // namespace platform::net
