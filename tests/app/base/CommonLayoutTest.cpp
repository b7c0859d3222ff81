#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/base/ButtonBlock.h"
#include "app/core/base/Common.h"
#include "app/core/base/NewCommon.h"
#include "app/core/base/ScreenFrame.h"
#include "app/core/base/dateTimePickerVC.h"
#include "app/core/support/LocalizeManager.h"
#include "platform/UserDefaults.h"
#include "platform/device/UrlOpener.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoop.h"
#include "tests/support/TestCase.h"
#include "tests/support/UiDriver.h"

namespace common_layout_test {

using corvanta::Common;
namespace ui = platform::ui;

// Every title is as wide as the number in it, so widths are chosen by the test.
class WidthIsTheText : public ui::TextMeasurer {
public:
    ui::Size measure(std::string_view text, const ui::Font& font, double maxWidth, int lines) const override {
        if (!text.empty() && text.front() == 'w') {
            return {std::stod(std::string(text.substr(1))), font.lineHeight()};
        }
        return TextMeasurer::measure(text, font, maxWidth, lines);
    }
};

void useDevice(ui::UserInterfaceIdiom idiom, double width) {
    auto traits = ui::Screen::traits();
    traits.idiom = idiom;
    traits.bounds = {0, 0, width, 667};
    traits.safeAreaInsets = {20, 0, 0, 0};
    ui::Screen::setTraits(traits);
}

class CommonLayoutTest : public platform::testing::TestCase {
protected:
    CommonLayoutTest() { ui::TextMeasurer::setCurrent(std::make_shared<WidthIsTheText>()); }

    std::vector<std::shared_ptr<ui::Button>> buttonsOf(const std::shared_ptr<ui::View>& bar) {
        std::vector<std::shared_ptr<ui::Button>> out;
        for (const auto& view : bar->viewWithTag(Common::kButtonRowTag)->subviews()) {
            out.push_back(std::dynamic_pointer_cast<ui::Button>(view));
        }
        return out;
    }

    std::shared_ptr<Common> screen = std::make_shared<Common>();
};

TEST_F(CommonLayoutTest, DesignSizesScaleWithTheScreen) {
    struct Case {
        ui::UserInterfaceIdiom idiom;
        double width, s10, filter;
    };
    const Case cases[] = {
        {ui::UserInterfaceIdiom::Phone, 375, 10, 313},
        {ui::UserInterfaceIdiom::Phone, 414, 11.04, 350 - 30 * 414 / 375.0 - 7 * 414 / 375.0},
        {ui::UserInterfaceIdiom::Pad, 768, 10 + 2 * 768 / 375.0, 350 - (30 + 2 * 768 / 375.0) - (7 + 2 * 768 / 375.0)},
        {ui::UserInterfaceIdiom::Pad, 1024, 10 + 2 * 1024 / 375.0, 302.0773},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        useDevice(c.idiom, c.width);
        EXPECT_NEAR(Common::scaledSize(10), c.s10, 1e-9);
        EXPECT_NEAR(Common::filterViewWidth(), c.filter, 1e-3);
    }
}

TEST_F(CommonLayoutTest, NaturalWidthBarPlacesButtonsSideBySideOrStacked) {
    struct Case {
        const char* name;
        std::vector<std::string> titles;  // "wN": a title N points wide
        std::vector<double> xs, ys;
        double rowWidth, barHeight;
    };
    // Insets add 10 to each width; safe width 375 - spacing x (n + 1) decides the stacking.
    const Case cases[] = {
        {"one", {"w90"}, {0}, {0}, 100, 45},
        {"two", {"w90", "w110"}, {0, 110}, {0, 0}, 240, 45},
        {"stacked, wider after narrower", {"w190", "w240"}, {0, 0}, {0, 45}, 250, 90},
        {"stacked, narrower after wider", {"w240", "w190"}, {0, 25}, {0, 45}, 250, 90},
        {"none", {}, {}, {}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> tapped;
        auto bar = screen->createButtonViewForWidth(375, c.titles, [&](const std::shared_ptr<ui::Button>& sender) {
            tapped.push_back(sender->tag());
        });
        EXPECT_EQ(bar->superview(), screen->view());
        EXPECT_EQ(bar->tag(), Common::kButtonBarTag);
        auto row = bar->viewWithTag(Common::kButtonRowTag);
        ASSERT_TRUE(row);
        auto buttons = buttonsOf(bar);
        ASSERT_EQ(buttons.size(), c.titles.size());
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i]->tag(), static_cast<int>(i));
            EXPECT_DOUBLE_EQ(buttons[i]->frame().x(), c.xs[i]);
            EXPECT_DOUBLE_EQ(buttons[i]->frame().y(), c.ys[i]);
            EXPECT_DOUBLE_EQ(buttons[i]->frame().height(), 40);
            EXPECT_EQ(buttons[i]->backgroundColor(), ui::Color::rgb255(237, 27, 36));
            buttons[i]->sendActions(ui::ControlEvent::TouchUpInside);
        }
        EXPECT_DOUBLE_EQ(row->frame().width(), c.rowWidth);
        EXPECT_DOUBLE_EQ(row->frame().x(), (375 - c.rowWidth) / 2);
        EXPECT_DOUBLE_EQ(bar->frame().height(), c.barHeight);
        EXPECT_EQ(tapped.size(), c.titles.size());
    }
}

