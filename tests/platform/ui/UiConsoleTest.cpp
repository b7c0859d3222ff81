#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Console.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SideMenuContainer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/support/TestCase.h"

namespace ui_console_test {

using namespace platform::ui;

class NoteScreen : public ViewController {
public:
    void viewDidLoad() override {
        field = TextField::create({10, 100, 200, 30});
        field->setAccessibilityIdentifier("note");
        auto save = Button::create(Button::Type::System, {10, 150, 100, 40});
        save->setTitle("Save");
        save->addTarget(std::static_pointer_cast<NoteScreen>(shared_from_this()), &NoteScreen::save,
                        ControlEvent::TouchUpInside);
        view()->addSubview(field);
        view()->addSubview(save);
    }
    void save(Control&) {
        auto alert = AlertController::create("Saved", field->text(), AlertController::Style::Alert);
        alert->addAction(AlertAction::create("OK", AlertAction::Style::Default, [this](AlertAction&) { ++acknowledged; }));
        present(alert, true);
    }
    std::shared_ptr<TextField> field;
    int acknowledged = 0;
};

class UiConsoleTest : public platform::testing::TestCase {};

TEST_F(UiConsoleTest, CommandsActOnTheNumberedElements) {
    auto window = Window::create();
    auto screen = std::make_shared<NoteScreen>();
    auto menu = SideMenuContainer::create(NavigationController::create(screen), ViewController::create(), nullptr);
    window->setRootViewController(menu);
    window->makeKeyAndVisible();
    std::ostringstream out;
    Console console(out, window);
    std::istringstream script("type 1 Pump 4 ok\ntap 2\nalert 1\nmenu\ntap 9\nbogus\nquit\ntap 1\n");
    EXPECT_EQ(console.run(script, true), 1) << "failed commands make the run fail";
    EXPECT_EQ(screen->field->text(), "Pump 4 ok");
    EXPECT_EQ(screen->acknowledged, 1);
    EXPECT_EQ(menu->menuState(), SideMenuState::LeftMenuOpen);
    auto text = out.str();
    EXPECT_NE(text.find("TextField #1 id=note text=\"Pump 4 ok\" editing focused"), std::string::npos) << text;
    EXPECT_NE(text.find("AlertAction #3 title=\"OK\" style=default"), std::string::npos) << text;
    EXPECT_NE(text.find("! no element #9"), std::string::npos);
    EXPECT_NE(text.find("! unknown command \"bogus\""), std::string::npos);
    EXPECT_EQ(text.find("> tap 1"), std::string::npos) << "nothing runs after quit";
}

}  // namespace ui_console_test
