#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform::ui {
class SegmentedControl;
}

namespace corvanta {

// A view holding one segmented control styled with the action red; the screen fills the
// segments.
class SegmentControlView : public platform::ui::View {
public:
    static std::shared_ptr<SegmentControlView> create(platform::ui::Rect frame = {});
    explicit SegmentControlView(platform::ui::Rect frame = {}) : platform::ui::View(frame) {}

    std::shared_ptr<platform::ui::View> contentView() const { return contentView_; }
    std::shared_ptr<platform::ui::SegmentedControl> segment() const { return segment_.lock(); }

private:
    void customInit();
    std::shared_ptr<platform::ui::View> contentView_;
    std::weak_ptr<platform::ui::SegmentedControl> segment_;
};

}  // namespace corvanta
