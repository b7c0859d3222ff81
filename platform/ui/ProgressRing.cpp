#include "platform/ui/ProgressRing.h"

#include <algorithm>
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

void ProgressRing::describeProperties(std::vector<std::string>& out) const {
    static const char* states[] = {"none", "running", "indeterminate", "completed"};
    char buf[96];
    std::snprintf(buf, sizeof buf, "progress=%g/%g state=%s", value_, max_, states[static_cast<int>(state_)]);
    out.push_back(buf);
    View::describeProperties(out);
}

}  // namespace platform::ui
