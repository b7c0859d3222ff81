#include "platform/ui/TableView.h"

#include <algorithm>
#include <climits>

#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace platform::ui {

namespace {

constexpr double kAutomaticRowHeight = 44;
constexpr double kAutomaticHeaderHeight = 28;

}  // namespace

double TableViewDelegate::heightForRowAt(TableView& table, IndexPath) { return table.rowHeight(); }
double TableViewDelegate::heightForHeaderInSection(TableView& table, int) { return table.sectionHeaderHeight(); }
double TableViewDelegate::heightForFooterInSection(TableView& table, int) { return table.sectionFooterHeight(); }

std::shared_ptr<TableView> TableView::create(Rect frame, TableViewStyle style) {
    if (frame.isEmpty()) frame = Screen::bounds();
    return std::make_shared<TableView>(frame, style);
}

void TableView::setDelegate(std::weak_ptr<TableViewDelegate> d) {
    delegate_ = d;
    setScrollDelegate(std::weak_ptr<ScrollViewDelegate>(d.lock()));
}

void TableView::setRowHeight(double h) {
    rowHeight_ = h;
    relayout();
    setNeedsLayout();
}

void TableView::registerClass(const std::string& identifier, std::function<std::shared_ptr<TableViewCell>()> factory) {
    registerFactory(identifier, [factory = std::move(factory)]() -> std::shared_ptr<ReusableView> {
        return factory ? factory() : nullptr;
    });
}

void TableView::registerNib(const Nib& nib, const std::string& identifier) { registerNibNamed(identifier, nib); }

std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& identifier) {
    return std::dynamic_pointer_cast<TableViewCell>(dequeue(identifier, false));
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& identifier, IndexPath) {
    return std::dynamic_pointer_cast<TableViewCell>(dequeue(identifier, true));
}

int TableView::querySectionCount() {
    auto ds = dataSource();
    return ds ? ds->numberOfSections(*this) : 0;
}

int TableView::queryItemCount(int section) {
    auto ds = dataSource();
    return ds ? ds->numberOfRowsInSection(*this, section) : 0;
}

Size TableView::computeLayout(std::vector<SectionLayout>& sections, const std::vector<int>& counts) {
    auto ds = dataSource();
    auto d = delegate();
    double width = visibleRect().width();
    double y = tableHeaderView_ ? tableHeaderView_->frame().height() : 0;
    bool grouped = style_ != TableViewStyle::Plain;
    auto supplementary = [&](int s, bool header) {
        Supplementary sup;
        if (ds) sup.title = header ? ds->titleForHeaderInSection(*this, s) : ds->titleForFooterInSection(*this, s);
        if (d) sup.view = header ? d->viewForHeaderInSection(*this, s) : d->viewForFooterInSection(*this, s);
        double h = d ? (header ? d->heightForHeaderInSection(*this, s) : d->heightForFooterInSection(*this, s))
                     : (header ? sectionHeaderHeight_ : sectionFooterHeight_);
        if (h < 0) {
            if (sup.view && sup.view->frame().height() > 0)
                h = sup.view->frame().height();
            else if (sup.view || sup.title)
                h = kAutomaticHeaderHeight;
            else
                h = grouped ? 18 : 0;
        }
        if (!sup.view && sup.title) {
            auto label = Label::create();
            label->setText(*sup.title);
            sup.view = label;
        }
        sup.frame = {0, y, width, h};
        y += h;
        return sup;
    };
    for (std::size_t s = 0; s < counts.size(); ++s) {
        int section = static_cast<int>(s);
        SectionLayout layout;
        layout.header = supplementary(section, true);
        for (int r = 0; r < counts[s]; ++r) {
            double h = d ? d->heightForRowAt(*this, {section, r}) : rowHeight_;
            if (h < 0) h = kAutomaticRowHeight;
            layout.items.push_back({0, y, width, h});
            y += h;
        }
        layout.footer = supplementary(section, false);
        sections.push_back(std::move(layout));
    }
    footerViewY_ = y;
    if (tableFooterView_) y += tableFooterView_->frame().height();
    return {width, y};
}

