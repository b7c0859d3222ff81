#include "Brindle/SpeedTest/SpeedTestViewController.h"

#include "Brindle/BrindleConfiguration.h"
#include "Brindle/BrindleManager.h"
#include "Brindle/ShowMenuDelegate.h"
#include "Brindle/UserLogDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace brindle {

namespace ui = platform::ui;

std::shared_ptr<SpeedTestViewController> SpeedTestViewController::create() {
    return std::make_shared<SpeedTestViewController>();
}

std::string SpeedTestViewController::text(const std::string& key) const {
    auto texts = BrindleConfiguration::sharedInstance()->localizationDetails();
    auto it = texts.find(key);
    return it == texts.end() || it->second.empty() ? key : it->second;
}

void SpeedTestViewController::loadView() {
    setView(ui::View::create(ui::Screen::bounds()));
    auto self = std::static_pointer_cast<SpeedTestViewController>(shared_from_this());
    auto make = [&](const char* id, double y, void (SpeedTestViewController::*action)(ui::Control&)) {
        auto button = ui::Button::create(ui::Button::Type::System, {16, y, 240, 40});
        button->setAccessibilityIdentifier(id);
        button->addTarget(self, action, ui::ControlEvent::TouchUpInside);
        view()->addSubview(button);
        return button;
    };
    menuButton_ = make(kMenuId, 30, &SpeedTestViewController::showMenu);
    menuButton_->setTitle("Menu");
    auto back = make(kBackId, 80, &SpeedTestViewController::goBack);
    back->setTitle(text("CancelTest"));
    sendButton_ = make(kSendReportId, 130, &SpeedTestViewController::sendReport);
    sendButton_->setTitle(text("SendReportToHalvex"));
}

void SpeedTestViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    setTitle(text("TestNetworkSpeedNavTitle"));
    if (menuButton_) menuButton_->setHidden(!BrindleConfiguration::sharedInstance()->showMenuButton());
}

void SpeedTestViewController::sendReport(ui::Control&) {
    if (auto d = BrindleManager::sharedInstance()->userLogDelegate()) d->sendReportEmail();
}

void SpeedTestViewController::showMenu(ui::Control&) {
    if (auto d = BrindleManager::sharedInstance()->showMenuDelegte()) d->showHideSideMenu();
}

void SpeedTestViewController::goBack(ui::Control&) {
    if (auto d = BrindleManager::sharedInstance()->userLogDelegate()) d->didSelectBack();
    if (auto nav = navigationController()) nav->popViewController(true);
}

}  // namespace brindle
