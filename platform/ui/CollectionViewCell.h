#pragma once

#include <memory>

#include "platform/ui/ReusableView.h"

namespace platform::ui {

// A collection item's view; its content view joins on first use (views cannot be added from a
// constructor).
class CollectionViewCell : public ReusableView {
public:
    static std::shared_ptr<CollectionViewCell> create(Rect frame = {});
    explicit CollectionViewCell(Rect frame = {}) : ReusableView(frame), contentView_(View::create({{}, frame.size})) {}

    std::shared_ptr<View> contentView();
    std::shared_ptr<View> backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> v) { backgroundView_ = std::move(v); }
    std::shared_ptr<View> selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(std::shared_ptr<View> v) { selectedBackgroundView_ = std::move(v); }
    void didMoveToSuperview() override;

protected:
    void frameSizeChanged() override;

private:
    std::shared_ptr<View> contentView_, backgroundView_, selectedBackgroundView_;
    bool attached_ = false;
};

}  // namespace platform::ui
