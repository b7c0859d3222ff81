#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/base/Common.h"
#include "app/core/support/LocalizeManager.h"
#include "app/shell/AppDelegate.h"
#include "platform/Value.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressRing.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/TextMeasurer.h"
#include "tests/support/TestCase.h"

namespace common_order_summary_test {

using corvanta::AppDelegate;
using corvanta::Common;
using platform::Value;
namespace ui = platform::ui;

std::string L(const std::string& key) { return corvanta::LocalizeManager::localizedStringForKey(key); }

// The default measurer: 8 points a character, lines of 1.2 x the font size.
double textWidth(const std::string& text) { return 8.0 * static_cast<double>(text.size()); }

// An order whose texts each fit one line of their column on a 375-point phone; its dates
// ("dd-MMM-yyyy | hh:mm a") wrap to two lines each in the dates column.
Value baseOrder() {
    return Value::dictionary({
        {"ServiceOrderNo", Value("SO1")},
        {"ServiceOrderSegmentNo", Value("10")},
        {"ServiceOrderStatus", Value("Open")},
        {"Action", Value("Accepted")},
        {"Customer", Value("ACME")},
        {"CustomerCode", Value("C1")},
        {"DisplayWorksiteAddress", Value("Main St 1")},
        {"JobDescription", Value("Repair")},
        {"JobCode", Value("J1")},
        {"ComponentDescription", Value("Engine")},
        {"ComponentCode", Value("E1")},
        {"ModelDescription", Value("M100")},
        {"ModelNo", Value("M1")},
        {"SerialNo", Value("S")},
        {"ServiceOrderDescription", Value("Fix pump")},
        {"CustomerMachineNo", Value("CM1")},
        {"EstStartTime", Value("2025-06-16T08:00:00")},
        {"EstEndTime", Value("2025-06-16T12:00:00")},
    });
}

Value scheduled(Value order) {
    order.set("EstimatedStartTime", Value("2025-06-16T08:00:00"));
    order.set("EstimatedEndTime", Value("2025-06-16T12:00:00"));
    return order;
}

void collect(const std::shared_ptr<ui::View>& view, const std::function<bool(const ui::View&)>& match,
             std::vector<std::shared_ptr<ui::View>>& out) {
    if (match(*view)) out.push_back(view);
    for (const auto& sub : view->subviews()) collect(sub, match, out);
}

std::vector<std::shared_ptr<ui::View>> all(const std::shared_ptr<ui::View>& root,
                                           const std::function<bool(const ui::View&)>& match) {
    std::vector<std::shared_ptr<ui::View>> out;
    collect(root, match, out);
    return out;
}

// The first view of the type, depth first, that matches.
template <class T>
std::shared_ptr<T> first(const std::shared_ptr<ui::View>& root, const std::function<bool(const T&)>& match) {
    const auto found = all(root, [&](const ui::View& v) {
        auto* typed = dynamic_cast<const T*>(&v);
        return typed && match(*typed);
    });
    return found.empty() ? nullptr : std::dynamic_pointer_cast<T>(found.front());
}

std::shared_ptr<ui::Label> labelWithText(const std::shared_ptr<ui::View>& root, const std::string& text) {
    return first<ui::Label>(root, [&](const ui::Label& l) { return l.text() == text; });
}

std::shared_ptr<ui::Label> datesLabel(const std::shared_ptr<ui::View>& root) {
    return first<ui::Label>(root, [](const ui::Label& l) { return l.text().find("\n\n") != std::string::npos; });
}

std::shared_ptr<ui::ImageView> imageNamed(const std::shared_ptr<ui::View>& root, const std::string& name) {
    return first<ui::ImageView>(root, [&](const ui::ImageView& v) { return v.image() && v.image()->name() == name; });
}

// Legend circles: the round 14-point views.
std::vector<std::shared_ptr<ui::View>> circles(const std::shared_ptr<ui::View>& root) {
    return all(root, [](const ui::View& v) { return v.frame().width() == 14 && v.cornerRadius() == 7; });
}

// Frames compared as text, so a failure shows the numbers.
std::string text(const ui::Rect& r) {
    char out[128];
    std::snprintf(out, sizeof out, "(%g, %g, %g, %g)", r.x(), r.y(), r.width(), r.height());
    return out;
}

double ruleHeight(const std::shared_ptr<ui::View>& root) {
    auto rule = imageNamed(root, "horizontalline_new");
    return rule ? rule->frame().height() : 0;
}

class CommonOrderSummaryTest : public platform::testing::TestCase {
protected:
    CommonOrderSummaryTest() {
        auto traits = ui::Screen::traits();
        traits.idiom = ui::UserInterfaceIdiom::Phone;
        traits.bounds = {0, 0, 375, 667};
        ui::Screen::setTraits(traits);
    }

