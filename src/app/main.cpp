#include <cstdio>

#include "app/command_line.h"
#include "engine/audio/sound_device.h"
#include "engine/object/scope_exit.h"
#include "engine/platform/lifecycle.h"
#include "engine/platform/window/window.h"

int main(int argc, char** argv) {
    using namespace tavrik;
    try {
        const CommandLine line = CommandLine::Parse({argv + 1, argv + argc});
        if (line.wantsHelp) {
            std::printf("Usage: tavrik [options]\n%s", CommandLine::Options);
            return 0;
        }
        Window window("Tavrik", line.width, line.height);
        const SoundDevice sound;
        const ScopeExit shutDown(&Lifecycle::ShutDown);
        line.Start();
        window.Run();
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
