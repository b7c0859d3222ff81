#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/View.h"

namespace platform::ui {

class DropDownCell;
class TableView;

// The look every drop-down list shares (set once, read by every list when it shows).
struct DropDownAppearance {
    Color textColor = Color::black();
    Color selectedTextColor = Color::black();
    Color backgroundColor = Color::whiteColor();
    Color selectionBackgroundColor = Color::rgb255(217, 217, 217);
    double cellHeight = 44;
    Font textFont = Font::systemFont(15);
    double cornerRadius = 2;
};

// A drop-down list anchored to a view: shown as a window overlay below (or above) its anchor,
// one table row per entry. A person's choice of a row marks it, calls the selection action
// (or, with a multi-selection action, that one with every marked row) and hides a
// single-selection list. Tapping outside cancels: the list hides and the cancel action runs.
class DropDown : public View {
public:
    enum class Direction { Any = 0, Top, Bottom };
    enum class DismissMode { OnTap = 0, Automatic, Manual };
    using SelectionAction = std::function<void(int index, const std::string& item)>;
    using MultiSelectionAction = std::function<void(const std::vector<int>&, const std::vector<std::string>&)>;
    using CellConfiguration = std::function<std::string(int index, const std::string& item)>;
    using CustomCellConfiguration = std::function<void(int index, const std::string& item, DropDownCell& cell)>;

    static std::shared_ptr<DropDown> create();
    DropDown();
    ~DropDown() override;

    static DropDownAppearance& appearance();

    std::shared_ptr<View> anchorView() const { return anchor_.lock(); }
    void setAnchorView(std::weak_ptr<View> v) { anchor_ = std::move(v); }
    Point bottomOffset() const { return bottomOffset_; }
    void setBottomOffset(Point p) { bottomOffset_ = p; }
    Point topOffset() const { return topOffset_; }
    void setTopOffset(Point p) { topOffset_ = p; }
    Direction direction() const { return direction_; }
    void setDirection(Direction d) { direction_ = d; }
    DismissMode dismissMode() const { return dismissMode_; }
    void setDismissMode(DismissMode m) { dismissMode_ = m; }
    const std::vector<std::string>& dataSource() const { return items_; }
    void setDataSource(std::vector<std::string> items);
    // A registered nib whose first view is a DropDownCell (subclass); empty for the plain cell.
    const std::string& cellNib() const { return cellNib_; }
    void setCellNib(std::string nibName);
    void setCellConfiguration(CellConfiguration c) { cellConfiguration_ = std::move(c); }
    void setCustomCellConfiguration(CustomCellConfiguration c) { customCellConfiguration_ = std::move(c); }
    void setSelectionAction(SelectionAction a) { selectionAction_ = std::move(a); }
    void setMultiSelectionAction(MultiSelectionAction a) { multiSelectionAction_ = std::move(a); }
    void setCancelAction(std::function<void()> a) { cancelAction_ = std::move(a); }
    void setWillShowAction(std::function<void()> a) { willShowAction_ = std::move(a); }
    // The anchor's width when absent.
    std::optional<double> width() const { return width_; }
    void setWidth(std::optional<double> w) { width_ = w; }
    // The shared appearance's when absent.
    double cellHeight() const;
    void setCellHeight(std::optional<double> h) { cellHeight_ = h; }

    // Shows the list over the key window. Answers whether it fits, and how much is off screen.
    std::pair<bool, double> show();
    void hide();
    bool isShowing() const;
    // Tap outside the list: hides and runs the cancel action.
    void cancel();

    void selectRow(int index);
    void selectRows(const std::vector<int>& indices);
    void deselectRow(int index);
    void clearSelection();
    std::optional<int> indexForSelectedRow() const;
    std::optional<std::string> selectedItem() const;
    std::vector<int> selectedRowIndices() const { return {selected_.begin(), selected_.end()}; }

    // A person's choice of the entry at `index` (the list must be showing).
    bool choose(int index);
    TableView& tableView() { return *table_; }

    void describeProperties(std::vector<std::string>& out) const override;

private:
    class Source;
    friend class Source;
    std::weak_ptr<View> anchor_;
    Point bottomOffset_, topOffset_;
    Direction direction_ = Direction::Any;
    DismissMode dismissMode_ = DismissMode::OnTap;
    std::vector<std::string> items_;
    std::string cellNib_;
    CellConfiguration cellConfiguration_;
    CustomCellConfiguration customCellConfiguration_;
    SelectionAction selectionAction_;
    MultiSelectionAction multiSelectionAction_;
    std::function<void()> cancelAction_, willShowAction_;
    std::optional<double> width_, cellHeight_;
    std::set<int> selected_;
    std::shared_ptr<TableView> table_;
    std::shared_ptr<Source> source_;
};

}  // namespace platform::ui
