#include "platform/ui/Console.h"

#include <istream>
#include <ostream>
#include <sstream>

#include "platform/Clock.h"
#include "platform/RunLoop.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/ListView.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

namespace platform::ui {

Console::Console(std::ostream& out, std::shared_ptr<Window> window) : out_(out), window_(std::move(window)) {}

std::shared_ptr<Window> Console::window() const { return window_ ? window_ : Application::shared()->keyWindow(); }

void Console::show() {
    shown_ = describe(window(), {.numberElements = true});
    out_ << shown_.text;
}

void Console::fail(const std::string& message) {
    failed_ = true;
    out_ << "! " << message << "\n";
}

const InteractiveElement* Console::element(const std::string& number) {
    std::size_t n = 0;
    try {
        n = std::stoul(number);
    } catch (...) {
        n = 0;
    }
    if (n == 0 || n > shown_.elements.size()) {
        fail("no element #" + number);
        return nullptr;
    }
    return &shown_.elements[n - 1];
}

bool Console::execute(const std::string& line) {
    std::istringstream in(line);
    std::string command;
    in >> command;
    if (command.empty() || command[0] == '#') return true;
    if (shown_.elements.empty() && shown_.text.empty()) shown_ = describe(window(), {.numberElements = true});
    auto report = [this](const InteractionResult& r) {
        if (!r.ok) fail("refused: " + r.reason);
    };

    if (command == "quit") return false;
    if (command == "help") {
        out_ << "tap N | type N TEXT | row N SECTION ROW | pick N COMPONENT ROW | alert N | back | menu | net on|off | advance SECONDS | dump | quit\n";
        return true;
    }
    if (command == "tap" || command == "type") {
        std::string number;
        in >> number;
        auto e = element(number);
        if (!e) return true;
        if (command == "tap") {
            switch (e->kind) {
            case InteractiveElement::Kind::View: report(Interaction::tap(e->view.lock())); break;
            case InteractiveElement::Kind::BarItem: report(Interaction::tap(e->item.lock())); break;
            case InteractiveElement::Kind::BackButton: report(Interaction::tapBack()); break;
            }
        } else {
            std::string text;
            std::getline(in >> std::ws, text);
            auto view = e->view.lock();
            if (auto field = std::dynamic_pointer_cast<TextField>(view)) {
                auto r = Interaction::type(field, text);
                report(r);
                if (r.ok && r.rejected > 0) out_ << "(" << r.rejected << " characters refused)\n";
            } else if (auto tv = std::dynamic_pointer_cast<TextView>(view)) {
                report(Interaction::type(tv, text));
            } else {
                fail("#" + number + " takes no text");
            }
        }
    } else if (command == "row" || command == "pick") {
        std::string number;
        int first = -1, second = -1;
        in >> number >> first >> second;
        auto e = element(number);
        if (!e) return true;
        auto view = e->view.lock();
        if (command == "row") {
            if (auto list = std::dynamic_pointer_cast<ListView>(view))
                report(Interaction::tapRow(list, {first, second}));
            else
                fail("#" + number + " is no table or collection");
        } else if (auto picker = std::dynamic_pointer_cast<PickerView>(view)) {
            report(Interaction::pick(picker, second, first));
        } else {
            fail("#" + number + " is no picker");
        }
    } else if (command == "alert") {
        std::string number;
        in >> number;
        std::size_t n = 0;
        try {
            n = std::stoul(number);
        } catch (...) {
        }
        if (n == 0)
            fail("alert needs an action number (1 = first action)");
        else
            report(Interaction::chooseAlertAction(n - 1));
    } else if (command == "back") {
        report(Interaction::tapBack());
    } else if (command == "menu") {
        report(Interaction::toggleSideMenu());
    } else if (command == "net") {
        std::string state;
        in >> state;
        if (state == "on")
            net::Reachability::setSimulatedStatus(net::NetworkStatus::ReachableViaWiFi);
        else if (state == "off")
            net::Reachability::setSimulatedStatus(net::NetworkStatus::NotReachable);
        else
            fail("net on|off");
    } else if (command == "advance") {
        double seconds = -1;
        in >> seconds;
        if (seconds < 0) {
            fail("advance SECONDS");
        } else if (Clock::isManual()) {
            RunLoop::main().advanceBy(seconds);
        } else {
            fail("the clock is not under the console's control");
        }
    } else if (command == "dump") {
        RunLoop::main().pump();
        out_ << describe(window(), {.numberElements = false, .frames = true, .hiddenContents = true}).text;
        return true;
    } else {
        fail("unknown command \"" + command + "\" (help lists them)");
        return true;
    }
    RunLoop::main().pump();
    show();
    return true;
}

int Console::run(std::istream& in, bool echo) {
    RunLoop::main().pump();
    show();
    std::string line;
    while (true) {
        if (echo) out_ << "> " << std::flush;
        if (!std::getline(in, line)) break;
        if (echo) out_ << line << "\n";
        if (!execute(line)) break;
    }
    return failed_ ? 1 : 0;
}

}  // namespace platform::ui