void TableView::placeExtraViews() {
    double width = visibleRect().width();
    if (backgroundView_) {
        backgroundView_->setFrame({contentOffset(), visibleRect().size});
        addRealised(backgroundView_, {INT_MIN, 0, 0});
    }
    if (tableHeaderView_) {
        tableHeaderView_->setFrame({0, 0, width, tableHeaderView_->frame().height()});
        addRealised(tableHeaderView_, {INT_MIN + 1, 0, 0});
    }
    if (tableFooterView_) {
        tableFooterView_->setFrame({0, footerViewY_, width, tableFooterView_->frame().height()});
        addRealised(tableFooterView_, {INT_MAX, 0, 0});
    }
}

void TableView::setTableHeaderView(std::shared_ptr<View> view) {
    removeRealised(tableHeaderView_);
    tableHeaderView_ = std::move(view);
    relayout();
    placeExtraViews();
}

void TableView::setTableFooterView(std::shared_ptr<View> view) {
    removeRealised(tableFooterView_);
    tableFooterView_ = std::move(view);
    relayout();
    placeExtraViews();
}

void TableView::setBackgroundView(std::shared_ptr<View> view) {
    removeRealised(backgroundView_);
    backgroundView_ = std::move(view);
    placeExtraViews();
}

std::shared_ptr<ReusableView> TableView::requestCell(IndexPath path) {
    auto ds = dataSource();
    if (!ds) return nullptr;
    auto cell = ds->cellForRowAt(*this, path);
    if (cell && cell->isEditing() != editing_) cell->setEditing(editing_);
    return cell;
}

void TableView::willDisplayCell(ReusableView& cell, IndexPath path) {
    if (auto d = delegate()) d->willDisplay(*this, static_cast<TableViewCell&>(cell), path);
}

void TableView::didEndDisplayingCell(ReusableView& cell, IndexPath path) {
    if (auto d = delegate()) d->didEndDisplaying(*this, static_cast<TableViewCell&>(cell), path);
}

bool TableView::shouldHighlight(IndexPath path) {
    auto d = delegate();
    return !d || d->shouldHighlightRowAt(*this, path);
}

std::optional<IndexPath> TableView::willSelect(IndexPath path) {
    auto d = delegate();
    return d ? d->willSelectRowAt(*this, path) : path;
}

void TableView::didSelect(IndexPath path) {
    if (auto d = delegate()) d->didSelectRowAt(*this, path);
}

std::optional<IndexPath> TableView::willDeselect(IndexPath path) {
    auto d = delegate();
    return d ? d->willDeselectRowAt(*this, path) : path;
}

void TableView::didDeselect(IndexPath path) {
    if (auto d = delegate()) d->didDeselectRowAt(*this, path);
}

bool TableView::selectionAllowedNow() const { return editing_ ? allowsSelectionDuringEditing_ : allowsSelection(); }

void TableView::reloadRows(const std::vector<IndexPath>& paths, TableViewRowAnimation) { recordReloadItems(paths); }
void TableView::reloadSections(const std::vector<int>& sections, TableViewRowAnimation) {
    recordReloadSections(sections);
}
void TableView::insertRows(const std::vector<IndexPath>& paths, TableViewRowAnimation) { recordInsertItems(paths); }
void TableView::deleteRows(const std::vector<IndexPath>& paths, TableViewRowAnimation) { recordDeleteItems(paths); }
void TableView::insertSections(const std::vector<int>& sections, TableViewRowAnimation) {
    recordInsertSections(sections);
}
void TableView::deleteSections(const std::vector<int>& sections, TableViewRowAnimation) {
    recordDeleteSections(sections);
}

