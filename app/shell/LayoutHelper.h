#pragma once

#include <memory>

namespace platform::ui {
class View;
}

namespace corvanta {

class LayoutHelper {
public:
    LayoutHelper() = delete;
    // Adds the view and pins it to the container's four edges ("H:|[subView]|" and
    // "V:|[subView]|"): four constraints on the container, and the container's bounds as frame.
    static void addSubview(const std::shared_ptr<platform::ui::View>& subView,
                           const std::shared_ptr<platform::ui::View>& toView);
};

}  // namespace corvanta
