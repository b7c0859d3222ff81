// The side menu's sign-out.

#include <any>

#include "app/core/base/Common.h"
#include "app/core/offline/Sync.h"
#include "app/core/offline/SyncUpload.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/Entities.h"
#include "app/core/support/TracerManager.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/LoginController.h"
#include "app/shell/LoginSettingsRequests.h"
#include "app/shell/SideMenuViewController.h"
#include "app/shell/SideMenuViewControllerDetail.h"
#include "platform/DispatchQueue.h"
#include "platform/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace corvanta {

namespace ui = platform::ui;
using platform::Value;
using side_menu_detail::L;

namespace {

std::shared_ptr<ui::Window> menuWindow(const std::shared_ptr<ui::View>& view) {
    if (view) {
        if (auto window = view->window()) return window;
    }
    return ui::Application::shared()->keyWindow();
}

std::weak_ptr<SideMenuViewController> weakMenu(SideMenuViewController& menu) {
    return std::static_pointer_cast<SideMenuViewController>(menu.shared_from_this());
}

void setTouches(SideMenuViewController& menu, bool enabled) {
    if (auto window = menuWindow(menu.viewIfLoaded())) window->setUserInteractionEnabled(enabled);
}

// Gives the technician his screen back after a sign-out that did not happen.
void releaseScreen(SideMenuViewController& menu) {
    menu.removeloader();
    setTouches(menu, true);
}

void requestServerSignOut(SideMenuViewController& menu);

// The sign-out goes on, to the server when `online`, else straight to the local half.
void continueSignOut(SideMenuViewController& menu, bool online) {
    if (online) {
        requestServerSignOut(menu);
    } else {
        menu.updateOnLogoutCompletion();
    }
}

void requestServerSignOut(SideMenuViewController& menu) {
    auto request = Logout::create();
    request->username = Common::defaultToEmptyValue(side_menu_detail::field(AppDelegate::shared()->emp->dict(), "EmployeeNo"));
    request->company = CoreDataHelper::getCredentials("company").stringValue();
    request->servicecenter = CoreDataHelper::getCredentials("serviceCenterKey").stringValue();
    request->computerName = "ios";
    const std::string details = "Company : " + request->company + " | Service Center : " + request->servicecenter +
                                " | User : " + request->username + " | Computer : " + request->computerName;
    TracerManager::TraceInfo("API", SideMenuViewController::kClassName, "logout", "LOW", __LINE__, std::any(), details,
                             "EX", "INFO", "BEGIN : Logout API", Value(""));
    auto weak = weakMenu(menu);
    request->queryTheServer([weak](const std::shared_ptr<Logout>& answered) {
        auto me = weak.lock();
        if (!me) return;
        if (const auto& error = answered->errorText()) {
            TracerManager::TraceInfo("API", SideMenuViewController::kClassName, "logout", "HIGH", __LINE__, *error,
                                     std::string(), "EX", "ERROR", "END : Logout API", Value(""));
            releaseScreen(*me);
            Common::showAlert(L("ATError"), *error, L("AlertButtonTitle1"), "", 1001);
            return;
        }
        if (!Value(answered->logoutResponse).boolValue()) {
            TracerManager::TraceInfo("API", SideMenuViewController::kClassName, "logout", "HIGH", __LINE__, std::any(),
                                     std::string(), "EX", "ERROR", "END : Logout API refused", Value(""));
            releaseScreen(*me);
            Common::showAlert(L("Information"), L("LogoutRefusedMsg"), L("AlertButtonTitle1"), "", 1001);
            return;
        }
        TracerManager::TraceInfo("API", SideMenuViewController::kClassName, "logout", "LOW", __LINE__, std::any(),
                                 std::string(), "EX", "INFO", "SUCCESS : Logout API", Value(""));
        me->addloader();
        me->updateOnLogoutCompletion();
        if (AppDelegate::shared()->isADUser == "azuread") me->signOut();
    });
}

}  // namespace

