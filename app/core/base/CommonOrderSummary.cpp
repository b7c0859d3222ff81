#include "app/core/base/Common.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/core/base/NewCommon.h"
#include "app/core/offline/WorkflowSupport.h"
#include "app/core/support/LocalizeManager.h"
#include "app/shell/AppDelegate.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressRing.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/Utf16.h"

namespace corvanta {

namespace ui = platform::ui;
using platform::Value;

namespace {

// Design sizes are single precision, as the layouts were measured.
double s(double x) { return static_cast<double>(static_cast<float>(Common::scaledSize(x))); }
std::string L(std::string_view key) { return LocalizeManager::localizedStringForKey(key); }

std::string val(const Value& order, const std::string& key) {
    return NewCommon::getValueFromDictionaryforKey(key, 0, false, false, order);
}
std::string valDesc(const Value& order, const std::string& key) {
    return NewCommon::getValueFromDictionaryforKey(key, 0, true, false, order);
}
std::string valBreak(const Value& order, const std::string& key) {
    return NewCommon::getValueFromDictionaryforKey(key, 0, false, true, order);
}

ui::Font boldFont(double size) { return ui::Font::named("Helvetica-CondensedBold", s(size)); }
ui::Font lightFont(double size) { return ui::Font::named("HelveticaNeueLTPro-Lt", s(size)); }
ui::Font mediumFont(double size) { return ui::Font::named("HelveticaNeueLTStd-Md", s(size)); }

const ui::Color kRed = ui::Color::rgb255(237, 27, 36);
const ui::Color kDateRed = ui::Color::rgb255(220, 0, 0);
const ui::Color kLeadGrey = ui::Color::rgb255(133, 126, 126);
const ui::Color kTailDark = ui::Color::rgb255(31, 31, 31);

std::optional<ui::Color> actionColor(const std::string& action) {
    if (action == "Unactioned") return kRed;
    if (action == "Accepted") return ui::Color::rgb255(177, 212, 94);
    if (action == "Rejected") return ui::Color::rgb255(31, 31, 31);
    if (action == "Started") return ui::Color::rgb255(252, 170, 21);
    if (action == "Stopped") return ui::Color::rgb255(88, 88, 90);
    if (action == "Completed") return ui::Color::rgb255(109, 147, 70);
    return std::nullopt;
}

// Lead in bold grey, tail in light dark grey, both at s(14).
ui::AttributedString twoTone(const std::string& lead, const std::string& tail) {
    return Common::labelAndValueAttributedText(lead, tail, boldFont(14), lightFont(14), kLeadGrey, kTailDark, "");
}

// A multi-line label sized to its text at its current width (no width: one line per line).
void fitToWidth(ui::Label& label) {
    const ui::Rect f = label.frame();
    const ui::Size fitted = label.sizeThatFits({f.width(), 0});
    label.setFrame({f.x(), f.y(), fitted.width, fitted.height});
}

std::shared_ptr<ui::Label> twoToneLabel(ui::Rect frame, const ui::AttributedString& text) {
    auto label = ui::Label::create(frame);
    // The runs' size, so the label measures as it is drawn.
    label->setFont(lightFont(14));
    label->setAttributedText(text);
    label->setNumberOfLines(0);
    label->setLineBreakMode(ui::LineBreakMode::ByWordWrapping);
    return label;
}

// The width is fitted first and then put back, so only the height follows the text.
double fitHeightKeepingWidth(ui::Label& label) {
    const double width = label.frame().width();
    fitToWidth(label);
    const ui::Rect f = label.frame();
    label.setFrame({f.x(), f.y(), width, f.height()});
    return f.height();
}

// Two labels side by side; the shorter moves down to centre on the taller. Answers the taller height.
double layOutPair(ui::Label& left, ui::Label& right) {
    const double lh = fitHeightKeepingWidth(left);
    const double rh = fitHeightKeepingWidth(right);
    ui::Label& lower = lh < rh ? left : right;
    const ui::Rect f = lower.frame();
    lower.setFrame(f.offsetBy(0, std::abs(lh - rh) / 2));
    return std::max(lh, rh);
}

std::shared_ptr<ui::ImageView> namedImageView(const std::string& name) {
    return ui::ImageView::create(ui::Image::named(name));
}

ui::TextAttributes attributes(std::optional<ui::Font> font, std::optional<ui::Color> color) {
    ui::TextAttributes out;
    out.font = std::move(font);
    out.foregroundColor = std::move(color);
    return out;
}

// The display date-time of a server text: the date light, from the "|" on bold. A text that
// cannot be converted shows as "N/A", bold like any text without "|".
ui::AttributedString dateText(const std::string& serverText, const ui::Color& color) {
    const std::string shown = Common::stringtodatetimestring1(serverText).value_or("N/A");
    ui::AttributedString out;
    const std::size_t bar = shown.find('|');
    const ui::TextAttributes light = attributes(lightFont(14), color);
    const ui::TextAttributes bold = attributes(boldFont(14), color);
    if (bar == std::string::npos) {
        out.append(shown, bold);
    } else {
        out.append(shown.substr(0, bar), light);
        out.append(shown.substr(bar), bold);
    }
    return out;
}

std::string statusLetter(const std::string& status) {
    const auto points = ui::utf16::codePoints(status);
    if (points.empty()) return "";
    std::string first = points.front();
    if (first.size() == 1) first[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(first[0])));
    return first;
}

struct AlarmEntry {
    const char* flag;
    ui::Color fill;
    const char* captionKey;  // none for grey
};

}  // namespace

