#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/Geometry.h"

namespace platform::ui {

class GestureRecognizer;
class View;

class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer&) { return true; }
    virtual bool shouldRecognizeSimultaneouslyWith(GestureRecognizer&, GestureRecognizer&) { return false; }
};

// A gesture recogniser attached to a view, with target-action (a function with a weak owner,
// skipped once the owner is gone). Nothing tracks touches: the perform functions play a
// recognised gesture through its states, calling the targets at each one.
class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
public:
    enum class State { Possible = 0, Began, Changed, Ended, Cancelled, Failed };
    using Action = std::function<void(GestureRecognizer&)>;

    GestureRecognizer() = default;
    virtual ~GestureRecognizer();
    GestureRecognizer(const GestureRecognizer&) = delete;
    GestureRecognizer& operator=(const GestureRecognizer&) = delete;

    void addTarget(std::weak_ptr<const void> owner, Action action);
    void addTarget(std::nullptr_t, Action action);
    void removeTargets(const void* owner);

    State state() const { return state_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }
    bool cancelsTouchesInView() const { return cancelsTouches_; }
    void setCancelsTouchesInView(bool c) { cancelsTouches_ = c; }
    bool delaysTouchesBegan() const { return delaysBegan_; }
    void setDelaysTouchesBegan(bool d) { delaysBegan_ = d; }
    std::shared_ptr<GestureRecognizerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<GestureRecognizerDelegate> d) { delegate_ = std::move(d); }
    std::shared_ptr<View> view() const { return view_.lock(); }
    // The touch point in the view's coordinates (or in `other`'s, through the window).
    Point location() const { return location_; }
    Point locationIn(const View* other) const;
    int numberOfTouches() const { return touches_; }

    // Plays the recognised gesture at `location`: asks the delegate, then runs each state of
    // the gesture. Refused (false) when disabled, not attached or the delegate declines.
    bool perform(Point location);

protected:
    // The states a recognised gesture of this kind passes through, setting its values.
    virtual void run(Point location);
    void setState(State s);

private:
    friend class View;
    struct Target {
        std::weak_ptr<const void> owner;
        bool owned = false;
        Action action;
    };
    State state_ = State::Possible;
    bool enabled_ = true, cancelsTouches_ = true, delaysBegan_ = false;
    std::weak_ptr<GestureRecognizerDelegate> delegate_;
    std::weak_ptr<View> view_;
    Point location_;
    int touches_ = 1;
    std::vector<Target> targets_;
};

class TapGestureRecognizer : public GestureRecognizer {
public:
    static std::shared_ptr<TapGestureRecognizer> create() { return std::make_shared<TapGestureRecognizer>(); }
    int numberOfTapsRequired() const { return taps_; }
    void setNumberOfTapsRequired(int n) { taps_ = n; }
    int numberOfTouchesRequired() const { return touchesRequired_; }
    void setNumberOfTouchesRequired(int n) { touchesRequired_ = n; }

private:
    int taps_ = 1, touchesRequired_ = 1;
};

class LongPressGestureRecognizer : public GestureRecognizer {
public:
    static std::shared_ptr<LongPressGestureRecognizer> create() { return std::make_shared<LongPressGestureRecognizer>(); }
    double minimumPressDuration() const { return duration_; }
    void setMinimumPressDuration(double d) { duration_ = d; }

protected:
    void run(Point location) override;

private:
    double duration_ = 0.5;
};

class PanGestureRecognizer : public GestureRecognizer {
public:
    static std::shared_ptr<PanGestureRecognizer> create() { return std::make_shared<PanGestureRecognizer>(); }
    Point translation() const { return translation_; }
    void setTranslation(Point t) { translation_ = t; }
    Point velocity() const { return velocity_; }
    // A pan from the location by `translation`, ending at `velocity` (points per second).
    bool performPan(Point location, Point translation, Point velocity = {});

protected:
    void run(Point location) override;

private:
    Point translation_, velocity_, planned_, plannedVelocity_;
};

class PinchGestureRecognizer : public GestureRecognizer {
public:
    static std::shared_ptr<PinchGestureRecognizer> create() { return std::make_shared<PinchGestureRecognizer>(); }
    double scale() const { return scale_; }
    void setScale(double s) { scale_ = s; }
    double velocity() const { return velocity_; }
    bool performPinch(Point location, double scale, double velocity = 0);

protected:
    void run(Point location) override;

private:
    double scale_ = 1, velocity_ = 0, planned_ = 1, plannedVelocity_ = 0;
};

class RotationGestureRecognizer : public GestureRecognizer {
public:
    static std::shared_ptr<RotationGestureRecognizer> create() { return std::make_shared<RotationGestureRecognizer>(); }
    double rotation() const { return rotation_; }
    void setRotation(double r) { rotation_ = r; }
    double velocity() const { return velocity_; }
    bool performRotation(Point location, double radians, double velocity = 0);

protected:
    void run(Point location) override;

private:
    double rotation_ = 0, velocity_ = 0, planned_ = 0, plannedVelocity_ = 0;
};

class SwipeGestureRecognizer : public GestureRecognizer {
public:
    enum Direction : unsigned { Right = 1u << 0, Left = 1u << 1, Up = 1u << 2, Down = 1u << 3 };
    static std::shared_ptr<SwipeGestureRecognizer> create() { return std::make_shared<SwipeGestureRecognizer>(); }
    unsigned direction() const { return direction_; }
    void setDirection(unsigned d) { direction_ = d; }
    // Recognised only when `direction` is one the recogniser listens for.
    bool performSwipe(Point location, Direction direction);

private:
    unsigned direction_ = Right;
};

}  // namespace platform::ui
