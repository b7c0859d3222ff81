#include "platform/ui/ScrollView.h"

#include <cstdio>

namespace platform::ui {

std::shared_ptr<ScrollView> ScrollView::create(Rect frame) { return std::make_shared<ScrollView>(frame); }

void ScrollView::setContentOffset(Point offset, bool) {
    if (offset == contentOffset()) return;
    setBounds({offset, bounds().size});
    didChangeContentOffset();
    if (auto d = scrollDelegate()) d->scrollViewDidScroll(*this);
}

bool ScrollView::dragTo(Point offset) {
    if (!scrollEnabled_) return false;
    auto self = shared_from_this();
    if (auto d = scrollDelegate()) d->scrollViewWillBeginDragging(*this);
    setContentOffset(offset);
    if (auto d = scrollDelegate()) d->scrollViewDidEndDragging(*this, false);
    return true;
}

void ScrollView::describeProperties(std::vector<std::string>& out) const {
    Point o = contentOffset();
    if (o.x != 0 || o.y != 0) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "offset=(%g,%g)", o.x, o.y);
        out.push_back(buf);
    }
    View::describeProperties(out);
}

}  // namespace platform::ui
