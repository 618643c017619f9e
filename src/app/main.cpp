/*
 * Runs the desktop program from the command line to the end of the window's loop. Help and a link
 * taken by a running app end it early, before a window exists. Otherwise it readies memory, window
 * and sound, starts the app, listens for links and runs. Exceptions derived from std::exception
 * end in one message and exit code 1.
 */
#include <cstdio>

#include "app/command_line.h"
#include "core/preferences/settings.h"
#include "engine/audio/sound_device.h"
#include "engine/io/files.h"
#include "engine/object/scope_exit.h"
#include "engine/platform/huge_pages.h"
#include "engine/platform/lifecycle.h"
#include "engine/platform/links.h"
#include "engine/platform/screen.h"
#include "engine/platform/window/window.h"

int main(int argc, char** argv) {
    using namespace tavrik;
    try {
        const CommandLine line = CommandLine::Parse({argv + 1, argv + argc});
        if (line.wantsHelp) {
            std::printf("Usage: tavrik [options]\n%s", CommandLine::Options);
            return 0;
        }
        // A link for the app that runs already on these files goes to it, and this start ends without a window, and
        // without starting again for the heap.
        const std::string dataFolder = line.launch.dataFolder.empty() ? DataFolder() : line.launch.dataFolder;
        // A process that was started again for huge pages skips this, as its first start has
        // already tried.
        if (!line.link.empty() && line.fileToShow.empty() && !IsStartedAgainForHugePages() &&
            Links::HandOver(dataFolder, line.link)) {
            return 0;
        }
        // This can start the program again, so it comes before the window and sound exist.
        KeepHeapOnHugePages(argv);
        KeepCodeOnHugePages();
        Window window(line.launch.edition == Edition::Studio ? "Tavrik Studio" : "Tavrik", line.width, line.height);
        if (line.launch.edition == Edition::Studio) {
            window.SetSmallestSize(CommandLine::StudioSmallestWidth, CommandLine::StudioSmallestHeight);
            // What the resolution setting scales.
            if (const std::optional<Vector2> display = Screen::DisplaySize()) {
                // Rounded, not cut off: 1919.6 becomes 1920.
                Settings::DefaultResolution = Vector2i{RoundToInt(display->x), RoundToInt(display->y)};
            }
        }
        if (line.launch.expandWindow) {
            window.FillDisplay();
        }
        const SoundDevice sound;
        // Declared after the window and the sound device, so it runs before they are destroyed,
        // also when an exception leaves the block.
        const ScopeExit shutDown([] {
            Links::StopListening();
            Lifecycle::ShutDown();
        });
        line.Start();
        // A start that only shows a file does not listen for links.
        if (line.fileToShow.empty() && !Links::Listen(DataFolder())) {
            std::fprintf(stderr, "Another Tavrik runs on %s; links go to it.\n", DataFolder().c_str());
        }
        window.Run();
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