std::size_t SideMenuViewController::unsentJournalCount() {
    const auto& emp = AppDelegate::shared()->emp->dict();
    const Value query = Value::dictionary({{"reason", Value("getall")},
                                           {"company", side_menu_detail::field(emp, "Company")},
                                           {"employeeNo", side_menu_detail::field(emp, "EmployeeNo")}});
    std::size_t count = 0;
    for (const auto& row : CoreDataHelper::retrievetimelogfor(query).value_or(CoreDataHelper::TimelogRows{})) {
        if (row->get(Timelog::updatestatus) == std::optional<std::string>("0")) ++count;
    }
    return count;
}

void SideMenuViewController::logout() {
    addloader();
    setTouches(*this, false);
    logEvent("MenuLogoutClick");
    const bool signedIn = Value(CoreDataHelper::getsettingforLogin().value_or("")).boolValue();
    if (!signedIn) {
        confirmLosingUnsentWork(false);
        return;
    }
    auto weak = weakMenu(*this);
    Common::isNetworkAvailable([weak](bool online) {
        auto me = weak.lock();
        if (!me) return;
        if (!online || unsentJournalCount() == 0) {
            me->confirmLosingUnsentWork(online);
            return;
        }
        // The journal goes to the back office while the session there is still valid.
        SyncUpload::create()->upload(Sync::create(), true, false, [weak](Sync::UploadOutcome) {
            if (auto again = weak.lock()) again->confirmLosingUnsentWork(true);
        });
    });
}

// Work recorded offline and still unsent is lost with the wipe: the technician decides.
void SideMenuViewController::confirmLosingUnsentWork(bool online) {
    const std::size_t unsent = unsentJournalCount();
    if (unsent == 0) {
        addloader();
        setTouches(*this, false);
        continueSignOut(*this, online);
        return;
    }
    releaseScreen(*this);
    pendingSignOutOnline_ = online;
    Common::showAlert(L("Information"),
                      side_menu_detail::format(L("LogoutUnsentActionsMsg"), {std::to_string(unsent)}),
                      std::weak_ptr<AlertDelegate>(weakMenu(*this)), L("LogoutAnyway"), L("Cancel"), kUnsentJournalAlertTag);
}

void SideMenuViewController::firstbuttontapped(int tag) {
    if (tag != kUnsentJournalAlertTag) {
        AlertDelegate::firstbuttontapped(tag);
        return;
    }
    const auto online = std::exchange(pendingSignOutOnline_, std::nullopt);
    if (!online) return;
    addloader();
    setTouches(*this, false);
    continueSignOut(*this, *online);
}

void SideMenuViewController::secondbuttontapped(int tag) {
    if (tag != kUnsentJournalAlertTag) {
        AlertDelegate::secondbuttontapped(tag);
        return;
    }
    // Cancelled: he stays signed in with his journal.
    pendingSignOutOnline_.reset();
}

void SideMenuViewController::updateOnLogoutCompletion() {
    auto app = AppDelegate::shared();
    app->isForcedClearUserData = true;
    auto defaults = platform::UserDefaults::standard();
    defaults->remove("employeeimagedata");
    defaults->synchronize();
    app->cancelUploadAttachments();
    Common::resetwatchappwithmsg(L("WatchLogoutMsg"));
    app->isRemoteNotificationReceived = false;
    {
        auto common = Common::create();
        common->stoplocationupdates();
        common->stopTechnicianTravelLocationupdates();
    }
    CoreDataHelper::savesettingforLogin("no");
    CoreDataHelper::clearCredentialsForEmployee(
        Common::defaultToEmptyValue(side_menu_detail::field(app->emp->dict(), "EmployeeNo")));
    app->emp->setDict({});
    getSettings();

    auto weak = weakMenu(*this);
    platform::DispatchQueue::main()->asyncAfter(3.0, [weak] {
        auto me = weak.lock();
        if (!me) return;
        auto app = AppDelegate::shared();
        app->isLogout = true;
        auto defaults = platform::UserDefaults::standard();
        defaults->set("isAppLoggedout", Value(app->isLogout));
        defaults->synchronize();
        releaseScreen(*me);
        auto login = LoginController::create();
        login->isLogut = true;
        me->showAsOnlyScreen(login);
    });
}

}  // namespace corvanta
