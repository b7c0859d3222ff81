#include "platform/ui/DropDownCell.h"

#include "platform/ui/Label.h"

namespace platform::ui {

std::shared_ptr<Label> DropDownCell::optionLabel() {
    if (!optionLabel_) {
        optionLabel_ = Label::create();
        contentView()->addSubview(optionLabel_);
    }
    return optionLabel_;
}

}  // namespace platform::ui
