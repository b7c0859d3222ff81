#pragma once

#include <vector>

#include "platform/ui/Control.h"

namespace platform::ui {

// A slider. setValue() clamps to the range and sends nothing; a person's slide sends
// ValueChanged.
class Slider : public Control {
public:
    static std::shared_ptr<Slider> create(Rect frame = {});
    using Control::Control;

    double value() const { return value_; }
    void setValue(double value, bool animated = false);
    double minimumValue() const { return min_; }
    void setMinimumValue(double v);
    double maximumValue() const { return max_; }
    void setMaximumValue(double v);
    bool isContinuous() const { return continuous_; }
    void setContinuous(bool c) { continuous_ = c; }
    const std::optional<Color>& minimumTrackTintColor() const { return minTrack_; }
    void setMinimumTrackTintColor(std::optional<Color> c) { minTrack_ = std::move(c); }
    const std::optional<Color>& maximumTrackTintColor() const { return maxTrack_; }
    void setMaximumTrackTintColor(std::optional<Color> c) { maxTrack_ = std::move(c); }

    // A person's slide to `value` (clamped). Answers whether the value changed.
    bool slideTo(double value) { return slideThrough({value}); }
    // A person's drag through `positions` (each clamped): a continuous slider sends
    // ValueChanged at each move that changes the value, any other once as the finger lifts,
    // when the value ends up changed. Answers whether it did.
    bool slideThrough(const std::vector<double>& positions);

    void describeProperties(std::vector<std::string>& out) const override;
    bool performTap() override { return false; }

private:
    double value_ = 0, min_ = 0, max_ = 1;
    bool continuous_ = true;
    std::optional<Color> minTrack_, maxTrack_;
};

}  // namespace platform::ui
