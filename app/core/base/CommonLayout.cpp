#include "app/core/base/Common.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/core/base/ScreenFrame.h"
#include "app/core/support/LocalizeManager.h"
#include "app/core/support/Version.h"
#include "app/shell/AppDelegate.h"
#include "platform/Bundle.h"
#include "platform/Text.h"
#include "platform/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressRing.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/Window.h"

namespace corvanta {

namespace ui = platform::ui;

namespace {

std::string L(std::string_view key) { return LocalizeManager::localizedStringForKey(key); }
double s(double x) { return Common::scaledSize(x); }

int linesOf(const std::string& text, const ui::Font& font, double width) {
    if (text.empty()) return 0;
    const ui::Size size = ui::TextMeasurer::current()->measure(text, font, width, 0);
    return static_cast<int>(size.height / font.lineHeight());
}

std::string titleText(const ui::Button& button) { return button.currentTitle().value_or(""); }

// One bar of action buttons; `fixedWidth` chooses the computed-width layout.
std::shared_ptr<ui::View> buttonBar(const std::shared_ptr<ui::View>& host, double width,
                                    const std::vector<std::string>& titles, const Common::ButtonAction& action,
                                    bool fixedWidth) {
    const double spacing = s(10);
    const std::size_t n = titles.size();
    double wanted = 0;
    auto scratch = ui::Button::create(ui::Button::Type::System);
    for (const auto& title : titles) {
        scratch->setTitle(title);
        Common::setActionButtonProperties(scratch, !fixedWidth);
        wanted += scratch->frame().width();
    }
    const bool vertical = wanted >= ScreenFrame::safeAreaWidth() - spacing * static_cast<double>(n + 1);

    auto bar = ui::View::create({0, 0, width, s(50)});
    bar->setTag(Common::kButtonBarTag);
    if (host) host->addSubview(bar);
    auto row = ui::View::create({0, 0, width, fixedWidth ? s(50) : s(35)});
    row->setTag(Common::kButtonRowTag);
    bar->addSubview(row);

    const auto language = platform::UserDefaults::standard()->string("lastlanguageCode").value_or("");
    const double fixedButtonWidth = n == 0 ? 0 : (width / static_cast<double>(n)) - (2.0 * static_cast<double>(n) * spacing);
    double x = 0, y = 0, running = 0, rowWidth = 0, rowHeight = 0;
    for (std::size_t i = 0; i < n; ++i) {
        std::shared_ptr<ui::Button> button;
        if (fixedWidth) {
            button = ui::Button::create(ui::Button::Type::System, {x, y, fixedButtonWidth, s(50)});
            button->setTag(static_cast<int>(i));
            button->titleLabel().setLineBreakMode(ui::LineBreakMode::ByWordWrapping);
            button->titleLabel().setNumberOfLines(2);
            button->setTitle(titles[i]);
        } else {
            button = ui::Button::create(ui::Button::Type::System, {x, y, 0, 0});
            button->setTitle(titles[i]);
            button->setTag(static_cast<int>(i));
            button->sizeToFit();
        }
        std::weak_ptr<ui::Button> weak = button;
        button->addTarget(
            nullptr,
            [action, weak](ui::Control&) {
                if (auto b = weak.lock(); b && action) action(b);
            },
            ui::ControlEvent::TouchUpInside);
        Common::setActionButtonProperties(button, !fixedWidth);
        if (fixedWidth) {
            const ui::Rect f = button->frame();
            const double height = (!language.empty() && language != "1") ? 2 * s(50) : s(50);
            button->setFrame({f.x(), f.y(), f.width(), height});
        }
        row->addSubview(button);

        const ui::Rect f = button->frame();
        if (vertical) {
            running = std::max(running, f.width());
            button->setFrame({(running - f.width()) / 2, f.y(), f.width(), f.height()});
            y = button->frame().maxY() + s(5);
            rowWidth = running;
            rowHeight = y;
        } else {
            const double gap = n >= 2 ? spacing : 0;
            x = f.x() + f.width() + gap;
            rowWidth = x;
            rowHeight = f.height() + s(5);
        }
    }
    row->setFrame({(width - rowWidth) / 2, row->frame().y(), rowWidth, rowHeight});
    const ui::Rect b = bar->frame();
    bar->setFrame({b.x(), b.y(), b.width(), rowHeight});
    return bar;
}

}  // namespace

double Common::scaledSize(double designSize) {
    const double width = ui::Screen::bounds().width();
    return ui::Screen::isPad() ? designSize + 2 * width / 375 : designSize * width / 375;
}

void Common::setActionButtonProperties(const std::shared_ptr<ui::Button>& button, bool resizeWidth) {
    if (!button) return;
    button->setCornerRadius(5);
    button->titleLabel().setFont(ui::Font::named("Helvetica-CondensedBold", s(18)));
    button->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Normal);
    button->setBackgroundColor(ui::Color::rgb255(237, 27, 36));
    button->setContentEdgeInsets({5, 5, 5, 5});
    ui::Rect frame = button->frame();
    if (resizeWidth) frame.size.width = button->sizeThatFits({0, 0}).width;
    frame.size.height = s(40);
    button->setFrame(frame);
}

