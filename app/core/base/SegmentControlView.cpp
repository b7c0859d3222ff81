#include "app/core/base/SegmentControlView.h"

#include "platform/ui/SegmentedControl.h"

namespace corvanta {

namespace ui = platform::ui;

std::shared_ptr<SegmentControlView> SegmentControlView::create(ui::Rect frame) {
    auto view = std::make_shared<SegmentControlView>(frame);
    view->customInit();
    return view;
}

void SegmentControlView::customInit() {
    contentView_ = ui::View::create(bounds());
    auto segment = ui::SegmentedControl::create({}, bounds());
    segment->setTintColor(ui::Color::rgb255(237, 27, 36));
    contentView_->addSubview(segment);
    segment_ = segment;
    addSubview(contentView_);
    contentView_->setFrame(bounds());
}

}  // namespace corvanta
