#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/HttpHeaders.h"

namespace platform::net {

// The status line and headers of an HTTP reply. Any status is data here.
struct Response {
    int statusCode = 0;
    HttpHeaders headers;
    std::string url;                      // after redirects
    std::int64_t expectedContentLength = -1;  // -1 when the reply does not say

    std::optional<std::string> value(std::string_view field) const { return headers.value(field); }
    bool isSuccess() const { return statusCode >= 200 && statusCode <= 299; }
};

}  // namespace platform::net
