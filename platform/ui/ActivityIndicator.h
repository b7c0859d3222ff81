#pragma once

#include <optional>

#include "platform/ui/View.h"

namespace platform::ui {

// A spinner. Stopped and hiding when stopped (the default), it is hidden.
class ActivityIndicator : public View {
public:
    // The phone's style values.
    enum class Style { WhiteLarge = 0, White = 1, Gray = 2, Medium = 100, Large = 101 };

    static std::shared_ptr<ActivityIndicator> create(Style style = Style::Medium);
    ActivityIndicator() { setHidden(true); }

    Style style() const { return style_; }
    void setStyle(Style s) { style_ = s; }
    const std::optional<Color>& color() const { return color_; }
    void setColor(std::optional<Color> c) { color_ = std::move(c); }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool h);
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }

    void describeProperties(std::vector<std::string>& out) const override;

private:
    Style style_ = Style::Medium;
    std::optional<Color> color_;
    bool hidesWhenStopped_ = true;
    bool animating_ = false;
};

}  // namespace platform::ui
