/*
 * Opens the four video libraries at run time and fills one table with their functions, through
 * which callers reach them.
 */
#include "engine/render/video/video_libraries.h"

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
    // The list's macro expands to one lookup for each function, using its name both as the symbol
    // and as the table's member.
    TAVRIK_VIDEO_FUNCTIONS(TAVRIK_VIDEO_FUNCTION)
#undef TAVRIK_VIDEO_FUNCTION
    open.Keep();
    return functions;
}

const VideoLibraries& VideoFunctions() {
    return LoadedOnce<VideoLibraries>([] {
        VideoLibraries functions = LoadVideoLibraries({});
        // Done inside the loader, before any caller receives the table.
        functions.av_log_set_level(AV_LOG_QUIET);
        return functions;
    });
}

}  // namespace tavrik
