#pragma once

#include <memory>

#include "app/core/base/PopupQuestionView.h"

namespace corvanta {

// The yes / no question with a close cross, nib "ConfirmationView" (the truck-route question
// of begin travel). Every tap is logged for analytics before its callback runs.
class ConfirmationView : public PopupQuestionView {
public:
    static constexpr const char* kNibName = "ConfirmationView";
    static constexpr const char* kScreenName = "ConfirmationView";

    // Made with the window's frame by the caller.
    static std::shared_ptr<ConfirmationView> create(platform::ui::Rect frame);
    using PopupQuestionView::PopupQuestionView;
    // Registers the nib; part of the app's one start-up registration.
    static void registerNib();

    // Also gives the no button its title.
    void setCustomPopView(const std::string& message, const std::string& confirmationTitle,
                          const std::string& noButtonTitle, const std::string& yesButtonTitle) override;

    void yesButtonTapped(platform::ui::Control& sender) override;
    void noButtonTapped(platform::ui::Control& sender) override;
    void closeButtonTapped(platform::ui::Control& sender);

    std::shared_ptr<platform::ui::Button> buttonClose() const { return buttonClose_.lock(); }
    void setButtonClose(const std::shared_ptr<platform::ui::Button>& v) { buttonClose_ = v; }
    const Callback& closeButtonPressed() const { return closeButtonPressed_; }
    void setCloseButtonPressed(Callback c) { closeButtonPressed_ = std::move(c); }

protected:
    void customInit() override;
    const char* nibName() const override { return kNibName; }
    void takeOutlets(const platform::ui::NibContents& contents) override;

private:
    static void logTap(const char* event);
    std::weak_ptr<platform::ui::Button> buttonClose_;
    Callback closeButtonPressed_;
};

}  // namespace corvanta
