#include "app/shell/LayoutHelper.h"

#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/View.h"

namespace corvanta {

void LayoutHelper::addSubview(const std::shared_ptr<platform::ui::View>& subView,
                              const std::shared_ptr<platform::ui::View>& toView) {
    using platform::ui::LayoutConstraint;
    using A = LayoutConstraint::Attribute;
    if (!subView || !toView || subView == toView) return;
    toView->addSubview(subView);
    subView->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto pin = [&](const std::shared_ptr<platform::ui::View>& first, A firstAttribute,
                         const std::shared_ptr<platform::ui::View>& second, A secondAttribute) {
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
