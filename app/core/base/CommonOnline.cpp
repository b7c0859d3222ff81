#include "app/core/base/Common.h"

#include "app/core/base/ButtonBlock.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/support/LocalizeManager.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/SettingsController.h"
#include "platform/DebugLog.h"
#include "platform/DispatchQueue.h"
#include "platform/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SideMenuContainer.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/Window.h"

namespace corvanta {

namespace ui = platform::ui;

namespace {

std::string L(std::string_view key) { return LocalizeManager::localizedStringForKey(key); }
double s(double x) { return Common::scaledSize(x); }
std::shared_ptr<ui::Window> keyWindow() { return ui::Application::shared()->keyWindow(); }

void removeWindowView(const std::shared_ptr<ui::Window>& window, int tag) {
    if (!window) return;
    while (auto view = window->viewWithTag(tag)) view->removeFromSuperview();
}

ui::Rect windowBounds(const std::shared_ptr<ui::Window>& window) {
    ui::Rect b = window->bounds();
    if (b.width() <= 0 || b.height() <= 0) b = ui::Screen::bounds();
    return {0, 0, b.width(), b.height()};
}

// "https://user@host:8443/path" gives "host"; no scheme gives "".
std::string hostOf(const std::string& url) {
    const auto scheme = url.find("://");
    if (scheme == std::string::npos) return "";
    std::string rest = url.substr(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = rest.rfind('@'); at != std::string::npos) rest = rest.substr(at + 1);
    if (!rest.empty() && rest.front() == '[') return rest.substr(1, rest.find(']') - 1);
    return rest.substr(0, rest.find(':'));
}

double imageWidth(const ui::Image& image, double fallback) {
    return image.size().width > 0 ? image.size().width : fallback;
}

}  // namespace

std::string Common::reachabilityHostName() {
    if (auto chosen = platform::UserDefaults::standard()->string("ReachabilityHostName"); chosen && !chosen->empty()) {
        return *chosen;
    }
    return hostOf(CoreDataHelper::getTheBaseUrlString());
}

void Common::isNetworkAvailable(std::function<void(bool)> completion) {
    platform::DispatchQueue::main()->async([completion = std::move(completion)] {
        using platform::net::NetworkStatus;
        const NetworkStatus status =
            platform::net::Reachability::withHostName(reachabilityHostName())->currentReachabilityStatus();
        bool online = false;
        if (status == NetworkStatus::ReachableViaWiFi || status == NetworkStatus::ReachableViaWWAN) {
            online = CoreDataHelper::getCredentials("appmode").stringValue() != "true";
        }
        if (completion) completion(online);
    });
}

void Common::showonlinestatus() {
    auto self = std::static_pointer_cast<Common>(shared_from_this());
    platform::DispatchQueue::main()->async([self] {
        auto window = keyWindow();
        removeWindowView(window, kStatusStripTag);
        removeWindowView(window, kStatusButtonTag);
        auto label = ui::Label::create({0, 0, 10, 10});
        label->setTextColor(ui::Color::whiteColor());
        label->setTextAlignment(ui::TextAlignment::Center);
        label->setFont(ui::Font::named("HelveticaNeueLTCom-Roman", s(11)));
        isNetworkAvailable([self, label](bool online) {
            auto window = keyWindow();
            if (!window) return;
            // A strip built by a later call may have landed first.
            removeWindowView(window, kStatusStripTag);
            removeWindowView(window, kStatusButtonTag);
            label->setText(online ? L("apponlinemodelabel") : L("appofflinemodelabel"));
            label->setBackgroundColor(online ? ui::Color::rgb255(109, 147, 70) : ui::Color::gray());
            label->sizeToFit();
            const double w = label->frame().width(), h = label->frame().height();
            const double windowH = windowBounds(window).height();
            // Turned a quarter anticlockwise so it reads upwards, then moved to the left edge:
            // h wide and w + 10 high, centred vertically.
            label->setFrame({0, windowH / 2 - (w + 10) / 2, h, w + 10});
            label->setTag(kStatusStripTag);
            window->addSubview(label);

            auto button = ui::Button::create(ui::Button::Type::System, label->frame());
            button->setTag(kStatusButtonTag);
            button->setTitle(std::string());
            button->setBackgroundColor(ui::Color::clear());
            button->setEnabled(true);
            std::weak_ptr<Common> weak = self;
            button->addTarget(
                nullptr, [weak](ui::Control&) { if (auto c = weak.lock()) c->onlineStatusButtonSelected(); },
                ui::ControlEvent::TouchUpInside);
            window->insertSubviewAbove(button, label);
        });
    });
}

void Common::showOnlinestatusView() {
    platform::debugLog("Show Online Status");
    if (auto window = keyWindow()) {
        if (auto strip = window->viewWithTag(kStatusStripTag)) strip->setHidden(false);
    }
}

void Common::hideOnlinestatusView() {
    platform::debugLog("Hide Online Status");
    if (auto window = keyWindow()) {
        if (auto strip = window->viewWithTag(kStatusStripTag)) strip->setHidden(true);
    }
}

void Common::onlineStatusButtonSelected() { jumpToSettings(); }

void Common::jumpToSettings() {
    if (!AppDelegate::shared()->isloggedin) return;
    auto container = menuContainerViewController();
    if (!container) {
        // The strip lives on the window: find the container from its root.
        if (auto window = keyWindow()) {
            container = std::dynamic_pointer_cast<ui::SideMenuContainer>(window->rootViewController());
        }
    }
    if (!container) return;
    container->setMenuState(ui::SideMenuState::Closed);
    auto nav = std::dynamic_pointer_cast<ui::NavigationController>(container->centerViewController());
    if (!nav) return;
    if (std::dynamic_pointer_cast<SettingsController>(nav->topViewController())) return;
    nav->pushViewController(std::make_shared<SettingsController>(), true);
    container->setMenuState(ui::SideMenuState::Closed);
}

void Common::showOfflineAlert(std::function<void()> proceed, std::function<void()> cancelRequestBlock) {
    auto self = std::static_pointer_cast<Common>(shared_from_this());
    platform::DispatchQueue::main()->async([self, proceed = std::move(proceed),
                                            cancel = std::move(cancelRequestBlock)] {
        auto window = keyWindow();
        removeWindowView(window, kOfflineDialogTag);
        self->buttonsarray_.clear();
        if (!window) return;
        const ui::Rect frame = windowBounds(window);
        const double screenW = ui::Screen::bounds().width();
        auto container = ui::View::create(frame);
        container->setTag(kOfflineDialogTag);
        auto dim = ui::View::create(frame);
        dim->setBackgroundColor(ui::Color::black());
        dim->setAlpha(0.15);
        container->addSubview(dim);

        const double cardW = screenW - 2 * s(35);
        auto card = ui::View::create({s(35), 0, cardW, 0});
        card->setBackgroundColor(ui::Color::whiteColor());
        card->setCornerRadius(10);

        auto title = ui::Label::create({0, 0, cardW, s(45)});
        title->setText(L("OfflineConfirmation"));
        title->setFont(ui::Font::named("HelveticaNeueLTCom-Roman", s(24)));
        title->setTextAlignment(ui::TextAlignment::Center);
        title->setTextColor(ui::Color::black());
        card->addSubview(title);

        const ui::Image unchecked = ui::Image::named("uncheckbox");
        const ui::Image checked = ui::Image::named("checkbox");
        const char* const options[2][2] = {{"GoOfflineSyncTitle", "GoOfflineSyncMsg"},
                                           {"GoOfflineWithoutSyncTitle", "GoOfflineWithoutSyncMsg"}};
        double y = s(45);
        for (int i = 0; i < 2; ++i) {
            const std::string head = L(options[i][0]), body = L(options[i][1]);
            ui::TextAttributes headStyle, bodyStyle;
            headStyle.font = ui::Font::named("HelveticaNeueLTCom-Roman", s(19));
            bodyStyle.font = ui::Font::named("HelveticaNeueLTPro-Lt", s(16));
            bodyStyle.foregroundColor = ui::Color::rgb255(133, 126, 126);
            ui::AttributedString text(head, headStyle);
            text.append("\n");
            text.append(body, bodyStyle);

            const double x = 2 * s(5) + imageWidth(unchecked, 20);
            auto label = ui::Label::create({x, y, cardW - x - s(5), 0});
            label->setAttributedText(text);
            label->setNumberOfLines(0);
            label->setLineBreakMode(ui::LineBreakMode::ByWordWrapping);
            const ui::Size fitted = label->sizeThatFits({label->frame().width(), 1e9});
            label->setFrame({x, y, cardW - x - s(5), fitted.height});
            card->addSubview(label);

            auto box = ui::ImageView::create(i == 0 ? checked : unchecked);
            const double boxW = imageWidth(unchecked, 20);
            const double boxH = unchecked.size().height > 0 ? unchecked.size().height : 20;
            box->setFrame({s(5), 0, boxW, boxH});
            box->setCenter({box->center().x, label->center().y});
            box->setTag(i + 10);
            card->addSubview(box);

            auto option = ui::Button::create(ui::Button::Type::System, {0, label->frame().y(), cardW,
                                                                        label->frame().height()});
            option->setBackgroundColor(ui::Color::clear());
            option->setSelected(i == 0);
            std::weak_ptr<Common> weak = self;
            std::weak_ptr<ui::Button> weakOption = option;
            option->addTarget(
                nullptr,
                [weak, weakOption](ui::Control&) {
                    auto c = weak.lock();
                    auto b = weakOption.lock();
                    if (c && b) c->goofflineButtonClicked(b);
                },
                ui::ControlEvent::TouchUpInside);
            card->addSubview(option);
            self->buttonsarray_.push_back(option);
            if (i == 0) AppDelegate::shared()->syncwithoffline = true;
            y = label->frame().maxY() + 2 * s(5);
        }

        const ui::Image line = ui::Image::named("popupline");
        const double lineH = line.size().height > 0 ? line.size().height : 1;
        auto separator = ui::ImageView::create(line);
        separator->setFrame({0, y, cardW, lineH});
        card->addSubview(separator);

        const double buttonsY = y + lineH;
        const auto footButton = [&](double x, const std::string& titleText, std::function<void()> action) {
            auto button = ui::Button::create(ui::Button::Type::System, {x, buttonsY, cardW / 2, s(50)});
            button->setBackgroundColor(ui::Color::clear());
            button->setTitle(titleText);
            button->titleLabel().setFont(ui::Font::named("HelveticaNeueLTCom-Roman", s(19)));
            ButtonBlock::setAction(button, "TouchInside", std::move(action));
            card->addSubview(button);
            return button;
        };
        footButton(0, L("GoOfflineProceed"), proceed);
        footButton(cardW / 2, L("Cancel"), cancel);
        auto divider = ui::ImageView::create(ui::Image::named("verticalbar"));
        divider->setFrame({cardW / 2, buttonsY, 1, s(50)});
        card->addSubview(divider);

        card->setFrame({s(35), 0, cardW, buttonsY + s(50)});
        card->setCenter({card->center().x, ui::Screen::bounds().height() / 2});
        container->addSubview(card);
        window->addSubview(container);
    });
}

void Common::goofflineButtonClicked(const std::shared_ptr<ui::Button>& sender) {
    if (!sender || sender->isSelected()) return;
    for (std::size_t i = 0; i < buttonsarray_.size(); ++i) {
        const auto& button = buttonsarray_[i];
        auto box = button->superview() ? std::dynamic_pointer_cast<ui::ImageView>(
                                             button->superview()->viewWithTag(static_cast<int>(i) + 10))
                                       : nullptr;
        if (button->isSelected()) {
            button->setSelected(false);
            if (box) box->setImage(ui::Image::named("uncheckbox"));
        } else {
            button->setSelected(true);
            AppDelegate::shared()->syncwithoffline = (i == 0);
            if (box) box->setImage(ui::Image::named("checkbox"));
        }
    }
}

void Common::removeofflineAlert() {
    platform::DispatchQueue::main()->async([] { removeWindowView(keyWindow(), kOfflineDialogTag); });
}

namespace {

void noNetworkAlert(const char* titleKey, const char* messageKey) {
    Common::takeDownLoader();
    Common::showAlert(L(titleKey), L(messageKey), L("AlertButtonTitle1"), "", 1001);
}

}  // namespace

void Common::featureNotAvailableInOffline() { noNetworkAlert("ATNoInternet", "FeatureNotAvailableInOfflineText"); }
void Common::Nointernet() { noNetworkAlert("ATNoInternet", "AMNoInternet"); }
void Common::OfflineMessage() { noNetworkAlert("ATOffline", "AMOffline"); }

}  // namespace corvanta
