#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ListView.h"

namespace platform::ui {

class CollectionView;

inline constexpr const char* kCollectionElementKindSectionHeader = "UICollectionElementKindSectionHeader";
inline constexpr const char* kCollectionElementKindSectionFooter = "UICollectionElementKindSectionFooter";

class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;
    virtual int numberOfSections(CollectionView&) { return 1; }
    virtual int numberOfItemsInSection(CollectionView&, int section) = 0;
    virtual std::shared_ptr<CollectionViewCell> cellForItemAt(CollectionView&, IndexPath path) = 0;
    // Asked for a header or footer whose reference size is not zero.
    virtual std::shared_ptr<ReusableView> viewForSupplementaryElementOfKind(CollectionView&, const std::string& /*kind*/,
                                                                            IndexPath) {
        return nullptr;
    }
};

// The delegate, with the flow layout's per-item questions (defaults: the layout's values).
class CollectionViewDelegate : public ScrollViewDelegate {
public:
    virtual bool shouldSelectItemAt(CollectionView&, IndexPath) { return true; }
    virtual void didSelectItemAt(CollectionView&, IndexPath) {}
    virtual bool shouldDeselectItemAt(CollectionView&, IndexPath) { return true; }
    virtual void didDeselectItemAt(CollectionView&, IndexPath) {}
    virtual bool shouldHighlightItemAt(CollectionView&, IndexPath) { return true; }
    virtual void willDisplay(CollectionView&, CollectionViewCell&, IndexPath) {}
    virtual void didEndDisplaying(CollectionView&, CollectionViewCell&, IndexPath) {}
    virtual Size sizeForItemAt(CollectionView& view, IndexPath path);
    virtual EdgeInsets insetForSectionAt(CollectionView& view, int section);
    virtual double minimumLineSpacingForSectionAt(CollectionView& view, int section);
    virtual double minimumInteritemSpacingForSectionAt(CollectionView& view, int section);
    virtual Size referenceSizeForHeaderInSection(CollectionView& view, int section);
    virtual Size referenceSizeForFooterInSection(CollectionView& view, int section);
};

// A collection with a flow layout, realised only inside its visible bounds.
class CollectionView : public ListView {
public:
    // Sized to the main screen when `frame` is empty.
    static std::shared_ptr<CollectionView> create(Rect frame = {}, CollectionViewFlowLayout layout = {});
    explicit CollectionView(Rect frame = {}, CollectionViewFlowLayout layout = {}) : ListView(frame), layout_(layout) {}

    const CollectionViewFlowLayout& layout() const { return layout_; }
    void setLayout(CollectionViewFlowLayout layout);
    std::shared_ptr<CollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<CollectionViewDataSource> d) { dataSource_ = std::move(d); }
    std::shared_ptr<CollectionViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<CollectionViewDelegate> d);

    template <class Cell>
    void registerClass(const std::string& identifier) {
        registerFactory(identifier, [] { return std::make_shared<Cell>(); });
    }
    void registerClass(const std::string& identifier, std::function<std::shared_ptr<CollectionViewCell>()> factory);
    void registerNib(const Nib& nib, const std::string& identifier);
    template <class V>
    void registerSupplementaryClass(const std::string& kind, const std::string& identifier) {
        registerFactory(kind + "|" + identifier, [] { return std::make_shared<V>(); });
    }
    void registerSupplementaryNib(const Nib& nib, const std::string& kind, const std::string& identifier);
    // Throws std::logic_error for an identifier never registered.
    std::shared_ptr<CollectionViewCell> dequeueReusableCell(const std::string& identifier, IndexPath path);
    std::shared_ptr<ReusableView> dequeueReusableSupplementaryView(const std::string& kind,
                                                                   const std::string& identifier, IndexPath path);

    int numberOfItems(int section) { return ListView::numberOfItems(section); }
    void reloadItems(const std::vector<IndexPath>& paths) { recordReloadItems(paths); }
    void reloadSections(const std::vector<int>& sections) { recordReloadSections(sections); }
    void insertItems(const std::vector<IndexPath>& paths) { recordInsertItems(paths); }
    void deleteItems(const std::vector<IndexPath>& paths) { recordDeleteItems(paths); }
    void insertSections(const std::vector<int>& sections) { recordInsertSections(sections); }
    void deleteSections(const std::vector<int>& sections) { recordDeleteSections(sections); }
    void moveItem(IndexPath from, IndexPath to) { recordMoveItem(from, to); }

    std::shared_ptr<CollectionViewCell> cellForItem(IndexPath path);
    std::vector<std::shared_ptr<CollectionViewCell>> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleItems() { return realisedPaths(); }
    std::optional<Rect> frameForItem(IndexPath path) { return frameOf(path); }

    void selectItem(std::optional<IndexPath> path, bool animated = false);
    void deselectItem(IndexPath path, bool /*animated*/ = false) { deselectQuietly(path); }
    std::vector<IndexPath> indexPathsForSelectedItems() const { return allSelected(); }

    std::shared_ptr<View> backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> v) { backgroundView_ = std::move(v); }

protected:
    int querySectionCount() override;
    int queryItemCount(int section) override;
    Size computeLayout(std::vector<SectionLayout>& sections, const std::vector<int>& counts) override;
    std::shared_ptr<ReusableView> requestCell(IndexPath path) override;
    void willDisplayCell(ReusableView& cell, IndexPath path) override;
    void didEndDisplayingCell(ReusableView& cell, IndexPath path) override;
    bool shouldHighlight(IndexPath path) override;
    std::optional<IndexPath> willSelect(IndexPath path) override;
    void didSelect(IndexPath path) override;
    std::optional<IndexPath> willDeselect(IndexPath path) override;
    void didDeselect(IndexPath path) override;
    const char* itemWord() const override { return "item"; }
    const char* viewWord() const override { return "collection view"; }

private:
    CollectionViewFlowLayout layout_;
    std::weak_ptr<CollectionViewDataSource> dataSource_;
    std::weak_ptr<CollectionViewDelegate> delegate_;
    std::shared_ptr<View> backgroundView_;
};

}  // namespace platform::ui
