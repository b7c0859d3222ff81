#pragma once

#include <memory>

#include "platform/ui/TableViewCell.h"

namespace platform::ui {

class Label;

// A drop-down list's row: the option label shows the entry. Row nibs give subclasses with
// more views.
class DropDownCell : public TableViewCell {
public:
    using TableViewCell::TableViewCell;

    // Made on first use inside the content view.
    std::shared_ptr<Label> optionLabel();
    void setOptionLabel(std::shared_ptr<Label> label) { optionLabel_ = std::move(label); }

private:
    std::shared_ptr<Label> optionLabel_;
};

}  // namespace platform::ui
