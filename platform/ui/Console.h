#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "platform/ui/Description.h"

namespace platform::ui {

class Window;

// A person's console onto the window: after each command it prints the window description
// with the interactive elements numbered, and the commands act on those numbers.
//   tap N | type N TEXT | row N SECTION ROW | pick N COMPONENT ROW | alert N | back | menu | net on|off | advance SECONDS | dump | help | quit
// The run loop is pumped after every command; "advance" moves the (manual) app clock.
class Console {
public:
    // The key window at each command when `window` is null.
    explicit Console(std::ostream& out, std::shared_ptr<Window> window = nullptr);

    // Runs one command line (blank lines and lines starting with "#" do nothing). Answers
    // false once "quit" was given.
    bool execute(const std::string& line);
    // Prints the numbered description.
    void show();
    // Reads and runs commands until "quit" or the end of input (which quits too); with `echo`
    // each command is printed after a "> " prompt. Answers the exit status: 0, or 1 when a
    // command failed.
    int run(std::istream& in, bool echo);

private:
    std::shared_ptr<Window> window() const;
    const InteractiveElement* element(const std::string& number);
    void fail(const std::string& message);

    std::ostream& out_;
    std::shared_ptr<Window> window_;
    Description shown_;
    bool failed_ = false;
};

}  // namespace platform::ui
