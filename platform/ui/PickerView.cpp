#include "platform/ui/PickerView.h"

#include <algorithm>

#include "platform/ui/Label.h"

namespace platform::ui {

double PickerViewDelegate::widthForComponent(PickerView& picker, int) {
    int n = std::max(1, picker.numberOfComponents());
    return picker.frame().width() / n;
}

std::shared_ptr<PickerView> PickerView::create(Rect frame) {
    if (frame.isEmpty()) frame = {0, 0, 320, 216};
    return std::make_shared<PickerView>(frame);
}

void PickerView::setDataSource(std::weak_ptr<PickerViewDataSource> d) {
    dataSource_ = std::move(d);
    loaded_ = false;
}

void PickerView::ensureLoaded() {
    if (!loaded_) reloadAllComponents();
}

void PickerView::reloadAllComponents() {
    loaded_ = true;
    auto ds = dataSource();
    int n = ds ? std::max(0, ds->numberOfComponents(*this)) : 0;
    counts_.assign(static_cast<std::size_t>(n), 0);
    selected_.resize(static_cast<std::size_t>(n), 0);
    for (int c = 0; c < n; ++c) reloadComponent(c);
}

void PickerView::reloadComponent(int component) {
    auto ds = dataSource();
    if (!ds || component < 0 || component >= static_cast<int>(counts_.size())) return;
    auto c = static_cast<std::size_t>(component);
    counts_[c] = std::max(0, ds->numberOfRowsInComponent(*this, component));
    selected_[c] = std::clamp(selected_[c], 0, std::max(0, counts_[c] - 1));
}

int PickerView::numberOfComponents() {
    ensureLoaded();
    return static_cast<int>(counts_.size());
}

int PickerView::numberOfRows(int component) {
    ensureLoaded();
    if (component < 0 || component >= static_cast<int>(counts_.size())) return 0;
    return counts_[static_cast<std::size_t>(component)];
}

void PickerView::selectRow(int row, int component, bool) {
    int rows = numberOfRows(component);
    if (rows == 0) return;
    selected_[static_cast<std::size_t>(component)] = std::clamp(row, 0, rows - 1);
}

int PickerView::selectedRow(int component) {
    if (numberOfRows(component) == 0) return -1;
    return selected_[static_cast<std::size_t>(component)];
}

std::string PickerView::titleFor(int row, int component) {
    if (auto d = delegate()) {
        if (auto a = d->attributedTitleForRow(*this, row, component)) return a->string();
        if (auto t = d->titleForRow(*this, row, component)) return *t;
    }
    return "?";
}

bool PickerView::pick(int row, int component) {
    if (row < 0 || row >= numberOfRows(component)) return false;
    auto keep = shared_from_this();
    selected_[static_cast<std::size_t>(component)] = row;
    if (auto d = delegate()) d->didSelectRow(*this, row, component);
    return true;
}

void PickerView::describeProperties(std::vector<std::string>& out) const {
    // Describing asks the delegate for titles, as drawing the wheels would.
    auto self = std::const_pointer_cast<PickerView>(std::static_pointer_cast<const PickerView>(shared_from_this()));
    std::string text = "selected=[";
    int n = self->numberOfComponents();
    for (int c = 0; c < n; ++c) {
        int row = self->selectedRow(c);
        text += (c ? "," : "") + (row < 0 ? std::string("-") : std::to_string(row) + ":" + quoteText(self->titleFor(row, c)));
    }
    out.push_back(text + "]");
    View::describeProperties(out);
}

}  // namespace platform::ui
