#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "app/core/support/Version.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/RunLoop.h"
#include "platform/ui/Console.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace {

int usage() {
    std::cerr << "usage: corvanta [--script FILE]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string script;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--script") == 0 && i + 1 < argc)
            script = argv[++i];
        else
            return usage();
    }

    std::cout << "Corvanta " << corvanta::appVersion() << "\n"
              << "data: " << platform::Paths::dataRoot().string() << "\n";

    platform::RunLoop::main().adoptCurrentThread();
    // App time moves with the console's "advance", so what a person sees stays put between commands.
    platform::Clock::setManual(platform::Clock::now());

    // Until the app shell builds its screens the window shows an empty screen.
    auto window = platform::ui::Window::create();
    window->setRootViewController(platform::ui::ViewController::create());
    window->makeKeyAndVisible();

    platform::ui::Console console(std::cout, window);
    if (script.empty()) return console.run(std::cin, false);
    std::ifstream in(script);
    if (!in) {
        std::cerr << "corvanta: cannot read " << script << "\n";
        return 1;
    }
    return console.run(in, true);
}
