#pragma once

#include <optional>
#include <string>

#include "platform/net/HttpHeaders.h"

namespace platform::net {

// How a session sends its requests.
struct SessionConfiguration {
    // Set for a background configuration. Background sessions behave like default ones here
    // (the desktop app is never suspended); the identifier is kept for callers that read it.
    std::optional<std::string> identifier;
    // Idle time-out of a request that sets none: connect time-out and longest silence.
    double timeoutIntervalForRequest = 60;
    // Longest a whole transfer may take, retries and redirects included.
    double timeoutIntervalForResource = 7 * 24 * 3600;
    // Added to every request that does not set the field itself.
    HttpHeaders httpAdditionalHeaders;
    // Stored for callers that set them; no effect on the desktop.
    bool sessionSendsLaunchEvents = false;
    bool shouldUseExtendedBackgroundIdleMode = false;

    static SessionConfiguration defaultConfiguration() { return {}; }
    static SessionConfiguration background(std::string identifier) {
        SessionConfiguration configuration;
        configuration.identifier = std::move(identifier);
        configuration.sessionSendsLaunchEvents = true;
        return configuration;
    }
    bool isBackground() const { return identifier.has_value(); }
};

}  // namespace platform::net
