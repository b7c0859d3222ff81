#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform::ui {

class Application;
class Window;

// Optional methods of the application's delegate.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual void applicationDidBecomeActive(Application&) {}
    virtual void applicationWillResignActive(Application&) {}
    virtual void applicationDidEnterBackground(Application&) {}
    virtual void applicationWillEnterForeground(Application&) {}
    virtual void applicationWillTerminate(Application&) {}
};

// The application: its state with the phone's notifications, the icon badge, the idle timer,
// URL opening (through the device's URL opener), background tasks and the key window.
// A shared instance (dropped between tests); main thread only.
class Application : public std::enable_shared_from_this<Application> {
public:
    enum class State { Active = 0, Inactive = 1, Background = 2 };
    using BackgroundTaskIdentifier = std::uint64_t;
    static constexpr BackgroundTaskIdentifier kInvalidBackgroundTask = 0;

    static constexpr const char* kDidBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
    static constexpr const char* kWillResignActiveNotification = "UIApplicationWillResignActiveNotification";
    static constexpr const char* kDidEnterBackgroundNotification = "UIApplicationDidEnterBackgroundNotification";
    static constexpr const char* kWillEnterForegroundNotification = "UIApplicationWillEnterForegroundNotification";
    static constexpr const char* kWillTerminateNotification = "UIApplicationWillTerminateNotification";

    static std::shared_ptr<Application> shared();
    static std::shared_ptr<Application> create();

    State applicationState() const { return state_; }
    // State changes as the system makes them: the delegate hears first, then observers.
    void resignActive();    // active -> inactive
    void becomeActive();    // inactive -> active
    void enterBackground(); // (active ->) inactive -> background
    void enterForeground(); // background -> inactive -> active
    void terminate();

    std::shared_ptr<ApplicationDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ApplicationDelegate> d) { delegate_ = std::move(d); }

    std::int64_t applicationIconBadgeNumber() const { return badge_; }
    void setApplicationIconBadgeNumber(std::int64_t n) { badge_ = n; }
    bool isIdleTimerDisabled() const { return idleTimerDisabled_; }
    void setIdleTimerDisabled(bool d) { idleTimerDisabled_ = d; }
    bool isNetworkActivityIndicatorVisible() const { return networkIndicator_; }
    void setNetworkActivityIndicatorVisible(bool v) { networkIndicator_ = v; }

    bool canOpenURL(const std::string& url) const;
    // The completion runs on the main loop with whether the URL was opened.
    void openURL(const std::string& url, std::function<void(bool)> completion = {});

    // Remote notifications: the desktop has no push service, so a registration is only noted.
    void registerForRemoteNotifications() { ++remoteRegistrations_; }
    bool isRegisteredForRemoteNotifications() const { return remoteRegistrations_ > 0; }
    int remoteNotificationRegistrationCount() const { return remoteRegistrations_; }

    // Whether this process may run background tasks (a host without them, e.g. an extension,
    // may not); without, a begin answers kInvalidBackgroundTask. Control; on by default.
    bool supportsBackgroundTasks() const { return supportsBackgroundTasks_; }
    void setSupportsBackgroundTasks(bool supports) { supportsBackgroundTasks_ = supports; }
    BackgroundTaskIdentifier beginBackgroundTask(std::string name, std::function<void()> expirationHandler = {});
    void endBackgroundTask(BackgroundTaskIdentifier id);
    std::size_t backgroundTaskCount() const { return tasks_.size(); }
    bool isBackgroundTaskOpen(BackgroundTaskIdentifier id) const { return tasks_.count(id) > 0; }
    // Runs the expiration handlers of the open tasks (the system's time ran out).
    void expireBackgroundTasks();

    std::shared_ptr<Window> keyWindow() const { return keyWindow_.lock(); }
    void setKeyWindow(std::weak_ptr<Window> w) { keyWindow_ = std::move(w); }
    // Counted: interaction comes back after as many ends as begins (locks the key window).
    void beginIgnoringInteractionEvents();
    void endIgnoringInteractionEvents();
    bool isIgnoringInteractionEvents() const { return ignoring_ > 0; }

private:
    void notify(const char* name, void (ApplicationDelegate::*hook)(Application&));
    State state_ = State::Active;
    std::weak_ptr<ApplicationDelegate> delegate_;
    std::int64_t badge_ = 0;
    bool idleTimerDisabled_ = false, networkIndicator_ = false;
    BackgroundTaskIdentifier nextTask_ = 1;
    struct Task {
        std::string name;
        std::function<void()> expiration;
    };
    std::map<BackgroundTaskIdentifier, Task> tasks_;
    bool supportsBackgroundTasks_ = true;
    int remoteRegistrations_ = 0;
    std::weak_ptr<Window> keyWindow_;
    int ignoring_ = 0;
};

}  // namespace platform::ui
