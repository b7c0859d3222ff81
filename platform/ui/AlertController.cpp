#include "platform/ui/AlertController.h"

#include <algorithm>
#include <stdexcept>

#include "platform/RunLoop.h"
#include "platform/ui/Screen.h"

namespace platform::ui {

std::shared_ptr<AlertAction> AlertAction::create(std::optional<std::string> title, Style style, Handler handler) {
    auto a = std::make_shared<AlertAction>();
    a->title_ = std::move(title);
    a->style_ = style;
    a->handler_ = std::move(handler);
    return a;
}

std::shared_ptr<AlertController> AlertController::create(std::optional<std::string> title,
                                                         std::optional<std::string> message, Style style) {
    auto a = std::make_shared<AlertController>();
    a->setTitle(std::move(title));
    a->message_ = std::move(message);
    a->style_ = style;
    return a;
}

void AlertController::addAction(std::shared_ptr<AlertAction> action) {
    if (!action) return;
    if (action->style() == AlertAction::Style::Cancel)
        for (auto& a : actions_)
            if (a->style() == AlertAction::Style::Cancel)
                throw std::logic_error("UIAlertController can only have one action with a style of "
                                       "UIAlertActionStyleCancel");
    actions_.push_back(action);
    if (isViewLoaded()) addActionButton(action);
}

std::shared_ptr<AlertAction> AlertController::actionTitled(const std::string& title) const {
    for (auto& a : actions_)
        if (a->title() && *a->title() == title) return a;
    return nullptr;
}

void AlertController::addTextField(std::function<void(TextField&)> configure) {
    if (style_ != Style::Alert)
        throw std::logic_error("Text fields can only be added to an alert controller of style UIAlertControllerStyleAlert");
    auto field = TextField::create({0, 0, 240, 24});
    field->setBorderStyle(TextField::BorderStyle::Line);
    if (configure) configure(*field);
    textFields_.push_back(field);
    if (auto v = viewIfLoaded()) {
        // Fields sit above the action buttons.
        std::size_t index = 0;
        for (auto& sub : v->subviews())
            if (!dynamic_cast<AlertActionButton*>(sub.get())) ++index;
        v->insertSubview(field, index);
    }
}

void AlertController::loadView() {
    setView(View::create(Screen::bounds()));
    for (auto& f : textFields_) view()->addSubview(f);
    for (auto& a : actions_) addActionButton(a);
}

void AlertController::addActionButton(const std::shared_ptr<AlertAction>& action) {
    auto button = std::make_shared<AlertActionButton>(
        std::static_pointer_cast<AlertController>(shared_from_this()), action);
    button->setTitle(action->title());
    viewIfLoaded()->addSubview(button);
}

bool AlertController::chooseAction(const std::shared_ptr<AlertAction>& action) {
    if (!action || !action->isEnabled() || handling_) return false;
    if (std::find(actions_.begin(), actions_.end(), action) == actions_.end()) return false;
    handling_ = true;
    auto self = shared_from_this();
    RunLoop::main().keepAlive(self);
    dismiss(true, [self, action] {
        if (action->handler()) action->handler()(*action);
    });
    return true;
}

AlertActionButton::AlertActionButton(std::weak_ptr<AlertController> alert, std::shared_ptr<AlertAction> action)
    : alert_(std::move(alert)), action_(std::move(action)) {}

void AlertActionButton::describeProperties(std::vector<std::string>& out) const {
    out.push_back("title=" + quoteText(action_->title().value_or("")));
    static const char* styles[] = {"default", "cancel", "destructive"};
    out.push_back(std::string("style=") + styles[static_cast<int>(action_->style())]);
    if (auto a = alert_.lock(); a && a->preferredAction() == action_) out.push_back("preferred");
    if (!action_->isEnabled()) out.push_back("disabled");
}

bool AlertActionButton::performTap() {
    auto a = alert_.lock();
    return a && a->chooseAction(action_);
}

}  // namespace platform::ui
