#include "app/reports/SelectionListVC.h"

#include <algorithm>

#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"

namespace corvanta {

namespace ui = platform::ui;

std::shared_ptr<SelectionListVC> SelectionListVC::create() { return std::make_shared<SelectionListVC>(); }

void SelectionListVC::loadView() {
    ViewController::loadView();
    table_ = ui::TableView::create({0, topSpace, 0, 0});
    table_->setRowHeight(rowHeight);
    table_->setDataSource(std::static_pointer_cast<SelectionListVC>(shared_from_this()));
    tableHeight_ = ui::LayoutConstraint::create(table_, ui::LayoutConstraint::Attribute::Height,
                                                ui::LayoutConstraint::Relation::Equal, nullptr,
                                                ui::LayoutConstraint::Attribute::NotAnAttribute);
    table_->addConstraint(tableHeight_);
    viewIfLoaded()->addSubview(table_);
}

std::shared_ptr<ui::TableView> SelectionListVC::tableView() {
    view();
    return table_;
}

double SelectionListVC::fixedHeight() const {
    double fixed = topSpace + buttonHeight + 2 * buttonSpacing;
    if (listType == 3) fixed += checkButtonHeight + noteHeight;
    return fixed;
}

void SelectionListVC::tableContentSizeInMainviewHeight(double height, const std::function<void(double)>& completion) {
    auto table = tableView();
    const double fixed = fixedHeight();
    const double content = rowHeight * static_cast<double>(items.size());
    // Never negative, even when the fixed parts alone do not fit.
    const double listHeight = std::max(0.0, std::min(content, height - fixed));
    tableHeight_->setConstant(listHeight);
    table->setRowHeight(rowHeight);
    ui::Rect frame = table->frame();
    table->setFrame({frame.x(), topSpace, frame.width(), listHeight});
    table->reloadData();
    if (!items.empty()) table->scrollToRow({0, 0}, ui::TableViewScrollPosition::Top, false);
    if (completion) completion(fixed + listHeight);
}

int SelectionListVC::numberOfRowsInSection(ui::TableView&, int section) {
    return section == 0 ? static_cast<int>(items.size()) : 0;
}

std::shared_ptr<ui::TableViewCell> SelectionListVC::cellForRowAt(ui::TableView&, ui::IndexPath path) {
    auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, "SelectionCell");
    if (path.row >= 0 && static_cast<std::size_t>(path.row) < items.size()) cell->textLabel()->setText(items[path.row]);
    return cell;
}

}  // namespace corvanta
