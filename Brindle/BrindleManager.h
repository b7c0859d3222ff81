#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace platform::ui {
class NavigationController;
class ViewController;
}  // namespace platform::ui

namespace brindle {

class ShowMenuDelegate;
class UserLogDelegate;

// The entry class of the speed-test screen. The logging library reads only its print switch.
class BrindleManager {
public:
    // The library's navigation controller, the speed-test screen and an optional message.
    using RootCompletion = std::function<void(std::shared_ptr<platform::ui::NavigationController>,
                                              std::shared_ptr<platform::ui::ViewController>,
                                              std::optional<std::string>)>;

    static std::shared_ptr<BrindleManager> sharedInstance();
    BrindleManager() = default;

    // Console printing of the library's diagnostics (Utility::textPrint); on until the host says.
    bool printLog() const { return printLog_.load(std::memory_order_relaxed); }
    void setPrintLog(bool on) { printLog_.store(on, std::memory_order_relaxed); }

    // Held weakly: the host screen that set itself outlives nothing of the library.
    std::shared_ptr<UserLogDelegate> userLogDelegate() const;
    void setUserLogDelegate(std::weak_ptr<UserLogDelegate> delegate);
    std::shared_ptr<ShowMenuDelegate> showMenuDelegte() const;
    void setShowMenuDelegte(std::weak_ptr<ShowMenuDelegate> delegate);

    // Builds the speed-test screen inside the library's navigation controller and answers
    // both on the main queue, with no message.
    void getRootViewControllerWithCompletion(RootCompletion completion);

private:
    std::atomic<bool> printLog_{true};
    mutable std::mutex mutex_;
    std::weak_ptr<UserLogDelegate> userLogDelegate_;
    std::weak_ptr<ShowMenuDelegate> showMenuDelegate_;
};

}  // namespace brindle
