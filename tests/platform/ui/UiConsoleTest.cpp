#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Console.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/SideMenuContainer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/support/TestCase.h"
#include "tests/support/UiDriver.h"

namespace ui_console_test {

using namespace platform::ui;
using Input = Console::Input;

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

// Rows and wheels that note every choice made on them.
class Choices : public TableViewDataSource, public TableViewDelegate, public PickerViewDataSource, public PickerViewDelegate {
public:
    int numberOfSections(TableView&) override { return 1; }
    int numberOfRowsInSection(TableView&, int) override { return 3; }
    std::shared_ptr<TableViewCell> cellForRowAt(TableView& table, IndexPath p) override {
        auto cell = table.dequeueReusableCell("row", p);
        cell->textLabel()->setText("Row " + std::to_string(p.row));
        return cell;
    }
    void didSelectRowAt(TableView&, IndexPath p) override { chosen.push_back("row " + std::to_string(p.row)); }
    int numberOfComponents(PickerView&) override { return 2; }
    int numberOfRowsInComponent(PickerView&, int) override { return 3; }
    void didSelectRow(PickerView&, int row, int c) override {
        chosen.push_back("pick " + std::to_string(c) + "." + std::to_string(row));
    }
    std::vector<std::string> chosen;
};

// A form pushed onto a list, so the back button works too, with one element of each kind.
class FormScreen : public ViewController {
public:
    void viewDidLoad() override {
        field = TextField::create({10, 100, 200, 30});
        field->setAccessibilityIdentifier("note");
        auto add = [this](const std::string& title, double y) {
            auto b = Button::create(Button::Type::System, {10, y, 100, 40});
            b->setTitle(title);
            b->addTarget(std::static_pointer_cast<FormScreen>(shared_from_this()), &FormScreen::pressed,
                         ControlEvent::TouchUpInside);
            view()->addSubview(b);
            return b;
        };
        view()->addSubview(field);
        add("Save", 140);
        later = add("Later", 190);
        add("Off", 240)->setEnabled(false);
        table = TableView::create({0, 300, 320, 150});
        table->registerClass("row", [] { return TableViewCell::create(TableViewCellStyle::Default); });
        table->setDataSource(choices);
        table->setDelegate(choices);
        view()->addSubview(table);
        picker = PickerView::create({0, 460, 320, 100});
        picker->setDataSource(choices);
        picker->setDelegate(choices);
        view()->addSubview(picker);
    }
    void pressed(Control&) { ++presses; }
    std::shared_ptr<Choices> choices = std::make_shared<Choices>();
    std::shared_ptr<TextField> field;
    std::shared_ptr<Button> later;
    std::shared_ptr<TableView> table;
    std::shared_ptr<PickerView> picker;
    int presses = 0;
};

class UiConsoleTest : public platform::testing::TestCase {
protected:
    // Shows the form in the key window and answers the console's first picture of it.
    std::string showForm() {
        nav = NavigationController::create(ViewController::create());
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        nav->pushViewController(form, false);
        ui.settle();
        console.show();
        return out.str();
    }
    // The number the console gave the first element whose line matches `pattern`.
    static std::string numberOf(const std::string& picture, const std::string& pattern) {
        std::smatch m;
        if (!std::regex_search(picture, m, std::regex(pattern + R"(.*? #(\d+))")) &&
            !std::regex_search(picture, m, std::regex(R"(\w+ #(\d+)[^\n]*)" + pattern)))
            return "?";
        return m[1];
    }
    std::string picture() const {
        return describe(window, {.numberElements = true, .frames = true, .hiddenContents = true}).text;
    }

