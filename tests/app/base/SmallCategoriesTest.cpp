// Button callbacks, link marking, on-display check, date range and the MD5 text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/base/ButtonBlock.h"
#include "app/core/base/SmallCategories.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoop.h"
#include "tests/support/TestCase.h"

namespace small_categories_test {

namespace ui = platform::ui;
namespace ButtonBlock = corvanta::ButtonBlock;
using platform::Date;

class SmallCategoriesTest : public platform::testing::TestCase {};

TEST_F(SmallCategoriesTest, TouchInsideRunsLatestCallbackOncePerTap) {
    auto button = ui::Button::create();
    std::vector<std::string> ran;
    ButtonBlock::setAction(button, "TouchInside", [&] { ran.push_back("first"); });
    // A reused cell sets its button again: only the new callback runs, once.
    ButtonBlock::setAction(button, "TouchInside", [&] { ran.push_back("second"); });
    ButtonBlock::setAction(button, "LongPress", [&] { ran.push_back("other name"); });
    button->sendActions(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(ran, (std::vector<std::string>{"second"}));

    // The sender kind replaces the plain one and gets the tapped button.
    std::shared_ptr<ui::Button> got;
    ButtonBlock::setActionWithSender(button, "TouchInside", [&](const std::shared_ptr<ui::Button>& b) { got = b; });
    button->sendActions(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(got, button);
    EXPECT_EQ(ran.size(), 1u);
    EXPECT_FALSE(ButtonBlock::action(button, "TouchInside"));
    EXPECT_EQ(ButtonBlock::actions(button).size(), 2u);

    // Each button keeps its own dictionary; replacing it drops the old callbacks.
    auto other = ui::Button::create();
    other->sendActions(ui::ControlEvent::TouchUpInside);
    EXPECT_TRUE(ButtonBlock::actions(other).empty());
    ButtonBlock::setActions(button, {});
    got.reset();
    button->sendActions(ui::ControlEvent::TouchUpInside);
    EXPECT_FALSE(got);
}

TEST_F(SmallCategoriesTest, SetAsLinkMarksOnlyTheFirstOccurrence) {
    ui::AttributedString text("Café terms: see terms");
    EXPECT_TRUE(corvanta::AttributedStringLink::setAsLink(text, "terms", "https://example.test/terms"));
    // UTF-16 positions: "Café " is five units.
    EXPECT_EQ(text.attributesAt(5).link, "https://example.test/terms");
    EXPECT_EQ(text.attributesAt(9).link, "https://example.test/terms");
    EXPECT_FALSE(text.attributesAt(10).link);
    EXPECT_FALSE(text.attributesAt(16).link);

    ui::AttributedString plain("nothing here");
    EXPECT_FALSE(corvanta::AttributedStringLink::setAsLink(plain, "Terms", "x"));
    EXPECT_FALSE(corvanta::AttributedStringLink::setAsLink(plain, "", "x"));
    EXPECT_EQ(plain, ui::AttributedString("nothing here"));
}

TEST_F(SmallCategoriesTest, IsVisibleNeedsLoadedViewInWindow) {
    auto never = ui::ViewController::create();
    EXPECT_FALSE(corvanta::ViewControllerHelper::isVisible(*never));
    EXPECT_FALSE(never->isViewLoaded());

    auto loaded = ui::ViewController::create();
    (void)loaded->view();
    EXPECT_FALSE(corvanta::ViewControllerHelper::isVisible(*loaded));

    auto window = ui::Window::create(ui::Rect{0, 0, 375, 667});
    auto shown = ui::ViewController::create();
    window->setRootViewController(shown);
    window->makeKeyAndVisible();
    platform::testing::pump();
    EXPECT_TRUE(corvanta::ViewControllerHelper::isVisible(*shown));
    shown->view()->removeFromSuperview();
    EXPECT_FALSE(corvanta::ViewControllerHelper::isVisible(*shown));
}

TEST_F(SmallCategoriesTest, IsBetweenDateCountsBothEnds) {
    const Date first(1000), last(2000);
    struct Case {
        double at;
        Date from, to;
        bool inside;
    };
    const Case cases[] = {
        {1000, first, last, true}, {2000, first, last, true}, {1500, first, last, true},
        {999, first, last, false}, {2001, first, last, false}, {1500, last, first, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        EXPECT_EQ(corvanta::DateUtil::isBetweenDate(Date(c.at), c.from, c.to), c.inside);
    }
}

TEST_F(SmallCategoriesTest, Md5OfTextBeforeFirstZero) {
    const std::pair<std::string, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {std::string("abc\0def", 7), "900150983cd24fb0d6963f7d28e17f72"},
        {"Müller", "e35bc0a78f1c870124dfc1bbbd23721f"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(corvanta::StringMD5::MD5(text), expected);
    }
}

}  // namespace small_categories_test
