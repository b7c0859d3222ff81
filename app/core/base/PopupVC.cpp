#include "app/core/base/PopupVC.h"

#include <algorithm>

#include "app/core/base/dateTimePickerVC.h"
#include "app/reports/SelectionListVC.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/LayoutHelper.h"
#include "platform/DispatchQueue.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace corvanta {

namespace ui = platform::ui;

namespace {

std::shared_ptr<ui::View> windowOverlay() {
    auto window = AppDelegate::shared()->window;
    return window ? window->viewWithTag(PopupVC::kPopupTag) : nullptr;
}

}  // namespace

void PopupVC::showPopup(const std::shared_ptr<ui::ViewController>& child, const std::string& title) {
    childcontroller_ = child;
    logScreenViewEvent("Popup", typeName());
    auto self = std::static_pointer_cast<PopupVC>(shared_from_this());
    platform::DispatchQueue::main()->async([self, title] { self->buildOverlay(title); });
}

void PopupVC::buildOverlay(const std::string& title) {
    if (auto earlier = windowOverlay()) earlier->removeFromSuperview();
    auto window = AppDelegate::shared()->window;
    auto child = childcontroller_;
    if (!window || !child) return;
    const auto s = [](double x) { return scaledSize(x); };
    const ui::Rect windowBounds = window->bounds();
    const double screenWidth = ui::Screen::bounds().width();

    auto overlay = ui::View::create({0, 0, windowBounds.width(), windowBounds.height()});
    overlay->setTag(kPopupTag);
    auto dimming = ui::View::create(overlay->frame());
    dimming->setBackgroundColor(ui::Color::black());
    dimming->setAlpha(0.75);
    overlay->addSubview(dimming);
    auto scroll = ui::ScrollView::create({0, 0, screenWidth, windowBounds.height()});
    scroll->setScrollEnabled(false);

    const double boxWidth = ui::Screen::isPad() ? 0.6 * screenWidth : screenWidth - 2 * s(20);
    auto box = ui::View::create({s(20), s(50), boxWidth, 200});
    box->setBackgroundColor(ui::Color::whiteColor());
    box->setCornerRadius(5);

    auto titleLabel = ui::Label::create({0, 0, boxWidth, s(45)});
    titleLabel->setText(title);
    titleLabel->setFont(ui::Font::named("HelveticaNeueLTPro-Th", s(20)));
    titleLabel->setTextColor(ui::Color::black());
    titleLabel->setTextAlignment(ui::TextAlignment::Center);
    box->addSubview(titleLabel);

    const ui::Image line = ui::Image::named("popupline");
    const double lineHeight = line.size().height > 0 ? line.size().height : 1;
    auto separator = ui::ImageView::create(line);
    separator->setFrame({0, s(45), boxWidth, lineHeight});
    box->addSubview(separator);

    const double y = s(45) + lineHeight;
    const double available = static_cast<float>(windowBounds.height()) - static_cast<float>(2 * s(50) + y);
    double contentHeight = available;
    auto content = ui::View::create({0, y, boxWidth, available});
    box->addSubview(content);
    LayoutHelper::addSubview(child->view(), content);

    if (auto list = std::dynamic_pointer_cast<SelectionListVC>(child)) {
        list->tableContentSizeInMainviewHeight(available,
                                               [&](double needed) { contentHeight = std::min(available, needed); });
    } else if (std::dynamic_pointer_cast<dateTimePickerVC>(child)) {
        dateTimePickerVC::viewContentSizeInMainviewHeight(available, [&](double needed) { contentHeight = needed; });
    }

    content->setFrame({0, y, boxWidth, contentHeight});
    child->view()->setFrame(content->bounds());  // pinned to every edge
    box->setFrame({s(20), s(50), boxWidth, content->frame().maxY()});
    box->setClipsToBounds(true);
    box->setCenter(windowBounds.center());

    scroll->addSubview(box);
    overlay->addSubview(scroll);
    window->addSubview(overlay);
}

void PopupVC::removePopup() {
    auto self = std::static_pointer_cast<PopupVC>(shared_from_this());
    platform::DispatchQueue::main()->async([self] {
        if (auto overlay = windowOverlay()) overlay->removeFromSuperview();
        self->childcontroller_.reset();
    });
}

void PopupVC::hidePopup(bool hide) {
    auto self = std::static_pointer_cast<PopupVC>(shared_from_this());
    platform::DispatchQueue::main()->async([self, hide] {
        if (auto overlay = windowOverlay()) overlay->setHidden(hide);
    });
}

}  // namespace corvanta
