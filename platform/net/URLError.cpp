#include "platform/net/URLError.h"

namespace platform::net {

namespace {

std::string hostOf(std::string_view url) {
    auto scheme = url.find("://");
    std::string_view rest = scheme == std::string_view::npos ? url : url.substr(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (auto at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
    if (!rest.empty() && rest.front() == '[') {
        rest = rest.substr(1, rest.find(']') - 1);
    } else if (auto colon = rest.rfind(':'); colon != std::string_view::npos) {
        rest = rest.substr(0, colon);
    }
    return std::string(rest);
}

}  // namespace

std::string URLError::description(int code, std::string_view url) {
    switch (code) {
        case Cancelled: return "cancelled";
        case BadURL: return "bad URL";
        case TimedOut: return "The request timed out.";
        case UnsupportedURL: return "unsupported URL";
        case CannotFindHost: return "A server with the specified hostname could not be found.";
        case CannotConnectToHost: return "Could not connect to the server.";
        case NetworkConnectionLost: return "The network connection was lost.";
        case HTTPTooManyRedirects: return "too many HTTP redirects";
        case NotConnectedToInternet: return "The Internet connection appears to be offline.";
        case BadServerResponse: return "bad server response";
        case FileDoesNotExist: return "The requested URL was not found on this server.";
        case SecureConnectionFailed: return "An SSL error has occurred and a secure connection to the server cannot be made.";
        case ServerCertificateUntrusted:
            return "The certificate for this server is invalid. You might be connecting to a server that is pretending "
                   "to be \u201c" + hostOf(url) + "\u201d which could put your confidential information at risk.";
        case CannotCreateFile: return "cannot create file";
        case CannotWriteToFile: return "cannot write file";
        default: return "unknown error";
    }
}

Error URLError::make(int code, std::string_view url) {
    Value::Dictionary info;
    info.emplace(Error::kLocalizedDescriptionKey, Value(description(code, url)));
    if (!url.empty()) info.emplace(Error::kURLErrorFailingURLStringErrorKey, Value(std::string(url)));
    return Error(kDomain, code, std::move(info));
}

}  // namespace platform::net
