#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/RunLoop.h"
#include "platform/ui/Console.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/TestCase.h"
#include "tests/support/UiDriver.h"

namespace ui_table_test {

using namespace platform::ui;

struct Item {
    std::string name;
    bool urgent = false;
};

// A list screen's table source: sections of items; the detail label is set for urgent items
// only and never cleared, a classic reuse slip.
class Orders : public TableViewDataSource, public TableViewDelegate {
public:
    int numberOfSections(TableView&) override { return static_cast<int>(sections.size()); }
    int numberOfRowsInSection(TableView&, int s) override { return static_cast<int>(sections[s].size()); }
    std::shared_ptr<TableViewCell> cellForRowAt(TableView& table, IndexPath p) override {
        ++cellRequests;
        auto cell = table.dequeueReusableCell("order", p);
        const auto& item = sections[p.section][p.row];
        cell->textLabel()->setText(item.name);
        if (item.urgent) cell->detailTextLabel()->setText("urgent");
        return cell;
    }
    void willDisplay(TableView&, TableViewCell&, IndexPath p) override {
        displayed.push_back(p);
        // The paging pattern: the last row about to appear asks for the next page.
        if (pageSize > 0 && p.section == 0 && p.row + 1 == static_cast<int>(sections[0].size()) &&
            sections[0].size() < 100) {
            ++pageLoads;
            if (pageAtOnce) return appendPage();  // a cached page comes back inside the hook
            auto more = std::weak_ptr<Orders>(self);
            platform::RunLoop::main().post([more] {
                if (auto o = more.lock()) o->appendPage();
            });
        }
    }
    std::optional<IndexPath> willSelectRowAt(TableView&, IndexPath p) override {
        events.push_back("will " + std::to_string(p.row));
        if (p.row == 2) return std::nullopt;   // a header-like row that cannot be chosen
        if (p.row == 3) return IndexPath{0, 4};  // redirected
        return p;
    }
    void didSelectRowAt(TableView&, IndexPath p) override { events.push_back("did " + std::to_string(p.row)); }
    void didEndDisplaying(TableView&, TableViewCell&, IndexPath) override {
        if (!reloadOnEnd) return;
        reloadOnEnd = false;
        if (auto t = table.lock()) t->reloadData();
    }
    void didDeselectRowAt(TableView&, IndexPath p) override { events.push_back("undid " + std::to_string(p.row)); }

    void appendPage() {
        int start = static_cast<int>(sections[0].size());
        for (int i = 0; i < pageSize; ++i) sections[0].push_back({"Order " + std::to_string(start + i)});
        if (auto t = table.lock()) t->reloadData();
    }

    std::vector<std::vector<Item>> sections;
    std::vector<IndexPath> displayed;
    std::vector<std::string> events;
    int cellRequests = 0, pageLoads = 0, pageSize = 0;
    bool pageAtOnce = false;
    bool reloadOnEnd = false;
    std::weak_ptr<TableView> table;
    std::weak_ptr<Orders> self;
};

std::vector<Item> items(int n, const std::string& prefix = "Order ") {
    std::vector<Item> out;
    for (int i = 0; i < n; ++i) out.push_back({prefix + std::to_string(i)});
    return out;
}

class UiTableTest : public platform::testing::TestCase {
protected:
    UiTableTest() {
        orders->self = orders;
        orders->table = table;
        table->registerClass("order", [] { return TableViewCell::create(TableViewCellStyle::Subtitle); });
        table->setDataSource(orders);
        table->setDelegate(orders);
        screen->view()->addSubview(table);
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
    }

