#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/StackView.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/Utf16.h"
#include "tests/support/TestCase.h"

namespace ui_values_test {

using namespace platform::ui;

class UiValuesTest : public platform::testing::TestCase {};

TEST_F(UiValuesTest, Utf16RangesCountSurrogatePairsAsTwoUnits) {
    struct Case {
        std::string text;
        TextRange range;
        std::string replacement;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"abc", {1, 1}, "X", "aXc"},
        {"a😀b", {1, 2}, "", "ab"},
        {"ä😀", {3, 0}, "!", "ä😀!"},
        {"abc", {2, 10}, "", "ab"},
        {"abc", {9, 0}, "d", "abcd"},
    };
    for (const auto& c : cases) EXPECT_EQ(utf16::replace(c.text, c.range, c.replacement), c.expected) << c.text;
    EXPECT_EQ(utf16::length("a😀ä"), 4u);
    EXPECT_EQ(utf16::decode(utf16::encode("a😀ä")), "a😀ä");
}

TEST_F(UiValuesTest, AttributedRunsSplitAndMergeOnUtf16Ranges) {
    TextAttributes bold;
    bold.font = Font::boldSystemFont(14);
    TextAttributes red;
    red.foregroundColor = Color::red();
    AttributedString s("Label: 😀 value", bold);
    s.addAttributes(red, {7, 2});
    ASSERT_EQ(s.runs().size(), 3u);
    EXPECT_EQ(s.runs()[1].range, (TextRange{7, 2}));
    EXPECT_EQ(s.runs()[1].attributes.font, bold.font) << "merged, not replaced";
    EXPECT_EQ(s.description(),
              "[\"Label: \" font=\"System-Bold 14\"] [\"😀\" font=\"System-Bold 14\" color=red] [\" value\" font=\"System-Bold 14\"]");
    s.setAttributes(bold, {7, 2});
    EXPECT_EQ(s.runs().size(), 1u) << "equal neighbours merge";
    TextAttributes link;
    link.link = "https://example.invalid";
    s.append(" (h)", link);
    EXPECT_EQ(s.length(), 19u);
    EXPECT_EQ(s.attributesAt(16).link, "https://example.invalid");
}

TEST_F(UiValuesTest, TheDefaultMeasurerIsFixedAndReplaceable) {
    struct Case {
        std::string text;
        double width;
        int lines;
        Size expected;
    };
    const std::vector<Case> cases = {
        {"", 0, 1, {0, 0}},
        {"Orders", 0, 1, {48, 21}},       // 6 x 8, 17 x 1.2 rounded up
        {"Orders", 24, 0, {24, 41}},      // three per line, two lines
        {"Orders", 24, 1, {24, 21}},
        {"ab\ncdef", 0, 0, {32, 41}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextMeasurer::current()->measure(c.text, Font::systemFont(17), c.width, c.lines), c.expected) << c.text;

    auto label = Label::create();
    label->setText("Status");
    label->sizeToFit();
    EXPECT_EQ(label->frame().size, (Size{48, 21}));

    struct Wide : TextMeasurer {
        Size measure(std::string_view text, const Font&, double, int) const override {
            return {static_cast<double>(text.size()) * 100, 10};
        }
    };
    TextMeasurer::setCurrent(std::make_shared<Wide>());
    EXPECT_EQ(label->sizeThatFits({}), (Size{600, 10}));
}

TEST_F(UiValuesTest, ButtonValuesFallBackToTheNormalState) {
    auto b = Button::create();
    b->setTitle("Start");
    b->setTitle("Stop", ControlState::Selected);
    b->setTitleColor(Color::rgb255(237, 27, 36), ControlState::Normal);
    struct Case {
        bool selected;
        bool enabled;
        std::string title;
    };
    for (const auto& c : std::vector<Case>{{false, true, "Start"}, {true, true, "Stop"}, {false, false, "Start"}}) {
        b->setSelected(c.selected);
        b->setEnabled(c.enabled);
        EXPECT_EQ(b->currentTitle(), c.title);
        EXPECT_EQ(b->titleLabel().text(), c.title);
        EXPECT_EQ(b->currentTitleColor().description(), "rgba(237,27,36,1)");
    }
}

TEST_F(UiValuesTest, StackViewsLeaveHiddenViewsOutOfTheLayout) {
    auto a = View::create({0, 0, 40, 10}), b = View::create({0, 0, 30, 10}), c = View::create({0, 0, 20, 10});
    auto stack = StackView::create({a, b, c});
    stack->setFrame({0, 0, 200, 50});
    stack->setSpacing(5);
    b->setHidden(true);
    EXPECT_EQ(stack->sizeThatFits({}), (Size{65, 10}));
    stack->layoutIfNeeded();
    EXPECT_EQ(a->frame(), (Rect{0, 0, 40, 50}));
    EXPECT_EQ(c->frame(), (Rect{45, 0, 20, 50}));
    stack->removeArrangedSubview(c);
    EXPECT_EQ(c->superview(), stack) << "removal from the arrangement keeps the subview";
}

}  // namespace ui_values_test
