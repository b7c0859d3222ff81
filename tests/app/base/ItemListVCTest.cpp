// The embedded item list: rows collapsed or full, the height it reports to its host, taps and
// the row rectangle for an action sheet.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/base/ItemListVC.h"
#include "app/shell/AppDelegate.h"
#include "platform/Value.h"
#include "platform/device/Analytics.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoop.h"
#include "tests/support/TestCase.h"
#include "tests/support/UiDriver.h"

namespace item_list_vc_test {

using corvanta::ItemDetails;
using corvanta::ItemListVC;
namespace ui = platform::ui;

std::vector<ItemDetails> items(int n) {
    std::vector<ItemDetails> out;
    for (int i = 0; i < n; ++i)
        out.push_back({"P" + std::to_string(i), "Part " + std::to_string(i), std::to_string(i + 1),
                       i % 2 == 0 ? "Part" : "Labor"});
    return out;
}

struct Host : corvanta::ItemListDelegate {
    std::vector<std::pair<int, std::string>> taps;
    void didSelectItemAtIndex(ui::IndexPath path, const std::string& itemType) override {
        taps.emplace_back(path.row, itemType);
    }
};
struct DeafHost : corvanta::ItemListDelegate {};

class ItemListVCTest : public platform::testing::TestCase {
protected:
    ItemListVCTest() {
        corvanta::AppDelegate::shared()->settings->setDict({{"EnableGAForIOS", platform::Value("true")}});
        window->setRootViewController(host);
        window->makeKeyAndVisible();
        host->addChildViewController(list);
        list->view()->setFrame(ui::Rect{0, 100, 375, 300});
        host->view()->addSubview(list->view());
        platform::testing::pump();
    }

    // The heights reported while the list reloads with the flag.
    std::vector<double> reload(bool full) {
        auto heights = std::make_shared<std::vector<double>>();
        list->tableContentSize(full, [heights](double h) { heights->push_back(h); });
        platform::testing::pump();
        return *heights;
    }

    std::shared_ptr<ui::Window> window = ui::Window::create(ui::Rect{0, 0, 375, 667});
    std::shared_ptr<ui::ViewController> host = ui::ViewController::create();
    std::shared_ptr<ItemListVC> list = ItemListVC::create();
};

TEST_F(ItemListVCTest, RowsAndReportedHeightFollowTheItemsAndTheFlag) {
    struct Case {
        const char* name;
        int count;
        bool full;
        int rows;
    };
    const Case cases[] = {
        {"empty", 0, false, 0},       {"one collapsed", 1, false, 1}, {"two collapsed", 2, false, 2},
        {"five collapsed", 5, false, 2}, {"five full", 5, true, 5},   {"empty full", 0, true, 0},
    };
    auto table = list->tblList.lock();
    ASSERT_TRUE(table);
    table->setContentInset({3, 0, 4, 0});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list->arrData = items(c.count);
        auto heights = reload(c.full);
        EXPECT_EQ(table->numberOfRows(0), c.rows);
        ASSERT_FALSE(heights.empty());
        // Rows of 44, an empty footer, and both insets.
        EXPECT_DOUBLE_EQ(heights.back(), 44.0 * c.rows + 3 + 4);
        EXPECT_FALSE(table->isScrollEnabled());
    }
}

TEST_F(ItemListVCTest, RowsShowTheirItems) {
    list->arrData = items(3);
    reload(true);
    auto table = list->tblList.lock();
    auto cell = std::dynamic_pointer_cast<corvanta::ItemCell>(table->cellForRow(ui::IndexPath::forRow(2, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), "itemCell");
    EXPECT_EQ(cell->textLabel()->text(), "P2 - Part 2");
    EXPECT_EQ(cell->detailTextLabel()->text(), "3");
    EXPECT_EQ(list->indexPathRectForActionsheet(ui::IndexPath::forRow(2, 0)), table->rectForRow(ui::IndexPath::forRow(2, 0)));
    EXPECT_DOUBLE_EQ(list->indexPathRectForActionsheet(ui::IndexPath::forRow(2, 0)).minY(), 88);
}

TEST_F(ItemListVCTest, LaterHandlerReplacesTheEarlierOne) {
    list->arrData = items(5);
    auto first = std::make_shared<std::vector<double>>();
    auto second = std::make_shared<std::vector<double>>();
    list->tableContentSize(false, [first](double h) { first->push_back(h); });
    list->tableContentSize(true, [second](double h) { second->push_back(h); });
    platform::testing::pump();
    EXPECT_TRUE(first->empty());
    ASSERT_FALSE(second->empty());
    EXPECT_DOUBLE_EQ(second->back(), 5 * 44.0);

    // A host that grows its list and lays out again hears the new height without reloading.
    list->arrData = items(6);
    auto table = list->tblList.lock();
    table->reloadData();
    table->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(second->back(), 6 * 44.0);
}

TEST_F(ItemListVCTest, TapsStoreTheRowAndReachOnlyAListeningDelegate) {
    list->arrData = items(5);
    reload(true);
    auto table = list->tblList.lock();
    platform::testing::UiDriver driver{window};

    auto host = std::make_shared<Host>();
    list->delegate = host;
    ASSERT_TRUE(driver.tapRow(table, ui::IndexPath::forRow(3, 0)));
    EXPECT_EQ(list->selectedindex, 3);
    ASSERT_EQ(host->taps.size(), 1u);
    EXPECT_EQ(host->taps[0], (std::pair<int, std::string>{3, "Labor"}));

    auto deaf = std::make_shared<DeafHost>();
    list->delegate = deaf;
    ASSERT_TRUE(driver.tapRow(table, ui::IndexPath::forRow(4, 0)));
    EXPECT_EQ(list->selectedindex, 4);

    list->delegate.reset();
    ASSERT_TRUE(driver.tapRow(table, ui::IndexPath::forRow(0, 0)));
    EXPECT_EQ(list->selectedindex, 0);
    EXPECT_EQ(host->taps.size(), 1u);
}

TEST_F(ItemListVCTest, AppearingLogsTheScreenView) {
    std::vector<std::string> names;
    for (const auto& e : platform::device::Analytics::shared()->loggedEvents()) names.push_back(e.name);
    EXPECT_NE(std::find(names.begin(), names.end(), "ItemListView"), names.end());
}

}  // namespace item_list_vc_test
