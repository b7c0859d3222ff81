#pragma once

#include <memory>

#include "app/core/base/PopupQuestionView.h"

namespace platform::ui {
class LayoutConstraint;
class ViewController;
}  // namespace platform::ui

namespace corvanta {

// Told when the technician follows the update prompt's settings link.
class NewUpdateViewProtocol {
public:
    virtual ~NewUpdateViewProtocol() = default;
    virtual void PushtoSettingsSuccess() = 0;
};

// The app-update prompt, nib "AppUpdateView": the yes button alone over the whole row until
// showNotNowOption brings back the second (declining) button, plus a settings link.
class NewUpdateView : public PopupQuestionView {
public:
    static constexpr const char* kNibName = "AppUpdateView";

    // Made with the window's frame by the caller.
    static std::shared_ptr<NewUpdateView> create(platform::ui::Rect frame);
    using PopupQuestionView::PopupQuestionView;
    // Registers the nib; part of the app's one start-up registration.
    static void registerNib();

    // The no-button title is not used: the second button's column and the separator get
    // width 0.
    void setCustomPopView(const std::string& message, const std::string& confirmationTitle,
                          const std::string& noButtonTitle, const std::string& yesButtonTitle) override;
    // The second button's column (dialog width / 2 - 1) and a 1-point separator.
    void showNotNowOption();
    void SettingsBtnClicked(platform::ui::Control& sender);
    // The top-most controller presented above `controller` (through the last screen of a
    // presented navigation stack).
    static std::shared_ptr<platform::ui::ViewController> topViewController(
        std::shared_ptr<platform::ui::ViewController> controller);

    std::shared_ptr<platform::ui::View> noButtonContainerView() const { return noButtonContainerView_.lock(); }
    void setNoButtonContainerView(const std::shared_ptr<platform::ui::View>& v) { noButtonContainerView_ = v; }
    std::shared_ptr<platform::ui::LayoutConstraint> notNowWidthLayoutConstraint() const {
        return notNowWidthLayoutConstraint_.lock();
    }
    void setNotNowWidthLayoutConstraint(const std::shared_ptr<platform::ui::LayoutConstraint>& c) {
        notNowWidthLayoutConstraint_ = c;
    }
    std::shared_ptr<platform::ui::LayoutConstraint> separatorViewWidthLayoutConstraint() const {
        return separatorViewWidthLayoutConstraint_.lock();
    }
    void setSeparatorViewWidthLayoutConstraint(const std::shared_ptr<platform::ui::LayoutConstraint>& c) {
        separatorViewWidthLayoutConstraint_ = c;
    }
    std::shared_ptr<NewUpdateViewProtocol> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<NewUpdateViewProtocol> d) { delegate_ = std::move(d); }

    void layoutSubviews() override;

protected:
    const char* nibName() const override { return kNibName; }
    void takeOutlets(const platform::ui::NibContents& contents) override;

private:
    void setColumnWidths(double noColumn, double separator);
    // Layout is not solved: the row's frames follow the two width constants, and a column of
    // width 0 is hidden.
    void layOutButtonRow();

    std::weak_ptr<platform::ui::View> noButtonContainerView_;
    std::weak_ptr<platform::ui::View> separatorView_;
    std::weak_ptr<platform::ui::LayoutConstraint> notNowWidthLayoutConstraint_;
    std::weak_ptr<platform::ui::LayoutConstraint> separatorViewWidthLayoutConstraint_;
    std::weak_ptr<NewUpdateViewProtocol> delegate_;
};

}  // namespace corvanta
