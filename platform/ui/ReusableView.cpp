#include "platform/ui/ReusableView.h"

#include "platform/ui/ListView.h"

namespace platform::ui {

void ReusableView::prepareForReuse() {
    selected_ = false;
    highlighted_ = false;
}

void ReusableView::setSelected(bool selected, bool) { selected_ = selected; }

void ReusableView::setHighlighted(bool highlighted, bool) { highlighted_ = highlighted; }

void ReusableView::describeProperties(std::vector<std::string>& out) const {
    if (auto list = std::dynamic_pointer_cast<ListView>(superview()))
        if (auto path = list->indexPathForCell(*this))
            out.push_back("row=" + std::to_string(path->section) + "." + std::to_string(path->row));
    if (selected_) out.push_back("selected");
    View::describeProperties(out);
}

bool ReusableView::performTap() {
    auto list = std::dynamic_pointer_cast<ListView>(superview());
    if (!list) return false;
    auto path = list->indexPathForCell(*this);
    return path && list->selectByUser(*path);
}

}  // namespace platform::ui
