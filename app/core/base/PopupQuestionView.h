#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class Control;
class ImageView;
class Label;
class NibBuilder;
struct NibContents;
}  // namespace platform::ui

namespace corvanta {

// A full-window question with a title, a message and buttons, built from a nib with the view
// as owner. The caller gives it the window's frame and a translucent background, adds it to
// the window and removes it from its callbacks; the view never removes itself.
class PopupQuestionView : public platform::ui::View {
public:
    using Callback = std::function<void()>;
    explicit PopupQuestionView(platform::ui::Rect frame) : View(frame) {}

    // The first argument is the message. Fonts scale with the screen width.
    virtual void setCustomPopView(const std::string& message, const std::string& confirmationTitle,
                                  const std::string& noButtonTitle, const std::string& yesButtonTitle);

    // Button actions wired in the nib; a tap without its callback does nothing.
    virtual void yesButtonTapped(platform::ui::Control& sender);
    virtual void noButtonTapped(platform::ui::Control& sender);

    std::shared_ptr<platform::ui::View> mainPopupView() const { return mainPopupView_.lock(); }
    void setMainPopupView(const std::shared_ptr<platform::ui::View>& v) { mainPopupView_ = v; }
    std::shared_ptr<platform::ui::ImageView> imageStatus() const { return imageStatus_.lock(); }
    void setImageStatus(const std::shared_ptr<platform::ui::ImageView>& v) { imageStatus_ = v; }
    std::shared_ptr<platform::ui::Label> labelConfirmationTitle() const { return labelConfirmationTitle_.lock(); }
    void setLabelConfirmationTitle(const std::shared_ptr<platform::ui::Label>& v) { labelConfirmationTitle_ = v; }
    std::shared_ptr<platform::ui::Label> labelConfirmationMessage() const { return labelConfirmationMessage_.lock(); }
    void setLabelConfirmationMessage(const std::shared_ptr<platform::ui::Label>& v) { labelConfirmationMessage_ = v; }
    std::shared_ptr<platform::ui::View> confirmationButtonsView() const { return confirmationButtonsView_.lock(); }
    void setConfirmationButtonsView(const std::shared_ptr<platform::ui::View>& v) { confirmationButtonsView_ = v; }
    std::shared_ptr<platform::ui::Button> buttonYes() const { return buttonYes_.lock(); }
    void setButtonYes(const std::shared_ptr<platform::ui::Button>& v) { buttonYes_ = v; }
    std::shared_ptr<platform::ui::Button> buttonNo() const { return buttonNo_.lock(); }
    void setButtonNo(const std::shared_ptr<platform::ui::Button>& v) { buttonNo_ = v; }

    const Callback& yesButtonPressed() const { return yesButtonPressed_; }
    void setYesButtonPressed(Callback c) { yesButtonPressed_ = std::move(c); }
    const Callback& noButtonPressed() const { return noButtonPressed_; }
    void setNoButtonPressed(Callback c) { noButtonPressed_ = std::move(c); }

protected:
    // Loads the nib with this view as owner, takes the shared outlets, sizes the nib's view to
    // this one, rounds the dialog and adds it. Runs once, right after construction.
    virtual void customInit();
    virtual const char* nibName() const = 0;
    // Takes the outlets only one of the two views has.
    virtual void takeOutlets(const platform::ui::NibContents&) {}

    // The parts both nibs share: the root view with the dialog, its icon, title, message and
    // row of buttons (yes and no included); actions go to the owner's yes and no handlers.
    struct NibParts {
        std::shared_ptr<platform::ui::View> root;
        std::shared_ptr<platform::ui::View> dialog;
        std::shared_ptr<platform::ui::View> buttonRow;
        std::shared_ptr<platform::ui::Button> yes;
        std::shared_ptr<platform::ui::Button> no;
    };
    static NibParts buildSharedNib(platform::ui::NibBuilder& builder, const std::string& iconName);
    static void styleButtonTitle(platform::ui::Button& button, const std::string& title);
    static void run(const Callback& callback);

    template <class T>
    static std::shared_ptr<T> made(std::shared_ptr<T> view) {
        static_cast<PopupQuestionView&>(*view).customInit();
        return view;
    }

private:
    std::weak_ptr<platform::ui::View> mainPopupView_;
    std::weak_ptr<platform::ui::ImageView> imageStatus_;
    std::weak_ptr<platform::ui::Label> labelConfirmationTitle_;
    std::weak_ptr<platform::ui::Label> labelConfirmationMessage_;
    std::weak_ptr<platform::ui::View> confirmationButtonsView_;
    std::weak_ptr<platform::ui::Button> buttonYes_;
    std::weak_ptr<platform::ui::Button> buttonNo_;
    Callback yesButtonPressed_;
    Callback noButtonPressed_;
};

}  // namespace corvanta
