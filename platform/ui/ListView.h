#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/Nib.h"
#include "platform/ui/ReusableView.h"
#include "platform/ui/ScrollView.h"

namespace platform::ui {

// What tables and collections share: counts per section from the data source, the frames of
// every row or item, realising only those inside the visible bounds (the frame, or the
// screen while the frame is empty), the reuse pool, selection and batch updates.
//
// Cells are realised when the list lays out, when it scrolls, and when a caller asks for
// visible cells. reloadData() re-reads the counts at once and hands the realised cells back to
// the pool; they are asked for again at the next realisation. An update whose counts do not
// add up throws std::logic_error with the phone's message, where the phone raises.
class ListView : public ScrollView {
public:
    using ViewFactory = std::function<std::shared_ptr<ReusableView>()>;

    using ScrollView::ScrollView;

    void reloadData();
    int numberOfSections();
    int numberOfItems(int section);

    // Updates. Deletions and reloads name the old positions, insertions the new ones.
    void beginUpdates();
    // Applies the updates once the outermost begin is closed. Throws std::logic_error when the
    // data source's new counts do not match the old ones and the updates.
    void endUpdates();
    void performBatchUpdates(const std::function<void()>& updates, std::function<void(bool)> completion = {});

    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool a) { allowsSelection_ = a; }
    bool allowsMultipleSelection() const { return allowsMultiple_; }
    void setAllowsMultipleSelection(bool a);

    // A selection by a person: through the delegate's will/did hooks. Answers false when the
    // list takes no selection or the position is outside it.
    bool selectByUser(IndexPath path);

    // Realises what the visible bounds show and answers the positions of the cells.
    std::vector<IndexPath> realisedPaths();
    // The position of a realised cell.
    std::optional<IndexPath> indexPathForCell(const View& cell) const;
    // Scrolls like a person's drag, clamped to the content (with its insets).
    Point clampedOffset(Point offset) const;
    Point maximumContentOffset() const;

    bool isInteractiveElement() const override { return true; }
    void describeProperties(std::vector<std::string>& out) const override;
    void layoutSubviews() override;

protected:
    struct Supplementary {
        Rect frame;
        std::shared_ptr<View> view;
        std::optional<std::string> title;
    };
    struct SectionLayout {
        Supplementary header, footer;
        std::vector<Rect> items;
    };

    // The data source's counts.
    virtual int querySectionCount() = 0;
    virtual int queryItemCount(int section) = 0;
    // Frames of every header, item and footer (items in content coordinates); answers the
    // content size. Called after every change of counts.
    virtual Size computeLayout(std::vector<SectionLayout>& sections, const std::vector<int>& counts) = 0;
    // The data source's cell for the position (normally dequeued).
    virtual std::shared_ptr<ReusableView> requestCell(IndexPath path) = 0;
    virtual void willDisplayCell(ReusableView&, IndexPath) {}
    virtual void didEndDisplayingCell(ReusableView&, IndexPath) {}
    virtual bool shouldHighlight(IndexPath) { return true; }
    virtual std::optional<IndexPath> willSelect(IndexPath path) { return path; }
    virtual void didSelect(IndexPath) {}
    virtual std::optional<IndexPath> willDeselect(IndexPath path) { return path; }
    virtual void didDeselect(IndexPath) {}
    // Whether a person may select now (tables refuse while editing unless allowed).
    virtual bool selectionAllowedNow() const { return allowsSelection_; }
    // Extra views laid out with the rows (a table's header and footer views).
    virtual void placeExtraViews() {}
    // Names in the phone's messages: "row"/"rows" or "item"/"items".
    virtual const char* itemWord() const = 0;
    virtual const char* viewWord() const = 0;

    void didChangeContentOffset() override;
    void frameSizeChanged() override;
    // A list shown in a window loads and realises at the end of the turn, as on the phone.
    void didMoveToWindow() override;

    // Realises the cells inside the visible bounds (loading counts first when needed).
    void realise();
    void ensureLoaded();
    const std::vector<int>& counts() const { return counts_; }
    const std::vector<SectionLayout>& sectionLayouts() const { return sections_; }
    std::optional<Rect> frameOf(IndexPath path);
    std::shared_ptr<ReusableView> realisedCell(IndexPath path);
    std::vector<std::shared_ptr<ReusableView>> realisedCells();
    // The visible rectangle in content coordinates.
    Rect visibleRect() const;
    bool isValid(IndexPath path) const;

    // Reuse: a pooled view of the identifier (prepared for reuse), else one made by the
    // registered class or nib. Throws std::logic_error for an identifier never registered.
    std::shared_ptr<ReusableView> dequeue(const std::string& identifier, bool required);
    void registerFactory(const std::string& identifier, ViewFactory factory);
    void registerNibNamed(const std::string& identifier, const Nib& nib);
    std::size_t pooledCount(const std::string& identifier) const;

    // Programmatic selection: no delegate calls.
    void selectQuietly(std::optional<IndexPath> path);
    void deselectQuietly(IndexPath path);
    std::optional<IndexPath> firstSelected() const;
    std::vector<IndexPath> allSelected() const;

    // Records of a batch; applied at once outside begin/end.
    void recordInsertItems(const std::vector<IndexPath>& paths);
    void recordDeleteItems(const std::vector<IndexPath>& paths);
    void recordReloadItems(const std::vector<IndexPath>& paths);
    void recordMoveItem(IndexPath from, IndexPath to);
    void recordInsertSections(const std::vector<int>& sections);
    void recordDeleteSections(const std::vector<int>& sections);
    void recordReloadSections(const std::vector<int>& sections);
    // Recomputes frames without asking the data source again (heights changed).
    void relayout();
    // Keeps subviews in list order: (section, 0 header / 1 item / 2 footer, item); the list's
    // own extra views use sections below 0 and above every section.
    void addRealised(const std::shared_ptr<View>& view, std::tuple<int, int, int> key);
    void removeRealised(const std::shared_ptr<View>& view);

private:
    struct Pending {
        std::set<int> deletedSections, insertedSections, reloadedSections;
        std::set<IndexPath> deletedItems, insertedItems, reloadedItems;
        std::vector<std::pair<IndexPath, IndexPath>> moves;
        bool empty() const {
            return deletedSections.empty() && insertedSections.empty() && reloadedSections.empty() &&
                   deletedItems.empty() && insertedItems.empty() && reloadedItems.empty() && moves.empty();
        }
    };
    void loadModel();
    void applyPending();
    void enqueue(const std::shared_ptr<ReusableView>& cell, IndexPath path);
    void dropSupplementaries();
    static bool overlaps(const Rect& r, const Rect& visible);

    std::vector<int> counts_;
    std::vector<SectionLayout> sections_;
    bool loaded_ = false;
    std::map<IndexPath, std::shared_ptr<ReusableView>> realised_;
    // Realised headers (kind 0) and footers (kind 2) by section.
    std::map<std::pair<int, int>, std::shared_ptr<View>> supplementaries_;
    std::map<const View*, std::tuple<int, int, int>> order_;
    std::map<std::string, std::deque<std::shared_ptr<ReusableView>>> pool_;
    std::map<std::string, ViewFactory> factories_;
    std::set<IndexPath> selected_;
    bool allowsSelection_ = true, allowsMultiple_ = false;
    int updateDepth_ = 0;
    Pending pending_;
    bool realising_ = false, again_ = false;
};

}  // namespace platform::ui
