#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/RunLoop.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/BadgeView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SideMenuContainer.h"
#include "platform/ui/StackView.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "tests/support/TestCase.h"
#include "tests/support/UiDriver.h"

namespace ui_describe_test {

using namespace platform::ui;

class LoginScreen : public ViewController {
public:
    void viewDidLoad() override {
        setTitle("Sign in");
        auto user = TextField::create({20, 100, 300, 30});
        user->setAccessibilityIdentifier("userField");
        user->setPlaceholder("User name");
        user->setText("tech01");
        auto password = TextField::create({20, 140, 300, 30});
        password->setAccessibilityIdentifier("passwordField");
        password->setSecureTextEntry(true);
        password->setText("pässwörd");
        auto login = Button::create(Button::Type::System, {20, 200, 300, 44});
        login->setTitle("Login");
        login->setTitle("Signing in", ControlState::Disabled);
        login->setEnabled(false);
        auto remember = Switch::create({20, 260, 51, 31});
        remember->setOn(true);
        remember->setTag(7);
        auto note = Label::create({20, 300, 300, 40});
        note->setText("Version 2.1\n\"beta\"");
        auto spinner = ActivityIndicator::create();
        auto stack = StackView::create({ImageView::create(Image::named("logo", {40, 40})), Label::create()});
        stack->setHidden(true);
        auto bell = Button::create(Button::Type::Custom, {300, 20, 30, 30});
        bell->setTag(2021);
        bell->setImage(Image::named("icon_notifications"));
        auto badge = BadgeView::create(3, true);
        badge->setTag(2022);
        bell->addSubview(badge);
        auto comments = TextView::create({20, 350, 300, 80});
        comments->setPlaceholder("Comments");
        for (auto v : std::vector<std::shared_ptr<View>>{user, password, login, remember, note, spinner, stack, bell, comments})
            view()->addSubview(v);
        navigationItem().setRightBarButtonItem(BarButtonItem::withImage(Image::named("new_diagnosis")));
    }
};

std::string build() {
    auto window = Window::create();
    auto home = ViewController::create();
    home->setTitle("Orders");
    auto nav = NavigationController::create(home);
    nav->pushViewController(std::make_shared<LoginScreen>(), false);
    auto menuScreen = ViewController::create();
    auto menu = SideMenuContainer::create(nav, menuScreen, nullptr);
    menu->setMenuWidth(345);
    menu->setPanMode(SideMenuPanMode::None);
    window->setRootViewController(menu);
    window->makeKeyAndVisible();
    platform::RunLoop::main().pump();
    auto alert = AlertController::create("Information", "No internet connection", AlertController::Style::Alert);
    alert->addAction(AlertAction::create("OK", AlertAction::Style::Default));
    alert->addAction(AlertAction::create("Retry", AlertAction::Style::Cancel));
    alert->setPreferredAction(alert->actions()[0]);
    nav->topViewController()->present(alert, true);
    auto loader = View::create(window->bounds());
    loader->setTag(1002);
    loader->setAlpha(0.5);
    window->addSubview(loader);
    platform::RunLoop::main().pump();
    auto text = describe(window, {.numberElements = true}).text;
    window->setRootViewController(nullptr);
    return text;
}

std::string golden() {
    std::ifstream in(std::string(CORVANTA_FIXTURES_DIR) + "/ui/describe-window.txt", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class UiDescribeTest : public platform::testing::TestCase {};

TEST_F(UiDescribeTest, TheWindowTreeIsByteStableAndMatchesTheGoldenFile) {
    auto first = build();
    auto second = build();
    EXPECT_EQ(first, second);
    if (first != golden()) {
        // Left beside the test program for review and for updating the golden file.
        std::ofstream(std::string(CORVANTA_TEST_BIN_DIR) + "/describe-window.actual.txt", std::ios::binary) << first;
        ADD_FAILURE() << "differs from tests/fixtures/ui/describe-window.txt:\n" << first;
    }
}

}  // namespace ui_describe_test
