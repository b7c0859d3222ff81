#pragma once

#include <memory>
#include <string>

#include "app/shell/AppDelegate.h"
#include "platform/Value.h"
#include "platform/ui/Application.h"

namespace platform::net {
class Reachability;
}
namespace platform::ui {
class SideMenuContainer;
class ViewController;
}

namespace corvanta {

class AppLaunchScreenController;

// The app's delegate as the program runs it: start-up in its fixed order, the one window with
// its side-menu container, the life-cycle callbacks, the sign-out reset and the reaction to
// reachability changes. Installed as the shared AppDelegate, so the session state stays where
// every reader finds it.
class AppDelegateShell : public AppDelegate, public platform::ui::ApplicationDelegate {
public:
    // Launch option holding the payload of the push the app was launched from.
    static constexpr const char* kLaunchOptionsRemoteNotificationKey = "UIApplicationLaunchOptionsRemoteNotificationKey";
    // Standard user default written at the sign-out reset.
    static constexpr const char* kLoggedOutDefault = "isAppLoggedout";

    // Makes one and installs it as the shared AppDelegate and the application's delegate.
    static std::shared_ptr<AppDelegateShell> install();

    // Start-up; answers YES. The permission chain it queues runs after it returned.
    bool didFinishLaunchingWithOptions(const platform::Value& launchOptions);

    // Rebuilds the container with the launch screen: NO shows it at once; YES resets the
    // session first (sign-out) and swaps the window's root in a transition.
    void showSplash(bool logout) override;
    void showAlertForCancelledstatus() override;

    // A new sign-in screen in a new container.
    void launchLoginScreen(bool isLogout);
    // The settings screen, opened from the sign-in screens, pushed on the centre.
    void launchSettingsScreen(bool unused);
    // The key window's root, followed through its presentations.
    std::shared_ptr<platform::ui::ViewController> topMostController() const;
    // A sign-in hand-back URL; the desktop has no directory sign-in library, so none is taken.
    bool openURL(const std::string& url, const platform::Value& options);

    // The logging library's module and file prefix, and an empty session header.
    static void setCommonParameters();
    void locationupdate();

    // Starts the internet notifier and follows its changes.
    void setupRechability();
    void reachabilityChanged(const std::shared_ptr<platform::net::Reachability>& changed);

    void applicationDidBecomeActive(platform::ui::Application&) override;
    void applicationDidEnterBackground(platform::ui::Application&) override;
    void applicationWillEnterForeground(platform::ui::Application&) override;
    void applicationWillTerminate(platform::ui::Application&) override;

    // The container the window shows now; null before start-up.
    std::shared_ptr<platform::ui::SideMenuContainer> container() const { return container_; }
    // The launch screen of the last container built; null before.
    std::shared_ptr<AppLaunchScreenController> launchScreen() const { return launchScreen_; }

protected:
    AppDelegateShell() = default;

private:
    std::shared_ptr<platform::ui::SideMenuContainer> makeContainer(
        const std::shared_ptr<platform::ui::ViewController>& centre);
    // The sign-out part of showSplash YES, before the window changes; keeps the unsent work
    // of `spareFor` (empty: keeps nothing).
    void resetSessionAtLogout(const std::string& spareFor);

    std::shared_ptr<platform::ui::SideMenuContainer> container_;
    std::shared_ptr<AppLaunchScreenController> launchScreen_;
    // The technician the back office signed out last, and the container that reset showed:
    // further resets of the same refusal (replies already on their way) keep his work too.
    std::string forcedOutEmployee_;
    std::weak_ptr<platform::ui::SideMenuContainer> forcedOutContainer_;
};

}  // namespace corvanta
