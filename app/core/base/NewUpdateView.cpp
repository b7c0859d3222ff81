#include "app/core/base/NewUpdateView.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Nib.h"
#include "platform/ui/ViewController.h"

namespace corvanta {

namespace ui = platform::ui;

namespace {

constexpr const char* kNotNowWidth = "notNowWidthLayoutConstraint";
constexpr const char* kSeparatorWidth = "separatorViewWidthLayoutConstraint";

std::shared_ptr<ui::LayoutConstraint> widthConstraint(const std::shared_ptr<ui::View>& view, const char* identifier,
                                                      double width) {
    auto c = ui::LayoutConstraint::create(view, ui::LayoutConstraint::Attribute::Width,
                                          ui::LayoutConstraint::Relation::Equal, nullptr,
                                          ui::LayoutConstraint::Attribute::NotAnAttribute, 1, width);
    c->setIdentifier(identifier);
    c->setActive(true);
    return c;
}

}  // namespace

std::shared_ptr<NewUpdateView> NewUpdateView::create(ui::Rect frame) {
    return made(std::make_shared<NewUpdateView>(frame));
}

void NewUpdateView::takeOutlets(const ui::NibContents& contents) {
    noButtonContainerView_ = contents.outlet("noButtonContainerView");
    separatorView_ = contents.outlet("separatorView");
    if (contents.topLevel.empty()) return;
    const auto& root = contents.topLevel.front();
    notNowWidthLayoutConstraint_ = root->constraintWithIdentifier(kNotNowWidth);
    separatorViewWidthLayoutConstraint_ = root->constraintWithIdentifier(kSeparatorWidth);
}

void NewUpdateView::setCustomPopView(const std::string& message, const std::string& confirmationTitle,
                                     const std::string& noButtonTitle, const std::string& yesButtonTitle) {
    PopupQuestionView::setCustomPopView(message, confirmationTitle, noButtonTitle, yesButtonTitle);
    setColumnWidths(0, 0);
}

void NewUpdateView::showNotNowOption() {
    auto dialog = mainPopupView();
    setColumnWidths(dialog ? dialog->frame().width() / 2 - 1 : 0, 1);
}

void NewUpdateView::setColumnWidths(double noColumn, double separator) {
    if (auto c = notNowWidthLayoutConstraint()) c->setConstant(noColumn);
    if (auto c = separatorViewWidthLayoutConstraint()) c->setConstant(separator);
    layOutButtonRow();
}

void NewUpdateView::layoutSubviews() {
    PopupQuestionView::layoutSubviews();
    layOutButtonRow();
}

void NewUpdateView::layOutButtonRow() {
    auto row = confirmationButtonsView();
    if (!row) return;
    const auto notNow = notNowWidthLayoutConstraint();
    const auto line = separatorViewWidthLayoutConstraint();
    const double noWidth = notNow ? std::max(0.0, notNow->constant()) : 0;
    const double lineWidth = line ? std::max(0.0, line->constant()) : 0;
    const double height = row->bounds().height();
    const double yesWidth = std::max(0.0, row->bounds().width() - noWidth - lineWidth);
    if (auto yes = buttonYes()) yes->setFrame({0, 0, yesWidth, height});
    if (auto separator = separatorView_.lock()) {
        separator->setFrame({yesWidth, 0, lineWidth, height});
        separator->setHidden(lineWidth <= 0);
    }
    if (auto container = noButtonContainerView()) {
        container->setFrame({yesWidth + lineWidth, 0, noWidth, height});
        container->setHidden(noWidth <= 0);
        if (auto no = buttonNo()) no->setFrame(container->bounds());
    }
}

void NewUpdateView::SettingsBtnClicked(ui::Control&) {
    if (auto d = delegate()) d->PushtoSettingsSuccess();
}

std::shared_ptr<ui::ViewController> NewUpdateView::topViewController(std::shared_ptr<ui::ViewController> controller) {
    while (controller) {
        auto presented = controller->presentedViewController();
        if (!presented) return controller;
        auto nav = std::dynamic_pointer_cast<ui::NavigationController>(presented);
        // An empty stack has no last screen: the navigation controller itself is on top.
        controller = nav && !nav->viewControllers().empty() ? nav->viewControllers().back() : presented;
    }
    return controller;
}

void NewUpdateView::registerNib() {
    ui::Nib::registerNib(kNibName, [](ui::NibBuilder& b) {
        NibParts parts = buildSharedNib(b, "app_update");
        const double width = parts.buttonRow->bounds().width();
        const double height = parts.buttonRow->bounds().height();
        const double column = width / 2 - 1;
        parts.yes->setFrame({0, 0, column, height});
        parts.buttonRow->addSubview(parts.yes);
        auto separator = b.outlet("separatorView", ui::View::create({column, 0, 1, height}));
        separator->setBackgroundColor(ui::Color::lightGray());
        parts.buttonRow->addSubview(separator);
        auto container = b.outlet("noButtonContainerView", ui::View::create({column + 1, 0, column, height}));
        parts.buttonRow->addSubview(container);
        parts.no->setFrame(container->bounds());
        container->addSubview(parts.no);
        widthConstraint(container, kNotNowWidth, column);
        widthConstraint(separator, kSeparatorWidth, 1);

        auto settings = b.outlet("settingsLink", ui::Button::create(ui::Button::Type::Custom));
        settings->setImage(ui::Image::named("settings_link", {24, 24}));
        settings->setFrame({parts.dialog->bounds().width() - 40, 5, 35, 35});
        parts.dialog->addSubview(settings);
        b.action(settings, ui::ControlEvent::TouchUpInside, [](void* owner, ui::Control& sender) {
            auto* view = dynamic_cast<NewUpdateView*>(static_cast<PopupQuestionView*>(owner));
            if (view) view->SettingsBtnClicked(sender);
        });
        return std::vector<std::shared_ptr<ui::View>>{parts.root};
    });
}

}  // namespace corvanta
