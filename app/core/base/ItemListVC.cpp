#include "app/core/base/ItemListVC.h"

#include <algorithm>

#include "platform/DispatchQueue.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/View.h"

namespace corvanta {

namespace ui = platform::ui;

namespace {

// A table that tells its owner when a layout pass changed its content size.
class SizeReportingTable : public ui::TableView {
public:
    using TableView::TableView;
    std::function<void()> contentSizeChanged;

    void layoutSubviews() override {
        TableView::layoutSubviews();
        if (lastSize_ && lastSize_->width == contentSize().width && lastSize_->height == contentSize().height) return;
        lastSize_ = contentSize();
        if (contentSizeChanged) contentSizeChanged();
    }

private:
    std::optional<ui::Size> lastSize_;
};

}  // namespace

std::shared_ptr<ItemListVC> ItemListVC::create() { return std::make_shared<ItemListVC>(); }

void ItemListVC::registerScene() {
    ui::Storyboard::registerScene("Common", "ItemListVC", [](ui::SceneBuilder&) { return create(); });
}

void ItemListVC::loadView() {
    auto root = ui::View::create(ui::Rect{0, 0, ui::Screen::bounds().width(), ui::Screen::bounds().height()});
    auto table = std::make_shared<SizeReportingTable>(root->bounds());
    root->addSubview(table);
    tblList = table;
    setView(root);
}

void ItemListVC::viewDidLoad() {
    Common::viewDidLoad();
    auto table = tblList.lock();
    if (!table) return;
    auto self = std::static_pointer_cast<ItemListVC>(shared_from_this());
    table->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    table->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
    table->setBackgroundColor(ui::Color::clear());
    table->setEstimatedRowHeight(44);
    table->setRowHeight(ui::kTableViewAutomaticDimension);
    table->setTableFooterView(ui::View::create());
    table->setScrollEnabled(false);
    table->registerClass(ItemCell::cellIdentifier(), [] { return ItemCell::create(); });
    // Observed for as long as the screen lives: the table holds only a weak link back.
    if (auto reporting = std::dynamic_pointer_cast<SizeReportingTable>(table)) {
        std::weak_ptr<ItemListVC> weak = self;
        reporting->contentSizeChanged = [weak] {
            if (auto me = weak.lock()) me->reportContentHeight();
        };
    }
}

void ItemListVC::viewDidLayoutSubviews() {
    // The table fills the container the host pins this screen into.
    if (auto table = tblList.lock(); table && isViewLoaded()) table->setFrame(view()->bounds());
}

void ItemListVC::viewDidAppear(bool animated) {
    Common::viewDidAppear(animated);
    logScreenViewEvent("ItemList", typeName());
}

void ItemListVC::tableContentSize(bool full, HeightHandler handler) {
    completionHandler = std::move(handler);
    isFullList = full;
    auto self = std::static_pointer_cast<ItemListVC>(shared_from_this());
    platform::DispatchQueue::main()->async([self] { self->reloadData(); });
}

void ItemListVC::reloadData() {
    view();
    auto table = tblList.lock();
    if (!table) return;
    table->reloadData();
    table->layoutIfNeeded();
    reportContentHeight();
}

void ItemListVC::reportContentHeight() {
    auto table = tblList.lock();
    if (!table || !completionHandler) return;
    const auto insets = table->contentInset();
    // A copy: the host may replace the handler from inside it.
    auto handler = completionHandler;
    handler(table->contentSize().height + insets.bottom + insets.top);
}

ui::Rect ItemListVC::indexPathRectForActionsheet(ui::IndexPath indexPath) {
    auto table = tblList.lock();
    return table ? table->rectForRow(indexPath) : ui::Rect{};
}

int ItemListVC::numberOfRowsInSection(ui::TableView&, int) {
    const int count = static_cast<int>(arrData.size());
    return isFullList ? count : std::min(2, count);
}

std::shared_ptr<ui::TableViewCell> ItemListVC::cellForRowAt(ui::TableView& table, ui::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<ItemCell>(table.dequeueReusableCell(ItemCell::cellIdentifier(), path));
    if (!cell) cell = ItemCell::create();
    if (path.row >= 0 && static_cast<std::size_t>(path.row) < arrData.size()) cell->displayContent(arrData[path.row]);
    return cell;
}

void ItemListVC::didSelectRowAt(ui::TableView&, ui::IndexPath path) {
    selectedindex = path.row;
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= arrData.size()) return;
    const std::string itemType = arrData[path.row].itemType;
    if (auto d = delegate.lock()) d->didSelectItemAtIndex(path, itemType);
}

}  // namespace corvanta
