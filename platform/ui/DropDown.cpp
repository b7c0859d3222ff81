#include "platform/ui/DropDown.h"

#include <algorithm>
#include <mutex>

#include "platform/RunLoop.h"
#include "platform/Testing.h"
#include "platform/ui/Application.h"
#include "platform/ui/DropDownCell.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

namespace platform::ui {

namespace {
constexpr const char* kCellId = "DropDownCell";
}

// The list's table data source and delegate.
class DropDown::Source : public TableViewDataSource, public TableViewDelegate {
public:
    explicit Source(DropDown* owner) : owner_(owner) {}
    int numberOfRowsInSection(TableView&, int) override { return static_cast<int>(owner_->items_.size()); }
    std::shared_ptr<TableViewCell> cellForRowAt(TableView& table, IndexPath path) override {
        auto cell = std::dynamic_pointer_cast<DropDownCell>(table.dequeueReusableCell(kCellId, path));
        if (!cell) throw std::logic_error("the drop-down row nib must make a DropDownCell");
        const auto& item = owner_->items_[static_cast<std::size_t>(path.row)];
        const auto& look = DropDown::appearance();
        bool selected = owner_->selected_.count(path.row) > 0;
        auto label = cell->optionLabel();
        label->setText(owner_->cellConfiguration_ ? owner_->cellConfiguration_(path.row, item) : item);
        label->setFont(look.textFont);
        label->setTextColor(selected ? look.selectedTextColor : look.textColor);
        cell->setBackgroundColor(selected ? look.selectionBackgroundColor : look.backgroundColor);
        cell->setSelected(selected);
        if (owner_->customCellConfiguration_) owner_->customCellConfiguration_(path.row, item, *cell);
        return cell;
    }
    double heightForRowAt(TableView&, IndexPath) override { return owner_->cellHeight(); }
    void didSelectRowAt(TableView&, IndexPath path) override { owner_->choose(path.row); }

private:
    DropDown* owner_;  // owns this source
};

DropDownAppearance& DropDown::appearance() {
    static DropDownAppearance look;
    static std::once_flag once;
    std::call_once(once, [] { testing::addResetHook("ui.DropDown.appearance", [] { look = DropDownAppearance{}; }); });
    return look;
}

std::shared_ptr<DropDown> DropDown::create() {
    auto d = std::make_shared<DropDown>();
    d->addSubview(d->table_);
    return d;
}

DropDown::DropDown() : table_(std::make_shared<TableView>(Rect{0, 0, 1, 1})), source_(std::make_shared<Source>(this)) {
    table_->setDataSource(source_);
    table_->setDelegate(source_);
    table_->registerClass<DropDownCell>(kCellId);
    table_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
}

DropDown::~DropDown() = default;

void DropDown::setDataSource(std::vector<std::string> items) {
    items_ = std::move(items);
    for (auto it = selected_.begin(); it != selected_.end();)
        it = *it >= static_cast<int>(items_.size()) ? selected_.erase(it) : std::next(it);
    table_->reloadData();
}

void DropDown::setCellNib(std::string nibName) {
    cellNib_ = std::move(nibName);
    if (cellNib_.empty())
        table_->registerClass<DropDownCell>(kCellId);
    else
        table_->registerNib(Nib::named(cellNib_), kCellId);
    table_->reloadData();
}

double DropDown::cellHeight() const { return cellHeight_.value_or(appearance().cellHeight); }

bool DropDown::isShowing() const { return superview() != nullptr && window() != nullptr; }

std::pair<bool, double> DropDown::show() {
    auto window = Application::shared()->keyWindow();
    if (!window) return {false, 0};
    auto keep = shared_from_this();
    if (willShowAction_) willShowAction_();
    auto anchor = anchorView();
    Rect a = anchor ? anchor->frameInWindow() : Rect{0, 0, window->bounds().width(), 0};
    double w = width_.value_or(a.width());
    double wanted = cellHeight() * static_cast<double>(items_.size());
    Rect screen = window->bounds();
    double belowY = a.y() + bottomOffset_.y;
    double belowRoom = screen.height() - belowY;
    double aboveBottom = a.y() + topOffset_.y;
    bool above = direction_ == Direction::Top || (direction_ == Direction::Any && wanted > belowRoom && aboveBottom > belowRoom);
    Rect f;
    double offscreen = 0;
    if (above) {
        double h = std::min(wanted, std::max(0.0, aboveBottom));
        offscreen = wanted - h;
        f = {a.x() + topOffset_.x, aboveBottom - h, w, h};
    } else {
        double h = std::min(wanted, std::max(0.0, belowRoom));
        offscreen = wanted - h;
        f = {a.x() + bottomOffset_.x, belowY, w, h};
    }
    const auto& look = appearance();
    setFrame(f);
    setCornerRadius(look.cornerRadius);
    table_->setFrame({0, 0, f.width(), f.height()});
    table_->setContentOffset({0, 0});
    table_->reloadData();
    if (superview() != window) window->addSubview(shared_from_this());
    else window->bringSubviewToFront(shared_from_this());
    table_->layoutIfNeeded();
    return {offscreen <= 0, offscreen};
}

void DropDown::hide() {
    if (superview()) removeFromSuperview();
}

void DropDown::cancel() {
    if (!isShowing()) return;
    auto keep = shared_from_this();
    hide();
    if (cancelAction_) cancelAction_();
}

void DropDown::selectRow(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size())) return;
    if (!multiSelectionAction_) selected_.clear();
    selected_.insert(index);
    table_->reloadData();
}

void DropDown::selectRows(const std::vector<int>& indices) {
    for (int i : indices)
        if (i >= 0 && i < static_cast<int>(items_.size())) selected_.insert(i);
    table_->reloadData();
}

void DropDown::deselectRow(int index) {
    selected_.erase(index);
    table_->reloadData();
}

void DropDown::clearSelection() {
    selected_.clear();
    table_->reloadData();
}

std::optional<int> DropDown::indexForSelectedRow() const {
    if (selected_.empty()) return std::nullopt;
    return *selected_.begin();
}

std::optional<std::string> DropDown::selectedItem() const {
    auto i = indexForSelectedRow();
    if (!i) return std::nullopt;
    return items_[static_cast<std::size_t>(*i)];
}

bool DropDown::choose(int index) {
    if (!isShowing() || index < 0 || index >= static_cast<int>(items_.size())) return false;
    auto keep = shared_from_this();
    RunLoop::main().keepAlive(keep);
    std::string item = items_[static_cast<std::size_t>(index)];
    if (multiSelectionAction_) {
        if (selected_.count(index))
            selected_.erase(index);
        else
            selected_.insert(index);
        table_->reloadData();
        std::vector<int> indices(selected_.begin(), selected_.end());
        std::vector<std::string> chosen;
        for (int i : indices) chosen.push_back(items_[static_cast<std::size_t>(i)]);
        multiSelectionAction_(indices, chosen);
        return true;
    }
    selected_ = {index};
    table_->reloadData();
    if (selectionAction_) selectionAction_(index, item);
    hide();
    return true;
}

void DropDown::describeProperties(std::vector<std::string>& out) const {
    std::string text = "entries=[";
    for (std::size_t i = 0; i < items_.size(); ++i) text += (i ? "," : "") + quoteText(items_[i]);
    out.push_back(text + "]");
    if (auto i = indexForSelectedRow()) out.push_back("selectedIndex=" + std::to_string(*i));
    View::describeProperties(out);
}

}  // namespace platform::ui
