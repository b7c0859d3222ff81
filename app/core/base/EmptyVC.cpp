#include "app/core/base/EmptyVC.h"

#include "app/shell/AppDelegate.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace corvanta {

namespace ui = platform::ui;

std::shared_ptr<EmptyVC> EmptyVC::create() { return std::make_shared<EmptyVC>(); }

void EmptyVC::registerScene() {
    ui::Storyboard::registerScene("Common", "EmptyVC", [](ui::SceneBuilder&) { return create(); });
}

void EmptyVC::loadView() {
    const ui::Rect screen = ui::Screen::bounds();
    auto root = ui::View::create(ui::Rect{0, 0, screen.width(), screen.height()});
    root->setBackgroundColor(ui::Color::whiteColor());

    const auto image = ui::Image::named("logo", ui::Size{kLogoWidth, kLogoHeight});
    const ui::Size size = getnewsizewithwidth(image.size().width, image.size().height);
    auto logo = ui::ImageView::create(image);
    logo->setFrame(ui::Rect{0, 0, size.width, size.height});
    root->addSubview(logo);

    // The logo's lower edge lies on the window's horizontal centre line.
    ui::Rect area = screen;
    if (auto window = AppDelegate::shared()->window) area = window->bounds();
    logo->setCenter({area.width() / 2, area.height() / 2 - size.height / 2});
    logo_ = logo;
    setView(root);
}

void EmptyVC::viewWillAppear(bool animated) {
    Common::viewWillAppear(animated);
    view()->setUserInteractionEnabled(true);
    addNavwithBack(false, false, false);
}

void EmptyVC::viewDidAppear(bool animated) {
    Common::viewDidAppear(animated);
    logScreenViewEvent("Empty", typeName());
}

}  // namespace corvanta
