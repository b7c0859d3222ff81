#include "app/core/base/Common.h"

#include <algorithm>
#include <atomic>

#include "app/core/base/ButtonBlock.h"
#include "app/core/support/LocalizeManager.h"
#include "platform/DebugLog.h"
#include "platform/DispatchQueue.h"
#include "platform/Testing.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/Window.h"

namespace corvanta {

namespace ui = platform::ui;

namespace {

std::string L(std::string_view key) { return LocalizeManager::localizedStringForKey(key); }

// Whether the overlay is up, also when there is no window to carry it (plain objects in
// tests and start-up). Main queue only.
std::atomic<bool>& loaderUp() {
    static std::atomic<bool>* made = [] {
        auto* flag = new std::atomic<bool>(false);
        platform::testing::addResetHook("corvanta.Common.loader", [flag] { *flag = false; });
        return flag;
    }();
    return *made;
}

std::shared_ptr<ui::Window> keyWindow() { return ui::Application::shared()->keyWindow(); }

void removeWindowView(int tag) {
    if (auto window = keyWindow()) {
        while (auto view = window->viewWithTag(tag)) view->removeFromSuperview();
    }
}

double s(double x) { return Common::scaledSize(x); }

ui::Rect windowBounds(const std::shared_ptr<ui::Window>& window) {
    ui::Rect b = window->bounds();
    if (b.width() <= 0 || b.height() <= 0) b = ui::Screen::bounds();
    return {0, 0, b.width(), b.height()};
}

}  // namespace

void Common::incrementLoaderCount() {
    std::lock_guard lock(loaderMutex_);
    ++loaderCount_;
}

void Common::decrementLoaderCount() {
    std::lock_guard lock(loaderMutex_);
    if (loaderCount_ > 0) --loaderCount_;
}

void Common::setLoaderCount(std::int64_t count) {
    std::lock_guard lock(loaderMutex_);
    loaderCount_ = std::max<std::int64_t>(count, 0);
}

std::int64_t Common::loaderCount() {
    std::lock_guard lock(loaderMutex_);
    return loaderCount_;
}

bool Common::isLoaderShown() { return loaderUp().load(); }

void Common::addLoader(bool, bool iscancelhidden, std::function<void()> cancelRequestBlock) {
    platform::debugLog("Add Loader");
    auto self = std::static_pointer_cast<Common>(shared_from_this());
    platform::DispatchQueue::main()->async([self, iscancelhidden, cancel = std::move(cancelRequestBlock)] {
        self->incrementLoaderCount();
        auto window = keyWindow();
        if (loaderUp() || (window && window->viewWithTag(kLoaderTag))) return;
        loaderUp() = true;
        if (auto p = installedPresenter()) p->addLoader();
        if (!window) return;

        const ui::Rect frame = windowBounds(window);
        auto container = ui::View::create(frame);
        container->setTag(kLoaderTag);
        auto dim = ui::View::create(frame);
        dim->setBackgroundColor(ui::Color::gray());
        dim->setAlpha(0.8);
        container->addSubview(dim);

        const double screenW = ui::Screen::bounds().width(), screenH = ui::Screen::bounds().height();
        const float b = static_cast<float>(s(100));
        const float h = 0.4f * b;
        auto spinner = ui::ActivityIndicator::create(ui::ActivityIndicator::Style::WhiteLarge);
        spinner->sizeToFit();
        spinner->setHidesWhenStopped(true);
        spinner->setCenter({screenW / 2, screenH / 2 - h / 2});
        container->addSubview(spinner);
        spinner->startAnimating();

        if (!iscancelhidden) {
            const ui::Rect sf = spinner->frame();
            auto button = ui::Button::create(ui::Button::Type::System);
            button->setTitle(L("Cancel"));
            button->setTitleColor(ui::Color::whiteColor());
            button->setBackgroundColor(ui::Color::red());
            button->titleLabel().setFont(ui::Font::named("HelveticaNeueLTStd-Md", s(18)));
            button->titleLabel().setLineBreakMode(ui::LineBreakMode::ByTruncatingTail);
            button->setCornerRadius(6);
            button->setFrame({sf.x() - (b - sf.width()) / 2, sf.maxY() + 10, b, h});
            ButtonBlock::setAction(button, "TouchInside", cancel);
            setActionButtonProperties(button, false);
            button->setCenter({spinner->center().x, button->center().y});
            container->addSubview(button);
        }
        window->addSubview(container);
    });
}

namespace {

void loaderRemoved(bool takeDown) {
    if (takeDown) {
        removeWindowView(Common::kLoaderTag);
        loaderUp() = false;
    }
    // Told of every remove: the test hooks count them.
    if (auto p = Common::installedPresenter()) p->removeLoader();
}

}  // namespace

void Common::removeLoader() {
    platform::debugLog("Remove Loader");
    auto self = std::static_pointer_cast<Common>(shared_from_this());
    platform::DispatchQueue::main()->async([self] {
        self->decrementLoaderCount();
        loaderRemoved(self->loaderCount() == 0);
    });
}

void Common::takeDownLoader() {
    platform::debugLog("Remove Loader");
    platform::DispatchQueue::main()->async([] { loaderRemoved(true); });
}

void Common::removePopup() {
    platform::DispatchQueue::main()->async([] { removeWindowView(kActivityPopupTag); });
}

void Common::removeAlertPopup() {
    platform::DispatchQueue::main()->async([] { removeWindowView(kErrorPopupTag); });
}

void Common::showErrorAlertPopup(const std::string& message, const std::string& title) {
    auto self = std::static_pointer_cast<Common>(shared_from_this());
    platform::DispatchQueue::main()->async([self, message, title] {
        removeWindowView(kErrorPopupTag);
        auto window = keyWindow();
        if (!window) return;
        const ui::Rect frame = windowBounds(window);
        auto container = ui::View::create(frame);
        container->setTag(kErrorPopupTag);
        auto dim = ui::View::create(frame);
        dim->setBackgroundColor(ui::Color::black());
        dim->setAlpha(0.15);
        container->addSubview(dim);

        const double width = s(270);
        auto card = ui::View::create({0, 0, width, 0});
        card->setBackgroundColor(ui::Color::whiteColor());
        card->setCornerRadius(10);

        auto titleLabel = ui::Label::create({0, 0, width, s(45)});
        titleLabel->setText(title);
        titleLabel->setFont(ui::Font::named("HelveticaNeueLTCom-Roman", s(15)));
        titleLabel->setNumberOfLines(0);
        titleLabel->setTextAlignment(ui::TextAlignment::Center);
        titleLabel->setTextColor(ui::Color::black());
        card->addSubview(titleLabel);

        auto messageLabel = ui::Label::create({s(5), s(45), width - 2 * s(5), 0});
        messageLabel->setText(message);
        messageLabel->setFont(ui::Font::named("HelveticaNeueLTPro-Lt", s(14)));
        messageLabel->setTextColor(ui::Color::rgb255(133, 126, 126));
        messageLabel->setNumberOfLines(0);
        messageLabel->setLineBreakMode(ui::LineBreakMode::ByWordWrapping);
        messageLabel->setTextAlignment(ui::TextAlignment::Center);
        const ui::Size fitted = messageLabel->sizeThatFits({messageLabel->frame().width(), 1e9});
        messageLabel->setFrame({s(5), s(45), width - 2 * s(5), fitted.height});
        card->addSubview(messageLabel);

        const ui::Image line = ui::Image::named("popupline");
        auto separator = ui::ImageView::create(line);
        const double lineY = messageLabel->frame().maxY() + 2 * s(5);
        const double lineH = line.size().height > 0 ? line.size().height : 1;
        separator->setFrame({0, lineY, width, lineH});
        card->addSubview(separator);

        auto button = ui::Button::create(ui::Button::Type::System, {0, lineY + lineH, width, s(50)});
        button->setBackgroundColor(ui::Color::clear());
        button->setTitle(L("AlertButtonTitle1"));
        button->titleLabel().setFont(ui::Font::named("HelveticaNeueLTCom-Roman", s(15)));
        std::weak_ptr<Common> weak = self;
        button->addTarget(
            nullptr, [weak](ui::Control&) { if (auto c = weak.lock()) c->removeAlertPopup(); },
            ui::ControlEvent::TouchUpInside);
        card->addSubview(button);

        card->setFrame({0, 0, width, button->frame().maxY()});
        card->setCenter({frame.width() / 2, frame.height() / 2});
        container->addSubview(card);
        window->addSubview(container);
    });
}

namespace {

// "light|bold": the part before the first "|" light, the rest (from the "|") bold; all bold
// without a "|".
ui::AttributedString splitTimeText(const std::string& text, const ui::Color& color) {
    ui::TextAttributes light, bold;
    light.font = ui::Font::named("HelveticaNeueLTPro-Lt", s(14));
    bold.font = ui::Font::named("Helvetica-CondensedBold", s(14));
    light.foregroundColor = bold.foregroundColor = color;
    const auto bar = text.find('|');
    if (bar == std::string::npos) return ui::AttributedString(text, bold);
    ui::AttributedString out(text.substr(0, bar), light);
    out.append(text.substr(bar), bold);
    return out;
}

ui::Size imageSize(const ui::Image& image) {
    const ui::Size size = image.size();
    return {size.width > 0 ? size.width : 20, size.height > 0 ? size.height : 20};
}

}  // namespace

void Common::addPopup(const platform::Value& popupRecord, std::function<void()> cancelRequestBlock) {
    platform::DispatchQueue::main()->async([record = popupRecord, close = std::move(cancelRequestBlock)] {
        removeWindowView(kActivityPopupTag);
        auto window = keyWindow();
        if (!window) return;
        const ui::Rect frame = windowBounds(window);
        const double screenW = ui::Screen::bounds().width();
        const auto runClose = [close](ui::Control&) {
            if (close) close();
        };

        auto container = ui::View::create(frame);
        container->setTag(kActivityPopupTag);
        auto dim = ui::View::create(frame);
        dim->setBackgroundColor(ui::Color::black());
        dim->setAlpha(0.75);
        container->addSubview(dim);
        auto outside = ui::Button::create(ui::Button::Type::System, {0, 0, screenW, ui::Screen::bounds().height()});
        outside->setBackgroundColor(ui::Color::clear());
        outside->addTarget(nullptr, runClose, ui::ControlEvent::TouchUpInside);
        container->addSubview(outside);

        const double cardW = ui::Screen::isPad() ? 0.6 * screenW : screenW - 2 * s(15);
        auto card = ui::View::create({0, 0, cardW, 0});
        card->setBackgroundColor(ui::Color::whiteColor());
        card->setCornerRadius(5);

        auto title = ui::Label::create({0, 0, cardW, s(45)});
        title->setText(L("LastPerformedActivity"));
        title->setFont(ui::Font::named("HelveticaNeueLTPro-Th", s(20)));
        title->setTextAlignment(ui::TextAlignment::Center);
        title->setTextColor(ui::Color::black());
        card->addSubview(title);
        const ui::Image line = ui::Image::named("popupline");
        const double lineH = line.size().height > 0 ? line.size().height : 1;
        auto topLine = ui::ImageView::create(line);
        topLine->setFrame({0, s(45), cardW, lineH});
        card->addSubview(topLine);

        const double orderY = s(45) + lineH + 2 * s(5);
        auto order = ui::Label::create({s(10), orderY, cardW - 2 * s(10), s(30)});
        order->setText(record["SegmentNo"].stringValue());
        order->setFont(ui::Font::named("Helvetica-CondensedBold", s(18)));
        order->setTextColor(ui::Color::black());
        card->addSubview(order);
        auto orderLine = ui::ImageView::create(line);
        orderLine->setFrame({s(10), order->frame().maxY(), cardW - 2 * s(10), lineH});
        card->addSubview(orderLine);
        const double rowY = orderLine->frame().maxY() + 2 * s(5);

        // Left half: task code and duration.
        const ui::Font labelFont = ui::Font::named("HelveticaNeueLTPro-Lt", s(14));
        const ui::Font valueFont = ui::Font::named("Helvetica-CondensedBold", s(16));
        double leftY = 0;
        auto left = ui::View::create({0, rowY, cardW / 2, 0});
        for (const auto& [key, value] : {std::pair<std::string, std::string>{L("TaskCodee"), record["TaskCode"].stringValue()},
                                         {L("DurationPopup") + ":", record["Duration"].stringValue()}}) {
            auto label = ui::Label::create({s(10), leftY, cardW / 2 - s(10), 0});
            label->setNumberOfLines(0);
            label->setTextAlignment(ui::TextAlignment::Left);
            label->setAttributedText(labelAndValueAttributedText(key, value, labelFont, valueFont,
                                                                 ui::Color::black(), ui::Color::black(), " "));
            const ui::Size fitted = label->sizeThatFits({label->frame().width(), 1e9});
            label->setFrame({s(10), leftY, cardW / 2 - s(10), fitted.height});
            left->addSubview(label);
            leftY = label->frame().maxY() + s(5);
        }
        const double leftH = std::max(0.0, leftY - s(5));
        left->setFrame({0, rowY, cardW / 2, leftH});
        card->addSubview(left);

        // Right half: start and end times beside their icons.
        const double nominal = s(52);
        const double rightY = rowY + (leftH > nominal ? (leftH - nominal) / 2 : 0);
        auto right = ui::View::create({cardW / 2, rightY, cardW / 2, nominal});
        ui::AttributedString times = splitTimeText(record["StartTime"].stringValue(), ui::Color::black());
        times.append("\n\n");
        times.append(splitTimeText(record["EndTime"].stringValue(), ui::Color::rgb255(220, 0, 0)));
        auto timesLabel = ui::Label::create({s(25), 0, cardW / 2 - s(25), nominal});
        timesLabel->setNumberOfLines(0);
        timesLabel->setLineBreakMode(ui::LineBreakMode::ByWordWrapping);
        timesLabel->setAttributedText(times);
        const ui::Size fittedTimes = timesLabel->sizeThatFits({timesLabel->frame().width(), 1e9});
        timesLabel->setFrame({s(25), 0, fittedTimes.width, fittedTimes.height});
        right->addSubview(timesLabel);
        right->setFrame({cardW / 2, rightY, cardW / 2, timesLabel->frame().height()});
        const ui::Image from = ui::Image::named("fromdate"), to = ui::Image::named("todate"),
                        dotted = ui::Image::named("datedotted");
        auto fromIcon = ui::ImageView::create(from);
        fromIcon->setFrame({s(7), s(2), imageSize(from).width, imageSize(from).height});
        auto toIcon = ui::ImageView::create(to);
        toIcon->setFrame({s(7), s(2) + s(35), imageSize(to).width, imageSize(to).height});
        auto dots = ui::ImageView::create(dotted);
        dots->setFrame({0, fromIcon->frame().maxY(), imageSize(dotted).width, imageSize(dotted).height});
        dots->setCenter({fromIcon->center().x, dots->center().y});
        right->addSubview(fromIcon);
        right->addSubview(dots);
        right->addSubview(toIcon);
        card->addSubview(right);

        const double taller = std::max(leftH, timesLabel->frame().height());
        const ui::Image bar = ui::Image::named("verticalbar");
        auto divider = ui::ImageView::create(bar);
        divider->setFrame({cardW / 2 + s(10) / 2 - s(5), rowY, imageSize(bar).width, imageSize(bar).height});
        divider->setCenter({divider->center().x, rowY + taller / 2});
        card->addSubview(divider);

        card->setFrame({0, 0, cardW, rowY + taller + 4 * s(5)});
        card->setCenter({frame.width() / 2, frame.height() / 2});
        container->addSubview(card);

        const ui::Image closeImage = ui::Image::named("closebutton");
        const ui::Size closeSize = imageSize(closeImage);
        auto closeButton = ui::Button::create(
            ui::Button::Type::System, {card->frame().maxX() - closeSize.width / 2 - 4,
                                       card->frame().y() - closeSize.height / 2, closeSize.width, closeSize.height});
        closeButton->setBackgroundImage(closeImage, ui::ControlState::Normal);
        closeButton->setBackgroundImage(closeImage, ui::ControlState::Highlighted);
        closeButton->addTarget(nullptr, runClose, ui::ControlEvent::TouchUpInside);
        container->addSubview(closeButton);
        window->addSubview(container);
    });
}

}  // namespace corvanta
