#include "app/core/base/PopupQuestionView.h"

#include <algorithm>

#include "app/core/base/Common.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"

namespace corvanta {

namespace ui = platform::ui;

namespace {

const ui::Color kActionRed = ui::Color::rgb255(237, 27, 36);
constexpr double kDialogHeight = 230;
constexpr double kButtonRowHeight = 50;

// The dialog centred in `bounds`, as wide as the screen less a margin.
ui::Rect dialogFrame(ui::Rect bounds) {
    const double width = std::max(0.0, std::min(bounds.width() - 40, 500.0));
    return {(bounds.width() - width) / 2, (bounds.height() - kDialogHeight) / 2, width, kDialogHeight};
}

}  // namespace

void PopupQuestionView::customInit() {
    const ui::NibContents contents =
        ui::Nib::named(nibName()).instantiate(std::static_pointer_cast<PopupQuestionView>(shared_from_this()));
    mainPopupView_ = contents.outlet("mainPopupView");
    imageStatus_ = contents.outlet<ui::ImageView>("imageStatus");
    labelConfirmationTitle_ = contents.outlet<ui::Label>("labelConfirmationTitle");
    labelConfirmationMessage_ = contents.outlet<ui::Label>("labelConfirmationMessage");
    confirmationButtonsView_ = contents.outlet("confirmationButtonsView");
    buttonYes_ = contents.outlet<ui::Button>("buttonYes");
    buttonNo_ = contents.outlet<ui::Button>("buttonNo");
    takeOutlets(contents);
    if (contents.topLevel.empty()) return;
    const auto& nibView = contents.topLevel.front();
    // Its own coordinates: the nib's view covers this one wherever this one is placed.
    nibView->setFrame(bounds());
    nibView->setBackgroundColor(ui::Color::clear());
    if (auto dialog = mainPopupView()) {
        dialog->setFrame(dialogFrame(nibView->bounds()));
        dialog->setCornerRadius(7);
    }
    addSubview(nibView);
}

void PopupQuestionView::setCustomPopView(const std::string& message, const std::string& confirmationTitle,
                                         const std::string& /*noButtonTitle*/, const std::string& yesButtonTitle) {
    const double size = Common::scaledSize(18);
    if (auto title = labelConfirmationTitle()) {
        title->setText(confirmationTitle);
        title->setFont(ui::Font::named("HelveticaNeueLTStd-Md", size));
    }
    if (auto label = labelConfirmationMessage()) {
        label->setText(message);
        label->setFont(ui::Font::named("HelveticaNeue", size));
    }
    if (auto yes = buttonYes()) styleButtonTitle(*yes, yesButtonTitle);
}

void PopupQuestionView::styleButtonTitle(ui::Button& button, const std::string& title) {
    // Kept as the button's title too, so a later state change does not blank the label.
    button.setTitle(title);
    button.titleLabel().setNumberOfLines(2);
    button.titleLabel().setLineBreakMode(ui::LineBreakMode::ByTruncatingTail);
    button.titleLabel().setText(title);
}

void PopupQuestionView::yesButtonTapped(ui::Control&) { run(yesButtonPressed_); }

void PopupQuestionView::noButtonTapped(ui::Control&) { run(noButtonPressed_); }

void PopupQuestionView::run(const Callback& callback) {
    // A copy: the callback usually removes the view, which may drop the stored one.
    if (Callback copy = callback) copy();
}

PopupQuestionView::NibParts PopupQuestionView::buildSharedNib(ui::NibBuilder& b, const std::string& iconName) {
    NibParts parts;
    parts.root = ui::View::create(ui::Screen::bounds());
    parts.dialog = b.outlet("mainPopupView", ui::View::create(dialogFrame(parts.root->bounds())));
    parts.dialog->setBackgroundColor(ui::Color::whiteColor());
    parts.root->addSubview(parts.dialog);
    const double width = parts.dialog->bounds().width();

    auto icon = b.outlet("imageStatus", ui::ImageView::create(ui::Image::named(iconName, {40, 40})));
    icon->setFrame({(width - 40) / 2, 15, 40, 40});
    parts.dialog->addSubview(icon);

    auto title = b.outlet("labelConfirmationTitle", ui::Label::create({15, 60, width - 30, 30}));
    title->setTextAlignment(ui::TextAlignment::Center);
    parts.dialog->addSubview(title);
    auto message = b.outlet("labelConfirmationMessage", ui::Label::create({15, 95, width - 30, 70}));
    message->setTextAlignment(ui::TextAlignment::Center);
    message->setNumberOfLines(0);
    message->setLineBreakMode(ui::LineBreakMode::ByWordWrapping);
    parts.dialog->addSubview(message);

    parts.buttonRow = b.outlet("confirmationButtonsView",
                               ui::View::create({0, kDialogHeight - kButtonRowHeight, width, kButtonRowHeight}));
    parts.dialog->addSubview(parts.buttonRow);

    parts.yes = b.outlet("buttonYes", ui::Button::create(ui::Button::Type::Custom));
    parts.yes->setBackgroundColor(kActionRed);
    parts.yes->setTitleColor(ui::Color::whiteColor());
    parts.yes->titleLabel().setFont(ui::Font::named("Helvetica-CondensedBold", 17));
    b.action(parts.yes, ui::ControlEvent::TouchUpInside, [](void* owner, ui::Control& sender) {
        if (owner) static_cast<PopupQuestionView*>(owner)->yesButtonTapped(sender);
    });
    parts.no = b.outlet("buttonNo", ui::Button::create(ui::Button::Type::Custom));
    parts.no->setBackgroundColor(ui::Color::whiteColor());
    parts.no->setTitleColor(kActionRed);
    parts.no->titleLabel().setFont(ui::Font::named("Helvetica-CondensedBold", 17));
    b.action(parts.no, ui::ControlEvent::TouchUpInside, [](void* owner, ui::Control& sender) {
        if (owner) static_cast<PopupQuestionView*>(owner)->noButtonTapped(sender);
    });
    return parts;
}

}  // namespace corvanta
