#include "platform/ui/Application.h"

#include "platform/NotificationCenter.h"
#include "platform/Shared.h"
#include "platform/device/UrlOpener.h"
#include "platform/ui/Window.h"

namespace platform::ui {

std::shared_ptr<Application> Application::shared() { return platform::shared<Application>(); }

std::shared_ptr<Application> Application::create() { return std::make_shared<Application>(); }

void Application::notify(const char* name, void (ApplicationDelegate::*hook)(Application&)) {
    auto self = shared_from_this();
    if (auto d = delegate()) ((*d).*hook)(*self);
    NotificationCenter::defaultCenter().post(name, self);
}

void Application::resignActive() {
    if (state_ != State::Active) return;
    notify(kWillResignActiveNotification, &ApplicationDelegate::applicationWillResignActive);
    state_ = State::Inactive;
}

void Application::becomeActive() {
    if (state_ != State::Inactive) return;
    state_ = State::Active;
    notify(kDidBecomeActiveNotification, &ApplicationDelegate::applicationDidBecomeActive);
}

void Application::enterBackground() {
    resignActive();
    if (state_ != State::Inactive) return;
    state_ = State::Background;
    notify(kDidEnterBackgroundNotification, &ApplicationDelegate::applicationDidEnterBackground);
}

void Application::enterForeground() {
    if (state_ != State::Background) return;
    notify(kWillEnterForegroundNotification, &ApplicationDelegate::applicationWillEnterForeground);
    state_ = State::Inactive;
    becomeActive();
}

void Application::terminate() { notify(kWillTerminateNotification, &ApplicationDelegate::applicationWillTerminate); }

bool Application::canOpenURL(const std::string& url) const { return device::UrlOpener::shared()->canOpenURL(url); }

void Application::openURL(const std::string& url, std::function<void(bool)> completion) {
    device::UrlOpener::shared()->openURL(url, std::move(completion));
}

Application::BackgroundTaskIdentifier Application::beginBackgroundTask(std::string name,
                                                                       std::function<void()> expirationHandler) {
    if (!supportsBackgroundTasks_) return kInvalidBackgroundTask;
    auto id = nextTask_++;
    tasks_[id] = {std::move(name), std::move(expirationHandler)};
    return id;
}

void Application::endBackgroundTask(BackgroundTaskIdentifier id) { tasks_.erase(id); }

void Application::expireBackgroundTasks() {
    auto tasks = tasks_;
    for (auto& [id, task] : tasks)
        if (task.expiration) task.expiration();
}

void Application::beginIgnoringInteractionEvents() {
    if (++ignoring_ == 1)
        if (auto w = keyWindow()) w->setTouchLocked(true);
}

void Application::endIgnoringInteractionEvents() {
    if (ignoring_ == 0) return;
    if (--ignoring_ == 0)
        if (auto w = keyWindow()) w->setTouchLocked(false);
}

}  // namespace platform::ui
