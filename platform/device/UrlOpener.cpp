#include "platform/device/UrlOpener.h"

#include <algorithm>
#include <cctype>

#include "platform/RunLoop.h"
#include "platform/Shared.h"

namespace platform::device {

namespace {
std::string schemeOf(const std::string& url) {
    auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return "";
    std::string scheme = url.substr(0, colon);
    if (!std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; }))
        return "";
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme;
}
}  // namespace

std::shared_ptr<UrlOpener> UrlOpener::shared() { return platform::shared<UrlOpener>(); }

UrlOpener::UrlOpener() : schemes_{"http", "https", "mailto", "tel"} {}

bool UrlOpener::canOpenURL(const std::string& url) const {
    queried_.push_back(url);
    return schemes_.count(schemeOf(url)) > 0;
}

void UrlOpener::openURL(const std::string& url, std::function<void(bool)> completion) {
    opened_.push_back(url);
    bool ok = succeeds_ && schemes_.count(schemeOf(url)) > 0;
    if (completion) RunLoop::main().post([completion = std::move(completion), ok] { completion(ok); });
}

}  // namespace platform::device
