#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ContextualAction.h"
#include "platform/ui/ListView.h"
#include "platform/ui/TableViewCell.h"

namespace platform::ui {

class TableView;

enum class TableViewStyle { Plain = 0, Grouped, InsetGrouped };
enum class TableViewScrollPosition { None = 0, Top, Middle, Bottom };
enum class TableViewRowAnimation { Fade = 0, Right, Left, Top, Bottom, None, Middle, Automatic = 100 };
enum class TableViewCellSeparatorStyle { None = 0, SingleLine, SingleLineEtched };
// A row, header or footer height taken from the contents: 44 for rows, 28 for a header or
// footer with a title or view, nothing otherwise.
inline constexpr double kTableViewAutomaticDimension = -1;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSections(TableView&) { return 1; }
    virtual int numberOfRowsInSection(TableView&, int section) = 0;
    virtual std::shared_ptr<TableViewCell> cellForRowAt(TableView&, IndexPath path) = 0;
    virtual std::optional<std::string> titleForHeaderInSection(TableView&, int) { return std::nullopt; }
    virtual std::optional<std::string> titleForFooterInSection(TableView&, int) { return std::nullopt; }
    virtual bool canEditRowAt(TableView&, IndexPath) { return true; }
    virtual bool canMoveRowAt(TableView&, IndexPath) { return true; }
    virtual void commitEditingStyle(TableView&, TableViewCellEditingStyle, IndexPath) {}
    virtual void moveRowAt(TableView&, IndexPath /*from*/, IndexPath /*to*/) {}
};

// Optional methods with the phone's defaults. Heights default to the table's own values.
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual double heightForRowAt(TableView& table, IndexPath path);
    virtual double heightForHeaderInSection(TableView& table, int section);
    virtual double heightForFooterInSection(TableView& table, int section);
    virtual std::shared_ptr<View> viewForHeaderInSection(TableView&, int) { return nullptr; }
    virtual std::shared_ptr<View> viewForFooterInSection(TableView&, int) { return nullptr; }
    virtual void willDisplay(TableView&, TableViewCell&, IndexPath) {}
    virtual void didEndDisplaying(TableView&, TableViewCell&, IndexPath) {}
    virtual bool shouldHighlightRowAt(TableView&, IndexPath) { return true; }
    // Answers the row to select instead, or nothing to refuse.
    virtual std::optional<IndexPath> willSelectRowAt(TableView&, IndexPath path) { return path; }
    virtual void didSelectRowAt(TableView&, IndexPath) {}
    virtual std::optional<IndexPath> willDeselectRowAt(TableView&, IndexPath path) { return path; }
    virtual void didDeselectRowAt(TableView&, IndexPath) {}
    virtual TableViewCellEditingStyle editingStyleForRowAt(TableView&, IndexPath) {
        return TableViewCellEditingStyle::Delete;
    }
    virtual bool shouldIndentWhileEditingRowAt(TableView&, IndexPath) { return true; }
    virtual std::optional<SwipeActionsConfiguration> trailingSwipeActionsConfigurationForRowAt(TableView&, IndexPath) {
        return std::nullopt;
    }
    virtual std::optional<SwipeActionsConfiguration> leadingSwipeActionsConfigurationForRowAt(TableView&, IndexPath) {
        return std::nullopt;
    }
    virtual IndexPath targetIndexPathForMoveFromRowAt(TableView&, IndexPath /*from*/, IndexPath proposed) {
        return proposed;
    }
};

// A table: one column of rows in sections, realised only inside its visible bounds.
class TableView : public ListView {
public:
    // Sized to the main screen when `frame` is empty.
    static std::shared_ptr<TableView> create(Rect frame = {}, TableViewStyle style = TableViewStyle::Plain);
    explicit TableView(Rect frame = {}, TableViewStyle style = TableViewStyle::Plain) : ListView(frame), style_(style) {}

