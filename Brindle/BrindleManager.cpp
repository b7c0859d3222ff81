#include "Brindle/BrindleManager.h"

#include "Brindle/SpeedTest/SpeedTestViewController.h"
#include "platform/DispatchQueue.h"
#include "platform/Shared.h"
#include "platform/ui/NavigationController.h"

namespace brindle {

std::shared_ptr<BrindleManager> BrindleManager::sharedInstance() { return platform::shared<BrindleManager>(); }

std::shared_ptr<UserLogDelegate> BrindleManager::userLogDelegate() const {
    std::lock_guard lock(mutex_);
    return userLogDelegate_.lock();
}

void BrindleManager::setUserLogDelegate(std::weak_ptr<UserLogDelegate> delegate) {
    std::lock_guard lock(mutex_);
    userLogDelegate_ = std::move(delegate);
}

std::shared_ptr<ShowMenuDelegate> BrindleManager::showMenuDelegte() const {
    std::lock_guard lock(mutex_);
    return showMenuDelegate_.lock();
}

void BrindleManager::setShowMenuDelegte(std::weak_ptr<ShowMenuDelegate> delegate) {
    std::lock_guard lock(mutex_);
    showMenuDelegate_ = std::move(delegate);
}

void BrindleManager::getRootViewControllerWithCompletion(RootCompletion completion) {
    if (!completion) return;
    platform::DispatchQueue::main()->async([completion = std::move(completion)] {
        auto screen = SpeedTestViewController::create();
        auto navigation = platform::ui::NavigationController::create(screen);
        completion(navigation, screen, std::nullopt);
    });
}

}  // namespace brindle
