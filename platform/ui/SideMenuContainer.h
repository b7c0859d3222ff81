#pragma once

#include <functional>
#include <memory>

#include "platform/ui/ViewController.h"

namespace platform::ui {

// The phone app's values for the menu state, the pan mode and the state events.
enum class SideMenuState { Closed = 0, LeftMenuOpen = 1, RightMenuOpen = 2 };
enum class SideMenuPanMode { None = 0, CenterViewController = 1, SideMenu = 2, Default = 3 };
enum class SideMenuStateEvent { MenuWillOpen = 0, MenuDidOpen = 1, MenuWillClose = 2, MenuDidClose = 3 };

// A centre screen with a left and a right menu beneath it. Opening a menu slides the centre
// aside by the menu width; the state changes at once, the completion runs on the next turn.
// Each change posts kStateNotification (object: the container) with user info
// {"eventType": SideMenuStateEvent}: will-events at once, did-events on the next turn.
// The menus appear and disappear with the container.
class SideMenuContainer : public ViewController {
public:
    static constexpr const char* kStateNotification = "SideMenuStateNotificationEvent";
    static constexpr const char* kEventTypeKey = "eventType";

    static std::shared_ptr<SideMenuContainer> create(std::shared_ptr<ViewController> center,
                                                     std::shared_ptr<ViewController> left,
                                                     std::shared_ptr<ViewController> right);
    SideMenuContainer() = default;

    std::shared_ptr<ViewController> centerViewController() const { return center_; }
    void setCenterViewController(std::shared_ptr<ViewController> controller);
    std::shared_ptr<ViewController> leftMenuViewController() const { return left_; }
    void setLeftMenuViewController(std::shared_ptr<ViewController> controller);
    std::shared_ptr<ViewController> rightMenuViewController() const { return right_; }
    void setRightMenuViewController(std::shared_ptr<ViewController> controller);

    double leftMenuWidth() const { return leftWidth_; }
    void setLeftMenuWidth(double w);
    double rightMenuWidth() const { return rightWidth_; }
    void setRightMenuWidth(double w);
    // Both widths.
    void setMenuWidth(double w);

    SideMenuState menuState() const { return state_; }
    void setMenuState(SideMenuState state, Completion completion = {});
    void toggleLeftSideMenu(Completion completion = {});
    void toggleRightSideMenu(Completion completion = {});

    SideMenuPanMode panMode() const { return panMode_; }
    void setPanMode(SideMenuPanMode mode) { panMode_ = mode; }
    // A swipe by a person towards `state`, on the centre screen or on the open menu. Answers
    // whether the pan mode let it through (then the state changes as by setMenuState).
    bool pan(SideMenuState state, bool onMenu);

    bool shadowEnabled() const { return shadow_; }
    void setShadowEnabled(bool s) { shadow_ = s; }

    std::vector<std::shared_ptr<ViewController>> appearanceChildren() const override;
    std::shared_ptr<ViewController> visibleChild() const override;

protected:
    void viewLoaded() override;

private:
    void replaceChild(std::shared_ptr<ViewController>& slot, std::shared_ptr<ViewController> controller);
    void placeViews();
    void post(SideMenuStateEvent event);

    std::shared_ptr<ViewController> center_, left_, right_;
    double leftWidth_ = 270, rightWidth_ = 270;
    SideMenuState state_ = SideMenuState::Closed;
    SideMenuPanMode panMode_ = SideMenuPanMode::Default;
    bool shadow_ = true;
};

}  // namespace platform::ui
