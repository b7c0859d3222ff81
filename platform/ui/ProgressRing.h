#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/View.h"

namespace platform::ui {

// A circular progress view: a value out of a maximum and a state. Progress starts apply the end
// value at once; their completion runs on the next run-loop turn.
class ProgressRing : public View {
public:
    enum class State { None = 0, Running, Indeterminate, Completed };

    static std::shared_ptr<ProgressRing> create(Rect frame = {});
    using View::View;

    double value() const { return value_; }
    // Clamped to 0...maxValue.
    void setValue(double value);
    double maxValue() const { return max_; }
    void setMaxValue(double max);
    State state() const { return state_; }
    void setState(State state) { state_ = state; }
    void startProgress(double to, double duration, std::function<void()> completion = {});
    void resetProgress();

    // How the ring is drawn: the track under the arc, the arc itself, the stroke width and
    // where the arc starts (degrees; 0 is three o'clock, -90 the top).
    const std::optional<Color>& trackColor() const { return trackColor_; }
    void setTrackColor(std::optional<Color> c) { trackColor_ = std::move(c); }
    const std::optional<Color>& progressColor() const { return progressColor_; }
    void setProgressColor(std::optional<Color> c) { progressColor_ = std::move(c); }
    double lineWidth() const { return lineWidth_; }
    void setLineWidth(double w) { lineWidth_ = w; }
    double startAngle() const { return startAngle_; }
    void setStartAngle(double degrees) { startAngle_ = degrees; }

    // The text in the ring's centre. The maker answers the text for a value; without one
    // the value shows as a rounded percentage of the maximum.
    using CenterTextMaker = std::function<std::string(double value, double maxValue)>;
    void setCenterTextMaker(CenterTextMaker maker) { centerTextMaker_ = std::move(maker); }
    std::string centerText() const;
    const Font& centerTextFont() const { return centerTextFont_; }
    void setCenterTextFont(Font f) { centerTextFont_ = std::move(f); }
    const std::optional<Color>& centerTextColor() const { return centerTextColor_; }
    void setCenterTextColor(std::optional<Color> c) { centerTextColor_ = std::move(c); }
    const std::optional<Color>& centerTextBackgroundColor() const { return centerTextBackgroundColor_; }
    void setCenterTextBackgroundColor(std::optional<Color> c) { centerTextBackgroundColor_ = std::move(c); }
    double centerTextSpacing() const { return centerTextSpacing_; }
    void setCenterTextSpacing(double s) { centerTextSpacing_ = s; }

    std::optional<std::string> displayText() const override { return centerText(); }

    void describeProperties(std::vector<std::string>& out) const override;

private:
    double value_ = 0, max_ = 100;
    State state_ = State::None;
    std::optional<Color> trackColor_, progressColor_;
    double lineWidth_ = 1, startAngle_ = 0;
    CenterTextMaker centerTextMaker_;
    Font centerTextFont_ = Font::systemFont(12);
    std::optional<Color> centerTextColor_, centerTextBackgroundColor_;
    double centerTextSpacing_ = 0;
};

}  // namespace platform::ui