std::shared_ptr<TableViewCell> TableView::cellForRow(IndexPath path) {
    return std::dynamic_pointer_cast<TableViewCell>(realisedCell(path));
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() {
    std::vector<std::shared_ptr<TableViewCell>> out;
    for (auto& c : realisedCells())
        if (auto cell = std::dynamic_pointer_cast<TableViewCell>(c)) out.push_back(cell);
    return out;
}

std::optional<IndexPath> TableView::indexPathForRow(Point point) {
    ensureLoaded();
    const auto& sections = sectionLayouts();
    for (std::size_t s = 0; s < sections.size(); ++s)
        for (std::size_t r = 0; r < sections[s].items.size(); ++r)
            if (sections[s].items[r].contains(point)) return IndexPath{static_cast<int>(s), static_cast<int>(r)};
    return std::nullopt;
}

Rect TableView::rectForRow(IndexPath path) { return frameOf(path).value_or(Rect{}); }

Rect TableView::rectForHeaderInSection(int section) {
    ensureLoaded();
    if (section < 0 || static_cast<std::size_t>(section) >= sectionLayouts().size()) return {};
    return sectionLayouts()[static_cast<std::size_t>(section)].header.frame;
}

void TableView::selectRow(std::optional<IndexPath> path, bool animated, TableViewScrollPosition position) {
    selectQuietly(path);
    if (path && position != TableViewScrollPosition::None) scrollToRow(*path, position, animated);
}

void TableView::scrollToRow(IndexPath path, TableViewScrollPosition position, bool) {
    auto f = frameOf(path);
    if (!f) return;
    Rect vis = visibleRect();
    double y = vis.y();
    switch (position) {
    case TableViewScrollPosition::Top: y = f->minY(); break;
    case TableViewScrollPosition::Middle: y = f->midY() - vis.height() / 2; break;
    case TableViewScrollPosition::Bottom: y = f->maxY() - vis.height(); break;
    case TableViewScrollPosition::None:
        if (f->minY() < vis.minY())
            y = f->minY();
        else if (f->maxY() > vis.maxY())
            y = f->maxY() - vis.height();
        break;
    }
    setContentOffset(clampedOffset({contentOffset().x, y}));
}

void TableView::setEditing(bool editing, bool animated) {
    editing_ = editing;
    for (auto& cell : visibleCells()) cell->setEditing(editing, animated);
}

SwipeActionsConfiguration TableView::trailingSwipeActions(IndexPath path) {
    ensureLoaded();
    if (!isValid(path)) return {};
    if (auto d = delegate())
        if (auto config = d->trailingSwipeActionsConfigurationForRowAt(*this, path)) return *config;
    auto ds = dataSource();
    auto d = delegate();
    if (!ds || !ds->canEditRowAt(*this, path)) return {};
    if (d && d->editingStyleForRowAt(*this, path) != TableViewCellEditingStyle::Delete) return {};
    std::weak_ptr<View> weak = weak_from_this();
    auto remove = ContextualAction::create(
        ContextualAction::Style::Destructive, "Delete",
        [weak, path](ContextualAction&, View&, std::function<void(bool)> done) {
            auto self = std::static_pointer_cast<TableView>(weak.lock());
            done(self && self->commitEditingByUser(path));
        });
    return {{remove}, true};
}

bool TableView::commitEditingByUser(IndexPath path) {
    auto keep = shared_from_this();
    ensureLoaded();
    auto ds = dataSource();
    if (!ds || !isValid(path) || !ds->canEditRowAt(*this, path)) return false;
    auto d = delegate();
    auto style = d ? d->editingStyleForRowAt(*this, path) : TableViewCellEditingStyle::Delete;
    if (style == TableViewCellEditingStyle::None) return false;
    ds->commitEditingStyle(*this, style, path);
    return true;
}

bool TableView::moveRowByUser(IndexPath from, IndexPath to) {
    auto keep = shared_from_this();
    ensureLoaded();
    auto ds = dataSource();
    if (!ds || !editing_ || !isValid(from) || !ds->canMoveRowAt(*this, from)) return false;
    auto d = delegate();
    IndexPath target = d ? d->targetIndexPathForMoveFromRowAt(*this, from, to) : to;
    ds->moveRowAt(*this, from, target);
    if (target != from) recordMoveItem(from, target);
    return true;
}

}  // namespace platform::ui