    std::shared_ptr<Window> window = Window::create();
    std::shared_ptr<ViewController> screen = ViewController::create();
    std::shared_ptr<TableView> table = TableView::create();  // the screen's size: 667 / 44 = rows 0...15
    std::shared_ptr<Orders> orders = std::make_shared<Orders>();
    platform::testing::UiDriver ui;
};

// The next page may arrive inside the "last row about to appear" hook itself: the table
// reloads in the middle of realising its rows and carries on with the new rows.
TEST_F(UiTableTest, APageLoadedInsideTheWillDisplayHookIsRealisedAtOnce) {
    orders->sections = {items(3)};
    orders->pageSize = 20;
    orders->pageAtOnce = true;
    ui.settle();
    EXPECT_EQ(orders->pageLoads, 1);
    ASSERT_EQ(table->numberOfRows(0), 23);
    auto visible = table->indexPathsForVisibleRows();
    ASSERT_EQ(visible.size(), 16u);
    EXPECT_EQ(table->cellForRow({0, 15})->textLabel()->text(), "Order 15");
}

// A reload from the hook of a row leaving the screen must not hand one cell to two rows.
TEST_F(UiTableTest, AReloadWhileRowsLeaveTheScreenKeepsEveryCellOnOneRow) {
    orders->sections = {items(40)};
    ui.settle();
    orders->reloadOnEnd = true;
    ASSERT_TRUE(ui.scrollTo(table, 3 * 44));
    ui.settle();
    EXPECT_FALSE(orders->reloadOnEnd);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        auto cells = table->visibleCells();
        ASSERT_EQ(cells.size(), 16u);
        std::set<TableViewCell*> distinct;
        for (auto& cell : cells) distinct.insert(cell.get());
        EXPECT_EQ(distinct.size(), cells.size());
        table->reloadData();  // draws on the pool the scroll filled
    }
    EXPECT_EQ(table->cellForRow({0, 3})->textLabel()->text(), "Order 3");
    EXPECT_EQ(table->cellForRow({0, 18})->textLabel()->text(), "Order 18");
}

TEST_F(UiTableTest, OnlyVisibleRowsAreRealisedAndReusedCellsKeepWhatTheSourceForgets) {
    orders->sections = {items(40)};
    orders->sections[0][0].urgent = true;
    ui.settle();
    auto visible = table->indexPathsForVisibleRows();
    ASSERT_EQ(visible.size(), 16u);
    EXPECT_EQ(visible.back(), (IndexPath{0, 15}));
    EXPECT_EQ(orders->cellRequests, 16);
    EXPECT_EQ(table->cellForRow({0, 30}), nullptr) << "a row below the screen has no cell";
    EXPECT_DOUBLE_EQ(table->contentSize().height, 40 * 44);
    auto first = table->cellForRow({0, 0});

    // The urgent order moves down; the row-0 cell comes back from the pool with its old detail.
    std::swap(orders->sections[0][0], orders->sections[0][1]);
    table->reloadData();
    auto reused = table->cellForRow({0, 0});
    EXPECT_EQ(reused, first) << "the pool hands the same cell out again";
    EXPECT_EQ(reused->textLabel()->text(), "Order 1");
    EXPECT_EQ(reused->detailTextLabel()->text(), "urgent") << "the source never cleared the detail";
    EXPECT_EQ(table->cellForRow({0, 1})->detailTextLabel()->text(), "urgent");

    // Scrolling hands the cells that leave at the top to the rows coming in at the bottom.
    ui.scrollTo(table, 44 * 20);
    EXPECT_EQ(table->indexPathsForVisibleRows().front(), (IndexPath{0, 20}));
    EXPECT_EQ(orders->cellRequests, 32 + 16);
    EXPECT_EQ(table->reusableCellCount("order"), 0u) << "all 16 pooled cells went to the new rows";
    ui.scrollTo(table, 1e6);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 40 * 44 - 667) << "a drag stops at the end of the content";
}

