// The popup container on the application window: box geometry by child kind and screen,
// replacement, hiding and removal.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/base/PopupVC.h"
#include "app/core/base/dateTimePickerVC.h"
#include "app/reports/SelectionListVC.h"
#include "app/shell/AppDelegate.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoop.h"
#include "tests/support/TestCase.h"

namespace popup_vc_test {

using corvanta::PopupVC;
using corvanta::SelectionListVC;
namespace ui = platform::ui;

std::shared_ptr<SelectionListVC> listOf(int rows, int listType = 0) {
    auto list = SelectionListVC::create();
    list->listType = listType;
    for (int i = 0; i < rows; ++i) list->items.push_back("Item " + std::to_string(i));
    return list;
}

class PopupVCTest : public platform::testing::TestCase {
protected:
    PopupVCTest() { useWindow(375, 667, ui::UserInterfaceIdiom::Phone); }

    void useWindow(double width, double height, ui::UserInterfaceIdiom idiom) {
        ui::DeviceTraits traits;
        traits.idiom = idiom;
        traits.bounds = {0, 0, width, height};
        ui::Screen::setTraits(traits);
        window = ui::Window::create(ui::Rect{0, 0, width, height});
        window->setRootViewController(ui::ViewController::create());
        window->makeKeyAndVisible();
        corvanta::AppDelegate::shared()->window = window;
        platform::testing::pump();
    }

    std::vector<std::shared_ptr<ui::View>> overlays() const {
        std::vector<std::shared_ptr<ui::View>> found;
        for (const auto& v : window->subviews()) {
            if (v->tag() == PopupVC::kPopupTag) found.push_back(v);
        }
        return found;
    }

    // overlay > [dimming, scroll > box]
    std::shared_ptr<ui::View> box() const {
        auto all = overlays();
        if (all.size() != 1 || all[0]->subviews().size() != 2) return nullptr;
        const auto& scroll = all[0]->subviews()[1];
        return scroll->subviews().empty() ? nullptr : scroll->subviews()[0];
    }

    std::shared_ptr<ui::Window> window;
};

TEST_F(PopupVCTest, BoxFitsTheChildKindOnA375Phone) {
    // s(x) = x; the separator is 1 high, so the content starts at 46 and may be 667 - 146 = 521.
    struct Case {
        const char* name;
        std::function<std::shared_ptr<ui::ViewController>()> child;
        double contentHeight;
    };
    const Case cases[] = {
        {"date picker", [] { return corvanta::dateTimePickerVC::create(); }, 350},
        {"short list", [] { return listOf(3); }, 70 + 3 * 44},
        {"short check list", [] { return listOf(3, 3); }, 70 + 51 + 3 * 44},
        {"long list is cut", [] { return listOf(40); }, 521},
        {"other screen", [] { return ui::ViewController::create(); }, 521},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto popup = PopupVC::create();
        auto child = c.child();
        popup->showPopup(child, "Select Task");
        EXPECT_TRUE(overlays().empty()) << "built on a later turn";
        platform::testing::pump();
        auto b = box();
        ASSERT_TRUE(b);
        const auto overlay = overlays()[0];
        EXPECT_EQ(overlay->frame(), (ui::Rect{0, 0, 375, 667}));
        EXPECT_DOUBLE_EQ(overlay->subviews()[0]->alpha(), 0.75);
        EXPECT_DOUBLE_EQ(b->frame().width(), 335);
        EXPECT_DOUBLE_EQ(b->frame().height(), 46 + c.contentHeight);
        EXPECT_DOUBLE_EQ(b->center().x, 187.5);
        EXPECT_DOUBLE_EQ(b->center().y, 333.5);
        EXPECT_TRUE(b->clipsToBounds());
        auto title = std::dynamic_pointer_cast<ui::Label>(b->subviews()[0]);
        ASSERT_TRUE(title);
        EXPECT_EQ(title->text(), "Select Task");
        EXPECT_EQ(title->frame(), (ui::Rect{0, 0, 335, 45}));
        const auto content = b->subviews()[2];
        EXPECT_EQ(content->frame(), (ui::Rect{0, 46, 335, c.contentHeight}));
        EXPECT_EQ(child->view()->superview(), content);
        EXPECT_EQ(child->view()->frame(), content->bounds());
        EXPECT_EQ(popup->childcontroller(), child);
        popup->removePopup();
        platform::testing::pump();
        EXPECT_TRUE(overlays().empty());
        EXPECT_FALSE(popup->childcontroller());
    }
}

TEST_F(PopupVCTest, ListFitsItsTableIntoTheRoomLeft) {
    struct Case {
        int rows, listType;
        double available, answer, table;
    };
    const Case cases[] = {
        {3, 0, 500, 70 + 132, 132},
        {20, 0, 500, 500, 430},
        {20, 3, 500, 500, 379},
        {0, 0, 500, 70, 0},
        {5, 0, 50, 70, 0},  // no room at all: the list shrinks to nothing, never below
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows, type " + std::to_string(c.listType));
        auto list = listOf(c.rows, c.listType);
        double answer = -1;
        list->tableContentSizeInMainviewHeight(c.available, [&](double h) { answer = h; });
        EXPECT_DOUBLE_EQ(answer, c.answer) << "answered before returning";
        EXPECT_DOUBLE_EQ(list->tableHeightConstraint()->constant(), c.table);
        EXPECT_EQ(list->tableView()->numberOfRows(0), c.rows);
    }
}

TEST_F(PopupVCTest, PadBoxIsSixTenthsOfTheScreen) {
    useWindow(1024, 768, ui::UserInterfaceIdiom::Pad);
    auto popup = PopupVC::create();
    popup->showPopup(corvanta::dateTimePickerVC::create(), "Date");
    platform::testing::pump();
    auto b = box();
    ASSERT_TRUE(b);
    EXPECT_NEAR(b->frame().width(), 614.4, 1e-9);
    EXPECT_DOUBLE_EQ(b->center().x, 512);
    EXPECT_DOUBLE_EQ(b->center().y, 384);
}

TEST_F(PopupVCTest, OneOverlayAtATimeAndHideShowRemoveWithoutOneDoNothing) {
    auto first = PopupVC::create();
    auto second = PopupVC::create();
    auto firstChild = ui::ViewController::create();
    // Nothing on the window yet.
    first->hidePopup();
    first->showPopup();
    second->removePopup();
    platform::testing::pump();
    EXPECT_TRUE(overlays().empty());

    first->showPopup(firstChild, "One");
    platform::testing::pump();
    second->showPopup(listOf(2), "Two");
    platform::testing::pump();
    ASSERT_EQ(overlays().size(), 1u);
    auto title = std::dynamic_pointer_cast<ui::Label>(box()->subviews()[0]);
    EXPECT_EQ(title->text(), "Two");

    first->hidePopup();
    platform::testing::pump();
    EXPECT_TRUE(overlays()[0]->isHidden());
    first->showPopup();
    platform::testing::pump();
    EXPECT_FALSE(overlays()[0]->isHidden());

    // The first popup still holds its child; its removal takes whatever overlay is up.
    EXPECT_EQ(first->childcontroller(), firstChild);
    first->removePopup();
    platform::testing::pump();
    EXPECT_TRUE(overlays().empty());
    EXPECT_FALSE(first->childcontroller());
    EXPECT_TRUE(second->childcontroller());
    second->removePopup();
    platform::testing::pump();
    EXPECT_FALSE(second->childcontroller());
}

}  // namespace popup_vc_test