std::shared_ptr<ui::View> Common::serviceOrderView(const Value& order, bool withBottomSeperator, bool isOrderDetails) {
    return buildOrderSummary(order, withBottomSeperator, isOrderDetails, false);
}

std::shared_ptr<ui::View> Common::buildOrderSummary(const Value& order, bool withBottomSeperator, bool isOrderDetails,
                                                    bool releaseFailedRow) {
    const bool full = !releaseFailedRow;
    const auto app = AppDelegate::shared();
    const double W = ui::Screen::bounds().width();
    const double t = s(10), g = s(3), h = s(5);
    const std::string status = order["ServiceOrderStatus"].isNull() ? "" : order["ServiceOrderStatus"].stringValue();

    // Header.
    auto container = ui::View::create({0, 0, W, 5});
    auto badge = ui::Button::create(ui::Button::Type::Custom, {0, 0, s(30) / 2, s(30)});
    if (const std::string letter = statusLetter(status); !letter.empty()) badge->setTitle(letter);
    badge->titleLabel().setFont(boldFont(18));
    badge->setTitleColor(ui::Color::whiteColor());
    badge->setBackgroundColor(kRed);
    badge->setUserInteractionEnabled(false);
    if (full) container->addSubview(badge);

    const double X = badge->frame().maxX() + h;
    const double C = W - 2 * X;
    auto column = ui::View::create({X, 0, C, 5});
    container->addSubview(column);

    const bool scheduled = WorkflowSupport::isAssignedOrderUsingDateString(Value(val(order, "EstimatedStartTime")),
                                                                           Value(val(order, "EstimatedEndTime")));
    const bool showRing = scheduled && app->settings->text("IsWorkProgress") == "1";
    const double r = showRing ? s(35) : 0;
    std::shared_ptr<ui::ProgressRing> ring;
    if (showRing) {
        int progress = std::max<int>(0, static_cast<int>(Value(val(order, "WorkProgress")).intValue()));
        if (status == "Complete") progress = 100;
        ring = ui::ProgressRing::create({C - r, t, r, r});
        updateProgressBarProperties(ring, progress);
        if (full) column->addSubview(ring);
    }

    const std::string rawAction = val(order, "Action");
    std::string action = rawAction;
    if (action == "TravelStarted") action = "Started";
    if (action == "TravelStopped") action = "Stopped";

    auto actionBadge = ui::Button::create(ui::Button::Type::System, {C - (s(110) + h + r), t, s(110), s(25)});
    actionBadge->setTitle(L(action));
    double badgeWidth = s(110) + s(30);
    if (full) {
        actionBadge->titleLabel().setFont(mediumFont(16));
        actionBadge->setTitleColor(ui::Color::whiteColor());
        actionBadge->setBackgroundColor(actionColor(action));
        actionBadge->setTag(kOrderActionBadgeTag);
        actionBadge->setCornerRadius(s(25) / 2);
        actionBadge->sizeToFit();
        badgeWidth = actionBadge->frame().width() + s(30);
    }
    actionBadge->setFrame({C - (badgeWidth + h + r), t, badgeWidth, s(25)});
    if (full) {
        column->addSubview(actionBadge);
        if (ring) ring->setCenter({ring->center().x, actionBadge->center().y});
    }

    const bool travel = (order["IsSegmentStarted"].boolValue() && order["IsTravelStarted"].boolValue()) ||
                        rawAction == "TravelStarted" || rawAction == "TravelStopped";
    const double i = travel ? s(35) : 0;
    double numberRight = actionBadge->frame().x();
    if (travel) {
        auto icon = namedImageView("timeline_travel");
        icon->setFrame({actionBadge->frame().x() - h - i, t, i, i});
        icon->setBackgroundColor(ui::Color::clear());
        icon->setCenter({icon->center().x, actionBadge->center().y});
        numberRight = icon->frame().x();
        if (full) column->addSubview(icon);
    }

    auto number = ui::Label::create({0, t, numberRight - h, 10});
    number->setText(val(order, "ServiceOrderNo") + " - " + val(order, "ServiceOrderSegmentNo"));
    number->setFont(boldFont(18));
    number->setNumberOfLines(0);
    fitHeightKeepingWidth(*number);
    column->addSubview(number);

    const double hh = std::max({number->frame().maxY(), t + s(25), t + r, t + i}) + g;
    badge->setFrame({badge->frame().x(), badge->frame().y(), badge->frame().width(), hh});

    // Dashed rule. Drawn from a named image until the image helpers can draw it.
    auto dashed = ui::ImageView::create(ui::Image::named("dashedline", {W - 2 * s(15), 10}));
    dashed->setFrame({0, hh, C, 3});
    dashed->setBackgroundColor(ui::Color::clear());
    column->addSubview(dashed);
    double y = hh + 3 + 2 * g;

    // Alarm legend.
    if (full && app->settings->flag("ShowAlarmCodes")) {
        static const AlarmEntry kEntries[] = {
            {"IsRedAlarmCode", ui::Color::rgb255(255, 0, 0), "highlabel"},
            {"IsYellowAlarmCode", ui::Color::rgb255(255, 238, 49), "mediumlabel"},
            {"IsGreenAlarmCode", ui::Color::rgb255(65, 194, 0), "lowlabel"},
            {"IsGreyAlarmCode", ui::Color::rgb255(216, 216, 216), nullptr},
        };
        const double E = W - 2 * s(18) - 14;
        int shown = 0;
        for (const auto& entry : kEntries) {
            if (!Value(val(order, entry.flag)).boolValue()) continue;
            const double x = shown * E / 3;
            ++shown;
            // The circle: a round view stands in for the outlined shape.
            auto circle = ui::View::create({x, y, 14, 14});
            circle->setCornerRadius(7);
            circle->setBorderWidth(1);
            circle->setBorderColor(ui::Color::black());
            circle->setBackgroundColor(entry.fill);
            circle->setUserInteractionEnabled(false);
            column->addSubview(circle);
            if (entry.captionKey) {
                auto caption = ui::Label::create({x + 25, y, 100, 12});
                caption->setText(L(entry.captionKey));
                caption->setFont(boldFont(13));
                caption->setNumberOfLines(0);
                caption->setLineBreakMode(ui::LineBreakMode::ByWordWrapping);
                fitToWidth(*caption);
                column->addSubview(caption);
            }
        }
        if (shown > 0) y += 2 * g + 15;
    }

    // Customer and dates.
    const double cw = (W - 3 * X) / 2;
    auto customer = twoToneLabel({0, y, cw, 10}, twoTone(val(order, "Customer") + valDesc(order, "CustomerCode"),
                                                         valBreak(order, "DisplayWorksiteAddress")));
    fitHeightKeepingWidth(*customer);
    column->addSubview(customer);

    const std::string startKey = scheduled ? "EstimatedStartTime" : "EstStartTime";
    const std::string endKey = scheduled ? "EstimatedEndTime" : "EstEndTime";
    ui::AttributedString dates = dateText(val(order, startKey), ui::Color::black());
    dates.append("\n\n");
    dates.append(dateText(val(order, endKey), kDateRed));

    auto datesBox = ui::View::create({X + cw, customer->frame().y(), X + cw, s(52)});
    auto dateLabel = ui::Label::create({s(25), 0, cw, s(52)});
    dateLabel->setFont(lightFont(14));
    dateLabel->setAttributedText(dates);
    dateLabel->setLineBreakMode(ui::LineBreakMode::ByWordWrapping);
    dateLabel->setNumberOfLines(0);
    fitToWidth(*dateLabel);
    datesBox->addSubview(dateLabel);
    datesBox->setFrame({datesBox->frame().x(), datesBox->frame().y(), datesBox->frame().width(),
                        dateLabel->frame().height()});
    auto fromIcon = namedImageView("fromdate");
    fromIcon->setFrame(fromIcon->frame().offsetBy(s(7), s(2)));
    auto toIcon = namedImageView("todate");
    toIcon->setFrame(toIcon->frame().offsetBy(s(7), s(2) + s(35)));
    auto dotted = namedImageView("datedotted");
    dotted->setFrame(dotted->frame().offsetBy(s(7) + (fromIcon->frame().width() - dotted->frame().width()) / 2,
                                              s(2) + fromIcon->frame().height()));
    datesBox->addSubview(fromIcon);
    datesBox->addSubview(toIcon);
    datesBox->addSubview(dotted);
    if (full) column->addSubview(datesBox);

    const double R = std::max(customer->frame().height(), datesBox->frame().height());
    auto bar = namedImageView("verticalbar");
    bar->setFrame(bar->frame().offsetBy(cw + X / 2, y + (R - bar->frame().height()) / 2));
    if (full) column->addSubview(bar);
    y += R + 2 * g;

    // Detail band, spanning the container's width.
    auto band = ui::View::create({-X, y, W, 0});
    band->setBackgroundColor(ui::Color::rgb255(252, 251, 252));
    double B = full ? 0 : s(5);

    if (full) {
        std::string promised = "N/A";
        const std::string given = val(order, "PromiseDate");
        if (!given.empty() && given != "N/A") {
            if (auto date = stringtodate1(given)) promised = displayDateFromDate(*date, DateFormatKindDate);
        }
        const std::string caption = L("PromisedDate") + " : ";
        ui::AttributedString line;
        line.append(caption, attributes(std::nullopt, ui::Color::black()));
        line.append(promised, attributes(std::nullopt, kDateRed));
        line.addAttributes(attributes(lightFont(14), std::nullopt), ui::TextRange{0, line.length()});
        auto promisedLabel = ui::Label::create({0, s(5), W, 0});
        promisedLabel->setFont(lightFont(14));
        promisedLabel->setAttributedText(line);
        promisedLabel->setNumberOfLines(0);
        fitToWidth(*promisedLabel);
        const double p = promisedLabel->frame().height();
        const bool canAddSegment = isOrderDetails && getaccessrightsformenu("addSOS")["View"].boolValue();
        if (canAddSegment) {
            promisedLabel->setFrame({X, s(5), W, p});
            promisedLabel->setTextAlignment(ui::TextAlignment::Left);
            auto add = ui::Button::create(ui::Button::Type::Custom, {C, s(5) - 5, 30, 30});
            add->setTag(kAddSegmentButtonTag);
            auto addIcon = namedImageView("add_segment_icon.png");
            addIcon->setFrame({0, 0, 30, 30});
            add->addSubview(addIcon);
            band->addSubview(add);
        } else {
            promisedLabel->setFrame({0, s(5), W, p});
            promisedLabel->setTextAlignment(ui::TextAlignment::Center);
        }
        band->addSubview(promisedLabel);
        B = 2 * s(5) + p;
        auto promisedLine = namedImageView("promisedline");
        promisedLine->setFrame(promisedLine->frame().offsetBy((W - promisedLine->frame().width()) / 2, B));
        band->addSubview(promisedLine);
        B += s(5) + promisedLine->frame().height();
    }

    auto job = twoToneLabel({X, B, cw, 0}, twoTone(val(order, "JobDescription"), valDesc(order, "JobCode")));
    auto component = twoToneLabel({2 * X + cw, B, cw, 0},
                                  twoTone(val(order, "ComponentDescription"), valDesc(order, "ComponentCode")));
    band->addSubview(job);
    band->addSubview(component);
    if (full && isOrderDetails && app->isAllordersclicked) {
        auto download = ui::Button::create(ui::Button::Type::Custom, {C, B, 30, 30});
        download->setTag(kDownloadOfflineButtonTag);
        auto downloadIcon = namedImageView("download_fill");
        downloadIcon->setFrame({0, 0, 30, 30});
        download->addSubview(downloadIcon);
        band->addSubview(download);
    }
    B += layOutPair(*job, *component) + g;

    const std::string serialCaption = full ? L("SerialNoText") + " :" : L("SerialNoText");
    auto model = twoToneLabel({X, B, cw, 0}, twoTone(val(order, "ModelDescription"), valDesc(order, "ModelNo")));
    auto serial = twoToneLabel({2 * X + cw, B, cw, 0}, twoTone(serialCaption, valDesc(order, "SerialNo")));
    band->addSubview(model);
    band->addSubview(serial);
    B += layOutPair(*model, *serial) + g;

    auto description = ui::Label::create({0, B, W, 0});
    description->setText(val(order, "ServiceOrderDescription"));
    description->setFont(lightFont(14));
    description->setTextColor(kTailDark);
    description->setTextAlignment(ui::TextAlignment::Center);
    description->setNumberOfLines(0);
    fitHeightKeepingWidth(*description);
    band->addSubview(description);
    B = description->frame().maxY() + g;

    if (full) {
        auto machine = twoToneLabel({0, B, W, 0},
                                    twoTone(L("CustomerMachineCode") + " :", " " + val(order, "CustomerMachineNo")));
        machine->setTextAlignment(ui::TextAlignment::Center);
        fitHeightKeepingWidth(*machine);
        band->addSubview(machine);
        B = machine->frame().maxY() + g;
    } else {
        B = addReleaseAssignButton(order, *band, B);
    }

    band->setFrame({-X, y, W, B});
    column->addSubview(band);
    y += B + g;

    // End.
    if (withBottomSeperator) {
        auto rule = namedImageView("horizontalline_new");
        rule->setFrame({-X, y, W, rule->frame().height()});
        column->addSubview(rule);
        y += rule->frame().height();
    }
    column->setFrame({X, 0, W - X, y});
    container->setFrame({0, 0, W, y});
    return container;
}

}  // namespace corvanta