    TableViewStyle style() const { return style_; }
    std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<TableViewDataSource> d) { dataSource_ = std::move(d); }
    // The delegate is the scroll delegate too.
    std::shared_ptr<TableViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TableViewDelegate> d);

    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double h);
    double estimatedRowHeight() const { return estimatedRowHeight_; }
    void setEstimatedRowHeight(double h) { estimatedRowHeight_ = h; }
    double sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(double h) { sectionHeaderHeight_ = h; }
    double sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(double h) { sectionFooterHeight_ = h; }
    double estimatedSectionHeaderHeight() const { return estimatedHeaderHeight_; }
    void setEstimatedSectionHeaderHeight(double h) { estimatedHeaderHeight_ = h; }

    // Cells by reuse identifier: a class (made with (Default style, identifier)) or a nib.
    template <class Cell>
    void registerClass(const std::string& identifier) {
        registerFactory(identifier, [identifier] {
            return std::make_shared<Cell>(TableViewCellStyle::Default, identifier);
        });
    }
    void registerClass(const std::string& identifier, std::function<std::shared_ptr<TableViewCell>()> factory);
    void registerNib(const Nib& nib, const std::string& identifier);
    // A pooled or new cell; nothing when the identifier is not registered and none is pooled.
    std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& identifier);
    // A pooled or new cell; throws std::logic_error for an identifier never registered.
    std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& identifier, IndexPath path);
    std::size_t reusableCellCount(const std::string& identifier) const { return pooledCount(identifier); }

    int numberOfRows(int section) { return numberOfItems(section); }
    void reloadRows(const std::vector<IndexPath>& paths, TableViewRowAnimation = TableViewRowAnimation::Automatic);
    void reloadSections(const std::vector<int>& sections, TableViewRowAnimation = TableViewRowAnimation::Automatic);
    void insertRows(const std::vector<IndexPath>& paths, TableViewRowAnimation = TableViewRowAnimation::Automatic);
    void deleteRows(const std::vector<IndexPath>& paths, TableViewRowAnimation = TableViewRowAnimation::Automatic);
    void insertSections(const std::vector<int>& sections, TableViewRowAnimation = TableViewRowAnimation::Automatic);
    void deleteSections(const std::vector<int>& sections, TableViewRowAnimation = TableViewRowAnimation::Automatic);
    void moveRow(IndexPath from, IndexPath to) { recordMoveItem(from, to); }

    // The cell of a visible row; nothing for a row outside the visible bounds.
    std::shared_ptr<TableViewCell> cellForRow(IndexPath path);
    std::vector<std::shared_ptr<TableViewCell>> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleRows() { return realisedPaths(); }
    std::optional<IndexPath> indexPathForRow(Point point);
    Rect rectForRow(IndexPath path);
    Rect rectForHeaderInSection(int section);

    void selectRow(std::optional<IndexPath> path, bool animated = false,
                   TableViewScrollPosition position = TableViewScrollPosition::None);
    void deselectRow(IndexPath path, bool /*animated*/ = false) { deselectQuietly(path); }
    std::optional<IndexPath> indexPathForSelectedRow() const { return firstSelected(); }
    std::vector<IndexPath> indexPathsForSelectedRows() const { return allSelected(); }
    bool allowsSelectionDuringEditing() const { return allowsSelectionDuringEditing_; }
    void setAllowsSelectionDuringEditing(bool a) { allowsSelectionDuringEditing_ = a; }

    void scrollToRow(IndexPath path, TableViewScrollPosition position, bool animated = false);

    bool isEditing() const { return editing_; }
    void setEditing(bool editing, bool animated = false);

    std::shared_ptr<View> tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(std::shared_ptr<View> view);
    std::shared_ptr<View> tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(std::shared_ptr<View> view);
    std::shared_ptr<View> backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> view);
    TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(TableViewCellSeparatorStyle s) { separatorStyle_ = s; }
    const std::optional<Color>& separatorColor() const { return separatorColor_; }
    void setSeparatorColor(std::optional<Color> c) { separatorColor_ = std::move(c); }
    EdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(EdgeInsets e) { separatorInset_ = e; }

    // What a swipe on the row reveals: the delegate's trailing actions, else a "Delete" action
    // committing the delete when the row can be edited with that style. Empty when nothing.
    SwipeActionsConfiguration trailingSwipeActions(IndexPath path);
    // A person's delete of a row in editing mode (or through the swipe's "Delete"): asks whether
    // the row can be edited and its style, then the data source's commit. Answers whether it ran.
    bool commitEditingByUser(IndexPath path);
    // A person's drag of a row to another place in editing mode.
    bool moveRowByUser(IndexPath from, IndexPath to);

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
    bool selectionAllowedNow() const override;
    void placeExtraViews() override;
    const char* itemWord() const override { return "row"; }
    const char* viewWord() const override { return "table view"; }

private:
    TableViewStyle style_;
    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> delegate_;
    double rowHeight_ = kTableViewAutomaticDimension, estimatedRowHeight_ = kTableViewAutomaticDimension;
    double sectionHeaderHeight_ = kTableViewAutomaticDimension, sectionFooterHeight_ = kTableViewAutomaticDimension;
    double estimatedHeaderHeight_ = kTableViewAutomaticDimension;
    bool allowsSelectionDuringEditing_ = false;
    bool editing_ = false;
    std::shared_ptr<View> tableHeaderView_, tableFooterView_, backgroundView_;
    double footerViewY_ = 0;
    TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
    std::optional<Color> separatorColor_;
    EdgeInsets separatorInset_{0, 15, 0, 0};
};

}  // namespace platform::ui
