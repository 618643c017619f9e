#include "engine/net/curl_library.h"

#include <exception>
#include <optional>

#include "engine/io/io_error.h"
#include "engine/platform/shared_libraries.h"

namespace tavrik {

const CurlLibrary& Curl() {
    struct Loaded {
        std::optional<CurlLibrary> functions;
        std::exception_ptr failure;
    };
    static const Loaded loaded = [] {
        Loaded result;
        try {
            SharedLibraries open("network", "this machine cannot reach servers");
            void* const curl = open.Open("libcurl.so.4");
            CurlLibrary functions;
#define TAVRIK_CURL_FUNCTION(name) open.Find(curl, #name, functions.name);
            TAVRIK_CURL_FUNCTIONS(TAVRIK_CURL_FUNCTION)
#undef TAVRIK_CURL_FUNCTION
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
