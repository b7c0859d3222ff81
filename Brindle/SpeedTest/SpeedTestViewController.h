#pragma once

#include <memory>
#include <string>

#include "platform/ui/ViewController.h"

namespace platform::ui {
class Button;
class Control;
}  // namespace platform::ui

namespace brindle {

// The speed-test screen as far as its host sees it: the title, the menu button while the
// configuration asks for it, a send-report button and a way back, each reported to the
// delegates of BrindleManager. The measurements themselves are not run yet.
class SpeedTestViewController : public platform::ui::ViewController {
public:
    static constexpr const char* kSendReportId = "sendReport";
    static constexpr const char* kMenuId = "menu";
    static constexpr const char* kBackId = "back";

    static std::shared_ptr<SpeedTestViewController> create();

    void loadView() override;
    void viewWillAppear(bool animated) override;

    void sendReport(platform::ui::Control& sender);
    void showMenu(platform::ui::Control& sender);
    void goBack(platform::ui::Control& sender);

private:
    std::string text(const std::string& key) const;
    std::shared_ptr<platform::ui::Button> menuButton_;
    std::shared_ptr<platform::ui::Button> sendButton_;
};

}  // namespace brindle
