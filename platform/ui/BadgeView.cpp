#include "platform/ui/BadgeView.h"

#include <algorithm>

#include "platform/ui/TextMeasurer.h"

namespace platform::ui {

std::shared_ptr<BadgeView> BadgeView::create(std::int64_t value, bool autoFrame) {
    auto b = std::make_shared<BadgeView>();
    b->setUserInteractionEnabled(false);
    b->autoFrame_ = autoFrame;
    b->setValue(value);
    return b;
}

void BadgeView::setValue(std::int64_t value) {
    value_ = value;
    refresh();
}

void BadgeView::setFont(Font f) {
    font_ = std::move(f);
    refresh();
}

void BadgeView::setAutoFrame(bool a) {
    autoFrame_ = a;
    refresh();
}

Size BadgeView::sizeThatFits(Size) const {
    Size t = TextMeasurer::current()->measure(text(), font_, 0, 1);
    double h = t.height + 4;
    return {std::max(h, t.width + 8), h};
}

void BadgeView::refresh() {
    setHidden(value_ == 0);
    if (!autoFrame_) return;
    Size s = sizeThatFits({});
    double x = 0;
    if (auto sv = superview()) x = sv->bounds().width() - s.width / 2;
    setFrame({x, -s.height / 2, s.width, s.height});
}

void BadgeView::describeProperties(std::vector<std::string>& out) const {
    out.push_back("value=" + text());
    View::describeProperties(out);
}

}  // namespace platform::ui
