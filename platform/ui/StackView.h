#pragma once

#include <memory>
#include <vector>

#include "platform/ui/View.h"

namespace platform::ui {

// Lays out its arranged subviews in a row or column with spacing. Hidden arranged views keep
// their place in the list but take no room. Sizes along the axis come from each view's
// frame, or its fitting size when the frame is empty; across the axis views fill the stack
// (alignment Fill) or keep their size.
class StackView : public View {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Distribution { Fill = 0, FillEqually, FillProportionally, EqualSpacing, EqualCentering };
    enum class Alignment { Fill = 0, Leading, FirstBaseline, Center, Trailing, LastBaseline };

    static std::shared_ptr<StackView> create(std::vector<std::shared_ptr<View>> arranged = {});
    using View::View;

    Axis axis() const { return axis_; }
    void setAxis(Axis a);
    double spacing() const { return spacing_; }
    void setSpacing(double s);
    Distribution distribution() const { return distribution_; }
    void setDistribution(Distribution d);
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment a);

    std::vector<std::shared_ptr<View>> arrangedSubviews() const;
    void addArrangedSubview(const std::shared_ptr<View>& view);
    void insertArrangedSubview(const std::shared_ptr<View>& view, std::size_t index);
    // Leaves the view in the subviews, as the phone does.
    void removeArrangedSubview(const std::shared_ptr<View>& view);

    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override;

private:
    Size itemSize(const View& v) const;
    Axis axis_ = Axis::Horizontal;
    double spacing_ = 0;
    Distribution distribution_ = Distribution::Fill;
    Alignment alignment_ = Alignment::Fill;
    std::vector<std::weak_ptr<View>> arranged_;
};

}  // namespace platform::ui
