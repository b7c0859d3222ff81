#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/ViewController.h"

namespace platform::ui {
class View;
}

namespace corvanta {

// What the three list filters share: the pop-up is an overlay with tag 1015 on the application
// window, laid out under the navigation bar; applying posts the filter's notification. The
// filter fields themselves come with the list screens.
class FilterPopupVC : public platform::ui::ViewController {
public:
    static constexpr int kOverlayTag = 1015;

    // The navigation bar height the overlay is laid out under.
    float navbarHeight() const { return navbarHeight_; }
    void setNavbar(float height) { navbarHeight_ = height; }

    // Builds the overlay on a later turn of the main queue and adds it to the application
    // window (nothing without one). The flag and the callback are kept for the callers' sake.
    void addfilterview(bool flag, std::function<void()> cancelRequestBlock);
    // The overlay built last, while it lives.
    std::shared_ptr<platform::ui::View> overlay() const { return overlay_.lock(); }
    // The apply button's action.
    void apply();

protected:
    // The notification posted on apply.
    virtual std::string appliedNotification() const = 0;

private:
    float navbarHeight_ = 0;
    std::weak_ptr<platform::ui::View> overlay_;
};

}  // namespace corvanta