TEST_F(CommonLayoutTest, FixedWidthBarHeightFollowsTheLanguage) {
    struct Case {
        const char* language;
        double buttonHeight;
    };
    for (const Case c : {Case{"", 50}, Case{"1", 50}, Case{"2", 100}}) {
        SCOPED_TRACE(c.language);
        platform::UserDefaults::standard()->set("lastlanguageCode", platform::Value(c.language));
        auto bar = screen->createButtonViewForWidthFixedWidth(375, {"A", "B"}, {});
        auto buttons = buttonsOf(bar);
        ASSERT_EQ(buttons.size(), 2u);
        EXPECT_DOUBLE_EQ(buttons[0]->frame().width(), 147.5);
        EXPECT_DOUBLE_EQ(buttons[1]->frame().x(), 157.5);
        EXPECT_DOUBLE_EQ(buttons[0]->frame().height(), c.buttonHeight);
        EXPECT_EQ(buttons[0]->titleLabel().numberOfLines(), 2);
        auto row = bar->viewWithTag(Common::kButtonRowTag);
        EXPECT_DOUBLE_EQ(row->frame().width(), 315);
        EXPECT_DOUBLE_EQ(row->frame().x(), 30);
        EXPECT_DOUBLE_EQ(bar->frame().height(), c.buttonHeight + 5);
    }
}

TEST_F(CommonLayoutTest, FirstMatchIgnoringCaseIsStyledAndEmptyPartsAreLeftOut) {
    const ui::Font bold = ui::Font::named("Helvetica-CondensedBold", 16);
    ui::AttributedString text("Order ORDER order");
    Common::setFontColorForText("order", bold, ui::Color::red(), text);
    ASSERT_EQ(text.runs().size(), 2u);
    EXPECT_EQ(text.attributesAt(0).font, bold);
    EXPECT_EQ(text.attributesAt(6).font, std::nullopt);
    ui::AttributedString unchanged("abc");
    Common::setFontColorForText("zz", bold, ui::Color::red(), unchanged);
    EXPECT_EQ(unchanged, ui::AttributedString("abc"));

    struct Case {
        const char* label;
        const char* value;
        const char* separator;
        const char* text;
    };
    const Case cases[] = {
        {"Task", "T1", " ", "Task T1"}, {"Task", "", " ", "Task"}, {"", "T1", " ", "T1"}, {"Task", "T1", "", "TaskT1"},
    };
    for (const auto& c : cases) {
        auto joined = Common::labelAndValueAttributedText(c.label, c.value, bold, bold, ui::Color::black(),
                                                          ui::Color::red(), c.separator);
        EXPECT_EQ(joined.string(), c.text);
    }
}

TEST_F(CommonLayoutTest, LineCountsAndHeightsFollowTheMeasuredText) {
    auto label = ui::Label::create({0, 0, 100, 30});
    label->setFont(ui::Font::named("F", 10));
    EXPECT_EQ(Common::countlinesoflabel(label), 0);
    label->setText("w50");
    EXPECT_EQ(Common::countlinesoflabel(label), 1);
    auto tall = ui::Label::create({0, 0, 40, 50});
    tall->setFont(ui::Font::named("F", 10));
    tall->setText("a much longer text");  // default measurer: 8 points a character
    EXPECT_GT(Common::countlinesoflabel(tall), 1);
    EXPECT_EQ(Common::calculatemaxlinesforlabels({}), 1);
    EXPECT_EQ(Common::calculatemaxlinesforlabels({label}), 1);
    EXPECT_DOUBLE_EQ(Common::calculatemaxheightforlabels({}), 0);
    EXPECT_DOUBLE_EQ(Common::calculatemaxheightforlabels({label, tall}), 50);

    auto button = ui::Button::create(ui::Button::Type::System, {0, 0, 40, 30});
    button->setTitle("a much longer text");
    EXPECT_DOUBLE_EQ(Common::calculateheightforbutton(button), 60);
    EXPECT_EQ(button->titleLabel().numberOfLines(), 2);
    EXPECT_DOUBLE_EQ(Common::calculateheightforbuttonwithframe(button, {0, 0, 1000, 25}), 25);
    EXPECT_DOUBLE_EQ(Common::calculatemaxheightforbuttonss({}), 0);
}