    std::shared_ptr<Window> window = Window::create();
    std::shared_ptr<FormScreen> form = std::make_shared<FormScreen>();
    std::shared_ptr<NavigationController> nav;
    platform::testing::UiDriver ui;
    std::ostringstream out;
    Console console{out, window};
};

TEST_F(UiConsoleTest, CommandsActOnTheNumberedElements) {
    auto screen = std::make_shared<NoteScreen>();
    auto menu = SideMenuContainer::create(NavigationController::create(screen), ViewController::create(), nullptr);
    window->setRootViewController(menu);
    window->makeKeyAndVisible();
    std::istringstream script("type 1 Pump 4 ok\ntap 2\nalert 1\nmenu\ntap 9\nbogus\nquit\ntap 1\n");
    EXPECT_EQ(console.run(script, Input::Script), 1) << "failed commands make the run fail";
    EXPECT_EQ(screen->field->text(), "Pump 4 ok");
    EXPECT_EQ(screen->acknowledged, 1);
    EXPECT_EQ(menu->menuState(), SideMenuState::LeftMenuOpen);
    auto text = out.str();
    EXPECT_NE(text.find("TextField #1 id=note text=\"Pump 4 ok\" editing focused"), std::string::npos) << text;
    EXPECT_NE(text.find("AlertAction #3 title=\"OK\" style=default"), std::string::npos) << text;
    EXPECT_NE(text.find("! no element #9"), std::string::npos);
    EXPECT_NE(text.find("! unknown command \"bogus\""), std::string::npos);
    EXPECT_EQ(text.find("> tap 1"), std::string::npos) << "nothing runs after quit";
    EXPECT_NE(text.find("\n2 of 7 commands failed\n"), std::string::npos) << text;
}

TEST_F(UiConsoleTest, BadArgumentsAreNamedAndChangeNothing) {
    const std::string shown = showForm();
    const std::string fieldNo = numberOf(shown, "TextField");
    const std::string saveNo = numberOf(shown, "title=\"Save\"");
    const std::string tableNo = numberOf(shown, "TableView");
    const std::string pickerNo = numberOf(shown, "PickerView");
    ASSERT_NE(fieldNo, "?") << shown;
    ASSERT_NE(saveNo, "?") << shown;
    ASSERT_NE(tableNo, "?") << shown;
    ASSERT_NE(pickerNo, "?") << shown;

    platform::net::Reachability::setSimulatedStatus(platform::net::NetworkStatus::ReachableViaWiFi);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"advance abc", "SECONDS must be a number from 0 to 31622400, not \"abc\" (advance SECONDS)"},
        {"advance", "advance needs a number of seconds (advance SECONDS)"},
        {"advance 5s", "not \"5s\""},
        {"advance -5", "not \"-5\""},
        {"advance nan", "not \"nan\""},
        {"advance 1e12", "not \"1e12\""},
        {"advance 5 10", "unexpected \"10\" after advance"},
        {"tap", "tap needs an element number (tap N)"},
        {"tap x", "\"x\" is no element number (tap N)"},
        {"tap " + saveNo + "x", "\"" + saveNo + "x\" is no element number"},
        {"tap 0", "no element #0 (the window shows #1 to #"},
        {"tap 99", "no element #99 (the window shows #1 to #"},
        {"tap " + saveNo + " " + saveNo, "unexpected \"" + saveNo + "\" after tap"},
        {"type", "type needs an element number and the text (type N TEXT)"},
        {"type " + fieldNo, "type needs an element number and the text"},
        {"type abc hello", "\"abc\" is no element number (type N TEXT)"},
        {"type " + saveNo + " hello", "#" + saveNo + " takes no text"},
        {"row " + tableNo + " 0", "row needs an element number, a section and a row (row N SECTION ROW)"},
        {"row " + tableNo + " 0 x", "ROW must be a whole number from 0, not \"x\""},
        {"row " + tableNo + " -1 0", "SECTION must be a whole number from 0, not \"-1\""},
        {"row " + tableNo + " 0 1.5", "ROW must be a whole number from 0, not \"1.5\""},
        {"row " + fieldNo + " 0 0", "#" + fieldNo + " is no table or collection"},
        {"pick " + pickerNo + " a 1", "COMPONENT must be a whole number from 0, not \"a\" (pick N COMPONENT ROW)"},
        {"pick " + pickerNo + " 1", "pick needs an element number, a component and a row"},
        {"pick " + tableNo + " 0 1", "#" + tableNo + " is no picker"},
        {"alert 0", "N must be an action number from 1, not \"0\" (alert N)"},
        {"alert first", "not \"first\""},
        {"net maybe", "net takes on or off, not \"maybe\" (net on|off)"},
        {"net", "net needs on or off"},
        {"menu now", "unexpected \"now\" after menu (menu)"},
        {"back please", "unexpected \"please\" after back"},
        {"Tap 1", "unknown command \"Tap\" (help lists them)"},
    };
    const std::string before = picture();
    const auto clock = platform::Clock::now();
    int failed = 0;
    for (const auto& [command, message] : cases) {
        SCOPED_TRACE(command);
        out.str("");
        EXPECT_TRUE(console.execute(command));
        EXPECT_EQ(console.commandsFailed(), ++failed);
        const std::string said = out.str();
        EXPECT_EQ(said.rfind("! ", 0), 0u) << said;
        EXPECT_NE(said.find(message), std::string::npos) << said;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line, the window is not shown again: " << said;
        EXPECT_EQ(picture(), before);
    }
    EXPECT_EQ(platform::Clock::now(), clock);
    EXPECT_EQ(platform::net::Reachability::simulatedStatus(), platform::net::NetworkStatus::ReachableViaWiFi);
    EXPECT_EQ(form->field->text(), "");
    EXPECT_EQ(form->presses, 0);
    EXPECT_TRUE(form->choices->chosen.empty());
    EXPECT_EQ(nav->viewControllers().size(), 2u);

    out.str("");
    EXPECT_TRUE(console.execute("type " + fieldNo + "  Pump 4  ok "));
    EXPECT_TRUE(console.execute("row " + tableNo + " 0 2"));
    EXPECT_TRUE(console.execute("pick " + pickerNo + " 1 2"));
    EXPECT_TRUE(console.execute("advance 2.5"));
    EXPECT_EQ(console.commandsFailed(), failed) << out.str();
    EXPECT_EQ(form->field->text(), "Pump 4  ok ");
    EXPECT_EQ(form->choices->chosen, (std::vector<std::string>{"row 2", "pick 1.2"}));
    EXPECT_EQ(platform::Clock::now(), clock.addingTimeInterval(2.5));
}

