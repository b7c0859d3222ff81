#include "tests/support/UiDriver.h"

#include <gtest/gtest.h>

#include "platform/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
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

void UiDriver::settle() { RunLoop::main().pump(); }

std::string UiDriver::describe(const ui::DescribeOptions& options) const {
    return ui::describe(window(), options).text;
}

}  // namespace platform::testing
