#pragma once

#include <memory>
#include <string>

#include "platform/Date.h"
#include "platform/ui/Geometry.h"

#include "platform/ui/Description.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/ViewFinder.h"

namespace platform::ui {
class BarButtonItem;
class DatePicker;
class DropDown;
class GestureRecognizer;
class KeyboardControls;
class ListView;
class PickerView;
class ScrollView;
struct IndexPath;
class TextField;
class TextView;
class View;
class Window;
}  // namespace platform::ui

namespace platform::testing {

// Drives the screens of a window (the key window by default) as a person would. The
// gestures expect to succeed: a refusal fails the current test with its reason and answers
// false. The *Refused forms expect a refusal and answer its reason (a gesture that went
// through fails the test and answers "").
class UiDriver {
public:
    explicit UiDriver(std::shared_ptr<ui::Window> window = nullptr);

    ui::ViewFinder finder() const { return ui::ViewFinder(window()); }
    template <class T = ui::View>
    std::shared_ptr<T> byTag(int tag) const {
        return std::dynamic_pointer_cast<T>(finder().byTag(tag));
    }
    template <class T = ui::View>
    std::shared_ptr<T> byId(const std::string& id) const {
        return std::dynamic_pointer_cast<T>(finder().byAccessibilityId(id));
    }
    template <class T = ui::View>
    std::shared_ptr<T> byText(const std::string& text) const {
        return std::dynamic_pointer_cast<T>(finder().byText(text));
    }
    template <class T>
    std::shared_ptr<T> byType() const {
        return finder().byType<T>();
    }

    bool tap(const std::shared_ptr<ui::View>& view);
    bool tap(const std::shared_ptr<ui::BarButtonItem>& item);
    bool type(const std::shared_ptr<ui::TextField>& field, const std::string& text);
    bool type(const std::shared_ptr<ui::TextView>& view, const std::string& text);
    bool chooseAlertAction(const std::string& title);
    bool back();
    bool toggleSideMenu();
    bool swipeSideMenu(ui::SideMenuState target);

    // Lists and pickers.
    bool tapRow(const std::shared_ptr<ui::ListView>& list, ui::IndexPath path);
    std::string tapRowRefused(const std::shared_ptr<ui::ListView>& list, ui::IndexPath path);
    // A drag to the content offset y (clamped to the content for tables and collections).
    bool scrollTo(const std::shared_ptr<ui::ScrollView>& view, double y);
    bool pullToRefresh(const std::shared_ptr<ui::ScrollView>& view);
    bool pick(const std::shared_ptr<ui::PickerView>& picker, int row, int component = 0);
    bool pickDate(const std::shared_ptr<ui::DatePicker>& picker, Date date);
    bool chooseDropDown(const std::shared_ptr<ui::DropDown>& dropDown, int index);
    // The bar above the keyboard.
    bool keyboardNext(const std::shared_ptr<ui::KeyboardControls>& controls);
    bool keyboardPrevious(const std::shared_ptr<ui::KeyboardControls>& controls);
    bool keyboardDone(const std::shared_ptr<ui::KeyboardControls>& controls);
    // A recognised gesture at a point of the recogniser's view (tap, long press, swipe right...;
    // pans, pinches and rotations through their own perform functions).
    bool performGesture(const std::shared_ptr<ui::GestureRecognizer>& recognizer, ui::Point location = {});

    std::string tapRefused(const std::shared_ptr<ui::View>& view);
    std::string swipeSideMenuRefused(ui::SideMenuState target);

    // Runs the main loop until nothing is left to do.
    void settle();
    std::string describe(const ui::DescribeOptions& options = {}) const;
    std::shared_ptr<ui::Window> window() const;

private:
    bool expectOk(const ui::InteractionResult& r, const std::string& what);
    std::string expectRefused(const ui::InteractionResult& r, const std::string& what);
    std::shared_ptr<ui::Window> window_;
};

}  // namespace platform::testing