TEST_F(UiConsoleTest, RefusedCommandsSayWhyAndTheSessionGoesOn) {
    const std::string shown = showForm();
    const std::string laterNo = numberOf(shown, "title=\"Later\"");
    ASSERT_NE(laterNo, "?") << shown;
    // Hidden after the window was shown, as a screen does when its data arrives.
    form->later->setHidden(true);
    // Each command acts on the numbers of the picture printed just before it.
    auto run = [this](const std::string& command) {
        const std::string picture = out.str().substr(out.str().rfind("Window "));
        std::string line = command;
        for (const char* title : {"Off", "Save"}) {
            const std::string mark = std::string("{") + title + "}";
            if (auto at = line.find(mark); at != std::string::npos)
                line.replace(at, mark.size(), numberOf(picture, "title=\"" + std::string(title) + "\""));
        }
        EXPECT_TRUE(console.execute(line)) << line;
    };
    const std::vector<std::pair<std::string, std::string>> refusals = {
        {"tap " + laterNo, "! refused: hidden\n"},
        {"tap {Off}", "! refused: disabled\n"},
        {"alert 1", "! refused: no alert on screen\n"},
        {"menu", "! refused: no side menu\n"},
    };
    for (const auto& [command, why] : refusals) {
        SCOPED_TRACE(command);
        const auto failed = console.commandsFailed();
        run(command);
        EXPECT_EQ(console.commandsFailed(), failed + 1);
        EXPECT_NE(out.str().find(why), std::string::npos) << out.str();
    }
    run("tap {Save}");
    EXPECT_EQ(form->presses, 1) << "the session goes on after refusals";
    run("back");
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    run("back");
    EXPECT_NE(out.str().find("! refused: no back button on screen\n"), std::string::npos) << out.str();
    EXPECT_EQ(console.commandsRun(), 7);
    EXPECT_EQ(console.commandsFailed(), 5);
    EXPECT_EQ(console.summary(), "5 of 7 commands failed");
}

