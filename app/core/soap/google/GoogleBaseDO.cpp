#include "app/core/soap/google/GoogleBaseDO.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <typeinfo>

#include "app/core/support/LocalizeManager.h"
#include "platform/Bundle.h"
#include "platform/DebugLog.h"
#include "platform/DispatchQueue.h"
#include "platform/Json.h"
#include "platform/TypeName.h"
#include "platform/UserDefaults.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Task.h"
#include "platform/net/URLError.h"
#include "platform/ui/Application.h"

namespace corvanta {

namespace {

std::string L(std::string_view key) {
    return LocalizeManager::localizedStringForKey(key);
}

std::string upper(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

// A localised format with one "%@" (or "%1$@") filled in.
std::string fillFormat(std::string format, std::string_view argument) {
    for (std::string_view placeholder : {"%1$@", "%@"}) {
        if (auto at = format.find(placeholder); at != std::string::npos) {
            format.replace(at, placeholder.size(), argument);
            return format;
        }
    }
    return format;
}

void showActivity(bool visible) {
    platform::DispatchQueue::main()->async(
        [visible] { platform::ui::Application::shared()->setNetworkActivityIndicatorVisible(visible); });
}

bool isHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

bool isAlphanumeric(unsigned char c) {
    return c < 0x80 && std::isalnum(c) != 0;
}

// Characters a URL may hold as written: unreserved, reserved and "%" before two hex digits.
bool isValidURL(std::string_view text) {
    static constexpr std::string_view allowed = "-._~:/?#[]@!$&'()*+,;=";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '%') {
            if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) return false;
            i += 2;
            continue;
        }
        if (!isAlphanumeric(c) && allowed.find(static_cast<char>(c)) == std::string_view::npos) return false;
    }
    return true;
}

