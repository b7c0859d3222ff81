#pragma once

#include <optional>

#include "platform/ui/Control.h"

namespace platform::ui {

// An on/off switch; a tap flips it and sends ValueChanged.
class Switch : public Control {
public:
    static std::shared_ptr<Switch> create(Rect frame = {});
    using Control::Control;

    bool isOn() const { return on_; }
    void setOn(bool on, bool animated = false);
    const std::optional<Color>& onTintColor() const { return onTint_; }
    void setOnTintColor(std::optional<Color> c) { onTint_ = std::move(c); }
    const std::optional<Color>& thumbTintColor() const { return thumbTint_; }
    void setThumbTintColor(std::optional<Color> c) { thumbTint_ = std::move(c); }

    Size sizeThatFits(Size) const override { return {51, 31}; }
    void describeProperties(std::vector<std::string>& out) const override;
    bool performTap() override;

private:
    bool on_ = false;
    std::optional<Color> onTint_, thumbTint_;
};

}  // namespace platform::ui
