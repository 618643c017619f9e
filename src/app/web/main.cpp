#include <emscripten.h>
#include <unicode/putil.h>
#include <unicode/uvernum.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/start_up.h"
#include "core/config/launch_options.h"
#include "engine/audio/sound_device.h"
#include "engine/io/text.h"
#include "engine/platform/web/page.h"

// The page's start: its saved files come back from the browser's storage first, then the app starts on the page's
// own address, whose parameter "game" names the game to play, and whose server is the one that served it.
namespace {

constexpr const char* DataFolder = "/data";
/// How often what the app wrote goes to the browser's storage; a hidden tab saves at once.
constexpr int SaveMilliseconds = 3000;

std::string PageString(const char* (*read)()) {
    const char* text = read();
    std::string copy = text ? text : "";
    std::free(const_cast<char*>(text));
    return copy;
}

EM_JS(const char*, PageAddress, (), { return stringToNewUTF8(location.href); });
EM_JS(const char*, PageOrigin, (), { return stringToNewUTF8(location.origin + "/"); });

/// The value of one parameter of the page's address, as the page's own script would read it.
EM_JS(const char*, PageParameter, (const char* name), {
    const value = new URLSearchParams(location.search).get(UTF8ToString(name));
    return value == = null ? 0 : stringToNewUTF8(value);
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void StartTavrik() {
    using namespace tavrik;
    try {
        u_setDataDirectory("/tavrik/icu/" U_ICU_VERSION);
        static Page page;
        static const SoundDevice sound;
        LaunchOptions options;
        options.edition = Edition::Web;
        options.dataFolder = DataFolder;
        options.serverUrl = PageString(&PageOrigin);
        options.pageAddress = PageString(&PageAddress);
        const char* game = PageParameter("game");
        options.gameSlug = game ? game : "";
        std::free(const_cast<char*>(game));
        StartApplication(options);
        page.Run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        EM_ASM({ Module.showFailure&& Module.showFailure(UTF8ToString($0)); }, error.what());
    }
}

int main() {
    EM_ASM(
        {
            FS.mkdir(UTF8ToString($0));
            FS.mount(IDBFS, {}, UTF8ToString($0));
            FS.syncfs(
                true, function(error) {
                    if (error) {
                        console.warn("The saved files could not be read: " + error);
                    }
                    const save = () =
                        > FS.syncfs(false, (problem) = > problem && console.warn("Saving failed: " + problem));
                    setInterval(save, $1);
                    document.addEventListener("visibilitychange", () = > document.hidden && save());
                    window.addEventListener("pagehide", save);
                    Module.ccall("StartTavrik", null, [], []);
                });
        },
        DataFolder, SaveMilliseconds);
    return 0;
}