TEST_F(CommonLayoutTest, PhoneCallDialsDigitsOrTellsOfAMissingNumber) {
    auto window = ui::Window::create({0, 0, 375, 667});
    window->setRootViewController(ui::ViewController::create());
    window->makeKeyAndVisible();
    platform::testing::pump();
    auto opener = platform::device::UrlOpener::shared();
    opener->setOpenableSchemes({"telprompt"});
    Common::sendCallAction("+1 555 0100");
    platform::testing::pump();
    ASSERT_EQ(opener->openedURLs().size(), 1u);
    EXPECT_EQ(opener->openedURLs()[0], "telprompt://15550100");

    for (const char* missing : {"", "N/A"}) {
        Common::sendCallAction(missing);
        platform::testing::pump();
        auto alert = std::dynamic_pointer_cast<ui::AlertController>(window->topPresentedViewController());
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->message(), corvanta::LocalizeManager::localizedStringForKey("nocontactfound"));
        ASSERT_TRUE(alert->chooseAction(alert->actions()[0]));
        platform::testing::pump();
    }
    EXPECT_EQ(opener->openedURLs().size(), 1u);
}

TEST_F(CommonLayoutTest, BlockActionIsReplacedByName) {
    auto button = ui::Button::create(ui::Button::Type::System, {0, 0, 10, 10});
    std::vector<std::string> runs;
    corvanta::ButtonBlock::setAction(button, "TouchInside", [&] { runs.push_back("first"); });
    corvanta::ButtonBlock::setAction(button, "TouchInside", [&] { runs.push_back("second"); });
    corvanta::ButtonBlock::setAction(button, "Other", [&] { runs.push_back("other"); });
    button->sendActions(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(runs, std::vector<std::string>{"second"});
    ASSERT_TRUE(corvanta::ButtonBlock::action(button, "Other"));
    EXPECT_FALSE(corvanta::ButtonBlock::action(button, "Missing"));
}

TEST_F(CommonLayoutTest, ScreenMetrics) {
    auto traits = ui::Screen::traits();
    traits.safeAreaInsets = {44, 47, 34, 47};
    traits.bounds = {0, 0, 844, 390};
    ui::Screen::setTraits(traits);
    // The insets are the key window's.
    auto window = ui::Window::create();
    window->makeKeyAndVisible();
    EXPECT_FLOAT_EQ(corvanta::ScreenFrame::safeAreaWidth(), 750);
    double height = 0;
    corvanta::dateTimePickerVC::viewContentSizeInMainviewHeight(900, [&](double h) { height = h; });
    EXPECT_EQ(height, 350);
}

TEST(NewCommonTest, CardValuesOfTheKnownKeys) {
    using corvanta::NewCommon;
    using platform::Value;
    const Value record = Value::dictionary({
        {"Name", Value("  Big \t  Tractor ")},
        {"Note", Value("line\none")},
        {"Blank", Value(" \t ")},
        {"PromiseDate", Value("03/15/2025")},
        {"NoPromise", Value("1/1/1970")},
        {"EstimatedStartTimeString", Value("03/15/2025 02:05:00 PM")},
        {"EstStartTime", Value("1970-01-01T00:00:00")},
        {"EstEndTime", Value("2025-03-15T1970")},
    });
    struct Case {
        const char* key;
        bool desc, lineBreak;
        const char* expected;
    };
    const Case cases[] = {
        {"Name", false, false, "Big Tractor"},
        {"Note", false, false, "line\none"},
        {"Missing", true, true, "\n (N/A)"},
        {"Blank", false, false, "N/A"},
        {"PromiseDate", true, false, " (15-Mar-2025)"},
        {"EstimatedStartTimeString", false, false, "15-Mar-2025 | 14:05"},
        {"EstStartTime", false, true, "N/A"},
        {"EstEndTime", false, false, "2025-03-15T1970"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(NewCommon::getValueFromDictionaryforKey(c.key, 0, c.desc, c.lineBreak, record), c.expected);
    }
    const Value promise = Value::dictionary({{"PromiseDate", Value("1/1/1970")}});
    EXPECT_EQ(NewCommon::getValueFromDictionaryforKey("PromiseDate", 0, false, true, promise), "N/A");
    EXPECT_EQ(NewCommon::stringtodatestring("2025-03-15"), "");
    EXPECT_EQ(NewCommon::removewhitespace(" a \t b\n c "), "a b\n c");

    const auto date = NewCommon::datefromstring1("2025-03-15T10:20:45", "UTC");
    ASSERT_TRUE(date);
    EXPECT_EQ(static_cast<long long>(date->timeIntervalSinceReferenceDate()) % 60, 0);
    EXPECT_FALSE(NewCommon::datefromstring1("15/03/2025", "UTC"));
}

}  // namespace common_layout_test
