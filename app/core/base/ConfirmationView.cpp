#include "app/core/base/ConfirmationView.h"

#include "app/core/support/AnalyticsHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Nib.h"

namespace corvanta {

namespace ui = platform::ui;

std::shared_ptr<ConfirmationView> ConfirmationView::create(ui::Rect frame) {
    return made(std::make_shared<ConfirmationView>(frame));
}

void ConfirmationView::customInit() {
    AnalyticsHandler::logScreenViewEvent(kScreenName, "ConfirmationView");
    PopupQuestionView::customInit();
}

void ConfirmationView::takeOutlets(const ui::NibContents& contents) {
    buttonClose_ = contents.outlet<ui::Button>("buttonClose");
}

void ConfirmationView::setCustomPopView(const std::string& message, const std::string& confirmationTitle,
                                        const std::string& noButtonTitle, const std::string& yesButtonTitle) {
    PopupQuestionView::setCustomPopView(message, confirmationTitle, noButtonTitle, yesButtonTitle);
    if (auto no = buttonNo()) styleButtonTitle(*no, noButtonTitle);
}

void ConfirmationView::logTap(const char* event) {
    AnalyticsHandler::logCustomEvent(event, kScreenName, "ConfirmationView");
}

void ConfirmationView::yesButtonTapped(ui::Control& sender) {
    logTap("YesClick");
    PopupQuestionView::yesButtonTapped(sender);
}

void ConfirmationView::noButtonTapped(ui::Control& sender) {
    logTap("NoClick");
    PopupQuestionView::noButtonTapped(sender);
}

void ConfirmationView::closeButtonTapped(ui::Control&) {
    logTap("CloseClick");
    run(closeButtonPressed_);
}

void ConfirmationView::registerNib() {
    ui::Nib::registerNib(kNibName, [](ui::NibBuilder& b) {
        NibParts parts = buildSharedNib(b, "confirmation_route");
        const double half = parts.buttonRow->bounds().width() / 2;
        const double height = parts.buttonRow->bounds().height();
        parts.no->setFrame({0, 0, half - 0.5, height});
        parts.yes->setFrame({half + 0.5, 0, half - 0.5, height});
        parts.buttonRow->addSubview(parts.no);
        parts.buttonRow->addSubview(parts.yes);

        auto close = b.outlet("buttonClose", ui::Button::create(ui::Button::Type::Custom));
        close->setImage(ui::Image::named("close_cross", {20, 20}));
        close->setFrame({parts.dialog->bounds().width() - 40, 5, 35, 35});
        parts.dialog->addSubview(close);
        b.action(close, ui::ControlEvent::TouchUpInside, [](void* owner, ui::Control& sender) {
            auto* view = dynamic_cast<ConfirmationView*>(static_cast<PopupQuestionView*>(owner));
            if (view) view->closeButtonTapped(sender);
        });
        return std::vector<std::shared_ptr<ui::View>>{parts.root};
    });
}

}  // namespace corvanta
