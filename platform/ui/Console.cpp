#include "platform/ui/Console.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string_view>
#include <vector>

#include "platform/Clock.h"
#include "platform/RunLoop.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/ListView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

namespace platform::ui {

namespace {

struct Command {
    std::string_view name;
    std::string_view syntax;
    // Arguments after the name; "type" takes the rest of the line as its last one.
    std::size_t arguments;
    // What a missing argument is called in the message ("tap needs an element number").
    std::string_view needs;
    std::string_view what;
};

// Far enough for any schedule the app keeps, near enough that app dates stay ordinary.
constexpr double kMaxAdvanceSeconds = 366 * 86400.0;

constexpr Command kCommands[] = {
    {"tap", "tap N", 1, "an element number", "tap element N: a view, a bar button or a back button"},
    {"type", "type N TEXT", 2, "an element number and the text", "type TEXT into text field or text view N"},
    {"row", "row N SECTION ROW", 3, "an element number, a section and a row",
     "tap a row of table or collection N (sections and rows count from 0)"},
    {"pick", "pick N COMPONENT ROW", 3, "an element number, a component and a row",
     "choose a row in a component of picker N (both count from 0)"},
    {"alert", "alert N", 1, "an action number", "choose action N of the alert on screen (1 = first)"},
    {"back", "back", 0, "", "tap the back button of the navigation bar"},
    {"menu", "menu", 0, "", "open or close the side menu"},
    {"net", "net on|off", 1, "on or off", "make the network reachable or not"},
    {"advance", "advance SECONDS", 1, "a number of seconds", "move the app clock forward (0 to 31622400 s)"},
    {"dump", "dump", 0, "", "print the window with frames and hidden views"},
    {"help", "help", 0, "", "list the commands"},
    {"quit", "quit", 0, "", "leave (so does the end of input)"},
};

const Command* findCommand(std::string_view name) {
    for (const auto& c : kCommands)
        if (c.name == name) return &c;
    return nullptr;
}

// The whole token as a number: "1x", "" and " 1" are none.
std::optional<long long> wholeNumber(std::string_view token) {
    long long value = 0;
    const char* end = token.data() + token.size();
    auto [stop, ec] = std::from_chars(token.data(), end, value);
    if (token.empty() || ec != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::optional<double> seconds(std::string_view token) {
    double value = 0;
    const char* end = token.data() + token.size();
    auto [stop, ec] = std::from_chars(token.data(), end, value);
    if (token.empty() || ec != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    if (value < 0 || value > kMaxAdvanceSeconds) return std::nullopt;
    return value;
}

bool expired(const InteractiveElement& e) {
    switch (e.kind) {
    case InteractiveElement::Kind::View: return e.view.expired();
    case InteractiveElement::Kind::BarItem: return e.item.expired();
    case InteractiveElement::Kind::BackButton: return e.navigation.expired();
    }
    return true;
}

}  // namespace

Console::Console(std::ostream& out, std::shared_ptr<Window> window) : out_(out), window_(std::move(window)) {}

std::string Console::commandList() {
    std::string text = "Commands (N is the number an element shows in the window, as in \"#3\"):\n";
    for (const auto& c : kCommands) {
        std::string line = "  " + std::string(c.syntax);
        line.resize(std::max<std::size_t>(line.size() + 2, 26), ' ');
        text += line + std::string(c.what) + "\n";
    }
    text += "Lines starting with # are comments.\n";
    return text;
}

std::string Console::summary() const {
    auto commands = [](int n) { return std::to_string(n) + (n == 1 ? " command" : " commands"); };
    if (commandsFailed_ == 0) return commands(commandsRun_) + ", none failed";
    return std::to_string(commandsFailed_) + " of " + commands(commandsRun_) + " failed";
}

std::shared_ptr<Window> Console::window() const { return window_ ? window_ : Application::shared()->keyWindow(); }

void Console::show() {
    shown_ = describe(window(), {.numberElements = true});
    out_ << shown_.text;
}

void Console::fail(const std::string& message) {
    commandFailed_ = true;
    out_ << "! " << message << "\n";
}

const InteractiveElement* Console::element(const std::string& syntax, const std::string& number) {
    const auto n = wholeNumber(number);
    if (!n) {
        fail("\"" + number + "\" is no element number (" + syntax + ")");
        return nullptr;
    }
    const auto count = static_cast<long long>(shown_.elements.size());
    if (*n < 1 || *n > count) {
        fail("no element #" + number +
             (count == 0 ? " (the window shows no numbered elements)"
                         : " (the window shows #1 to #" + std::to_string(count) + ")"));
        return nullptr;
    }
    const InteractiveElement* e = &shown_.elements[static_cast<std::size_t>(*n - 1)];
    if (expired(*e)) {
        fail("#" + number + " is no longer in the window");
        return nullptr;
    }
    return e;
}

bool Console::execute(const std::string& line) {
    std::string text = line;
    // Scripts written on other systems end their lines with CR.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    std::istringstream in(text);
    std::string command;
    in >> command;
    if (command.empty() || command[0] == '#') return true;
    ++commandsRun_;
    commandFailed_ = false;
    if (beforeEachCommand) beforeEachCommand();
    const bool more = perform(command, in);
    if (commandFailed_) ++commandsFailed_;
    return more;
}

bool Console::perform(const std::string& name, std::istream& args) {
    if (shown_.elements.empty() && shown_.text.empty()) shown_ = describe(window(), {.numberElements = true});
    const Command* command = findCommand(name);
    if (!command) {
        fail("unknown command \"" + name + "\" (help lists them)");
        return true;
    }
    const std::string syntax(command->syntax);
    // A bad argument is reported before anything happens, so the window stays as it was.
    auto bad = [&](const std::string& problem) {
        fail(problem + " (" + syntax + ")");
        return true;
    };

    std::vector<std::string> words;
    std::string text;
    if (name == "type") {
        std::string number;
        if (args >> number) words.push_back(number);
        std::getline(args >> std::ws, text);
        if (!text.empty()) words.push_back(text);
    } else {
        for (std::string word; args >> word;) words.push_back(word);
    }
    if (words.size() < command->arguments) return bad(name + " needs " + std::string(command->needs));
    if (words.size() > command->arguments) return bad("unexpected \"" + words[command->arguments] + "\" after " + name);

    auto report = [this](const InteractionResult& r) {
        if (!r.ok) fail("refused: " + r.reason);
    };

    if (name == "quit") return false;
    if (name == "help") {
        out_ << commandList();
        return true;
    }
    if (name == "tap" || name == "type") {
        auto e = element(syntax, words[0]);
        if (!e) return true;
        if (name == "tap") {
            switch (e->kind) {
            case InteractiveElement::Kind::View: report(Interaction::tap(e->view.lock())); break;
            case InteractiveElement::Kind::BarItem: report(Interaction::tap(e->item.lock())); break;
            case InteractiveElement::Kind::BackButton: report(Interaction::tapBack()); break;
            }
        } else {
            auto view = e->view.lock();
            if (auto field = std::dynamic_pointer_cast<TextField>(view)) {
                auto r = Interaction::type(field, text);
                report(r);
                if (r.ok && r.rejected > 0) out_ << "(" << r.rejected << " characters refused)\n";
            } else if (auto tv = std::dynamic_pointer_cast<TextView>(view)) {
                report(Interaction::type(tv, text));
            } else {
                fail("#" + words[0] + " takes no text");
                return true;
            }
        }
    } else if (name == "row" || name == "pick") {
        auto e = element(syntax, words[0]);
        if (!e) return true;
        const std::string_view labels[] = {name == "row" ? "SECTION" : "COMPONENT", "ROW"};
        int numbers[2] = {0, 0};
        for (int i = 0; i < 2; ++i) {
            const auto n = wholeNumber(words[static_cast<std::size_t>(i) + 1]);
            if (!n || *n < 0 || *n > 1'000'000'000)
                return bad(std::string(labels[i]) + " must be a whole number from 0, not \"" +
                           words[static_cast<std::size_t>(i) + 1] + "\"");
            numbers[i] = static_cast<int>(*n);
        }
        auto view = e->view.lock();
        if (name == "row") {
            auto list = std::dynamic_pointer_cast<ListView>(view);
            if (!list) {
                fail("#" + words[0] + " is no table or collection");
                return true;
            }
            report(Interaction::tapRow(list, {numbers[0], numbers[1]}));
        } else {
            auto picker = std::dynamic_pointer_cast<PickerView>(view);
            if (!picker) {
                fail("#" + words[0] + " is no picker");
                return true;
            }
            report(Interaction::pick(picker, numbers[1], numbers[0]));
        }
    } else if (name == "alert") {
        const auto n = wholeNumber(words[0]);
        if (!n || *n < 1) return bad("N must be an action number from 1, not \"" + words[0] + "\"");
        report(Interaction::chooseAlertAction(static_cast<std::size_t>(*n - 1)));
    } else if (name == "back") {
        report(Interaction::tapBack());
    } else if (name == "menu") {
        report(Interaction::toggleSideMenu());
    } else if (name == "net") {
        if (words[0] == "on")
            net::Reachability::setSimulatedStatus(net::NetworkStatus::ReachableViaWiFi);
        else if (words[0] == "off")
            net::Reachability::setSimulatedStatus(net::NetworkStatus::NotReachable);
        else
            return bad("net takes on or off, not \"" + words[0] + "\"");
    } else if (name == "advance") {
        const auto s = seconds(words[0]);
        if (!s) return bad("SECONDS must be a number from 0 to 31622400, not \"" + words[0] + "\"");
        if (!Clock::isManual()) {
            fail("the clock is not under the console's control");
            return true;
        }
        RunLoop::main().advanceBy(*s);
    } else if (name == "dump") {
        RunLoop::main().pump();
        out_ << describe(window(), {.numberElements = false, .frames = true, .hiddenContents = true}).text;
        return true;
    }
    RunLoop::main().pump();
    show();
    return true;
}

int Console::run(std::istream& in, Input input) {
    RunLoop::main().pump();
    show();
    const bool prompt = input != Input::Piped;
    std::string line;
    while (true) {
        if (prompt) out_ << "> " << std::flush;
        if (!std::getline(in, line)) {
            // Ends the line the prompt started.
            if (prompt) out_ << "\n";
            break;
        }
        if (input == Input::Script) out_ << line << "\n";
        if (!execute(line)) break;
    }
    if (input == Input::Script) out_ << summary() << "\n";
    out_ << std::flush;
    return commandsFailed_ > 0 ? 1 : 0;
}

}  // namespace platform::ui
