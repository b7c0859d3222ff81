#pragma once

#include <memory>
#include <string>

#include "app/shell/SideMenuViewController.h"

namespace corvanta {

// The side-menu screen, scene "Menubar" of the storyboard "Common". Its view holds the bell
// with its badge; menu actions reach it as the notification "MenuAction" whose dictionary
// names the action under "MenuAction".
class Menubar : public SideMenuViewController {
public:
    static constexpr const char* kStoryboard = "Common";
    static constexpr const char* kSceneIdentifier = "Menubar";
    static constexpr const char* kMenuActionNotification = "MenuAction";

    static std::shared_ptr<Menubar> create();
    // Registers the scene; part of the app's one start-up registration.
    static void registerScene();
    // Posts "MenuAction" in the form the menu reads: {"MenuAction": action} as the object and
    // as the user info.
    static void postMenuAction(const std::string& action);

    // The last action this menu was asked to perform ("" before any).
    const std::string& lastMenuAction() const { return lastMenuAction_; }

protected:
    void loadView() override;
    void viewDidLoad() override;
    // Runs one named menu action; the actions themselves come with the screens they drive.
    virtual void performMenuAction(const std::string& action);

private:
    std::string lastMenuAction_;
};

}  // namespace corvanta
