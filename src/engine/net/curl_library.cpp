/*
 * Loads libcurl at run time into a table of function pointers, which one macro fills by looking up
 * each listed function under its own name.
 */
#include "engine/net/curl_library.h"

#include "engine/platform/shared_libraries.h"

namespace tavrik {

const CurlLibrary& Curl() {
    return LoadedOnce<CurlLibrary>([] {
        SharedLibraries open("network", "this machine cannot reach servers");
        void* const curl = open.Open("libcurl.so.4");
        CurlLibrary functions;
#define TAVRIK_CURL_FUNCTION(name) open.Find(curl, #name, functions.name);
        TAVRIK_CURL_FUNCTIONS(TAVRIK_CURL_FUNCTION)
#undef TAVRIK_CURL_FUNCTION
        open.Keep();
        return functions;
    });
}

}  // namespace tavrik
