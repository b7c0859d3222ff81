#pragma once

#include <memory>

#include "app/core/base/Common.h"

namespace platform::ui {
class ImageView;
}

namespace corvanta {

// A neutral screen with only the app logo on white and the side-menu button: the top-level
// placeholder the order lists show when there is nothing to list.
class EmptyVC : public Common {
public:
    // The logo asset's own size in points.
    static constexpr double kLogoWidth = 180;
    static constexpr double kLogoHeight = 60;

    EmptyVC() = default;
    static std::shared_ptr<EmptyVC> create();
    // Scene "Common"/"EmptyVC".
    static void registerScene();

    std::shared_ptr<platform::ui::ImageView> logoView() const { return logo_.lock(); }

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    std::weak_ptr<platform::ui::ImageView> logo_;
};

}  // namespace corvanta
