#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>

#include "Brindle/BrindleManager.h"
#include "Brindle/LogManager/BrindleLogManager.h"
#include "app/core/support/Version.h"
#include "app/core/base/Common.h"
#include "app/shell/AppDelegateShell.h"
#include "app/shell/AppScenes.h"
#include "app/shell/ShellWorkflowScreens.h"
#include "platform/Clock.h"
#include "platform/DebugLog.h"
#include "platform/Paths.h"
#include "platform/RunLoop.h"
#include "platform/device/UserNotificationCenter.h"
#include "platform/ui/Console.h"
#include "platform/Value.h"
#include "platform/ui/Window.h"

namespace {

// Named with "Log" so the seven-day clean-up of the log folder takes old day files too.
constexpr const char* kDebugLogCategory = "DebugLog";

constexpr const char* kUsage =
    "usage: corvanta [--script FILE]\n"
    "       corvanta --help\n";

void printHelp() {
    std::cout << kUsage << "\n"
              << "A console over the app's screens: after each command it prints the window as a text\n"
                 "tree with its interactive elements numbered, and the commands act on those numbers.\n\n"
                 "Options:\n"
                 "  --script FILE   run the commands in FILE, printing each, then a summary line;\n"
                 "                  the exit status is 1 when a command failed\n"
                 "  -h, --help      print this help\n\n"
              << platform::ui::Console::commandList() << "\n"
              << "Environment:\n"
                 "  CORVANTA_HOME   where the app keeps its data (default ~/.local/share/corvanta)\n"
                 "  CORVANTA_DEBUG  1: print the app's debug log on stderr too (it always goes to\n"
                 "                  Documents/Logs/"
              << kDebugLogCategory << "_<day>.txt under the data root)\n";
}

int usageError(const std::string& problem) {
    std::cerr << "corvanta: " << problem << "\n" << kUsage << "Try 'corvanta --help' for more.\n";
    return 2;
}

// Debug lines go to their day file in the log folder, and on stderr when asked for. The log
// library's own console notes are debugging output too: they would land among the window text.
void routeDebugLog() {
    const bool echo = platform::debugEchoRequested();
    brindle::BrindleManager::sharedInstance()->setPrintLog(echo);
    platform::setDebugLogSink([echo](const std::string& line) {
        auto logs = brindle::BrindleLogManager::shared();
        logs->dumpData(kDebugLogCategory, logs->getFormattedTime() + " " + line + "\n");
        if (echo) platform::writeDebugLineToStderr(line);
    });
}

}  // namespace

int main(int argc, char** argv) {
    std::string script;
    bool scriptGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            printHelp();
            return 0;
        }
        if (arg == "--script") {
            if (scriptGiven) return usageError("--script given twice");
            if (i + 1 >= argc) return usageError("--script needs a FILE");
            script = argv[++i];
            scriptGiven = true;
        } else {
            return usageError("unknown option \"" + std::string(arg) + "\"");
        }
    }

    // A script that cannot be read stops the program before it shows or stores anything.
    std::ifstream scriptFile;
    if (scriptGiven) {
        std::error_code ec;
        const auto status = std::filesystem::status(script, ec);
        if (!std::filesystem::exists(status)) {
            std::cerr << "corvanta: cannot read script " << script << ": no such file\n";
            return 1;
        }
        if (std::filesystem::is_directory(status)) {
            std::cerr << "corvanta: cannot read script " << script << ": it is a directory\n";
            return 1;
        }
        scriptFile.open(script);
        if (!scriptFile) {
            std::cerr << "corvanta: cannot read script " << script << "\n";
            return 1;
        }
    }

    routeDebugLog();
    platform::debugLog(std::string("corvanta ") + corvanta::appVersion() + " started, data in " +
                       platform::Paths::dataRoot().string());

    std::cout << "Corvanta " << corvanta::appVersion() << "\n"
              << "data: " << platform::Paths::dataRoot().string() << "\n";

    platform::RunLoop::main().adoptCurrentThread();
    // App time moves with the console's "advance", so what a person sees stays put between commands.
    platform::Clock::setManual(platform::Clock::now());

    corvanta::AppScenes::registerAll();
    corvanta::ShellWorkflowScreens::installInWindow();
    corvanta::Common::installBellCounterService();
    corvanta::Common::installLocationServices();

    // The app's delegate starts the app and builds its window.
    auto app = corvanta::AppDelegateShell::install();
    app->didFinishLaunchingWithOptions(platform::Value());
    auto window = app->window;

    using Input = platform::ui::Console::Input;
    platform::ui::Console console(std::cout, window);
    // A push payload dropped as a JSON file into tmp/Pushes arrives as if the app were in front.
    console.beforeEachCommand = [] {
        platform::device::UserNotificationCenter::shared()->deliverDroppedPayloads(
            platform::device::UserNotificationCenter::Delivery::Foreground);
    };
    if (scriptGiven) return console.run(scriptFile, Input::Script);
    return console.run(std::cin, isatty(STDIN_FILENO) ? Input::Terminal : Input::Piped);
}
