/*
 * Opens SDL's shared library on first use and fills a table of function pointers, one lookup for
 * each name in the header's list, which every later call shares.
 */
#include "engine/platform/window/sdl_library.h"

#include "engine/platform/shared_libraries.h"

namespace tavrik {

const SdlLibrary& Sdl() {
    return LoadedOnce<SdlLibrary>([] {
        SharedLibraries open("window", "this machine cannot open windows");
        void* const sdl = open.Open("libSDL2-2.0.so.0");
        SdlLibrary functions;
#define TAVRIK_SDL_FUNCTION(name) open.Find(sdl, #name, functions.name);
        TAVRIK_SDL_FUNCTIONS(TAVRIK_SDL_FUNCTION)
#undef TAVRIK_SDL_FUNCTION
        open.Keep();
        return functions;
    });
}

}  // namespace tavrik
