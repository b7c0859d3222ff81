#include "app/labor/LaborDetailsVC.h"

#include "app/core/base/Common.h"
#include "app/core/support/LocalizeManager.h"
#include "platform/DebugLog.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/View.h"

namespace corvanta {

namespace ui = platform::ui;
using platform::Value;

std::shared_ptr<LaborDetailsVC> LaborDetailsVC::create() { return std::make_shared<LaborDetailsVC>(); }

void LaborDetailsVC::registerScene() {
    ui::Storyboard::registerScene(kStoryboard, kSceneIdentifier, [](ui::SceneBuilder&) { return create(); });
}

Value LaborDetailsVC::laborDetails() const {
    Value details(Value::Dictionary{});
    if (const auto* info = laborInfo.dictionaryPtr()) details = Value(*info);
    if (!startTime.empty()) details.set("StartTime", Value(startTime));
    // Without an end given, the form proposes now on the employee's clock, as the end texts
    // of the form are read back (display date and time, employee zone).
    std::string end = endTime.empty() ? Common::utcdatestrToEmpDatestr(Common::getCurrentUTCDateTimeString(), "",
                                                                       Common::dateFormat(Common::DateFormatKindDateTime))
                                      : endTime;
    if (!details["EndTime"].isString() || details["EndTime"].stringValue().empty()) details.set("EndTime", Value(end));
    for (const auto& [key, value] : entered_) details.set(key, value);
    return details;
}

bool LaborDetailsVC::setValue(const std::string& key, const Value& value) {
    if (showReadOnly || key.empty()) return false;
    entered_[key] = value;
    return true;
}

void LaborDetailsVC::submit() {
    if (finished_) return;
    finished_ = true;
    const Value details = laborDetails();
    // The form goes first so that whatever the completion shows next has the screen.
    auto done = std::move(completion);
    close();
    if (done) done(details);
}

void LaborDetailsVC::cancel() {
    if (finished_) return;
    finished_ = true;
    completion = nullptr;
    close();
}

void LaborDetailsVC::close() {
    // The form sits in a navigation controller of its own; dismissing from the form closes it.
    if (presentingViewController()) {
        dismiss(true);
    } else {
        platform::debugLog("LaborDetailsVC: closed while not presented");
    }
}

void LaborDetailsVC::loadView() {
    ViewController::loadView();
    const auto L = [](const char* key) { return LocalizeManager::localizedStringForKey(key); };
    auto view = viewIfLoaded();
    const double width = view->frame().width();

    auto title = ui::Label::create({0, 20, width, 30});
    title->setText(L("LaborDetailsTitle"));
    title->setAccessibilityIdentifier("title");
    view->addSubview(title);

    std::weak_ptr<LaborDetailsVC> weak = std::static_pointer_cast<LaborDetailsVC>(shared_from_this());
    auto submitButton = ui::Button::create(ui::Button::Type::System, {20, 70, (width - 60) / 2, 40});
    submitButton->setTitle(L("LaborDetailsSubmit"));
    submitButton->setAccessibilityIdentifier("submit");
    submitButton->addTarget(nullptr, [weak](ui::Control&) {
        if (auto self = weak.lock()) self->submit();
    }, ui::ControlEvent::TouchUpInside);
    view->addSubview(submitButton);

    auto cancelButton = ui::Button::create(ui::Button::Type::System, {40 + (width - 60) / 2, 70, (width - 60) / 2, 40});
    cancelButton->setTitle(L("Cancel"));
    cancelButton->setAccessibilityIdentifier("cancel");
    cancelButton->addTarget(nullptr, [weak](ui::Control&) {
        if (auto self = weak.lock()) self->cancel();
    }, ui::ControlEvent::TouchUpInside);
    view->addSubview(cancelButton);
}

}  // namespace corvanta
