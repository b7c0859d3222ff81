#include "platform/ui/ActivityIndicator.h"

namespace platform::ui {

std::shared_ptr<ActivityIndicator> ActivityIndicator::create(Style style) {
    auto v = std::make_shared<ActivityIndicator>();
    v->style_ = style;
    double side = style == Style::WhiteLarge || style == Style::Large ? 37 : 20;
    v->setFrame({0, 0, side, side});
    return v;
}

void ActivityIndicator::setHidesWhenStopped(bool h) {
    hidesWhenStopped_ = h;
    if (!animating_) setHidden(h);
}

void ActivityIndicator::startAnimating() {
    animating_ = true;
    setHidden(false);
}

void ActivityIndicator::stopAnimating() {
    animating_ = false;
    if (hidesWhenStopped_) setHidden(true);
}

void ActivityIndicator::describeProperties(std::vector<std::string>& out) const {
    if (animating_) out.push_back("animating");
    View::describeProperties(out);
}

}  // namespace platform::ui
