#pragma once

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/io_error.h"

namespace tavrik {

/// Shared libraries that the program opens where it first needs them rather than linking them: the loader opens and
/// binds every library that a program links, and all that those need in turn, at each start, before `main`, even a
/// start that only hands a link over to the app that runs already. What fails is an IoError from `source` that says
/// what cannot be done here and names what is missing; what was opened closes with this unless it is kept.
class SharedLibraries {
public:
    SharedLibraries(std::string source, std::string cannot);
    SharedLibraries(const SharedLibraries&) = delete;
    SharedLibraries& operator=(const SharedLibraries&) = delete;
    ~SharedLibraries();

    /// Opens a library of that file name, after the libraries that it needs of those opened here.
    void* Open(const std::string& name);

    /// The library's function of that name.
    template <class Function>
    void Find(void* library, const char* name, Function& into) {
        into = reinterpret_cast<Function>(FindSymbol(library, name));
    }

    /// Leaves them open to the end of the program.
    void Keep() { isKept = true; }

private:
    void* FindSymbol(void* library, const char* name);

    std::string source;
    std::string cannot;
    std::vector<void*> handles;
    bool isKept = false;
};

/// What `load` returns, loaded once, at the first call from any thread. Where loading failed with an IoError, every
/// call fails with it. Each caller passes a lambda of its own, and so keeps its own.
template <class Functions, class Load>
const Functions& LoadedOnce(Load load) {
    struct Loaded {
        std::optional<Functions> functions;
        std::exception_ptr failure;
    };
    static const Loaded loaded = [&load] {
        Loaded result;
        try {
            result.functions = load();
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

/// As `LoadedOnce`, but nothing where loading failed, for what the program does without.
template <class Functions, class Load>
const Functions* LoadedOnceOrNone(Load load) {
    static const std::optional<Functions> loaded = [&load]() -> std::optional<Functions> {
        try {
            return load();
        } catch (const IoError&) {
            return std::nullopt;
        }
    }();
    return loaded ? &*loaded : nullptr;
}

}  // namespace tavrik
