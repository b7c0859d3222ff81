#include "platform/ui/GestureRecognizer.h"

#include <algorithm>

#include "platform/RunLoop.h"
#include "platform/ui/View.h"

namespace platform::ui {

GestureRecognizer::~GestureRecognizer() = default;

void GestureRecognizer::addTarget(std::weak_ptr<const void> owner, Action action) {
    targets_.push_back({std::move(owner), true, std::move(action)});
}

void GestureRecognizer::addTarget(std::nullptr_t, Action action) { targets_.push_back({{}, false, std::move(action)}); }

void GestureRecognizer::removeTargets(const void* owner) {
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                  [owner](const Target& t) { return !owner || t.owner.lock().get() == owner; }),
                   targets_.end());
}

Point GestureRecognizer::locationIn(const View* other) const {
    auto v = view();
    if (!v || !other || other == v.get()) return location_;
    Rect from = v->frameInWindow(), to = other->frameInWindow();
    return {location_.x + from.x() - to.x(), location_.y + from.y() - to.y()};
}

void GestureRecognizer::setState(State s) {
    state_ = s;
    auto& loop = RunLoop::main();
    auto self = shared_from_this();
    loop.keepAlive(self);
    auto targets = targets_;
    for (auto& t : targets) {
        std::shared_ptr<const void> owner;
        if (t.owned) {
            owner = t.owner.lock();
            if (!owner) continue;
            loop.keepAlive(std::const_pointer_cast<void>(owner));
        }
        if (t.action) t.action(*this);
    }
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                  [](const Target& t) { return t.owned && t.owner.expired(); }),
                   targets_.end());
}

bool GestureRecognizer::perform(Point location) {
    if (!enabled_ || !view()) return false;
    auto self = shared_from_this();
    if (auto d = delegate(); d && !d->gestureRecognizerShouldBegin(*this)) {
        state_ = State::Failed;
        return false;
    }
    location_ = location;
    run(location);
    state_ = State::Possible;
    return true;
}

// Discrete gestures (tap, swipe) are recognised at once.
void GestureRecognizer::run(Point) { setState(State::Ended); }

void LongPressGestureRecognizer::run(Point) {
    setState(State::Began);
    setState(State::Ended);
}

bool PanGestureRecognizer::performPan(Point location, Point translation, Point velocity) {
    planned_ = translation;
    plannedVelocity_ = velocity;
    return perform(location);
}

void PanGestureRecognizer::run(Point) {
    translation_ = {};
    velocity_ = {};
    setState(State::Began);
    translation_ = planned_;
    velocity_ = plannedVelocity_;
    setState(State::Changed);
    setState(State::Ended);
}

bool PinchGestureRecognizer::performPinch(Point location, double scale, double velocity) {
    planned_ = scale;
    plannedVelocity_ = velocity;
    return perform(location);
}

void PinchGestureRecognizer::run(Point) {
    scale_ = 1;
    velocity_ = 0;
    setState(State::Began);
    scale_ = planned_;
    velocity_ = plannedVelocity_;
    setState(State::Changed);
    setState(State::Ended);
}

bool RotationGestureRecognizer::performRotation(Point location, double radians, double velocity) {
    planned_ = radians;
    plannedVelocity_ = velocity;
    return perform(location);
}

void RotationGestureRecognizer::run(Point) {
    rotation_ = 0;
    velocity_ = 0;
    setState(State::Began);
    rotation_ = planned_;
    velocity_ = plannedVelocity_;
    setState(State::Changed);
    setState(State::Ended);
}

bool SwipeGestureRecognizer::performSwipe(Point location, Direction direction) {
    if (!(direction_ & direction)) return false;
    return perform(location);
}

}  // namespace platform::ui
