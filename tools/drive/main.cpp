#include <iostream>

#include "app/command_line.h"
#include "core/diagnostics/logging.h"
#include "engine/io/files.h"
#include "engine/object/failure.h"
#include "engine/object/scope_exit.h"
#include "engine/platform/huge_pages.h"
#include "engine/platform/lifecycle.h"
#include "engine/platform/screen.h"
#include "tools/drive/commands.h"
#include "tools/drive/returning_user.h"

namespace tavrik {
namespace {

void Drive(CommandLine line, bool isFirstRun, bool meetsTutorials) {
    // A script must not touch the user's own drafts unless it is pointed at them.
    const std::string scratch = CreateTemporaryFolder();
    const ScopeExit cleanUp([&] {
        Lifecycle::ShutDown();
        RemoveFolder(scratch);
    });
    if (line.launch.dataFolder.empty()) {
        line.launch.dataFolder = scratch;
    }
    SetDataFolder(line.launch.dataFolder);
    Logging::Init();
    if (!isFirstRun) {
        PassFirstRun(!meetsTutorials);
    }

    Screen::SetWindowSize(line.width, line.height);
    line.Start();
    Driver driver;
    driver.Step();
    RunCommands(driver, std::cin, std::cout);
}

}  // namespace
}  // namespace tavrik

/// As in the tests: the font library keeps its pointers as offsets, which the leak checker cannot follow, and the
/// software GL driver keeps a block of its own for the process's life. Journeys run this program as a second player.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:swrast_dri\n";
}

int main(int argc, char** argv) {
    using namespace tavrik;
    KeepHeapOnHugePages(argv);
    KeepCodeOnHugePages();
    int failures = 0;
    const FailureListener counter([&](const Failure&) { ++failures; });
    try {
        std::vector<std::string> arguments(argv + 1, argv + argc);
        const bool isFirstRun = std::erase(arguments, "--first-run") > 0;
        const bool meetsTutorials = std::erase(arguments, "--tutorial") > 0;
        const CommandLine line = CommandLine::Parse(arguments, Edition::Phone);
        if (line.wantsHelp) {
            std::cout << "Usage: tavrik-drive [--first-run | --tutorial] [options] < commands\n"
                      << CommandLine::Options << "Commands, one to a line:\n"
                      << CommandHelp();
            return 0;
        }
        Drive(line, isFirstRun, meetsTutorials);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    if (failures > 0) {
        std::cerr << "Failures reported during the run: " << failures << '\n';
    }
    return failures > 0 ? 1 : 0;
}
