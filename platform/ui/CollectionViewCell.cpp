#include "platform/ui/CollectionViewCell.h"

namespace platform::ui {

std::shared_ptr<CollectionViewCell> CollectionViewCell::create(Rect frame) {
    return std::make_shared<CollectionViewCell>(frame);
}

std::shared_ptr<View> CollectionViewCell::contentView() {
    if (!attached_ && !weak_from_this().expired()) {
        attached_ = true;
        insertSubview(contentView_, 0);
    }
    return contentView_;
}

void CollectionViewCell::didMoveToSuperview() { contentView(); }

void CollectionViewCell::frameSizeChanged() {
    contentView_->setFrame({0, 0, frame().width(), frame().height()});
    ReusableView::frameSizeChanged();
}

}  // namespace platform::ui
