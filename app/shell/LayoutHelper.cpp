#include "app/shell/LayoutHelper.h"

#include <stdexcept>

#include "app/core/base/Common.h"
#include "platform/ui/Color.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/View.h"

namespace corvanta {

namespace ui = platform::ui;

void LayoutHelper::circleView(const std::shared_ptr<ui::View>& view) {
    if (!view) return;
    view->setCornerRadius(view->frame().height() / 2);
    view->setClipsToBounds(true);
    view->setBorderWidth(0.3);
    view->setBorderColor(ui::Color::systemGray());
}

void LayoutHelper::roundedView(const std::shared_ptr<ui::View>& view) {
    if (!view) return;
    view->setCornerRadius(3);
    view->setClipsToBounds(true);
}

void LayoutHelper::roundedViewWithBorder(const std::shared_ptr<ui::View>& view) {
    if (!view) return;
    view->setBorderColor(ui::Color::lightGray());
    view->setCornerRadius(3);
    view->setClipsToBounds(true);
    view->setBorderWidth(0.5);
}

void LayoutHelper::roundedView(const std::shared_ptr<ui::View>& view, float cornerRadius) {
    if (!view) return;
    view->setCornerRadius(cornerRadius);
    view->setMasksToBounds(true);
    view->setClipsToBounds(true);
}

std::optional<ui::Image> LayoutHelper::scaleAndRotateImage(const std::optional<ui::Image>& image) {
    if (!image) return std::nullopt;
    const auto orientation = static_cast<int>(image->orientation());
    if (orientation < static_cast<int>(ui::Image::Orientation::Up) ||
        orientation > static_cast<int>(ui::Image::Orientation::RightMirrored))
        throw std::logic_error("Invalid image orientation");
    auto bitmap = image->decoded();
    if (!bitmap) return std::nullopt;
    // Unlike the camera helper, never reduced: every pixel is kept.
    return Common::uprightImage(*bitmap, 1.0);
}

void LayoutHelper::addSubview(const std::shared_ptr<ui::View>& subView, const std::shared_ptr<ui::View>& toView) {
    using ui::LayoutConstraint;
    using A = LayoutConstraint::Attribute;
    if (!subView || !toView || subView == toView) return;
    toView->addSubview(subView);
    // Edge constraints fight the ones a translated autoresizing mask would add.
    subView->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto pin = [&](const std::shared_ptr<ui::View>& first, A firstAttribute,
                         const std::shared_ptr<ui::View>& second, A secondAttribute) {
        return LayoutConstraint::create(first, firstAttribute, LayoutConstraint::Relation::Equal, second,
                                        secondAttribute);
    };
    // The visual formats' order: leading, trailing, then top, bottom.
    toView->addConstraints({pin(subView, A::Leading, toView, A::Leading), pin(toView, A::Trailing, subView, A::Trailing),
                            pin(subView, A::Top, toView, A::Top), pin(toView, A::Bottom, subView, A::Bottom)});
    // Layout is not solved; pinned to every edge, the view covers the container.
    subView->setFrame(toView->bounds());
}

}  // namespace corvanta
