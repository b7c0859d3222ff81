#include "platform/ui/RefreshControl.h"

#include "platform/ui/ScrollView.h"

namespace platform::ui {

std::shared_ptr<RefreshControl> RefreshControl::create() { return std::make_shared<RefreshControl>(Rect{0, -60, 0, 60}); }

bool RefreshControl::pull() {
    if (refreshing_ || !isEnabled()) return false;
    refreshing_ = true;
    sendActions(ControlEvent::ValueChanged);
    return true;
}

std::shared_ptr<RefreshControl> RefreshControl::of(const ScrollView& scrollView) {
    for (auto& v : scrollView.subviews())
        if (auto r = std::dynamic_pointer_cast<RefreshControl>(v)) return r;
    return nullptr;
}

void RefreshControl::describeProperties(std::vector<std::string>& out) const {
    if (refreshing_) out.push_back("refreshing");
    Control::describeProperties(out);
}

}  // namespace platform::ui