TEST_F(UiTableTest, LastRowPagingFiresOncePerPageWhileScrolling) {
    orders->pageSize = 20;
    orders->sections = {{}};
    orders->appendPage();
    ui.settle();
    EXPECT_EQ(orders->pageLoads, 0) << "row 19 is below the screen at first";
    int scrolls = 0;
    while (table->contentOffset().y < table->maximumContentOffset().y || orders->sections[0].size() < 100) {
        ASSERT_LT(++scrolls, 200);
        ui.scrollTo(table, table->contentOffset().y + 100);
        ui.settle();
    }
    EXPECT_EQ(orders->sections[0].size(), 100u);
    EXPECT_EQ(orders->pageLoads, 4) << "pages 2 to 5, one each time the last row appeared";
    int lastRowShown = 0;
    for (auto& p : orders->displayed) lastRowShown += p.row == 99;
    EXPECT_EQ(lastRowShown, 1);
}

TEST_F(UiTableTest, SectionReloadKeepsTheOtherSectionsCells) {
    orders->sections = {items(3, "A"), items(3, "B"), items(3, "C")};
    ui.settle();
    auto a0 = table->cellForRow({0, 0});
    auto c2 = table->cellForRow({2, 2});
    int before = orders->cellRequests;
    orders->sections[1][1].name = "B1 changed";
    table->reloadSections({1});
    EXPECT_EQ(orders->cellRequests, before + 3) << "only the reloaded section's rows are asked for";
    EXPECT_EQ(table->cellForRow({0, 0}), a0);
    EXPECT_EQ(table->cellForRow({2, 2}), c2);
    EXPECT_EQ(table->cellForRow({1, 1})->textLabel()->text(), "B1 changed");
}

TEST_F(UiTableTest, BatchUpdatesMoveCellsAndRefuseCountsThatDoNotAddUp) {
    orders->sections = {items(5, "A"), items(2, "B")};
    ui.settle();
    auto a4 = table->cellForRow({0, 4});
    auto b0 = table->cellForRow({1, 0});
    table->selectRow(IndexPath{0, 4});

    // Delete A1 and A2, insert two at the top of A, add a section at the end.
    auto& a = orders->sections[0];
    a.erase(a.begin() + 1, a.begin() + 3);
    a.insert(a.begin(), {{"new0"}, {"new1"}});
    orders->sections.push_back(items(1, "C"));
    table->performBatchUpdates([&] {
        table->deleteRows({{0, 1}, {0, 2}});
        table->insertRows({{0, 0}, {0, 1}});
        table->insertSections({2});
    });
    EXPECT_EQ(table->numberOfSections(), 3);
    EXPECT_EQ(table->numberOfRows(0), 5);
    EXPECT_EQ(table->cellForRow({0, 4}), a4) << "A4 stays the last row";
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 4})) << "the selection follows its row";
    EXPECT_EQ(table->cellForRow({1, 0}), b0);
    EXPECT_EQ(table->cellForRow({0, 0})->textLabel()->text(), "new0");
    EXPECT_EQ(table->cellForRow({2, 0})->textLabel()->text(), "C0");

    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void()> update;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"a row added but not inserted", [&] { orders->sections[1].push_back({"B2"}); },
         [&] { table->beginUpdates(); table->endUpdates(); },
         "Invalid update: invalid number of rows in section 1. The number of rows contained in an existing section "
         "after the update (3) must be equal to the number of rows contained in that section before the update (2), "
         "plus or minus the number of rows inserted or deleted from that section (0 inserted, 0 deleted) and plus or "
         "minus the number of rows moved into or out of that section (0 moved in, 0 moved out)."},
        {"a section deleted twice over", [&] { orders->sections.pop_back(); },
         [&] { table->deleteSections({1, 2}); },
         "Invalid update: invalid number of sections. The number of sections contained in the table view after the "
         "update (2) must be equal to the number of sections contained in the table view before the update (3), plus "
         "or minus the number of sections inserted or deleted (0 inserted, 2 deleted)."},
        {"a row that is not there", [] {}, [&] { table->deleteRows({{1, 7}}); },
         "attempt to delete row 7 from section 1 which only contains 3 rows before the update"},
    };
    for (const auto& c : cases) {
        int rowsBefore = table->numberOfRows(1);
        c.change();
        try {
            c.update();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const std::logic_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.what;
        }
        EXPECT_EQ(table->numberOfRows(1), rowsBefore) << c.what << ": the table keeps its old counts";
        table->reloadData();  // recovers from a refused update
    }
}

