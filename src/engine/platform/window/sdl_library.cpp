#include "engine/platform/window/sdl_library.h"

#include <exception>
#include <optional>

#include "engine/io/io_error.h"
#include "engine/platform/shared_libraries.h"

namespace tavrik {

const SdlLibrary& Sdl() {
    struct Loaded {
        std::optional<SdlLibrary> functions;
        std::exception_ptr failure;
    };
    static const Loaded loaded = [] {
        Loaded result;
        try {
            SharedLibraries open("window", "this machine cannot open windows");
            void* const sdl = open.Open("libSDL2-2.0.so.0");
            SdlLibrary functions;
#define TAVRIK_SDL_FUNCTION(name) open.Find(sdl, #name, functions.name);
            TAVRIK_SDL_FUNCTIONS(TAVRIK_SDL_FUNCTION)
#undef TAVRIK_SDL_FUNCTION
            open.Keep();
            result.functions = functions;
        } catch (const IoError&) {
            result.failure = std::current_exception();
        }
        return result;
    }();
    if (loaded.failure) {
        std::rethrow_exception(loaded.failure);
    }
    return *loaded.functions;
}

}  // namespace tavrik
