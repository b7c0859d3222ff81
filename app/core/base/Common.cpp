#include "app/core/base/Common.h"

#include <cctype>
#include <cmath>
#include <mutex>

#include "app/core/base/NewCommon.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/CoreDataStack.h"
#include "app/core/store/Entities.h"
#include "app/core/support/LocalizeManager.h"
#include "app/shell/AppDelegate.h"
#include "platform/DateFormatter.h"
#include "platform/DebugLog.h"
#include "platform/Timer.h"
#include "platform/UserDefaults.h"
#include "platform/device/WatchSession.h"
#include "platform/DispatchQueue.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Font.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SideMenuContainer.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/Window.h"
#include "platform/Testing.h"
#include "platform/net/Reachability.h"
#include "platform/store/Context.h"

namespace corvanta {

namespace {

struct ScreenState {
    std::mutex mutex;
    std::shared_ptr<Common::Presenter> presenter;
};

ScreenState& screen() {
    static ScreenState* state = [] {
        auto* made = new ScreenState;
        platform::testing::addResetHook("corvanta.Common", [made] {
            std::lock_guard lock(made->mutex);
            made->presenter.reset();
        });
        return made;
    }();
    return *state;
}

std::shared_ptr<Common::Presenter> presenter() {
    std::lock_guard lock(screen().mutex);
    return screen().presenter;
}

}  // namespace

std::shared_ptr<Common> Common::create() { return std::shared_ptr<Common>(new Common); }

void Common::showAlert(const std::string& title, const std::string& message, const std::string& buttonTitle1,
                       const std::string& buttonTitle2, int tag) {
    // Callers without a delegate pass texts of their own choosing; shown as given.
    Common::create()->presentAlert(title, message, nullptr, buttonTitle1, buttonTitle2, tag, false);
}

std::shared_ptr<Common::Presenter> Common::installedPresenter() { return presenter(); }

void Common::setPresenter(std::shared_ptr<Presenter> p) {
    std::lock_guard lock(screen().mutex);
    screen().presenter = std::move(p);
}

platform::Value Common::getaccessrightsformenu(std::string_view menuCode) {
    platform::Value rights;
    if (const auto& emp = AppDelegate::shared()->emp) {
        auto it = emp->dict().find("AccessRights");
        if (it != emp->dict().end() && it->second.isList() && !it->second.empty()) rights = it->second;
    }
    if (rights.isNull()) rights = CoreDataHelper::getusersettingsfor("accessrights");
    if (const auto* list = rights.listPtr()) {
        for (const auto& entry : *list) {
            const platform::Value& found = entry[menuCode];
            if (found.isDictionary()) return found;
        }
    }
    return {};
}

std::string Common::stringtrim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t begin = 0, end = text.size();
    while (begin < end && blank(text[begin])) ++begin;
    while (end > begin && blank(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

bool Common::showAllServiceCenters() {
    const auto& emp = AppDelegate::shared()->emp;
    if (!emp) return false;
    auto company = emp->dict().find("Company");
    if (company == emp->dict().end()) return false;
    auto context = CoreDataStack::shared()->managedObjectContext();
    if (!context) return false;
    auto rows = context->fetch<CompanySettings>(
        CompanySettings::fetchRequest().where(CompanySettings::company == company->second));
    if (!rows || rows->empty()) return false;
    return rows->front()->get(CompanySettings::settingObj)["ShowAllServiceCenter"].boolValue();
}

namespace {

std::string L(std::string_view key) { return LocalizeManager::localizedStringForKey(key); }

}  // namespace

void Common::showAlert(const std::string& title, const std::string& message, std::weak_ptr<AlertDelegate> delegate,
                       const std::string& buttonTitle1, const std::string& buttonTitle2, int tag) {
    auto d = delegate.lock();
    // A screen shows the alert as its own, so leaving the screen takes it down.
    auto owner = std::dynamic_pointer_cast<Common>(d);
    if (!owner) owner = Common::create();
    owner->showAlert(title, message, d, buttonTitle1, buttonTitle2, tag, false);
}

void Common::showAlertWithCancel(const std::string& title, const std::string& message,
                                 std::shared_ptr<AlertDelegate> delegate, const std::string& buttonTitle1,
                                 const std::string& buttonTitle2, int tag) {
    showAlert(title, message, std::move(delegate), buttonTitle1, buttonTitle2, tag, true);
}

std::string Common::getAlertTitle(const std::string& title) {
    const std::string failed = L("addequipmentfailed");
    if (title != failed) return L("Information");
    std::string upper = title;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

namespace {

struct AlertTexts {
    std::string title, message, button1, button2;
    int tag;
};

// Server error codes shown as the app's own texts, whatever the caller chose.
AlertTexts serverErrorTexts(AlertTexts given) {
    std::string upper = given.message;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper == "GENERICBDEERROR" || upper == "CREATEMANAGEDCONNECTION FAILED") {
        return {Common::getAlertTitle(given.title), L("GenericBDEError"), L("AlertButtonTitle1"), "", 1001};
    }
    if (upper == "INACTIVERECORDSFORAPPROVAL") {
        return {L("Information"), L("InactiveRecordsForApproval"), L("AlertButtonTitle1"), "", 1001};
    }
    if (upper == "SOMETHINGWRONG") return {L("Information"), L("TryAgain"), L("AlertButtonTitle1"), "", 1001};
    if (upper == "TASKDOESNOTEXITS") {
        return {L("Information"), L("TaskDoesNotExist"), L("AlertButtonTitle1"), "", 2036};
    }
    return given;
}

}  // namespace

void Common::showAlert(const std::string& title, const std::string& message, std::shared_ptr<AlertDelegate> delegate,
                       const std::string& buttonTitle1, const std::string& buttonTitle2, int tag,
                       bool showCancelButton) {
    const AlertTexts texts = serverErrorTexts({title, message, buttonTitle1, buttonTitle2, tag});
    presentAlert(texts.title, texts.message, std::move(delegate), texts.button1, texts.button2, texts.tag,
                 showCancelButton);
}

void Common::presentAlert(const std::string& title, const std::string& message,
                          std::shared_ptr<AlertDelegate> delegate, const std::string& button1,
                          const std::string& button2, int tag, bool showCancelButton) {
    const AlertTexts texts{title, message, button1, button2, tag};
    auto self = std::static_pointer_cast<Common>(shared_from_this());
    if (auto p = presenter()) {
        p->showAlertReportingButtons(texts.title, texts.message, texts.button1, texts.button2, texts.tag,
                                     [self, delegate, tag = texts.tag](int button) {
                                         if (!delegate) return;
                                         if (button == 0) {
                                             delegate->firstbuttontapped(tag);
                                         } else {
                                             delegate->secondbuttontapped(tag);
                                         }
                                     });
        return;
    }
    using platform::ui::AlertAction;
    auto alert = platform::ui::AlertController::create(texts.title, texts.message,
                                                       platform::ui::AlertController::Style::Alert);
    alertVC_ = alert;
    if (texts.tag == 2043 || texts.message == L("networkerror")) {
        platform::ui::TextAttributes left;
        left.alignment = static_cast<int>(platform::ui::TextAlignment::Left);
        left.font = platform::ui::Font::systemFont(13);
        alert->setAttributedMessage(platform::ui::AttributedString(texts.message, left));
    }
    // The buttons keep this object and the delegate until one of them is tapped.
    alert->addAction(AlertAction::create(texts.button1, AlertAction::Style::Default,
                                         [self, delegate, tag = texts.tag](AlertAction&) {
                                             if (delegate) delegate->firstbuttontapped(tag);
                                             self->alertVC_.reset();
                                         }));
    if (!texts.button2.empty()) {
        alert->addAction(AlertAction::create(texts.button2, AlertAction::Style::Default,
                                             [self, delegate, tag = texts.tag](AlertAction&) {
                                                 if (delegate) delegate->secondbuttontapped(tag);
                                                 self->alertVC_.reset();
                                             }));
    }
    if (showCancelButton) {
        alert->addAction(AlertAction::create(L("Cancel"), AlertAction::Style::Cancel,
                                             [self](AlertAction&) { self->alertVC_.reset(); }));
    }
    auto window = platform::ui::Application::shared()->keyWindow();
    auto root = window ? window->rootViewController() : nullptr;
    if (!root) {
        platform::debugLog("Alert: " + texts.title + " - " + texts.message);
        return;
    }
    if (auto presented = root->presentedViewController()) {
        auto host = presented;
        if (auto nav = std::dynamic_pointer_cast<platform::ui::NavigationController>(presented)) {
            // Its first screen, unless screens pushed over it took it out of the window: the
            // alert would then be refused and never seen.
            if (!nav->viewControllers().empty() && nav->viewControllers().front()->isInWindowHierarchy()) {
                host = nav->viewControllers().front();
            }
        }
        host->present(alert, true);
        return;
    }
    platform::DispatchQueue::main()->async([self, alert, root] {
        if (self->alertVC_.lock() != alert) return;
        root->present(alert, true);
    });
}

void Common::viewWillAppear(bool animated) {
    (void)animated;
    // The screen shown last serves the watch.
    if (auto self = weak_from_this().lock()) {
        auto session = platform::device::WatchSession::defaultSession();
        session->setDelegate(std::static_pointer_cast<Common>(self));
        session->activate();
    }
    if (auto container = menuContainerViewController()) {
        if (platform::ui::Storyboard::hasScene("Common", "Menubar")) {
            container->setLeftMenuViewController(platform::ui::Storyboard::named("Common").instantiate("Menubar"));
        }
        container->setPanMode(platform::ui::SideMenuPanMode::Default);
    }
    CustomNavbar::viewWillAppear(true);
}

void Common::viewWillDisappear(bool animated) {
    CustomNavbar::viewWillDisappear(animated);
    if (auto alert = alertVC_.lock()) {
        alertVC_.reset();
        if (alert->presentingViewController()) alert->dismiss(true);
    }
}

std::int32_t Common::roundMintues(std::int32_t seconds) {
    std::int32_t minutes = seconds / 60;
    if (seconds % 60 > 30) ++minutes;
    return minutes;
}

bool Common::separatePartSearchAllow() {
    const auto& settings = AppDelegate::shared()->settings;
    return settings && settings->flag("SeparatePartSearch");
}

std::string Common::getValueFromDictionaryforKey(const std::string& key, const platform::Value& dict) {
    return NewCommon::getValueFromDictionaryforKey(key, dict);
}

std::string Common::removewhitespace(const std::string& text) { return NewCommon::removewhitespace(text); }

}  // namespace corvanta