std::shared_ptr<ui::View> Common::createButtonViewForWidth(double width, const std::vector<std::string>& btnArray,
                                                           ButtonAction action) {
    return buttonBar(view(), width, btnArray, action, false);
}

std::shared_ptr<ui::View> Common::createButtonViewForWidthFixedWidth(double width,
                                                                     const std::vector<std::string>& btnArray,
                                                                     ButtonAction action) {
    return buttonBar(view(), width, btnArray, action, true);
}

double Common::filterViewWidth() {
    const float width = static_cast<float>(std::min(ui::Screen::bounds().width(), 350.0));
    return width - static_cast<float>(s(30)) - static_cast<float>(s(7));
}

void Common::updateProgressBarProperties(const std::shared_ptr<ui::ProgressRing>& progressView, int n) {
    if (!progressView) return;
    progressView->setTrackColor(ui::Color::rgb255(210, 211, 212));
    progressView->setProgressColor(ui::Color::rgb255(109, 147, 70));
    progressView->setLineWidth(2);
    progressView->setStartAngle(-90);
    progressView->setMaxValue(1);
    progressView->setValue(n / 100.0);
    progressView->setBackgroundColor(ui::Color::clear());
    progressView->setTag(kProgressTag);
    progressView->setCenterTextSpacing(5);
    progressView->setCenterTextBackgroundColor(ui::Color::clear());
    progressView->setCenterTextFont(ui::Font::named("HelveticaNeueLTCom-Roman", s(10)));
    progressView->setCenterTextColor(ui::Color::black());
    // The ring shows the percentage it was given, whatever value it is asked about.
    const std::string percent = std::to_string(n) + "%";
    progressView->setCenterTextMaker([percent](double, double) { return percent; });
    progressView->setAccessibilityLabel(percent);
}

void Common::disableTableViewAutomaticDimension(const std::shared_ptr<ui::TableView>& tableView) {
    if (!tableView) return;
    tableView->setEstimatedRowHeight(0);
    tableView->setRowHeight(0);
}

int Common::countlines(const std::shared_ptr<ui::Button>& button) {
    return button ? linesOf(titleText(*button), button->titleLabel().font(), button->bounds().width()) : 0;
}

int Common::countlineswithframe(const std::shared_ptr<ui::Button>& button, ui::Rect frame) {
    return button ? linesOf(titleText(*button), button->titleLabel().font(), frame.width()) : 0;
}

int Common::countlinesoflabel(const std::shared_ptr<ui::Label>& label) {
    return label ? linesOf(label->text(), label->font(), label->bounds().width()) : 0;
}

double Common::calculateheightforlabel(const std::shared_ptr<ui::Label>& label) {
    return label ? label->frame().height() : 0;
}

double Common::calculatemaxheightforlabels(const std::vector<std::shared_ptr<ui::Label>>& labels) {
    double result = 0;
    for (const auto& label : labels) {
        if (!label) continue;
        if (result == 0) result = label->frame().height();
        if (countlinesoflabel(label) > 1 && label->frame().height() > result) result = label->frame().height();
    }
    return result;
}

int Common::calculatemaxlinesforlabels(const std::vector<std::shared_ptr<ui::Label>>& labels) {
    int result = 1;
    for (const auto& label : labels) result = std::max(result, countlinesoflabel(label));
    return result;
}

double Common::calculateheightforbutton(const std::shared_ptr<ui::Button>& button) {
    if (!button) return 0;
    return calculateheightforbuttonwithframe(button, button->bounds());
}

