#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {

class AlertController;

class AlertAction : public std::enable_shared_from_this<AlertAction> {
public:
    enum class Style { Default = 0, Cancel = 1, Destructive = 2 };
    using Handler = std::function<void(AlertAction&)>;

    static std::shared_ptr<AlertAction> create(std::optional<std::string> title, Style style, Handler handler = {});
    AlertAction() = default;

    const std::optional<std::string>& title() const { return title_; }
    Style style() const { return style_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }
    const Handler& handler() const { return handler_; }

private:
    std::optional<std::string> title_;
    Style style_ = Style::Default;
    bool enabled_ = true;
    Handler handler_;
};

// An alert or action sheet. Its view holds its text fields and one button per action, so
// finders and taps reach them like any view. Choosing an action dismisses the alert; the
// action's handler runs when the dismissal completes (the next run-loop turn).
class AlertController : public ViewController {
public:
    enum class Style { ActionSheet = 0, Alert = 1 };

    static std::shared_ptr<AlertController> create(std::optional<std::string> title, std::optional<std::string> message,
                                                   Style style);
    AlertController() { setModalPresentationStyle(ModalPresentationStyle::OverFullScreen); }

    Style preferredStyle() const { return style_; }
    const std::optional<std::string>& message() const { return message_; }
    void setMessage(std::optional<std::string> m) { message_ = std::move(m); }
    const std::optional<AttributedString>& attributedTitle() const { return attributedTitle_; }
    void setAttributedTitle(std::optional<AttributedString> t) { attributedTitle_ = std::move(t); }
    const std::optional<AttributedString>& attributedMessage() const { return attributedMessage_; }
    void setAttributedMessage(std::optional<AttributedString> m) { attributedMessage_ = std::move(m); }

    const std::vector<std::shared_ptr<AlertAction>>& actions() const { return actions_; }
    void addAction(std::shared_ptr<AlertAction> action);
    std::shared_ptr<AlertAction> preferredAction() const { return preferred_.lock(); }
    void setPreferredAction(std::shared_ptr<AlertAction> action) { preferred_ = action; }
    std::shared_ptr<AlertAction> actionTitled(const std::string& title) const;

    // Alerts only, as on the phone.
    void addTextField(std::function<void(TextField&)> configure = {});
    const std::vector<std::shared_ptr<TextField>>& textFields() const { return textFields_; }

    // The action as a person chooses it; refused when disabled or not one of ours.
    bool chooseAction(const std::shared_ptr<AlertAction>& action);

    // Where an action sheet points on a pad.
    std::shared_ptr<View> popoverSourceView() const { return popoverSource_.lock(); }
    void setPopoverSourceView(std::shared_ptr<View> v) { popoverSource_ = v; }
    Rect popoverSourceRect() const { return popoverRect_; }
    void setPopoverSourceRect(Rect r) { popoverRect_ = r; }

    void loadView() override;

private:
    void addActionButton(const std::shared_ptr<AlertAction>& action);
    Style style_ = Style::Alert;
    std::optional<std::string> message_;
    std::optional<AttributedString> attributedTitle_, attributedMessage_;
    std::vector<std::shared_ptr<AlertAction>> actions_;
    std::weak_ptr<AlertAction> preferred_;
    std::vector<std::shared_ptr<TextField>> textFields_;
    std::weak_ptr<View> popoverSource_;
    Rect popoverRect_;
    bool handling_ = false;
};

// The button standing for an alert action in the alert's view.
class AlertActionButton : public Button {
public:
    AlertActionButton(std::weak_ptr<AlertController> alert, std::shared_ptr<AlertAction> action);
    std::shared_ptr<AlertAction> action() const { return action_; }
    std::string typeName() const override { return "AlertAction"; }
    void describeProperties(std::vector<std::string>& out) const override;
    bool performTap() override;

private:
    std::weak_ptr<AlertController> alert_;
    std::shared_ptr<AlertAction> action_;
};

}  // namespace platform::ui
