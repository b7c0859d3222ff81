#include "platform/ui/Control.h"

#include <algorithm>

#include "platform/RunLoop.h"

namespace platform::ui {

ControlState Control::state() const {
    unsigned s = 0;
    if (highlighted_) s |= static_cast<unsigned>(ControlState::Highlighted);
    if (!enabled_) s |= static_cast<unsigned>(ControlState::Disabled);
    if (selected_) s |= static_cast<unsigned>(ControlState::Selected);
    return static_cast<ControlState>(s);
}

void Control::addTarget(std::weak_ptr<const void> owner, Action action, ControlEvent events) {
    bool owned = !owner.owner_before(std::weak_ptr<const void>{}) && !std::weak_ptr<const void>{}.owner_before(owner)
                     ? false
                     : true;
    targets_.push_back({std::move(owner), owned, std::move(action), events});
}

void Control::addTarget(std::nullptr_t, Action action, ControlEvent events) {
    targets_.push_back({{}, false, std::move(action), events});
}

void Control::removeTarget(const void* owner, ControlEvent events) {
    auto mask = static_cast<unsigned>(events);
    for (auto& t : targets_) {
        bool match = owner == nullptr || (t.owned && t.owner.lock().get() == owner);
        if (match) t.events = static_cast<ControlEvent>(static_cast<unsigned>(t.events) & ~mask);
    }
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                  [](const Target& t) { return static_cast<unsigned>(t.events) == 0; }),
                   targets_.end());
}

std::size_t Control::targetCount(ControlEvent events) const {
    return static_cast<std::size_t>(std::count_if(targets_.begin(), targets_.end(), [&](const Target& t) {
        return intersects(t.events, events) && (!t.owned || !t.owner.expired());
    }));
}

void Control::sendActions(ControlEvent events) {
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                  [](const Target& t) { return t.owned && t.owner.expired(); }),
                   targets_.end());
    auto self = std::static_pointer_cast<Control>(shared_from_this());
    auto& loop = RunLoop::main();
    loop.keepAlive(self);
    // A target may add or remove targets, or drop this control; work on a copy.
    auto targets = targets_;
    for (auto& t : targets) {
        if (!intersects(t.events, events)) continue;
        if (t.owned) {
            auto owner = t.owner.lock();
            if (!owner) continue;
            loop.keepAlive(std::const_pointer_cast<void>(owner));
        }
        t.action(*self);
    }
}

void Control::describeProperties(std::vector<std::string>& out) const {
    View::describeProperties(out);
    if (!enabled_) out.push_back("disabled");
    if (selected_) out.push_back("selected");
    if (highlighted_) out.push_back("highlighted");
}

bool Control::performTap() {
    setHighlighted(true);
    sendActions(ControlEvent::TouchDown);
    setHighlighted(false);
    sendActions(ControlEvent::TouchUpInside | ControlEvent::PrimaryActionTriggered);
    return true;
}

}  // namespace platform::ui
