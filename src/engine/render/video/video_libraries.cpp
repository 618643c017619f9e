#include "engine/render/video/video_libraries.h"

#include <dlfcn.h>

#include <exception>
#include <optional>
#include <vector>

#include "engine/io/io_error.h"

namespace tavrik {
namespace {

/// Closes what it opened unless it is kept.
struct OpenLibraries {
    ~OpenLibraries() {
        if (!isKept) {
            for (void* handle : handles) {
                dlclose(handle);
            }
        }
    }

    void* Open(const std::string& name) {
        void* handle = dlopen(name.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (!handle) {
            const char* problem = dlerror();
            throw IoError("video", "this machine cannot play videos (" + std::string(problem ? problem : name) + ")");
        }
        return handles.emplace_back(handle);
    }

    std::vector<void*> handles;
    bool isKept = false;
};

template <class Function>
void Find(void* library, const char* name, Function& into) {
    into = reinterpret_cast<Function>(dlsym(library, name));
    if (!into) {
        throw IoError("video", std::string("this machine cannot play videos (it lacks ") + name + ")");
    }
}

}  // namespace

VideoLibraries LoadVideoLibraries(const VideoLibraryNames& names) {
    OpenLibraries open;
    // Each after those it needs.
    void* const avutil = open.Open(names.avutil);
    void* const swscale = open.Open(names.swscale);
    void* const avcodec = open.Open(names.avcodec);
    void* const avformat = open.Open(names.avformat);
    VideoLibraries functions;
#define TAVRIK_VIDEO_FUNCTION(library, name) Find(library, #name, functions.name);
    TAVRIK_VIDEO_FUNCTIONS(TAVRIK_VIDEO_FUNCTION)
#undef TAVRIK_VIDEO_FUNCTION
    open.isKept = true;
    return functions;
}

const VideoLibraries& VideoFunctions() {
    struct Loaded {
        std::optional<VideoLibraries> functions;
        std::exception_ptr failure;
    };
    static const Loaded loaded = [] {
        Loaded result;
        try {
            result.functions = LoadVideoLibraries({});
            result.functions->av_log_set_level(AV_LOG_QUIET);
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
