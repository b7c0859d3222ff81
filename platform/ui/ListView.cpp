#include "platform/ui/ListView.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <stdexcept>

#include "platform/RunLoop.h"
#include "platform/ui/Screen.h"

namespace platform::ui {

namespace {

std::string pathText(IndexPath p) { return std::to_string(p.section) + "." + std::to_string(p.row); }

// Clears a flag when the scope ends, also by an exception.
struct FlagScope {
    bool& flag;
    explicit FlagScope(bool& f) : flag(f) { flag = true; }
    ~FlagScope() { flag = false; }
};

}  // namespace

bool ListView::overlaps(const Rect& r, const Rect& v) {
    bool x = r.minX() < v.maxX() && (r.maxX() > v.minX() || (r.width() == 0 && r.minX() >= v.minX()));
    bool y = r.minY() < v.maxY() && (r.maxY() > v.minY() || (r.height() == 0 && r.minY() >= v.minY()));
    return x && y && !(r.width() == 0 && r.height() == 0);
}

Rect ListView::visibleRect() const {
    Size size = bounds().size;
    if (size.width <= 0 || size.height <= 0) size = Screen::bounds().size;
    return {contentOffset(), size};
}

void ListView::loadModel() {
    counts_.clear();
    int n = std::max(0, querySectionCount());
    for (int s = 0; s < n; ++s) counts_.push_back(std::max(0, queryItemCount(s)));
    loaded_ = true;
    relayout();
}

void ListView::relayout() {
    std::vector<SectionLayout> sections;
    Size size = computeLayout(sections, counts_);
    sections_ = std::move(sections);
    setContentSize(size);
}

void ListView::ensureLoaded() {
    if (!loaded_) loadModel();
}

int ListView::numberOfSections() {
    ensureLoaded();
    return static_cast<int>(counts_.size());
}

int ListView::numberOfItems(int section) {
    ensureLoaded();
    if (section < 0 || section >= static_cast<int>(counts_.size())) return 0;
    return counts_[static_cast<std::size_t>(section)];
}

bool ListView::isValid(IndexPath p) const {
    return p.section >= 0 && p.section < static_cast<int>(counts_.size()) && p.row >= 0 &&
           p.row < counts_[static_cast<std::size_t>(p.section)];
}

std::optional<Rect> ListView::frameOf(IndexPath p) {
    ensureLoaded();
    if (!isValid(p) || static_cast<std::size_t>(p.section) >= sections_.size()) return std::nullopt;
    const auto& items = sections_[static_cast<std::size_t>(p.section)].items;
    if (static_cast<std::size_t>(p.row) >= items.size()) return std::nullopt;
    return items[static_cast<std::size_t>(p.row)];
}

void ListView::enqueue(const std::shared_ptr<ReusableView>& cell, IndexPath path) {
    order_.erase(cell.get());
    cell->removeFromSuperview();
    didEndDisplayingCell(*cell, path);
    if (!cell->reuseIdentifier().empty()) pool_[cell->reuseIdentifier()].push_back(cell);
}

void ListView::dropSupplementaries() {
    for (auto& [key, view] : supplementaries_) {
        order_.erase(view.get());
        view->removeFromSuperview();
    }
    supplementaries_.clear();
}

void ListView::addRealised(const std::shared_ptr<View>& view, std::tuple<int, int, int> key) {
    if (view->superview().get() == this)
        if (auto it = order_.find(view.get()); it != order_.end() && it->second == key) return;
    order_[view.get()] = key;
    const auto& subs = subviews();
    std::size_t at = subs.size();
    for (std::size_t i = 0; i < subs.size(); ++i) {
        auto it = order_.find(subs[i].get());
        if (subs[i] != view && it != order_.end() && it->second > key) {
            at = i;
            break;
        }
    }
    insertSubview(view, at);
}

void ListView::removeRealised(const std::shared_ptr<View>& view) {
    if (!view) return;
    order_.erase(view.get());
    if (view->superview().get() == this) view->removeFromSuperview();
}

void ListView::reloadData() {
    auto keep = shared_from_this();
    for (auto& [path, cell] : std::map(realised_)) enqueue(cell, path);
    realised_.clear();
    dropSupplementaries();
    selected_.clear();
    pending_ = {};
    loadModel();
    if (realising_) again_ = true;
    setNeedsLayout();
}

void ListView::realise() {
    if (realising_) {
        again_ = true;
        return;
    }
    auto keep = shared_from_this();
    FlagScope scope(realising_);
    for (int pass = 0; pass < 16; ++pass) {
        again_ = false;
        ensureLoaded();
        Rect vis = visibleRect();
        std::vector<std::pair<IndexPath, std::shared_ptr<ReusableView>>> gone;
        for (auto& [path, cell] : realised_) {
            auto f = frameOf(path);
            if (!f || !overlaps(*f, vis))
                gone.emplace_back(path, cell);
            else
                cell->setFrame(*f);
        }
        for (auto& [path, cell] : gone) {
            // A reload inside didEndDisplaying has already put the rest back in the pool.
            auto it = realised_.find(path);
            if (it == realised_.end() || it->second != cell) continue;
            realised_.erase(it);
            enqueue(cell, path);
        }
        for (auto it = supplementaries_.begin(); it != supplementaries_.end();) {
            auto [section, kind] = it->first;
            bool keepIt = false;
            if (static_cast<std::size_t>(section) < sections_.size()) {
                const auto& sup = kind == 0 ? sections_[static_cast<std::size_t>(section)].header
                                            : sections_[static_cast<std::size_t>(section)].footer;
                keepIt = sup.view == it->second && overlaps(sup.frame, vis);
                if (keepIt) it->second->setFrame(sup.frame);
            }
            if (keepIt) {
                ++it;
            } else {
                order_.erase(it->second.get());
                it->second->removeFromSuperview();
                it = supplementaries_.erase(it);
            }
        }
        placeExtraViews();
        auto supplementary = [&](int s, int kind, const Supplementary& sup) {
            if (!sup.view || !overlaps(sup.frame, vis) || supplementaries_.count({s, kind})) return;
            sup.view->setFrame(sup.frame);
            supplementaries_[{s, kind}] = sup.view;
            addRealised(sup.view, {s, kind, 0});
        };
        for (std::size_t s = 0; s < sections_.size() && !again_; ++s) {
            int section = static_cast<int>(s);
            supplementary(section, 0, sections_[s].header);
            // The source may reload inside a hook (a page arriving in willDisplay), which
            // replaces the layout: look at it afresh, and only while no reload has happened.
            for (std::size_t i = 0; !again_ && i < sections_[s].items.size(); ++i) {
                const Rect frame = sections_[s].items[i];
                IndexPath path{section, static_cast<int>(i)};
                if (!overlaps(frame, vis) || realised_.count(path)) continue;
                auto cell = requestCell(path);
                if (again_) {
                    if (cell && !cell->reuseIdentifier().empty()) pool_[cell->reuseIdentifier()].push_back(cell);
                    break;
                }
                if (!cell)
                    throw std::logic_error(std::string(viewWord()) + " failed to obtain a cell from its data source");
                cell->setFrame(frame);
                cell->setSelected(selected_.count(path) > 0);
                realised_[path] = cell;
                addRealised(cell, {section, 1, path.row});
                willDisplayCell(*cell, path);
            }
            if (!again_) supplementary(section, 2, sections_[s].footer);
        }
        if (!again_) break;
    }
}

void ListView::didChangeContentOffset() { realise(); }

void ListView::frameSizeChanged() {
    if (loaded_) relayout();
    ScrollView::frameSizeChanged();
}

void ListView::layoutSubviews() { realise(); }

void ListView::didMoveToWindow() {
    if (window()) setNeedsLayout();
}

std::shared_ptr<ReusableView> ListView::realisedCell(IndexPath path) {
    realise();
    auto it = realised_.find(path);
    return it == realised_.end() ? nullptr : it->second;
}

std::vector<IndexPath> ListView::realisedPaths() {
    realise();
    std::vector<IndexPath> out;
    for (auto& [path, cell] : realised_) out.push_back(path);
    return out;
}

std::vector<std::shared_ptr<ReusableView>> ListView::realisedCells() {
    realise();
    std::vector<std::shared_ptr<ReusableView>> out;
    for (auto& [path, cell] : realised_) out.push_back(cell);
    return out;
}

std::optional<IndexPath> ListView::indexPathForCell(const View& cell) const {
    for (auto& [path, c] : realised_)
        if (c.get() == &cell) return path;
    return std::nullopt;
}

Point ListView::maximumContentOffset() const {
    EdgeInsets in = contentInset();
    Rect vis = visibleRect();
    return {std::max(-in.left, contentSize().width + in.right - vis.width()),
            std::max(-in.top, contentSize().height + in.bottom - vis.height())};
}

Point ListView::clampedOffset(Point offset) const {
    EdgeInsets in = contentInset();
    Point max = maximumContentOffset();
    return {std::clamp(offset.x, -in.left, max.x), std::clamp(offset.y, -in.top, max.y)};
}

// Reuse.

void ListView::registerFactory(const std::string& identifier, ViewFactory factory) {
    factories_[identifier] = std::move(factory);
}

void ListView::registerNibNamed(const std::string& identifier, const Nib& nib) {
    registerFactory(identifier, [nib, identifier]() -> std::shared_ptr<ReusableView> {
        auto contents = nib.instantiate();
        for (auto& v : contents.topLevel)
            if (auto cell = std::dynamic_pointer_cast<ReusableView>(v)) return cell;
        throw std::logic_error("invalid nib registered for identifier (" + identifier +
                               ") - nib must contain exactly one top level object which must be a cell");
    });
}

std::size_t ListView::pooledCount(const std::string& identifier) const {
    auto it = pool_.find(identifier);
    return it == pool_.end() ? 0 : it->second.size();
}

std::shared_ptr<ReusableView> ListView::dequeue(const std::string& identifier, bool required) {
    auto it = pool_.find(identifier);
    if (it != pool_.end() && !it->second.empty()) {
        auto cell = it->second.front();
        it->second.pop_front();
        cell->prepareForReuse();
        return cell;
    }
    auto f = factories_.find(identifier);
    if (f == factories_.end() || !f->second) {
        if (!required) return nullptr;
        throw std::logic_error("unable to dequeue a cell with identifier " + identifier +
                               " - must register a nib or a class for the identifier or connect a prototype cell "
                               "in a storyboard");
    }
    auto cell = f->second();
    if (cell) cell->setReuseIdentifier(identifier);
    return cell;
}

// Selection.

void ListView::setAllowsMultipleSelection(bool a) {
    allowsMultiple_ = a;
    if (!a && selected_.size() > 1) {
        auto first = *selected_.begin();
        for (auto p : std::set(selected_))
            if (p != first) deselectQuietly(p);
    }
}

void ListView::selectQuietly(std::optional<IndexPath> path) {
    ensureLoaded();
    if (!path) {
        for (auto p : std::set(selected_)) deselectQuietly(p);
        return;
    }
    if (!isValid(*path)) return;
    if (!allowsMultiple_)
        for (auto p : std::set(selected_))
            if (p != *path) deselectQuietly(p);
    selected_.insert(*path);
    if (auto it = realised_.find(*path); it != realised_.end()) it->second->setSelected(true);
}

void ListView::deselectQuietly(IndexPath path) {
    selected_.erase(path);
    if (auto it = realised_.find(path); it != realised_.end()) it->second->setSelected(false);
}

std::optional<IndexPath> ListView::firstSelected() const {
    if (selected_.empty()) return std::nullopt;
    return *selected_.begin();
}

std::vector<IndexPath> ListView::allSelected() const { return {selected_.begin(), selected_.end()}; }

bool ListView::selectByUser(IndexPath path) {
    auto keep = shared_from_this();
    ensureLoaded();
    if (!isValid(path) || !selectionAllowedNow()) return false;
    if (!shouldHighlight(path)) return false;
    if (allowsMultiple_ && selected_.count(path)) {
        if (auto target = willDeselect(path)) {
            deselectQuietly(*target);
            didDeselect(*target);
        }
        return true;
    }
    auto target = willSelect(path);
    if (!target || !isValid(*target)) return true;
    if (!allowsMultiple_)
        for (auto p : std::set(selected_)) {
            if (p == *target) continue;
            if (auto d = willDeselect(p)) {
                deselectQuietly(*d);
                didDeselect(*d);
            }
        }
    selectQuietly(*target);
    didSelect(*target);
    return true;
}

// Updates.

void ListView::beginUpdates() {
    ensureLoaded();
    ++updateDepth_;
}

void ListView::endUpdates() {
    if (updateDepth_ == 0) return;
    if (--updateDepth_ == 0) applyPending();
}

void ListView::performBatchUpdates(const std::function<void()>& updates, std::function<void(bool)> completion) {
    beginUpdates();
    try {
        if (updates) updates();
    } catch (...) {
        updateDepth_ = 0;
        pending_ = {};
        throw;
    }
    endUpdates();
    if (completion) {
        std::weak_ptr<View> weak = weak_from_this();
        RunLoop::main().post([weak, completion = std::move(completion)] {
            if (weak.lock()) completion(true);
        });
    }
}

void ListView::recordInsertItems(const std::vector<IndexPath>& paths) {
    ensureLoaded();
    pending_.insertedItems.insert(paths.begin(), paths.end());
    if (updateDepth_ == 0) applyPending();
}

void ListView::recordDeleteItems(const std::vector<IndexPath>& paths) {
    ensureLoaded();
    pending_.deletedItems.insert(paths.begin(), paths.end());
    if (updateDepth_ == 0) applyPending();
}

void ListView::recordReloadItems(const std::vector<IndexPath>& paths) {
    ensureLoaded();
    pending_.reloadedItems.insert(paths.begin(), paths.end());
    if (updateDepth_ == 0) applyPending();
}

void ListView::recordMoveItem(IndexPath from, IndexPath to) {
    ensureLoaded();
    pending_.moves.emplace_back(from, to);
    if (updateDepth_ == 0) applyPending();
}

void ListView::recordInsertSections(const std::vector<int>& sections) {
    ensureLoaded();
    pending_.insertedSections.insert(sections.begin(), sections.end());
    if (updateDepth_ == 0) applyPending();
}

void ListView::recordDeleteSections(const std::vector<int>& sections) {
    ensureLoaded();
    pending_.deletedSections.insert(sections.begin(), sections.end());
    if (updateDepth_ == 0) applyPending();
}

void ListView::recordReloadSections(const std::vector<int>& sections) {
    ensureLoaded();
    pending_.reloadedSections.insert(sections.begin(), sections.end());
    if (updateDepth_ == 0) applyPending();
}

void ListView::applyPending() {
    auto keep = shared_from_this();
    Pending p = std::move(pending_);
    pending_ = {};
    const int oldS = static_cast<int>(counts_.size());
    const std::string items = std::string(itemWord()) + "s";
    auto fail = [](const std::string& message) { throw std::logic_error("Invalid update: " + message); };

    for (auto& d : p.deletedItems)
        if (!isValid(d) || p.deletedSections.count(d.section))
            throw std::logic_error("attempt to delete " + std::string(itemWord()) + " " + std::to_string(d.row) +
                                   " from section " + std::to_string(d.section) + " which only contains " +
                                   std::to_string(d.section < oldS ? counts_[static_cast<std::size_t>(d.section)] : 0) +
                                   " " + items + " before the update");
    for (int s : p.deletedSections)
        if (s < 0 || s >= oldS)
            throw std::logic_error("attempt to delete section " + std::to_string(s) + ", but there are only " +
                                   std::to_string(oldS) + " sections before the update");

    const int newS = std::max(0, querySectionCount());
    const int expectS = oldS - static_cast<int>(p.deletedSections.size()) + static_cast<int>(p.insertedSections.size());
    if (newS != expectS)
        fail("invalid number of sections. The number of sections contained in the " + std::string(viewWord()) +
             " after the update (" + std::to_string(newS) + ") must be equal to the number of sections contained in the " +
             viewWord() + " before the update (" + std::to_string(oldS) +
             "), plus or minus the number of sections inserted or deleted (" + std::to_string(p.insertedSections.size()) +
             " inserted, " + std::to_string(p.deletedSections.size()) + " deleted).");

    std::vector<int> sectionMap(static_cast<std::size_t>(oldS), -1);
    for (int o = 0, next = 0; o < oldS; ++o) {
        if (p.deletedSections.count(o)) continue;
        while (p.insertedSections.count(next)) ++next;
        sectionMap[static_cast<std::size_t>(o)] = next++;
    }
    std::vector<int> newCounts;
    for (int s = 0; s < newS; ++s) newCounts.push_back(std::max(0, queryItemCount(s)));

    std::map<IndexPath, IndexPath> moved;
    for (auto& [from, to] : p.moves) moved[from] = to;
    std::vector<std::vector<int>> rowMap(static_cast<std::size_t>(oldS));
    for (int o = 0; o < oldS; ++o) {
        int s = sectionMap[static_cast<std::size_t>(o)];
        if (s < 0 || p.reloadedSections.count(o) || s >= newS) continue;
        int del = 0, ins = 0, out = 0, in = 0;
        for (auto& d : p.deletedItems) del += d.section == o;
        for (auto& i : p.insertedItems) ins += i.section == s;
        std::set<int> taken;
        for (auto& i : p.insertedItems)
            if (i.section == s) taken.insert(i.row);
        for (auto& [from, to] : p.moves) {
            bool fromHere = from.section == o, toHere = to.section == s;
            if (fromHere && !toHere) ++out;
            if (toHere && !fromHere) ++in;
            if (toHere) taken.insert(to.row);
        }
        int oldCount = counts_[static_cast<std::size_t>(o)];
        int expected = oldCount - del + ins - out + in;
        int actual = newCounts[static_cast<std::size_t>(s)];
        if (actual != expected)
            fail("invalid number of " + items + " in section " + std::to_string(s) + ". The number of " + items +
                 " contained in an existing section after the update (" + std::to_string(actual) +
                 ") must be equal to the number of " + items + " contained in that section before the update (" +
                 std::to_string(oldCount) + "), plus or minus the number of " + items +
                 " inserted or deleted from that section (" + std::to_string(ins) + " inserted, " +
                 std::to_string(del) + " deleted) and plus or minus the number of " + items +
                 " moved into or out of that section (" + std::to_string(in) + " moved in, " + std::to_string(out) +
                 " moved out).");
        auto& map = rowMap[static_cast<std::size_t>(o)];
        map.assign(static_cast<std::size_t>(oldCount), -1);
        int next = 0;
        for (int r = 0; r < oldCount; ++r) {
            if (p.deletedItems.count({o, r}) || moved.count({o, r})) continue;
            while (taken.count(next)) ++next;
            map[static_cast<std::size_t>(r)] = next++;
        }
    }
    auto mapPath = [&](IndexPath old) -> std::optional<IndexPath> {
        if (auto m = moved.find(old); m != moved.end()) return m->second;
        if (old.section < 0 || old.section >= oldS) return std::nullopt;
        const auto& map = rowMap[static_cast<std::size_t>(old.section)];
        if (old.row < 0 || static_cast<std::size_t>(old.row) >= map.size() || map[static_cast<std::size_t>(old.row)] < 0)
            return std::nullopt;
        return IndexPath{sectionMap[static_cast<std::size_t>(old.section)], map[static_cast<std::size_t>(old.row)]};
    };

    std::map<IndexPath, std::shared_ptr<ReusableView>> kept;
    for (auto& [path, cell] : realised_) {
        auto target = p.reloadedItems.count(path) ? std::nullopt : mapPath(path);
        if (target)
            kept[*target] = cell;
        else
            enqueue(cell, path);
    }
    std::set<IndexPath> selection;
    for (auto& path : selected_)
        if (auto target = p.reloadedItems.count(path) ? std::nullopt : mapPath(path)) selection.insert(*target);
    realised_ = std::move(kept);
    selected_ = std::move(selection);
    dropSupplementaries();
    counts_ = std::move(newCounts);
    relayout();
    for (auto& [path, cell] : realised_) cell->setSelected(selected_.count(path) > 0);
    realise();
}

void ListView::describeProperties(std::vector<std::string>& out) const {
    std::string rows = std::string(itemWord()) + "s=[";
    for (std::size_t i = 0; i < counts_.size(); ++i) rows += (i ? "," : "") + std::to_string(counts_[i]);
    out.push_back(rows + "]");
    if (!selected_.empty()) {
        std::string sel = "selected=";
        bool first = true;
        for (auto& p : selected_) {
            sel += (first ? "" : ",") + pathText(p);
            first = false;
        }
        out.push_back(sel);
    }
    ScrollView::describeProperties(out);
}

}  // namespace platform::ui
