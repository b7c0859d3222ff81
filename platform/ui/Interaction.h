#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/SideMenuContainer.h"

namespace platform::ui {

class AlertController;
class BarButtonItem;
class DatePicker;
class DropDown;
class ListView;
class PickerView;
class ScrollView;
struct IndexPath;
class NavigationController;
class TextField;
class TextView;
class View;
class ViewController;
class Window;

// What a person's gesture came to: whether it reached its target, and why not.
struct InteractionResult {
    bool ok = false;
    std::string reason;
    // Characters a delegate refused while typing.
    int rejected = 0;
    explicit operator bool() const { return ok; }
    static InteractionResult success() { return {true, {}, 0}; }
    static InteractionResult refused(std::string why) { return {false, std::move(why), 0}; }
};

// Gestures as a person makes them, with the phone's hit rules: a tap does not reach a view that
// is hidden, transparent, non-interactive or disabled (or inside such a view), that is not in
// a window, that lies under a window subview above its own screen (an overlay or a presented
// screen), that belongs to the centre screen while a side menu is open, or while the window
// is locked.
class Interaction {
public:
    static std::shared_ptr<Window> keyWindow();

    // Why a tap would not reach the view; nothing when it would.
    static std::optional<std::string> tapBlocker(const View& view);
    static InteractionResult tap(const std::shared_ptr<View>& view);
    static InteractionResult tap(const std::shared_ptr<BarButtonItem>& item);
    // Taps the field, then types each character (as a person sees it) through the delegate's
    // checks.
    static InteractionResult type(const std::shared_ptr<TextField>& field, const std::string& text);
    static InteractionResult type(const std::shared_ptr<TextView>& view, const std::string& text);
    static InteractionResult pressReturn(const std::shared_ptr<TextField>& field);

    // A tap on a visible row of a table or item of a collection: through the delegate's
    // will/did select hooks. Refused when the row is outside the visible bounds.
    static InteractionResult tapRow(const std::shared_ptr<ListView>& list, IndexPath path);
    // A drag of a scroll view (tables and collections included) to `y`, clamped to the content.
    static InteractionResult scrollTo(const std::shared_ptr<ScrollView>& view, double x, double y);
    // A pull on a scroll view with a refresh control.
    static InteractionResult pullToRefresh(const std::shared_ptr<ScrollView>& view);
    static InteractionResult pick(const std::shared_ptr<PickerView>& picker, int row, int component);
    // `seconds` since the reference date.
    static InteractionResult pickDate(const std::shared_ptr<DatePicker>& picker, double seconds);
    static InteractionResult chooseDropDown(const std::shared_ptr<DropDown>& dropDown, int index);

    // The alert or action sheet on top of the key window.
    static std::shared_ptr<AlertController> topAlert(std::shared_ptr<Window> window = nullptr);
    static InteractionResult chooseAlertAction(const std::string& title);
    static InteractionResult chooseAlertAction(std::size_t index);

    // The system back button of the visible navigation controller.
    static InteractionResult tapBack();
    // The screen a person sees: through presentations and the containers' visible children.
    static std::shared_ptr<ViewController> topViewController(std::shared_ptr<Window> window = nullptr);
    // Navigation controllers on the visible path, outermost first.
    static std::vector<std::shared_ptr<NavigationController>> visibleNavigationControllers(
        const std::shared_ptr<Window>& window);
    static std::shared_ptr<SideMenuContainer> sideMenu(std::shared_ptr<Window> window = nullptr);
    // The menu button: toggles the left menu.
    static InteractionResult toggleSideMenu();
    // A swipe, subject to the pan mode.
    static InteractionResult swipeSideMenu(SideMenuState target);
};

}  // namespace platform::ui
