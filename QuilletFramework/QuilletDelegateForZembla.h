#pragma once

#include <string>

namespace quillet {

// What the forms framework asks of its host app: the host's side menu and analytics.
class QuilletDelegateForZembla {
public:
    virtual ~QuilletDelegateForZembla() = default;
    // The menu button of a forms screen was tapped.
    virtual void showHideSideMenuWithShow(bool show) = 0;
    // NO while the media editor or camera is open.
    virtual void enableOrDisableMenuGestureWithEnable(bool enable) = 0;
    virtual void logCustomEventWithEventName(const std::string& eventName, const std::string& screenName,
                                             const std::string& screenClass) = 0;
    virtual void setFirebaseScreenNameWithScreenName(const std::string& screenName,
                                                     const std::string& screenClass) = 0;
};

}  // namespace quillet
