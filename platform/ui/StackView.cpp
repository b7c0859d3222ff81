#include "platform/ui/StackView.h"

#include <algorithm>

namespace platform::ui {

std::shared_ptr<StackView> StackView::create(std::vector<std::shared_ptr<View>> arranged) {
    auto s = std::make_shared<StackView>();
    for (auto& v : arranged) s->addArrangedSubview(v);
    return s;
}

void StackView::setAxis(Axis a) { axis_ = a; setNeedsLayout(); }
void StackView::setSpacing(double s) { spacing_ = s; setNeedsLayout(); }
void StackView::setDistribution(Distribution d) { distribution_ = d; setNeedsLayout(); }
void StackView::setAlignment(Alignment a) { alignment_ = a; setNeedsLayout(); }

std::vector<std::shared_ptr<View>> StackView::arrangedSubviews() const {
    std::vector<std::shared_ptr<View>> out;
    for (const auto& w : arranged_)
        if (auto v = w.lock()) out.push_back(v);
    return out;
}

void StackView::addArrangedSubview(const std::shared_ptr<View>& view) { insertArrangedSubview(view, arranged_.size()); }

void StackView::insertArrangedSubview(const std::shared_ptr<View>& view, std::size_t index) {
    removeArrangedSubview(view);
    index = std::min(index, arranged_.size());
    arranged_.insert(arranged_.begin() + static_cast<std::ptrdiff_t>(index), view);
    if (view->superview().get() != this) addSubview(view);
    setNeedsLayout();
}

void StackView::removeArrangedSubview(const std::shared_ptr<View>& view) {
    arranged_.erase(std::remove_if(arranged_.begin(), arranged_.end(),
                                   [&](const std::weak_ptr<View>& w) { return w.expired() || w.lock() == view; }),
                    arranged_.end());
    setNeedsLayout();
}

Size StackView::itemSize(const View& v) const {
    Rect f = v.frame();
    if (!f.isEmpty()) return f.size;
    Size fit = v.sizeThatFits({0, 0});
    Size intrinsic = v.intrinsicContentSize();
    if (fit.width == 0 && intrinsic.width > 0) fit.width = intrinsic.width;
    if (fit.height == 0 && intrinsic.height > 0) fit.height = intrinsic.height;
    return fit;
}

void StackView::layoutSubviews() {
    std::vector<std::shared_ptr<View>> shown;
    for (auto& v : arrangedSubviews())
        if (!v->isHidden()) shown.push_back(v);
    if (shown.empty()) return;
    bool horizontal = axis_ == Axis::Horizontal;
    double along = horizontal ? bounds().width() : bounds().height();
    double across = horizontal ? bounds().height() : bounds().width();
    double gaps = spacing_ * static_cast<double>(shown.size() - 1);
    double equal = (along - gaps) / static_cast<double>(shown.size());
    double pos = 0;
    for (auto& v : shown) {
        Size s = itemSize(*v);
        double len = distribution_ == Distribution::FillEqually ? equal : (horizontal ? s.width : s.height);
        double cross = alignment_ == Alignment::Fill ? across : (horizontal ? s.height : s.width);
        double offset = alignment_ == Alignment::Center ? (across - cross) / 2
                        : alignment_ == Alignment::Trailing ? across - cross
                                                            : 0;
        v->setFrame(horizontal ? Rect{pos, offset, len, cross} : Rect{offset, pos, cross, len});
        pos += len + spacing_;
    }
}

Size StackView::sizeThatFits(Size) const {
    double along = 0, across = 0;
    int n = 0;
    for (auto& v : arrangedSubviews()) {
        if (v->isHidden()) continue;
        Size s = itemSize(*v);
        bool horizontal = axis_ == Axis::Horizontal;
        along += horizontal ? s.width : s.height;
        across = std::max(across, horizontal ? s.height : s.width);
        ++n;
    }
    if (n > 1) along += spacing_ * (n - 1);
    return axis_ == Axis::Horizontal ? Size{along, across} : Size{across, along};
}

}  // namespace platform::ui