// The URL-fragment set: alphanumerics and "!$&'()*+,-./:;=?@_~".
bool isFragmentAllowed(unsigned char c) {
    static constexpr std::string_view allowed = "!$&'()*+,-./:;=?@_~";
    return isAlphanumeric(c) || allowed.find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

GoogleBaseDO::~GoogleBaseDO() = default;

std::string GoogleBaseDO::serviceBaseURL() {
    if (auto stored = platform::UserDefaults::standard()->string(kBaseURLSetting); stored && !stored->empty()) {
        return *stored;
    }
    const platform::Value info = platform::Bundle::main().objectForInfoDictionaryKey(kBaseURLSetting);
    if (const std::string* text = info.stringPtr(); text && !text->empty()) return *text;
    return kDefaultServiceBaseURL;
}

std::optional<std::string> GoogleBaseDO::URLEncodedValue(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (isValidURL(text)) return std::string(text);
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (isFragmentAllowed(c)) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

std::string GoogleBaseDO::errorMessage(std::string_view status) {
    const std::string code = upper(status);
    if (code == "OK") return {};
    // Paired as the app has always shown them: NOT_FOUND with the zero-results text and
    // ZERO_RESULTS with the not-found text.
    if (code == "NOT_FOUND") return L("Google_Zero_Results");
    if (code == "ZERO_RESULTS") return L("Google_Not_Found");
    if (code == "UNKNOWN_ERROR") return L("Google_Unknown_Error");
    if (code == "OVER_QUERY_LIMIT") return L("Google_Over_Query_Limit");
    return fillFormat(L("Google_Invalid_Request"), status);
}

bool GoogleBaseDO::canLogErrorMessageForStatus(std::string_view status) {
    const std::string code = upper(status);
    return code != "OK" && code != "NOT_FOUND" && code != "ZERO_RESULTS";
}

std::string GoogleBaseDO::urlWithoutKey(std::string_view url) {
    std::string out(url);
    const auto query = out.find('?');
    if (query == std::string::npos) return out;
    std::size_t at = query + 1;
    while (at < out.size() && out[at] != '#') {
        std::size_t end = out.find_first_of("&#", at);
        if (end == std::string::npos) end = out.size();
        if (out.compare(at, 4, "key=") == 0 && at + 4 <= end) {
            out.erase(at + 4, end - (at + 4));
            end = at + 4;
        }
        if (end >= out.size() || out[end] == '#') break;
        at = end + 1;
    }
    return out;
}

std::string GoogleBaseDO::className() const { return platform::shortTypeName(typeid(*this)); }

std::string GoogleBaseDO::replyStatus() const {
    return upper(googleresponse_["status"].stringValue());
}

void GoogleBaseDO::logRequestAndReply() const {
    platform::json::WriteOptions options;
    options.prettyPrinted = true;
    options.fragmentsAllowed = true;
    const std::string reply = platform::json::write(googleresponse_, options).value_or(googleresponse_.stringValue());
    platform::debugLog(className() + "\n\nREQUEST " + urlWithoutKey(requestURL_) + "\nRESPONSE " + reply);
}

std::string GoogleBaseDO::failedStatusMessage(const std::string& status) const {
    if (canLogErrorMessageForStatus(status)) logRequestAndReply();
    return errorMessage(status);
}

void GoogleBaseDO::fileParsedData(platform::Value value, platform::Value& result) {
    if (const std::string* text = value.stringPtr()) {
        errorText_ = *text;
    } else if (value.kind() == platform::Value::Kind::Dictionary) {
        result = std::move(value);
    } else {
        logRequestAndReply();
        errorText_ = L("AMInvalidError");
    }
}

void GoogleBaseDO::queryTheServer(Completion completion) {
    completion_ = std::move(completion);
    showActivity(true);

    requestURL_ = baseURL();
    const std::optional<std::string> url = URLEncodedValue(requestURL_);

    auto self = shared_from_this();
    if (!url) {
        // No URL to ask: fails as the transfer of an unsupported URL would, never synchronously.
        platform::DispatchQueue::main()->async([self] {
            platform::net::HttpReply reply;
            reply.error = platform::net::URLError::make(platform::net::URLError::UnsupportedURL, "");
            self->handleReply(reply);
        });
        return;
    }

    platform::net::Request request(*url, "GET");
    request.setValue("application/json", "Content-Type");
    request.setValue("application/json", "Accept");
    request.timeoutInterval = kTimeOut;

    session_ = platform::net::HttpClient::create();
    session_->setReader(platform::net::HttpClient::Reader::Bytes);
    // The handler keeps the request alive until it has run.
    dataTask_ = session_->send(std::move(request), [self](const platform::net::HttpReply& reply) { self->handleReply(reply); });
}

void GoogleBaseDO::cancelRequest() {
    isCancelled_ = true;
    if (session_) session_->cancelAll();
    session_.reset();
    dataTask_.reset();
}

void GoogleBaseDO::handleReply(const platform::net::HttpReply& reply) {
    showActivity(false);
    dataTask_.reset();
    session_.reset();

    // A status outside 2xx is still a reply from the service: its body is read as any other.
    const bool transportFailure = reply.error && !reply.response;
    if (transportFailure) {
        if (isCancelled_) {
            completion_ = nullptr;
            return;
        }
        isError_ = true;
        // Tells the caller what went wrong instead of leaving it with neither result nor text.
        errorText_ = reply.error->localizedDescription();
    } else if (!reply.data.empty()) {
        platform::json::ReadOptions options;
        options.fragmentsAllowed = true;
        auto parsed = platform::json::read(
            std::string_view(reinterpret_cast<const char*>(reply.data.data()), reply.data.size()), options);
        googleresponse_ = parsed ? std::move(*parsed) : platform::Value();
        parse();
    } else {
        errorText_ = kEmptyReplyText;
    }

    auto completion = std::move(completion_);
    completion_ = nullptr;
    if (completion) completion(shared_from_this());
}

}  // namespace corvanta
