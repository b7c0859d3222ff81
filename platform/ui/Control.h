#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/View.h"

namespace platform::ui {

// The phone's control states (a bit set; Normal is 0).
enum class ControlState : unsigned { Normal = 0, Highlighted = 1 << 0, Disabled = 1 << 1, Selected = 1 << 2, Focused = 1 << 3 };
inline ControlState operator|(ControlState a, ControlState b) {
    return static_cast<ControlState>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

// The phone's control events (a bit set).
enum class ControlEvent : unsigned {
    TouchDown = 1u << 0,
    TouchDownRepeat = 1u << 1,
    TouchDragInside = 1u << 2,
    TouchDragOutside = 1u << 3,
    TouchDragEnter = 1u << 4,
    TouchDragExit = 1u << 5,
    TouchUpInside = 1u << 6,
    TouchUpOutside = 1u << 7,
    TouchCancel = 1u << 8,
    ValueChanged = 1u << 12,
    PrimaryActionTriggered = 1u << 13,
    EditingDidBegin = 1u << 16,
    EditingChanged = 1u << 17,
    EditingDidEnd = 1u << 18,
    EditingDidEndOnExit = 1u << 19,
    AllTouchEvents = 0x00000FFFu,
    AllEditingEvents = 0x000F0000u,
    AllEvents = 0xFFFFFFFFu,
};
inline ControlEvent operator|(ControlEvent a, ControlEvent b) {
    return static_cast<ControlEvent>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
inline bool intersects(ControlEvent a, ControlEvent b) {
    return (static_cast<unsigned>(a) & static_cast<unsigned>(b)) != 0;
}

// A control: enabled, selected and highlighted state, and target-action. A target is a
// function with a weak owner; once the owner is gone the target is skipped and dropped.
class Control : public View {
public:
    using Action = std::function<void(Control& sender)>;

    using View::View;

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected) { selected_ = selected; }
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
    ControlState state() const;

    // `owner` null means "no owner": the target lives as long as the control.
    void addTarget(std::weak_ptr<const void> owner, Action action, ControlEvent events);
    void addTarget(std::nullptr_t, Action action, ControlEvent events);
    template <class Owner>
    void addTarget(const std::shared_ptr<Owner>& owner, void (Owner::*method)(Control&), ControlEvent events) {
        std::weak_ptr<Owner> weak = owner;
        addTarget(std::weak_ptr<const void>(owner), [weak, method](Control& sender) {
            if (auto o = weak.lock()) ((*o).*method)(sender);
        }, events);
    }
    template <class Owner>
    void addTarget(const std::shared_ptr<Owner>& owner, void (Owner::*method)(), ControlEvent events) {
        std::weak_ptr<Owner> weak = owner;
        addTarget(std::weak_ptr<const void>(owner), [weak, method](Control&) {
            if (auto o = weak.lock()) ((*o).*method)();
        }, events);
    }
    // Removes the owner's targets for these events; a null owner removes every target's.
    void removeTarget(const void* owner, ControlEvent events = ControlEvent::AllEvents);
    // Targets still alive for any of the events.
    std::size_t targetCount(ControlEvent events = ControlEvent::AllEvents) const;

    // Runs the targets of the events in the order they were added. The sender and each
    // target's owner are kept alive to the end of the run-loop turn.
    void sendActions(ControlEvent events);

    void describeProperties(std::vector<std::string>& out) const override;
    bool isInteractiveElement() const override { return true; }
    // A tap: touch down, then touch up inside.
    bool performTap() override;

private:
    struct Target {
        std::weak_ptr<const void> owner;
        bool owned = false;
        Action action;
        ControlEvent events;
    };
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    std::vector<Target> targets_;
};

}  // namespace platform::ui
