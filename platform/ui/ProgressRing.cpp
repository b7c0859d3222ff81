#include "platform/ui/ProgressRing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/RunLoop.h"

namespace platform::ui {

std::shared_ptr<ProgressRing> ProgressRing::create(Rect frame) { return std::make_shared<ProgressRing>(frame); }

void ProgressRing::setValue(double value) { value_ = std::clamp(value, 0.0, std::max(0.0, max_)); }

void ProgressRing::setMaxValue(double max) {
    max_ = max;
    setValue(value_);
}

void ProgressRing::startProgress(double to, double, std::function<void()> completion) {
    state_ = State::Running;
    setValue(to);
    std::weak_ptr<View> weak = weak_from_this();
    RunLoop::main().post([weak, completion = std::move(completion)] {
        auto self = std::static_pointer_cast<ProgressRing>(weak.lock());
        if (!self) return;
        if (self->state_ == State::Running && self->value_ >= self->max_) self->state_ = State::Completed;
        if (completion) completion();
    });
}

void ProgressRing::resetProgress() {
    value_ = 0;
    state_ = State::None;
}

std::string ProgressRing::centerText() const {
    if (centerTextMaker_) return centerTextMaker_(value_, max_);
    const double fraction = max_ > 0 ? value_ / max_ : 0;
    return std::to_string(static_cast<long long>(std::lround(fraction * 100))) + "%";
}

void ProgressRing::describeProperties(std::vector<std::string>& out) const {
    static const char* states[] = {"none", "running", "indeterminate", "completed"};
    char buf[128];
    std::snprintf(buf, sizeof buf, "progress=%g/%g state=%s text=\"%s\"", value_, max_,
                  states[static_cast<int>(state_)], centerText().c_str());
    out.push_back(buf);
    View::describeProperties(out);
}

}  // namespace platform::ui
