#pragma once

#include <functional>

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

    void describeProperties(std::vector<std::string>& out) const override;

private:
    double value_ = 0, max_ = 100;
    State state_ = State::None;
};

}  // namespace platform::ui
