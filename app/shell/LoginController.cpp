#include "app/shell/LoginController.h"

#include "platform/NotificationCenter.h"

namespace corvanta {

std::shared_ptr<LoginController> LoginController::create() { return std::make_shared<LoginController>(); }

void LoginController::viewDidLoad() {
    Common::viewDidLoad();
    std::weak_ptr<ViewController> weak = weak_from_this();
    reloadObserver_ = platform::NotificationCenter::defaultCenter().addObserver(
        weak, kReloadNotification, [weak](const platform::Notification& note) {
            auto self = std::static_pointer_cast<LoginController>(weak.lock());
            if (!self) return;
            platform::NotificationCenter::defaultCenter().removeObserver(self->reloadObserver_);
            self->reloadObserver_ = 0;
            self->orderContext_ = note.userInfo;
            self->isLogut = !self->isLogut;
            self->reloadView();
        });
}

}  // namespace corvanta
