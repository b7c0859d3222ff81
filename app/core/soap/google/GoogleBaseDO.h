#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Value.h"

namespace platform::net {
class HttpClient;
class Task;
struct HttpReply;
}  // namespace platform::net

namespace corvanta {

// The base of the requests to the Google Maps Platform web services: an HTTPS GET whose JSON
// reply the subclass interprets, then one call of the completion with the request itself.
// A subclass answers baseURL() (serviceBaseURL() + service path and query) and parse().
//
// Outcome: errorText() set means failure (a status message, a transport failure's text or
// "Error in Google response"); isError() marks a transport failure. Main thread only: the
// reply is handled and the completion runs on the main queue. A cancelled request never
// calls back with a failure.
class GoogleBaseDO : public std::enable_shared_from_this<GoogleBaseDO> {
public:
    using Completion = std::function<void(const std::shared_ptr<GoogleBaseDO>&)>;

    static constexpr double kTimeOut = 60;
    static constexpr const char* kEmptyReplyText = "Error in Google response";
    // User default (then Info.json key) holding the services' base address.
    static constexpr const char* kBaseURLSetting = "GoogleMapsBaseURL";
    static constexpr const char* kDefaultServiceBaseURL = "https://maps.googleapis.com/maps/api/";

    virtual ~GoogleBaseDO();

    // The full request URL with its query; empty by default.
    virtual std::string baseURL() const { return {}; }
    // Reads googleresponse() into the subclass's result or errorText; nothing by default.
    virtual void parse() {}

    void queryTheServer(Completion completion);
    void cancelRequest();

    // State.
    // The URL as sent (set at send time from baseURL()).
    const std::string& requestURL() const { return requestURL_; }
    // The parsed reply (fragments allowed); null when the body was no JSON.
    const platform::Value& googleresponse() const { return googleresponse_; }
    const std::optional<std::string>& errorText() const { return errorText_; }
    bool isError() const { return isError_; }
    bool isCancelled() const { return isCancelled_; }
    bool isRunning() const { return dataTask_ != nullptr; }

    // Nothing for ""; the text itself when it is a valid URL; else the text with every
    // character outside the URL-fragment set percent-encoded (UTF-8, upper-case hex).
    static std::optional<std::string> URLEncodedValue(std::string_view text);
    // The user's message for a reply status (compared upper-cased); "" for "OK".
    static std::string errorMessage(std::string_view status);
    // False for "OK", "NOT_FOUND" and "ZERO_RESULTS" (any case); true otherwise.
    static bool canLogErrorMessageForStatus(std::string_view status);
    // The services' base address from the settings, ending in "/".
    static std::string serviceBaseURL();
    // `url` with the value of every "key" query parameter removed, fit for a log.
    static std::string urlWithoutKey(std::string_view url);

protected:
    GoogleBaseDO() = default;

    void setErrorText(std::optional<std::string> text) { errorText_ = std::move(text); }
    // The reply's "status", upper-cased ("" when there is none).
    std::string replyStatus() const;
    // For a status other than "OK": logs the request and reply when the status is worth it,
    // and answers the status's message.
    std::string failedStatusMessage(const std::string& status) const;
    // The usual filing of what a subclass read: a text becomes errorText, a dictionary goes
    // to `result`, anything else is logged and gives the localised "AMInvalidError".
    void fileParsedData(platform::Value value, platform::Value& result);
    // "<class name>\n\nREQUEST <url without key>\nRESPONSE <reply>" to the app's log.
    void logRequestAndReply() const;
    std::string className() const;

private:
    void handleReply(const platform::net::HttpReply& reply);

    std::string requestURL_;
    platform::Value googleresponse_;
    std::optional<std::string> errorText_;
    bool isError_ = false;
    bool isCancelled_ = false;
    std::shared_ptr<platform::net::HttpClient> session_;
    std::shared_ptr<platform::net::Task> dataTask_;
    Completion completion_;
};

}  // namespace corvanta
