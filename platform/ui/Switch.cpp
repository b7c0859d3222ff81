#include "platform/ui/Switch.h"

namespace platform::ui {

std::shared_ptr<Switch> Switch::create(Rect frame) {
    if (frame.isEmpty()) frame.size = {51, 31};
    return std::make_shared<Switch>(frame);
}

void Switch::setOn(bool on, bool) { on_ = on; }

bool Switch::performTap() {
    on_ = !on_;
    sendActions(ControlEvent::ValueChanged | ControlEvent::PrimaryActionTriggered);
    return true;
}

void Switch::describeProperties(std::vector<std::string>& out) const {
    out.push_back(on_ ? "on" : "off");
    Control::describeProperties(out);
}

}  // namespace platform::ui
