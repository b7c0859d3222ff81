#include "app/shell/AppDelegateShell.h"

#include <memory>
#include <string>
#include <vector>

#include "Brindle/LogManager/BrindleLogManager.h"
#include "Brindle/LogManager/Logging/CommonParameters.h"
#include "Brindle/LogManager/Logging/LogTracerManager.h"
#include "app/core/base/Common.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/support/LocalizeManager.h"
#include "app/shell/AppLaunchScreenController.h"
#include "app/shell/AppPermission.h"
#include "app/shell/LoginController.h"
#include "app/shell/SettingsController.h"
#include "platform/DebugLog.h"
#include "platform/Shared.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SideMenuContainer.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"

namespace corvanta {

namespace {

constexpr const char* kStoryboard = "Common";
constexpr const char* kLaunchScene = "AppLaunchScreenController";
constexpr const char* kMenuScene = "Menubar";

void logUserEvent(const std::string& name) {
    brindle::BrindleLogManager::shared()->logUserEventWithEventName(name, "", "");
}

}  // namespace

std::shared_ptr<AppDelegateShell> AppDelegateShell::install() {
    auto shell = std::shared_ptr<AppDelegateShell>(new AppDelegateShell);
    platform::SharedInstance<AppDelegate>::set(shell);
    platform::ui::Application::shared()->setDelegate(shell);
    return shell;
}

bool AppDelegateShell::didFinishLaunchingWithOptions(const platform::Value& launchOptions) {
    window = platform::ui::Window::create(platform::ui::Screen::bounds());
    platform::debugLog("applicationDocumentsDirectory " + applicationDocumentsDirectory().string());
    logUserEvent("Application Launched");
    reserUploadCounts();
    isAuthorizationFailed = false;
    setupRechability();
    // Stored directly: the launch value is no bell change worth a trace.
    bellcounter = "0";
    appEnvironment.clear();
    validateBy.clear();
    temppushdictarray.clear();

    const platform::Value& payload = launchOptions[kLaunchOptionsRemoteNotificationKey];
    if (!payload.isNull()) {
        isnotificationOpened = true;
        if (payload["ACT"].intValue() == 2) {
            AllowFormsPush = true;
            quilletPushData = payload;
        }
    }

    registerForRemoteNotifications();
    CoreDataHelper::makeAndSaveSetting_IfNotDone();
    menuWidth = static_cast<float>(platform::ui::Screen::bounds().size.width - 30);
    showSplash(false);

    std::weak_ptr<AppDelegateShell> weak = std::static_pointer_cast<AppDelegateShell>(shared_from_this());
    AppPermission::sharedInstance()->requestAccess(nullptr, {0, 1, 2, 3, 4, 5, 6}, [weak] {
        if (auto self = weak.lock()) self->checkCalendarAccess();
    });
    cancelUploadAttachments();
    isSavetext = false;
    Common::isAppAlreadyLaunchedOnce();
    return true;
}

std::shared_ptr<platform::ui::SideMenuContainer> AppDelegateShell::makeContainer(
    const std::shared_ptr<platform::ui::ViewController>& centre) {
    navControl = platform::ui::NavigationController::create(centre);
    auto menu = platform::ui::Storyboard::named(kStoryboard).instantiate(kMenuScene);
    container_ = platform::ui::SideMenuContainer::create(navControl, menu, nullptr);
    container_->setMenuWidth(menuWidth);
    return container_;
}

void AppDelegateShell::showSplash(bool logout) {
    // Signed in means the back office refused the session (a sign-out from the sign-in screen,
    // for a new service address, comes before any sign-in): that technician's work recorded
    // offline is sent after his next sign-in instead of being lost.
    std::string spareFor;
    if (logout) {
        if (isloggedin) {
            spareFor = emp ? emp->text("EmployeeNo") : std::string();
        } else if (!forcedOutEmployee_.empty() && forcedOutContainer_.lock() == container_) {
            spareFor = forcedOutEmployee_;
        }
    }
    // Start-up works also where the app's scenes were not registered (tests of the shell alone).
    if (!platform::ui::Storyboard::hasScene(kStoryboard, kLaunchScene)) {
        AppLaunchScreenController::registerScene();
    }
    auto launch = std::dynamic_pointer_cast<AppLaunchScreenController>(
        platform::ui::Storyboard::named(kStoryboard).instantiate(kLaunchScene));
    launchScreen_ = launch;
    auto container = makeContainer(launch);
    if (!logout) {
        if (window) {
            window->setRootViewController(container);
            window->makeKeyAndVisible();
        }
        return;
    }
    if (launch) launch->setIsLogout(true);
    resetSessionAtLogout(spareFor);
    forcedOutEmployee_ = spareFor;
    forcedOutContainer_ = container;
    if (window) {
        window->transitionToRootViewController(container, 0.5);
        window->makeKeyAndVisible();
    }
}

void AppDelegateShell::launchLoginScreen(bool isLogoutFlag) {
    auto login = LoginController::create();
    login->isLogut = isLogoutFlag;
    auto container = makeContainer(login);
    if (!window) return;
    window->setRootViewController(container);
    window->makeKeyAndVisible();
}

void AppDelegateShell::launchSettingsScreen(bool) {
    auto settingsScreen = SettingsController::create();
    settingsScreen->setFromLogin(true);
    if (navControl) navControl->pushViewController(settingsScreen, true);
}

std::shared_ptr<platform::ui::ViewController> AppDelegateShell::topMostController() const {
    auto key = platform::ui::Application::shared()->keyWindow();
    auto top = key ? key->rootViewController() : nullptr;
    while (top && top->presentedViewController()) top = top->presentedViewController();
    return top;
}

void AppDelegateShell::showAlertForCancelledstatus() {
    auto top = topMostController();
    if (!top) {
        AppDelegate::showAlertForCancelledstatus();
        return;
    }
    auto alert = platform::ui::AlertController::create(LocalizeManager::localizedStringForKey("Information"),
                                                       LocalizeManager::localizedStringForKey("Cancelledstatus"),
                                                       platform::ui::AlertController::Style::Alert);
    alert->addAction(platform::ui::AlertAction::create(LocalizeManager::localizedStringForKey("AlertButtonTitle1"),
                                                       platform::ui::AlertAction::Style::Default));
    top->present(alert, true);
}

bool AppDelegateShell::openURL(const std::string& url, const platform::Value&) {
    platform::debugLog("openURL not handled: " + url);
    return false;
}

void AppDelegateShell::setCommonParameters() {
    auto parameters = brindle::CommonParameters::sharedInstance();
    parameters->setMobileView(true);
    parameters->setModuleCode("Corvanta");
    parameters->setLogTxtFilePrefix("Corvanta");
    brindle::LogTracerManager::traceUserWithUser("", "", "", "");
}

void AppDelegateShell::locationupdate() { Common::create()->updatelocation(); }

void AppDelegateShell::applicationDidBecomeActive(platform::ui::Application&) {
    logUserEvent("App entered in foreground");
}

void AppDelegateShell::applicationDidEnterBackground(platform::ui::Application&) {
    logUserEvent("App entered in background");
}

void AppDelegateShell::applicationWillEnterForeground(platform::ui::Application&) {
    logUserEvent("App will enter in foreground");
}

void AppDelegateShell::applicationWillTerminate(platform::ui::Application&) {
    Common::resetwatchappwithmsg(LocalizeManager::localizedStringForKey("WatchMsg"));
    cancelUploadAttachments();
    reserUploadCounts();
    auto common = Common::create();
    common->stopTechnicianTravelLocationupdates();
    common->invalidateDocumentTimer();
    saveContext();
}

}  // namespace corvanta
