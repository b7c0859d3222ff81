#include "tests/support/UiDriver.h"

#include <gtest/gtest.h>

#include "platform/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/KeyboardControls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

namespace platform::testing {

UiDriver::UiDriver(std::shared_ptr<ui::Window> window) : window_(std::move(window)) {}

std::shared_ptr<ui::Window> UiDriver::window() const {
    return window_ ? window_ : ui::Application::shared()->keyWindow();
}

bool UiDriver::expectOk(const ui::InteractionResult& r, const std::string& what) {
    if (!r.ok) ADD_FAILURE() << what << " was refused: " << r.reason;
    return r.ok;
}

std::string UiDriver::expectRefused(const ui::InteractionResult& r, const std::string& what) {
    if (r.ok) {
        ADD_FAILURE() << what << " went through but was expected to be refused";
        return "";
    }
    return r.reason;
}

bool UiDriver::tap(const std::shared_ptr<ui::View>& view) {
    return expectOk(ui::Interaction::tap(view), "tap on " + (view ? view->typeName() : std::string("nothing")));
}

bool UiDriver::tap(const std::shared_ptr<ui::BarButtonItem>& item) {
    return expectOk(ui::Interaction::tap(item), "tap on a bar item");
}

bool UiDriver::type(const std::shared_ptr<ui::TextField>& field, const std::string& text) {
    return expectOk(ui::Interaction::type(field, text), "typing \"" + text + "\"");
}

bool UiDriver::type(const std::shared_ptr<ui::TextView>& view, const std::string& text) {
    return expectOk(ui::Interaction::type(view, text), "typing \"" + text + "\"");
}

bool UiDriver::chooseAlertAction(const std::string& title) {
    return expectOk(ui::Interaction::chooseAlertAction(title), "alert action \"" + title + "\"");
}

bool UiDriver::back() { return expectOk(ui::Interaction::tapBack(), "back"); }

bool UiDriver::toggleSideMenu() { return expectOk(ui::Interaction::toggleSideMenu(), "side menu toggle"); }

bool UiDriver::swipeSideMenu(ui::SideMenuState target) {
    return expectOk(ui::Interaction::swipeSideMenu(target), "side menu swipe");
}

std::string UiDriver::tapRefused(const std::shared_ptr<ui::View>& view) {
    return expectRefused(ui::Interaction::tap(view), "tap on " + (view ? view->typeName() : std::string("nothing")));
}

std::string UiDriver::swipeSideMenuRefused(ui::SideMenuState target) {
    return expectRefused(ui::Interaction::swipeSideMenu(target), "side menu swipe");
}

bool UiDriver::tapRow(const std::shared_ptr<ui::ListView>& list, ui::IndexPath path) {
    return expectOk(ui::Interaction::tapRow(list, path),
                    "tap on row " + std::to_string(path.section) + "." + std::to_string(path.row));
}

std::string UiDriver::tapRowRefused(const std::shared_ptr<ui::ListView>& list, ui::IndexPath path) {
    return expectRefused(ui::Interaction::tapRow(list, path),
                         "tap on row " + std::to_string(path.section) + "." + std::to_string(path.row));
}

bool UiDriver::scrollTo(const std::shared_ptr<ui::ScrollView>& view, double y) {
    double x = view ? view->contentOffset().x : 0;
    return expectOk(ui::Interaction::scrollTo(view, x, y), "scroll to " + std::to_string(y));
}

bool UiDriver::pullToRefresh(const std::shared_ptr<ui::ScrollView>& view) {
    return expectOk(ui::Interaction::pullToRefresh(view), "pull to refresh");
}

bool UiDriver::pick(const std::shared_ptr<ui::PickerView>& picker, int row, int component) {
    return expectOk(ui::Interaction::pick(picker, row, component), "picking row " + std::to_string(row));
}

bool UiDriver::pickDate(const std::shared_ptr<ui::DatePicker>& picker, Date date) {
    return expectOk(ui::Interaction::pickDate(picker, date.timeIntervalSinceReferenceDate()), "picking a date");
}

bool UiDriver::chooseDropDown(const std::shared_ptr<ui::DropDown>& dropDown, int index) {
    return expectOk(ui::Interaction::chooseDropDown(dropDown, index), "drop-down entry " + std::to_string(index));
}

bool UiDriver::keyboardNext(const std::shared_ptr<ui::KeyboardControls>& controls) {
    bool ok = controls && controls->next();
    if (!ok) ADD_FAILURE() << "the keyboard bar's next was refused";
    return ok;
}

bool UiDriver::keyboardPrevious(const std::shared_ptr<ui::KeyboardControls>& controls) {
    bool ok = controls && controls->previous();
    if (!ok) ADD_FAILURE() << "the keyboard bar's previous was refused";
    return ok;
}

bool UiDriver::keyboardDone(const std::shared_ptr<ui::KeyboardControls>& controls) {
    bool ok = controls && controls->done();
    if (!ok) ADD_FAILURE() << "the keyboard bar's done was refused";
    return ok;
}

bool UiDriver::performGesture(const std::shared_ptr<ui::GestureRecognizer>& recognizer, ui::Point location) {
    auto view = recognizer ? recognizer->view() : nullptr;
    if (!view) {
        ADD_FAILURE() << "the gesture recogniser is in no view";
        return false;
    }
    if (auto why = ui::Interaction::tapBlocker(*view)) {
        ADD_FAILURE() << "gesture refused: " << *why;
        return false;
    }
    bool ok = recognizer->perform(location);
    if (!ok) ADD_FAILURE() << "the gesture was not recognised";
    return ok;
}

void UiDriver::settle() { RunLoop::main().pump(); }

std::string UiDriver::describe(const ui::DescribeOptions& options) const {
    return ui::describe(window(), options).text;
}

}  // namespace platform::testing
