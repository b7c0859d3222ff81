#pragma once

#include <string>
#include <string_view>

#include "platform/Error.h"

namespace platform::net {

// The phone's URL loading error codes (domain NSURLErrorDomain) with its texts.
class URLError {
public:
    static constexpr const char* kDomain = "NSURLErrorDomain";

    enum Code : int {
        Unknown = -1,
        Cancelled = -999,
        BadURL = -1000,
        TimedOut = -1001,
        UnsupportedURL = -1002,
        CannotFindHost = -1003,
        CannotConnectToHost = -1004,
        NetworkConnectionLost = -1005,
        HTTPTooManyRedirects = -1007,
        NotConnectedToInternet = -1009,
        BadServerResponse = -1011,
        FileDoesNotExist = -1100,
        SecureConnectionFailed = -1200,
        ServerCertificateUntrusted = -1202,
        CannotCreateFile = -3000,
        CannotWriteToFile = -3003,
    };

    // The error of `code` for a request to `url`: localised description and failing URL.
    static Error make(int code, std::string_view url);
    // The phone's text for `code`; for a certificate failure it names the host of `url`.
    static std::string description(int code, std::string_view url = {});
    static bool isCancelled(const Error& error) { return error.domain() == kDomain && error.code() == Cancelled; }
};

}  // namespace platform::net