TEST_F(UiTableTest, TapsGoThroughTheDelegateAndOnlyReachVisibleRows) {
    orders->sections = {items(30)};
    ui.settle();
    struct Case {
        int row;
        std::vector<std::string> events;
        std::optional<IndexPath> selected;
    };
    const std::vector<Case> cases = {
        {1, {"will 1", "did 1"}, IndexPath{0, 1}},
        {2, {"will 2"}, IndexPath{0, 1}},                                 // refused by willSelect
        {3, {"will 3", "undid 1", "did 4"}, IndexPath{0, 4}},             // redirected to row 4
        {4, {"will 4", "did 4"}, IndexPath{0, 4}},                        // single selection: no deselect
    };
    for (const auto& c : cases) {
        orders->events.clear();
        ASSERT_TRUE(ui.tapRow(table, {0, c.row}));
        EXPECT_EQ(orders->events, c.events) << "row " << c.row;
        EXPECT_EQ(table->indexPathForSelectedRow(), c.selected) << "row " << c.row;
    }
    EXPECT_EQ(ui.tapRowRefused(table, {0, 25}), "row 0.25 is not on screen");
    EXPECT_EQ(ui.tapRowRefused(table, {0, 30}), "no row 0.30");
    ui.scrollTo(table, 44 * 20);
    EXPECT_TRUE(ui.tapRow(table, {0, 25}));

    table->setAllowsMultipleSelection(true);
    orders->events.clear();
    ui.tapRow(table, {0, 26});
    ui.tapRow(table, {0, 25});
    EXPECT_EQ(orders->events, (std::vector<std::string>{"will 26", "did 26", "undid 25"}));
    EXPECT_EQ(table->indexPathsForSelectedRows(), (std::vector<IndexPath>{{0, 26}}));
}

TEST_F(UiTableTest, SwipeDeleteCommitsThroughTheDataSource) {
    class Deleting : public Orders {
    public:
        void commitEditingStyle(TableView& t, TableViewCellEditingStyle style, IndexPath p) override {
            ASSERT_EQ(style, TableViewCellEditingStyle::Delete);
            sections[p.section].erase(sections[p.section].begin() + p.row);
            t.deleteRows({p});
        }
    };
    auto source = std::make_shared<Deleting>();
    source->sections = {items(3)};
    table->setDataSource(source);
    table->setDelegate(source);
    table->reloadData();
    auto actions = table->trailingSwipeActions({0, 1});
    ASSERT_EQ(actions.actions.size(), 1u);
    EXPECT_EQ(actions.actions[0]->title(), "Delete");
    EXPECT_TRUE(actions.actions[0]->perform(*table));
    EXPECT_EQ(table->numberOfRows(0), 2);
    EXPECT_EQ(table->cellForRow({0, 1})->textLabel()->text(), "Order 2");
}

TEST_F(UiTableTest, ConsoleTapsRowsByTheTablesNumber) {
    orders->sections = {items(3)};
    ui.settle();
    std::ostringstream out;
    Console console(out, window);
    console.show();
    EXPECT_NE(out.str().find("TableView #1 rows=[3]"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("TableViewCell row=0.2"), std::string::npos) << out.str();
    console.execute("row 1 0 1");
    EXPECT_EQ(orders->events, (std::vector<std::string>{"will 1", "did 1"}));
    console.execute("row 1 0 9");
    EXPECT_NE(out.str().find("! refused: no row 0.9"), std::string::npos) << out.str();
}

}  // namespace ui_table_test
