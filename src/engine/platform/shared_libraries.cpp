/*
 * Wraps the loader's calls so that a missing library or function becomes an IoError, and closes
 * the opened handles together unless they are kept.
 */
#include "engine/platform/shared_libraries.h"

#include <dlfcn.h>

#include "engine/io/io_error.h"

namespace tavrik {

SharedLibraries::SharedLibraries(std::string source, std::string cannot)
    : source(std::move(source)), cannot(std::move(cannot)) {}

SharedLibraries::~SharedLibraries() {
    if (!isKept) {
        for (void* handle : handles) {
            dlclose(handle);
        }
    }
}

void* SharedLibraries::Open(const std::string& name) {
    void* handle = dlopen(name.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle) {
        // Reading the loader's message also clears it, so it is read once and kept; without one,
        // the file name is reported.
        const char* problem = dlerror();
        throw IoError(source, cannot + " (" + std::string(problem ? problem : name) + ")");
    }
    return handles.emplace_back(handle);
}

void* SharedLibraries::FindSymbol(void* library, const char* name) {
    void* found = dlsym(library, name);
    if (!found) {
        throw IoError(source, cannot + " (it lacks " + name + ")");
    }
    return found;
}

}  // namespace tavrik