TEST_F(UiConsoleTest, EachInputShowsPromptEchoAndSummaryAsItNeeds) {
    struct Case {
        Input input;
        bool prompt, echo, summary;
    };
    for (const auto& c : {Case{Input::Terminal, true, false, false}, Case{Input::Piped, false, false, false},
                          Case{Input::Script, true, true, true}}) {
        SCOPED_TRACE(static_cast<int>(c.input));
        std::ostringstream said;
        Console console(said, window);
        std::istringstream in("net off\n");
        EXPECT_EQ(console.run(in, c.input), 0);
        const std::string text = said.str();
        EXPECT_EQ(text.find("> ") != std::string::npos, c.prompt) << text;
        EXPECT_EQ(text.find("> net off\n") != std::string::npos, c.echo) << text;
        EXPECT_EQ(text.find("1 command, none failed") != std::string::npos, c.summary) << text;
        EXPECT_EQ(text.back(), '\n') << "the last prompt does not run into what follows";
    }
}

// The hook before each command runs exactly as often as commands are counted.
TEST_F(UiConsoleTest, SummaryCountsCommandsNotCommentsOrBlankLines) {
    window->setRootViewController(ViewController::create());
    window->makeKeyAndVisible();
    const std::vector<std::tuple<std::string, int, std::string>> cases = {
        {"", 0, "0 commands, none failed"},
        {"# nothing yet\n\n   \n", 0, "0 commands, none failed"},
        {"quit\n", 0, "1 command, none failed"},
        {"bogus\n", 1, "1 of 1 command failed"},
        {"# a note\nbogus\n\nhelp\ndump\nback\n", 1, "2 of 4 commands failed"},
        {"net on\r\nadvance 1\r\n", 0, "2 commands, none failed"},
    };
    for (const auto& [script, status, summary] : cases) {
        SCOPED_TRACE(script);
        std::ostringstream said;
        Console console(said, window);
        int hookRuns = 0;
        console.beforeEachCommand = [&] { ++hookRuns; };
        std::istringstream in(script);
        EXPECT_EQ(console.run(in, Input::Script), status);
        EXPECT_EQ(console.summary(), summary);
        EXPECT_EQ(hookRuns, console.commandsRun());
        EXPECT_NE(said.str().find("\n" + summary + "\n"), std::string::npos) << said.str();
    }
}

TEST_F(UiConsoleTest, TypedTextLosesTheCarriageReturnOfItsLine) {
    const std::string fieldNo = numberOf(showForm(), "TextField");
    EXPECT_TRUE(console.execute("type " + fieldNo + " Pump\r"));
    EXPECT_EQ(form->field->text(), "Pump");
    EXPECT_EQ(console.commandsFailed(), 0) << out.str();
}

TEST_F(UiConsoleTest, HelpListsEveryCommandItAccepts) {
    const std::string list = Console::commandList();
    for (const char* usage : {"tap N", "type N TEXT", "row N SECTION ROW", "pick N COMPONENT ROW", "alert N", "back",
                              "menu", "net on|off", "advance SECONDS", "dump", "help", "quit"}) {
        EXPECT_NE(list.find("\n  " + std::string(usage) + " "), std::string::npos) << usage << "\n" << list;
        const std::string name = std::string(usage).substr(0, std::string(usage).find(' '));
        out.str("");
        console.execute(name + " 1 2 3 4");
        EXPECT_EQ(out.str().find("unknown command"), std::string::npos) << name << " is listed but not known";
    }
}

}  // namespace ui_console_test