    void grantAddSegment(bool view) {
        app->emp->dict()["AccessRights"] = Value::list(
            {Value::dictionary({{"addSOS", Value::dictionary({{"View", Value(view ? "true" : "false")}})}})});
    }

    std::shared_ptr<AppDelegate> app = AppDelegate::shared();
    std::shared_ptr<Common> screen = std::make_shared<Common>();
};

// The 375-point layout: X = 20, C = 335, cw = 157.5; text lines of 17 (14-point) and 22
// (18-point); dates of 2 + 1 + 2 lines (84).
TEST_F(CommonOrderSummaryTest, GeometryOnTheDesignPhone) {
    // What the case sets up, and what it expects to be shown.
    enum : unsigned {
        Progress = 1,
        Alarms = 2,
        Rule = 4,
        Details = 8,
        Rights = 16,
        AllOrders = 32,
    };
    enum : unsigned { Ring = 1, Travel = 2, AddSegment = 4, Download = 8 };
    struct Case {
        const char* name;
        Value order;
        unsigned setup;
        double height;  // without the bottom rule's own height
        double customerTop;
        double bandTop;
        unsigned shown;
    };
    Value travelling = scheduled(baseOrder());
    travelling.set("IsSegmentStarted", Value("true"));
    travelling.set("IsTravelStarted", Value("true"));
    travelling.set("IsRedAlarmCode", Value("true"));
    Value tallCustomer = baseOrder();
    tallCustomer.set("DisplayWorksiteAddress", Value("a\nb\nc\nd\ne\nf"));  // 7 lines: 118, taller than the dates
    Value alarmsHidden = baseOrder();
    alarmsHidden.set("IsGreenAlarmCode", Value("true"));

    // The band is 112 high in every case: 10 + 17 + 5, then four rows of 17 + 3.
    const std::vector<Case> cases = {
        // Header 22 + 10, the badge's bottom 35 wins: hh 38, y 47; row 84.
        {"list row", baseOrder(), Rule, 252, 47, 137, 0},
        {"no bottom rule", baseOrder(), 0, 252, 47, 137, 0},
        // Not scheduled: no ring even with the setting on.
        {"unscheduled ignores progress", baseOrder(), Progress | Rule, 252, 47, 137, 0},
        // Ring and icon 35 high: hh 48, y 57; legend 6 + 15.
        {"details header", travelling, Progress | Alarms | Details | Rights | AllOrders, 283, 78, 168,
         Ring | Travel | AddSegment | Download},
        {"details without rights or all-orders", travelling, Progress | Alarms | Rule | Details, 283, 78, 168,
         Ring | Travel},
        {"list row ignores rights", travelling, Progress | Alarms | Rule | Rights | AllOrders, 283, 78, 168,
         Ring | Travel},
        {"alarm flags but legend off", alarmsHidden, Rule, 252, 47, 137, 0},
        {"customer taller than the dates", tallCustomer, Rule, 286, 47, 171, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool separator = c.setup & Rule, ringShown = c.shown & Ring, travelShown = c.shown & Travel;
        const bool addShown = c.shown & AddSegment, downloadShown = c.shown & Download;
        app->settings->dict()["IsWorkProgress"] = Value(c.setup & Progress ? "1" : "0");
        app->settings->dict()["ShowAlarmCodes"] = Value(c.setup & Alarms ? "true" : "false");
        app->isAllordersclicked = c.setup & AllOrders;
        grantAddSegment(c.setup & Rights);

        auto view = screen->serviceOrderView(c.order, separator, c.setup & Details);
        ASSERT_TRUE(view);
        ASSERT_EQ(view->subviews().size(), 2u);
        auto badge = std::dynamic_pointer_cast<ui::Button>(view->subviews()[0]);
        auto column = view->subviews()[1];
        ASSERT_TRUE(badge);
        EXPECT_EQ(text(badge->frame()), text(ui::Rect(0, 0, 15, ringShown || travelShown ? 48 : 38)));
        EXPECT_EQ(badge->currentTitle(), std::optional<std::string>("O"));
        EXPECT_FALSE(badge->isUserInteractionEnabled());

        const double rule = separator ? ruleHeight(view) : 0;
        EXPECT_EQ(imageNamed(view, "horizontalline_new") != nullptr, separator);
        EXPECT_EQ(text(view->frame()), text(ui::Rect(0, 0, 375, c.height + rule)));
        EXPECT_EQ(text(column->frame()), text(ui::Rect(20, 0, 355, c.height + rule)));

        auto customer =
            first<ui::Label>(view, [](const ui::Label& l) { return l.text().rfind("ACME (C1)\n", 0) == 0; });
        ASSERT_TRUE(customer);
        EXPECT_DOUBLE_EQ(customer->frame().y(), c.customerTop);
        EXPECT_DOUBLE_EQ(customer->frame().width(), 157.5);

        auto band = first<ui::View>(
            view, [](const ui::View& v) { return v.backgroundColor() == ui::Color::rgb255(252, 251, 252); });
        ASSERT_TRUE(band);
        EXPECT_EQ(text(band->frame()), text(ui::Rect(-20, c.bandTop, 375, 112)));

        auto actionBadge = view->viewWithTag(Common::kOrderActionBadgeTag);
        ASSERT_TRUE(actionBadge);
        const double badgeWidth = textWidth(L("Accepted")) + 30;
        const double r = ringShown ? 35 : 0;
        EXPECT_EQ(text(actionBadge->frame()), text(ui::Rect(335 - (badgeWidth + 5 + r), 10, badgeWidth, 25)));

        auto ring = first<ui::ProgressRing>(view, [](const ui::ProgressRing&) { return true; });
        EXPECT_EQ(ring != nullptr, ringShown);
        if (ring) {
            EXPECT_EQ(text(ring->frame()), text(ui::Rect(300, 5, 35, 35)));  // centred on the badge
        }

        auto icon = imageNamed(view, "timeline_travel");
        EXPECT_EQ(icon != nullptr, travelShown);
        const double numberRight = icon ? icon->frame().x() : actionBadge->frame().x();
        if (icon) {
            EXPECT_EQ(text(icon->frame()), text(ui::Rect(actionBadge->frame().x() - 40, 5, 35, 35)));
        }
        auto number = labelWithText(view, "SO1 - 10");
        ASSERT_TRUE(number);
        EXPECT_EQ(text(number->frame()), text(ui::Rect(0, 10, numberRight - 5, 22)));

        auto add = view->viewWithTag(Common::kAddSegmentButtonTag);
        auto download = view->viewWithTag(Common::kDownloadOfflineButtonTag);
        EXPECT_EQ(add != nullptr, addShown);
        EXPECT_EQ(download != nullptr, downloadShown);
        if (add) {
            EXPECT_EQ(text(add->frame()), text(ui::Rect(335, 0, 30, 30)));
            EXPECT_TRUE(imageNamed(add, "add_segment_icon.png"));
        }
        if (download) {
            EXPECT_EQ(text(download->frame()), text(ui::Rect(335, 32, 30, 30)));
            EXPECT_TRUE(imageNamed(download, "download_fill"));
        }
        auto promised =
            first<ui::Label>(view, [](const ui::Label& l) { return l.text().rfind(L("PromisedDate"), 0) == 0; });
        ASSERT_TRUE(promised);
        EXPECT_EQ(promised->textAlignment(), addShown ? ui::TextAlignment::Left : ui::TextAlignment::Center);
        EXPECT_DOUBLE_EQ(promised->frame().x(), addShown ? 20 : 0);
    }
}

TEST_F(CommonOrderSummaryTest, ActionBadgeAndProgressRing) {
    struct Case {
        const char* name;
        std::optional<std::string> action;
        std::string status, progress;
        std::string title;
        std::optional<ui::Color> background;
        bool travel;
        double ringValue;
    };
    const std::vector<Case> cases = {
        {"travel started", "TravelStarted", "Open", "40", L("Started"), ui::Color::rgb255(252, 170, 21), true, 0.40},
        {"travel stopped", "TravelStopped", "Open", "40", L("Stopped"), ui::Color::rgb255(88, 88, 90), true, 0.40},
        {"complete forces 100", "Completed", "Complete", "40", L("Completed"), ui::Color::rgb255(109, 147, 70), false,
         1.0},
        {"negative progress", "Unactioned", "Open", "-5", L("Unactioned"), ui::Color::rgb255(237, 27, 36), false, 0},
        {"rejected", "Rejected", "Open", "10", L("Rejected"), ui::Color::rgb255(31, 31, 31), false, 0.10},
        {"unknown action", "OnHold", "Open", "10", L("OnHold"), std::nullopt, false, 0.10},
        {"no action", std::nullopt, "Open", "", L("N/A"), std::nullopt, false, 0},
    };
    app->settings->dict()["IsWorkProgress"] = Value("1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Value order = scheduled(baseOrder());
        order.erase("Action");
        if (c.action) order.set("Action", Value(*c.action));
        order.set("ServiceOrderStatus", Value(c.status));
        order.set("WorkProgress", Value(c.progress));
        auto view = screen->serviceOrderView(order, true, false);

        auto badge = std::dynamic_pointer_cast<ui::Button>(view->viewWithTag(Common::kOrderActionBadgeTag));
        ASSERT_TRUE(badge);
        EXPECT_EQ(badge->currentTitle(), std::optional<std::string>(c.title));
        EXPECT_EQ(badge->backgroundColor(), c.background);
        EXPECT_EQ(badge->currentTitleColor(), ui::Color::whiteColor());
        EXPECT_EQ(badge->titleLabel().font(), ui::Font::named("HelveticaNeueLTStd-Md", 16));
        EXPECT_DOUBLE_EQ(badge->cornerRadius(), 12.5);
        EXPECT_EQ(imageNamed(view, "timeline_travel") != nullptr, c.travel);

        auto ring = first<ui::ProgressRing>(view, [](const ui::ProgressRing&) { return true; });
        ASSERT_TRUE(ring);
        EXPECT_DOUBLE_EQ(ring->value() / ring->maxValue(), c.ringValue);
    }
}

TEST_F(CommonOrderSummaryTest, AlarmLegendPlacesOnlyTheSetFlags) {
    app->settings->dict()["ShowAlarmCodes"] = Value("true");
    struct Case {
        const char* name;
        std::vector<const char*> flags;
        std::vector<double> xs;
        std::vector<std::string> captions;
    };
    const double E = 325;
    const std::vector<Case> cases = {
        {"all four",
         {"IsRedAlarmCode", "IsYellowAlarmCode", "IsGreenAlarmCode", "IsGreyAlarmCode"},
         {0, E / 3, 2 * E / 3, E},
         {L("highlabel"), L("mediumlabel"), L("lowlabel")}},
        {"low and grey", {"IsGreenAlarmCode", "IsGreyAlarmCode"}, {0, E / 3}, {L("lowlabel")}},
        {"none set", {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Value order = baseOrder();
        for (const char* flag : c.flags) order.set(flag, Value("true"));
        // A flag reading "N/A" counts as unset.
        if (order["IsYellowAlarmCode"].isNull()) order.set("IsYellowAlarmCode", Value("N/A"));
        auto view = screen->serviceOrderView(order, true, false);

        auto dots = circles(view);
        ASSERT_EQ(dots.size(), c.xs.size());
        for (std::size_t k = 0; k < dots.size(); ++k) {
            EXPECT_NEAR(dots[k]->frame().x(), c.xs[k], 1e-9);
            EXPECT_DOUBLE_EQ(dots[k]->frame().y(), 47);
            EXPECT_EQ(dots[k]->borderColor(), ui::Color::black());
        }
        for (std::size_t k = 0; k < c.captions.size(); ++k) {
            auto caption = labelWithText(view, c.captions[k]);
            ASSERT_TRUE(caption) << c.captions[k];
            EXPECT_NEAR(caption->frame().x(), c.xs[k] + 25, 1e-9);
        }
        auto customer = first<ui::Label>(view, [](const ui::Label& l) { return l.text().rfind("ACME", 0) == 0; });
        EXPECT_DOUBLE_EQ(customer->frame().y(), c.xs.empty() ? 47 : 68);
    }
}

TEST_F(CommonOrderSummaryTest, TextsOfTheCustomerDatesAndBand) {
    Value order = baseOrder();
    order.set("PromiseDate", Value("1/1/1970"));
    order.erase("EstEndTime");
    auto view = screen->serviceOrderView(order, true, false);

    auto customer = first<ui::Label>(view, [](const ui::Label& l) { return l.text().rfind("ACME", 0) == 0; });
    ASSERT_TRUE(customer && customer->attributedText());
    const auto& runs = customer->attributedText()->runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(customer->text(), "ACME (C1)\nMain St 1");
    EXPECT_EQ(runs[0].range.length, 9u);
    EXPECT_EQ(runs[0].attributes.font, ui::Font::named("Helvetica-CondensedBold", 14));
    EXPECT_EQ(runs[0].attributes.foregroundColor, ui::Color::rgb255(133, 126, 126));
    EXPECT_EQ(runs[1].attributes.font, ui::Font::named("HelveticaNeueLTPro-Lt", 14));
    EXPECT_EQ(runs[1].attributes.foregroundColor, ui::Color::rgb255(31, 31, 31));

    // Start: date light, from the "|" bold; a missing end is "N/A", bold throughout.
    auto dates = datesLabel(view);
    ASSERT_TRUE(dates && dates->attributedText());
    const std::string start = *Common::stringtodatetimestring1("2025-06-16T08:00:00");
    EXPECT_EQ(dates->text(), start + "\n\nN/A");
    const auto& dateRuns = dates->attributedText()->runs();
    ASSERT_EQ(dateRuns.size(), 4u);  // date, time, the blank line, the end
    EXPECT_EQ(dateRuns[0].range.length, start.find('|'));
    EXPECT_EQ(dateRuns[0].attributes.font, ui::Font::named("HelveticaNeueLTPro-Lt", 14));
    EXPECT_EQ(dateRuns[0].attributes.foregroundColor, ui::Color::black());
    EXPECT_EQ(dateRuns[1].attributes.font, ui::Font::named("Helvetica-CondensedBold", 14));
    EXPECT_EQ(dateRuns[1].range.length, start.size() - start.find('|'));
    EXPECT_EQ(dateRuns[3].range.length, 3u);
    EXPECT_EQ(dateRuns[3].attributes.foregroundColor, ui::Color::rgb255(220, 0, 0));
    EXPECT_EQ(dateRuns[3].attributes.font, ui::Font::named("Helvetica-CondensedBold", 14));
    // Start 2 lines, gap, end 1: 4 x 16.8.
    EXPECT_DOUBLE_EQ(dates->frame().height(), 68);

    EXPECT_TRUE(labelWithText(view, L("PromisedDate") + " : N/A"));
    EXPECT_TRUE(labelWithText(view, L("SerialNoText") + " : (S)"));
    EXPECT_TRUE(labelWithText(view, L("CustomerMachineCode") + " : CM1"));
    EXPECT_TRUE(labelWithText(view, "Repair (J1)"));

    order.set("PromiseDate", Value("06/20/2025"));
    EXPECT_TRUE(labelWithText(screen->serviceOrderView(order, true, false), L("PromisedDate") + " : 20-Jun-2025"));
    order.erase("PromiseDate");
    EXPECT_TRUE(labelWithText(screen->serviceOrderView(order, true, false), L("PromisedDate") + " : N/A"));
}

TEST_F(CommonOrderSummaryTest, OrderWithoutValuesStillBuilds) {
    auto view = screen->serviceOrderView(Value::dictionary({}), true, true);
    ASSERT_TRUE(view);
    EXPECT_TRUE(labelWithText(view, "N/A - N/A"));
    auto badge = std::dynamic_pointer_cast<ui::Button>(view->subviews()[0]);
    EXPECT_FALSE(badge->currentTitle());
    EXPECT_TRUE(datesLabel(view));
    EXPECT_EQ(datesLabel(view)->text(), "N/A\n\nN/A");

    Value emptyStatus = baseOrder();
    emptyStatus.set("ServiceOrderStatus", Value(""));
    auto row = screen->serviceOrderView(emptyStatus, true, false);
    EXPECT_FALSE(std::dynamic_pointer_cast<ui::Button>(row->subviews()[0])->currentTitle());
}

// The reduced twin keeps the geometry: the hidden badge and dates still size the header and
// the customer row.
TEST_F(CommonOrderSummaryTest, ReleaseFailedRowKeepsGeometryWithoutHeaderItems) {
    app->settings->dict()["IsWorkProgress"] = Value("1");
    app->settings->dict()["ShowAlarmCodes"] = Value("true");
    app->isAllordersclicked = true;
    grantAddSegment(true);
    struct Case {
        const char* name;
        Value order;
        double numberWidth, bandTop;
    };
    Value travelling = scheduled(baseOrder());
    travelling.set("Action", Value("TravelStarted"));
    travelling.set("IsRedAlarmCode", Value("true"));
    const std::vector<Case> cases = {
        // Hidden badge 110 + 30 wide at 335 - 145.
        {"plain", baseOrder(), 185, 137},
        // Ring and icon counted though hidden: badge at 155, icon at 115; header 48, no legend.
        {"scheduled and travelling", travelling, 110, 147},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = screen->AssignedReleaseFailedServiceOrderView(c.order, true, true);
        ASSERT_EQ(view->subviews().size(), 1u);  // the column only: no status badge
        for (int tag :
             {Common::kOrderActionBadgeTag, Common::kAddSegmentButtonTag, Common::kDownloadOfflineButtonTag}) {
            EXPECT_FALSE(view->viewWithTag(tag)) << tag;
        }
        EXPECT_FALSE(datesLabel(view));
        EXPECT_FALSE(imageNamed(view, "timeline_travel"));
        EXPECT_FALSE(imageNamed(view, "verticalbar"));
        EXPECT_FALSE(first<ui::ProgressRing>(view, [](const ui::ProgressRing&) { return true; }));
        EXPECT_TRUE(circles(view).empty());
        EXPECT_FALSE(
            first<ui::Label>(view, [](const ui::Label& l) { return l.text().rfind(L("PromisedDate"), 0) == 0; }));
        EXPECT_FALSE(first<ui::Label>(
            view, [](const ui::Label& l) { return l.text().rfind(L("CustomerMachineCode"), 0) == 0; }));

        auto number = labelWithText(view, "SO1 - 10");
        ASSERT_TRUE(number);
        EXPECT_DOUBLE_EQ(number->frame().width(), c.numberWidth);
        auto customer = first<ui::Label>(view, [](const ui::Label& l) { return l.text().rfind("ACME", 0) == 0; });
        EXPECT_DOUBLE_EQ(customer->frame().height(), 34);
        // Serial caption without " :".
        EXPECT_TRUE(labelWithText(view, L("SerialNoText") + " (S)"));

        auto band = first<ui::View>(
            view, [](const ui::View& v) { return v.backgroundColor() == ui::Color::rgb255(252, 251, 252); });
        ASSERT_TRUE(band);
        // 5, pairs 20 + 20, description 20, button 40 + 3.
        EXPECT_EQ(text(band->frame()), text(ui::Rect(-20, c.bandTop, 375, 108)));
        EXPECT_DOUBLE_EQ(view->frame().height(), c.bandTop + 108 + 3 + ruleHeight(view));
    }
}

TEST_F(CommonOrderSummaryTest, ReleaseAssignButtonFollowsTheStatus) {
    struct Case {
        const char* name;
        std::optional<std::string> status;
        std::optional<std::string> title;
    };
    const std::vector<Case> cases = {
        {"open", "Open", L("releaseandassigntome")},
        {"released", "Realesed", L("assigntome")},
        // 15 characters fit to 120, so the button is 150 wide at 112.5.
        {"other status", "ABCDEFGHIJKLMNO", L("ABCDEFGHIJKLMNO")},
        {"no status", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Value order = baseOrder();
        order.erase("ServiceOrderStatus");
        if (c.status) order.set("ServiceOrderStatus", Value(*c.status));
        auto view = screen->AssignedReleaseFailedServiceOrderView(order, true, false);
        auto button = std::dynamic_pointer_cast<ui::Button>(view->viewWithTag(Common::kReleaseAssignButtonTag));
        ASSERT_TRUE(button);
        EXPECT_EQ(button->currentTitle(), c.title);
        EXPECT_FALSE(button->isUserInteractionEnabled());
        EXPECT_EQ(button->backgroundColor(), ui::Color::rgb255(237, 27, 36));
        EXPECT_EQ(button->currentTitleColor(), ui::Color::whiteColor());
        EXPECT_DOUBLE_EQ(button->cornerRadius(), 8);
        const double width = textWidth(c.title.value_or("")) + 30;
        EXPECT_EQ(text(button->frame()), text(ui::Rect((375 - width) / 2, 65, width, 40)));
    }
    Value other = baseOrder();
    other.set("ServiceOrderStatus", Value("ABCDEFGHIJKLMNO"));
    auto button =
        screen->AssignedReleaseFailedServiceOrderView(other, true, false)->viewWithTag(Common::kReleaseAssignButtonTag);
    EXPECT_EQ(text(button->frame()), text(ui::Rect(112.5, 65, 150, 40)));
}

TEST_F(CommonOrderSummaryTest, SplittersKeepEveryPart) {
    using Parts = std::optional<std::vector<std::string>>;
    using Splitter = Parts (*)(std::optional<std::string_view>);
    struct Case {
        const char* name;
        Splitter split;
        std::optional<std::string_view> text;
        Parts parts;
    };
    const std::vector<Case> cases = {
        {"dash splits at underscores", Common::getComponentSeparatedbyDash, "10_20_30",
         std::vector<std::string>{"10", "20", "30"}},
        {"dash ignores hyphens", Common::getComponentSeparatedbyDash, "10-20-30", std::vector<std::string>{"10-20-30"}},
        {"caret at the end", Common::getComponentSeparatedbyCaret, "ok^", std::vector<std::string>{"ok", ""}},
        {"empty comma text", Common::getComponentSeparatedbyComma, "", std::vector<std::string>{""}},
        {"two commas in a row", Common::getComponentSeparatedbyComma, "a,,b", std::vector<std::string>{"a", "", "b"}},
        {"pipe at both ends", Common::getComponentSeparatedbyPipe, "|x|", std::vector<std::string>{"", "x", ""}},
        {"pipe only", Common::getComponentSeparatedbyPipe, "|", std::vector<std::string>{"", ""}},
        {"no text", Common::getComponentSeparatedbyPipe, std::nullopt, std::nullopt},
        {"caret leaves commas", Common::getComponentSeparatedbyCaret, "E1,E2^M",
         std::vector<std::string>{"E1,E2", "M"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.split(c.text), c.parts);
    }
}

}  // namespace common_order_summary_test
