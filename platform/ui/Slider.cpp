#include "platform/ui/Slider.h"

#include <algorithm>
#include <cstdio>

namespace platform::ui {

std::shared_ptr<Slider> Slider::create(Rect frame) { return std::make_shared<Slider>(frame); }

void Slider::setValue(double value, bool) { value_ = std::clamp(value, min_, std::max(min_, max_)); }

void Slider::setMinimumValue(double v) {
    min_ = v;
    if (max_ < min_) max_ = min_;
    setValue(value_);
}

void Slider::setMaximumValue(double v) {
    max_ = v;
    if (min_ > max_) min_ = max_;
    setValue(value_);
}

bool Slider::slideThrough(const std::vector<double>& positions) {
    double start = value_;
    for (double position : positions) {
        double before = value_;
        setValue(position);
        if (continuous_ && value_ != before) sendActions(ControlEvent::ValueChanged);
    }
    if (value_ == start) return false;
    if (!continuous_) sendActions(ControlEvent::ValueChanged);
    return true;
}

void Slider::describeProperties(std::vector<std::string>& out) const {
    char buf[96];
    std::snprintf(buf, sizeof buf, "value=%g range=%g-%g", value_, min_, max_);
    out.push_back(buf);
    Control::describeProperties(out);
}

}  // namespace platform::ui
