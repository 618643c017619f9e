#include "engine/render/video/video_libraries.h"

#include <exception>
#include <optional>

#include "engine/io/io_error.h"
#include "engine/platform/shared_libraries.h"

namespace tavrik {

VideoLibraries LoadVideoLibraries(const VideoLibraryNames& names) {
    SharedLibraries open("video", "this machine cannot play videos");
    // Each after those it needs.
    void* const avutil = open.Open(names.avutil);
    void* const swscale = open.Open(names.swscale);
    void* const avcodec = open.Open(names.avcodec);
    void* const avformat = open.Open(names.avformat);
    VideoLibraries functions;
#define TAVRIK_VIDEO_FUNCTION(library, name) open.Find(library, #name, functions.name);
    TAVRIK_VIDEO_FUNCTIONS(TAVRIK_VIDEO_FUNCTION)
#undef TAVRIK_VIDEO_FUNCTION
    open.Keep();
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
