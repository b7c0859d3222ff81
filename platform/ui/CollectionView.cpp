#include "platform/ui/CollectionView.h"

#include <algorithm>

#include "platform/ui/Screen.h"

namespace platform::ui {

Size CollectionViewDelegate::sizeForItemAt(CollectionView& view, IndexPath) { return view.layout().itemSize; }
EdgeInsets CollectionViewDelegate::insetForSectionAt(CollectionView& view, int) { return view.layout().sectionInset; }
double CollectionViewDelegate::minimumLineSpacingForSectionAt(CollectionView& view, int) {
    return view.layout().minimumLineSpacing;
}
double CollectionViewDelegate::minimumInteritemSpacingForSectionAt(CollectionView& view, int) {
    return view.layout().minimumInteritemSpacing;
}
Size CollectionViewDelegate::referenceSizeForHeaderInSection(CollectionView& view, int) {
    return view.layout().headerReferenceSize;
}
Size CollectionViewDelegate::referenceSizeForFooterInSection(CollectionView& view, int) {
    return view.layout().footerReferenceSize;
}

std::shared_ptr<CollectionView> CollectionView::create(Rect frame, CollectionViewFlowLayout layout) {
    if (frame.isEmpty()) frame = Screen::bounds();
    return std::make_shared<CollectionView>(frame, layout);
}

void CollectionView::setLayout(CollectionViewFlowLayout layout) {
    layout_ = layout;
    relayout();
    setNeedsLayout();
}

void CollectionView::setDelegate(std::weak_ptr<CollectionViewDelegate> d) {
    delegate_ = d;
    setScrollDelegate(std::weak_ptr<ScrollViewDelegate>(d.lock()));
}

void CollectionView::registerClass(const std::string& identifier,
                                   std::function<std::shared_ptr<CollectionViewCell>()> factory) {
    registerFactory(identifier, [factory = std::move(factory)]() -> std::shared_ptr<ReusableView> {
        return factory ? factory() : nullptr;
    });
}

void CollectionView::registerNib(const Nib& nib, const std::string& identifier) { registerNibNamed(identifier, nib); }

void CollectionView::registerSupplementaryNib(const Nib& nib, const std::string& kind, const std::string& identifier) {
    registerNibNamed(kind + "|" + identifier, nib);
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCell(const std::string& identifier, IndexPath) {
    return std::dynamic_pointer_cast<CollectionViewCell>(dequeue(identifier, true));
}

std::shared_ptr<ReusableView> CollectionView::dequeueReusableSupplementaryView(const std::string& kind,
                                                                               const std::string& identifier,
                                                                               IndexPath) {
    auto view = dequeue(kind + "|" + identifier, true);
    if (view) view->setReuseIdentifier(identifier);
    return view;
}

int CollectionView::querySectionCount() {
    auto ds = dataSource();
    return ds ? ds->numberOfSections(*this) : 0;
}

int CollectionView::queryItemCount(int section) {
    auto ds = dataSource();
    return ds ? ds->numberOfItemsInSection(*this, section) : 0;
}

Size CollectionView::computeLayout(std::vector<SectionLayout>& sections, const std::vector<int>& counts) {
    auto ds = dataSource();
    auto d = delegate();
    Rect vis = visibleRect();
    bool horizontal = layout_.scrollDirection == CollectionViewFlowLayout::ScrollDirection::Horizontal;
    double y = 0, x = 0, maxX = 0;
    for (std::size_t s = 0; s < counts.size(); ++s) {
        int section = static_cast<int>(s);
        SectionLayout out;
        EdgeInsets inset = d ? d->insetForSectionAt(*this, section) : layout_.sectionInset;
        double line = d ? d->minimumLineSpacingForSectionAt(*this, section) : layout_.minimumLineSpacing;
        double inter = d ? d->minimumInteritemSpacingForSectionAt(*this, section) : layout_.minimumInteritemSpacing;
        Size headerSize = d ? d->referenceSizeForHeaderInSection(*this, section) : layout_.headerReferenceSize;
        Size footerSize = d ? d->referenceSizeForFooterInSection(*this, section) : layout_.footerReferenceSize;
        auto supplementary = [&](Size size, const char* kind, double at) {
            Supplementary sup;
            if (size.height <= 0 && size.width <= 0) return sup;
            sup.frame = horizontal ? Rect{at, 0, size.width, vis.height()} : Rect{0, at, vis.width(), size.height};
            if (ds) sup.view = ds->viewForSupplementaryElementOfKind(*this, kind, {section, 0});
            return sup;
        };
        if (horizontal) {
            out.header = supplementary(headerSize, kCollectionElementKindSectionHeader, x);
            x += std::max(0.0, headerSize.width) + inset.left;
            double lineHeight = 0;
            for (int i = 0; i < counts[s]; ++i) {
                Size size = d ? d->sizeForItemAt(*this, {section, i}) : layout_.itemSize;
                out.items.push_back({x, inset.top, size.width, size.height});
                x += size.width + (i + 1 < counts[s] ? line : 0);
                lineHeight = std::max(lineHeight, size.height);
            }
            x += inset.right;
            out.footer = supplementary(footerSize, kCollectionElementKindSectionFooter, x);
            x += std::max(0.0, footerSize.width);
            maxX = x;
        } else {
            out.header = supplementary(headerSize, kCollectionElementKindSectionHeader, y);
            y += std::max(0.0, headerSize.height) + inset.top;
            double left = inset.left, right = vis.width() - inset.right;
            double cx = left, lineHeight = 0;
            for (int i = 0; i < counts[s]; ++i) {
                Size size = d ? d->sizeForItemAt(*this, {section, i}) : layout_.itemSize;
                if (cx > left && cx + size.width > right + 0.0001) {
                    y += lineHeight + line;
                    cx = left;
                    lineHeight = 0;
                }
                out.items.push_back({cx, y, size.width, size.height});
                cx += size.width + inter;
                lineHeight = std::max(lineHeight, size.height);
            }
            y += lineHeight + inset.bottom;
            out.footer = supplementary(footerSize, kCollectionElementKindSectionFooter, y);
            y += std::max(0.0, footerSize.height);
        }
        sections.push_back(std::move(out));
    }
    return horizontal ? Size{maxX, vis.height()} : Size{vis.width(), y};
}

std::shared_ptr<ReusableView> CollectionView::requestCell(IndexPath path) {
    auto ds = dataSource();
    return ds ? ds->cellForItemAt(*this, path) : nullptr;
}

void CollectionView::willDisplayCell(ReusableView& cell, IndexPath path) {
    if (auto d = delegate()) d->willDisplay(*this, static_cast<CollectionViewCell&>(cell), path);
}

void CollectionView::didEndDisplayingCell(ReusableView& cell, IndexPath path) {
    if (auto d = delegate()) d->didEndDisplaying(*this, static_cast<CollectionViewCell&>(cell), path);
}

bool CollectionView::shouldHighlight(IndexPath path) {
    auto d = delegate();
    return !d || d->shouldHighlightItemAt(*this, path);
}

std::optional<IndexPath> CollectionView::willSelect(IndexPath path) {
    auto d = delegate();
    if (d && !d->shouldSelectItemAt(*this, path)) return std::nullopt;
    return path;
}

void CollectionView::didSelect(IndexPath path) {
    if (auto d = delegate()) d->didSelectItemAt(*this, path);
}

std::optional<IndexPath> CollectionView::willDeselect(IndexPath path) {
    auto d = delegate();
    if (d && !d->shouldDeselectItemAt(*this, path)) return std::nullopt;
    return path;
}

void CollectionView::didDeselect(IndexPath path) {
    if (auto d = delegate()) d->didDeselectItemAt(*this, path);
}

std::shared_ptr<CollectionViewCell> CollectionView::cellForItem(IndexPath path) {
    return std::dynamic_pointer_cast<CollectionViewCell>(realisedCell(path));
}

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() {
    std::vector<std::shared_ptr<CollectionViewCell>> out;
    for (auto& c : realisedCells())
        if (auto cell = std::dynamic_pointer_cast<CollectionViewCell>(c)) out.push_back(cell);
    return out;
}

void CollectionView::selectItem(std::optional<IndexPath> path, bool) { selectQuietly(path); }

}  // namespace platform::ui
