#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "platform/ui/Description.h"

namespace platform::ui {

class Window;

// A person's console onto the window: after each command it prints the window description
// with the interactive elements numbered, and the commands act on those numbers (see
// commandList()). The run loop is pumped after every command; "advance" moves the (manual)
// app clock. A command with a bad argument says what is wrong and changes nothing; a gesture
// the window refuses says why; either way the session goes on.
class Console {
public:
    // How commands arrive in run().
    enum class Input {
        Terminal,  // a person types: a "> " prompt before each command
        Piped,     // input from another program: no prompt
        Script,    // a file: each command printed after the prompt, a summary line at the end
    };

    // The key window at each command when `window` is null.
    explicit Console(std::ostream& out, std::shared_ptr<Window> window = nullptr);

    // The commands, one a line with what each does ("help" prints it).
    static std::string commandList();

    // Runs one command line (blank lines and lines starting with "#" do nothing). Answers
    // false once "quit" was given.
    bool execute(const std::string& line);
    // Prints the numbered description.
    void show();
    // Reads and runs commands until "quit" or the end of input (which quits too). Answers the
    // exit status: 0, or 1 when a command failed.
    int run(std::istream& in, Input input);

    // Runs before each command (not before blank lines or comments): what arrives from outside
    // between commands, such as dropped notifications, reaches the app before the command acts.
    std::function<void()> beforeEachCommand;

    // Commands run so far (blank lines and comments do not count) and how many of them failed.
    int commandsRun() const { return commandsRun_; }
    int commandsFailed() const { return commandsFailed_; }
    // "2 of 14 commands failed", or "all 14 commands succeeded".
    std::string summary() const;

private:
    bool perform(const std::string& command, std::istream& args);
    std::shared_ptr<Window> window() const;
    const InteractiveElement* element(const std::string& syntax, const std::string& number);
    void fail(const std::string& message);

    std::ostream& out_;
    std::shared_ptr<Window> window_;
    Description shown_;
    bool commandFailed_ = false;
    int commandsRun_ = 0;
    int commandsFailed_ = 0;
};

}  // namespace platform::ui
