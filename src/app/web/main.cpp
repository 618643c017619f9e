#include <emscripten.h>
#include <unicode/putil.h>
#include <unicode/uvernum.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/start_up.h"
#include "core/config/launch_options.h"
#include "core/diagnostics/logging.h"
#include "engine/audio/sound_device.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "engine/io/text.h"
#include "engine/object/failure.h"
#include "engine/platform/web/page.h"

// The page's start: its saved files come back from the browser's storage first, then the app starts on the page's
// own address, whose parameter "game" names the game to play, and whose server is the one that served it.
namespace {

constexpr const char* KeptFolder = "/data";
/// How often what the app wrote goes to the browser's storage; a hidden tab saves at once.
constexpr int SaveMilliseconds = 3000;

/// A text that the page's script made (stringToNewUTF8), freed here; nothing for none.
std::optional<std::string> Taken(int address) {
    if (address == 0) {
        return std::nullopt;
    }
    char* text = reinterpret_cast<char*>(address);
    std::string copy = text;
    std::free(text);
    return copy;
}

std::string PageAddress() {
    return Taken(EM_ASM_INT({ return stringToNewUTF8(location.href); })).value_or("");
}

std::string PageOrigin() {
    return Taken(EM_ASM_INT({ return stringToNewUTF8(location.origin + "/"); })).value_or("");
}

/// The value of one parameter of the page's address, as the page's own script would read it.
std::optional<std::string> PageParameter(const char* name) {
    // clang-format off: the script is passed on as it is written.
    return Taken(EM_ASM_INT({
        const value = new URLSearchParams(location.search).get(UTF8ToString($0));
        return value === null ? 0 : stringToNewUTF8(value);
    }, name));
    // clang-format on
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void StartTavrik() {
    using namespace tavrik;
    try {
        u_setDataDirectory("/tavrik/icu/" U_ICU_VERSION);
        static Page page;
        static const SoundDevice sound;
        LaunchOptions options;
        options.edition = Edition::Web;
        options.dataFolder = KeptFolder;
        options.serverUrl = PageOrigin();
        options.pageAddress = PageAddress();
        options.gameSlug = PageParameter("game").value_or("");
        // The page's console is where its log goes, as the driver's goes to standard error.
        SetDataFolder(options.dataFolder);
        Logging::Init();
        StartApplication(options);
        page.Run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        EM_ASM({ Module.showFailure&& Module.showFailure(UTF8ToString($0)); }, error.what());
    }
}

/// The settings that the app keeps in memory go to their file, for the browser's storage to take along: a page can be
/// closed without ever being paused or shut down, which is when a window writes them.
extern "C" EMSCRIPTEN_KEEPALIVE void KeepTavrikSettings() {
    tavrik::Guarded(nullptr, "saving the settings", &tavrik::Preferences::Save);
}

int main() {
    // clang-format off
    EM_ASM({
        FS.mkdir(UTF8ToString($0));
        FS.mount(IDBFS, {}, UTF8ToString($0));
        FS.syncfs(true, (error) => {
            if (error) {
                console.warn("The saved files could not be read: " + error);
            }
            const save = () => {
                Module.ccall("KeepTavrikSettings", null, [], []);
                FS.syncfs(false, (problem) => problem && console.warn("Saving failed: " + problem));
            };
            setInterval(save, $1);
            document.addEventListener("visibilitychange", () => document.hidden && save());
            window.addEventListener("pagehide", save);
            Module.ccall("StartTavrik", null, [], []);
        });
    }, KeptFolder, SaveMilliseconds);
    // clang-format on
    return 0;
}
