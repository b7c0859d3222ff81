#pragma once

#include <memory>
#include <string>

#include "app/core/base/Common.h"

namespace platform::ui {
class ViewController;
}

namespace corvanta {

// Lays another screen's view over the whole app in a white, titled box on a dimmed background
// (window view tag 2029). Its own view is never shown; the owner keeps it and removes the popup.
class PopupVC : public Common {
public:
    static constexpr int kPopupTag = 2029;

    static std::shared_ptr<PopupVC> create() { return std::make_shared<PopupVC>(); }

    std::shared_ptr<platform::ui::ViewController> childcontroller() const { return childcontroller_; }

    // Keeps the child, logs the screen view at once, builds the overlay on the main queue
    // (replacing any earlier one).
    void showPopup(const std::shared_ptr<platform::ui::ViewController>& child, const std::string& title);
    // On the main queue: takes the overlay off the window and lets the child go.
    void removePopup();
    // Hide or show the overlay again without rebuilding it.
    void hidePopup(bool hide);
    void hidePopup() { hidePopup(true); }
    void showPopup() { hidePopup(false); }

private:
    void buildOverlay(const std::string& title);
    std::shared_ptr<platform::ui::ViewController> childcontroller_;
};

}  // namespace corvanta