double Common::calculateheightforbuttonwithframe(const std::shared_ptr<ui::Button>& button, ui::Rect btnframe) {
    if (!button) return 0;
    button->titleLabel().setNumberOfLines(2);
    button->titleLabel().setLineBreakMode(ui::LineBreakMode::ByTruncatingTail);
    const int lines = countlineswithframe(button, btnframe);
    return lines > 1 ? 2 * btnframe.height() : btnframe.height();
}

double Common::calculatemaxheightforbuttonss(const std::vector<std::shared_ptr<ui::Button>>& buttons) {
    double result = 0;
    for (const auto& button : buttons) result = std::max(result, calculateheightforbutton(button));
    return result;
}

void Common::setFontColorForText(const std::string& text, const ui::Font& font, const ui::Color& color,
                                 ui::AttributedString& mainString) {
    const auto found = platform::text::findIgnoringCase(mainString.string(), text);
    if (!found) return;
    ui::TextAttributes attributes;
    attributes.font = font;
    attributes.foregroundColor = color;
    mainString.addAttributes(attributes, ui::TextRange{found->location, found->length});
}

ui::AttributedString Common::labelAndValueAttributedText(const std::string& label, const std::string& value,
                                                         const ui::Font& labelFont, const ui::Font& valueFont,
                                                         const ui::Color& labelColor, const ui::Color& valueColor,
                                                         const std::string& seperator) {
    ui::AttributedString result;
    if (!label.empty()) {
        ui::AttributedString part(label);
        setFontColorForText(label, labelFont, labelColor, part);
        result.append(part);
    }
    if (!label.empty() && !value.empty() && !seperator.empty()) result.append(seperator);
    if (!value.empty()) {
        ui::AttributedString part(value);
        setFontColorForText(value, valueFont, valueColor, part);
        result.append(part);
    }
    return result;
}

std::shared_ptr<ui::Label> Common::displayVersionwithy(double y, double width, double height, bool isappEnvrequired) {
    return displayVersionwithy(y, 0, width, height, isappEnvrequired);
}

std::shared_ptr<ui::Label> Common::displayVersionwithy(double y, double x, double width, double height,
                                                       bool isappEnvrequired) {
    std::string version = platform::Bundle::main().objectForInfoDictionaryKey("CFBundleShortVersionString").stringValue();
    if (version.empty()) version = appVersion();
    const std::string labelPart = L("Version") + " : " + version;
    const std::string valuePart = isappEnvrequired ? AppDelegate::shared()->appEnvironment : "";
    const ui::Font font = ui::Font::named("Helvetica-CondensedBold", s(12));
    auto label = ui::Label::create({x, y, width, height});
    label->setAttributedText(labelAndValueAttributedText(labelPart, valuePart, font, font,
                                                         ui::Color::rgb255(56, 56, 56),
                                                         ui::Color::rgb255(109, 147, 70), " "));
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setNumberOfLines(0);
    return label;
}

void Common::displayContentController(const std::shared_ptr<ui::ViewController>& content,
                                      const std::shared_ptr<ui::ViewController>& currentViewController) {
    (void)currentViewController;
    auto window = ui::Application::shared()->keyWindow();
    auto root = window ? window->rootViewController() : nullptr;
    if (!content || !root) return;
    root->addChildViewController(content);
    const ui::Rect screen = ui::Screen::bounds();
    content->view()->setFrame({0, 0, screen.width(), screen.height()});
    root->view()->addSubview(content->view());
    content->didMoveToParentViewController(root.get());
}

void Common::hideContentController(const std::shared_ptr<ui::ViewController>& content) {
    if (!content) return;
    content->willMoveToParentViewController(nullptr);
    content->view()->removeFromSuperview();
    content->removeFromParentViewController();
}

void Common::sendCallAction(const std::string& phoneNumber) {
    if (phoneNumber.empty() || phoneNumber == "N/A") {
        showAlert(L("Information"), L("nocontactfound"), L("AlertButtonTitle1"), "", 1001);
        return;
    }
    std::string digits;
    for (char c : phoneNumber) {
        if (c != '+' && c != ' ') digits += c;
    }
    const std::string url = "telprompt://" + digits;
    auto app = ui::Application::shared();
    if (app->canOpenURL(url)) app->openURL(url);
}

}  // namespace corvanta
