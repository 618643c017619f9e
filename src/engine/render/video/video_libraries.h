#pragma once

#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/samplefmt.h>
#include <libswscale/swscale.h>
}

namespace tavrik {

/// Each function of the video libraries that the decoder calls, after the library that holds it.
// clang-format off
#define TAVRIK_VIDEO_FUNCTIONS(Function)             \
    Function(avutil, av_log_set_level)               \
    Function(avutil, av_malloc)                      \
    Function(avutil, av_freep)                       \
    Function(avutil, av_strdup)                      \
    Function(avutil, av_frame_alloc)                 \
    Function(avutil, av_frame_free)                  \
    Function(avutil, av_sample_fmt_is_planar)        \
    Function(avutil, av_get_packed_sample_fmt)       \
    Function(swscale, sws_getCachedContext)          \
    Function(swscale, sws_scale)                     \
    Function(swscale, sws_freeContext)               \
    Function(avcodec, av_packet_alloc)               \
    Function(avcodec, av_packet_free)                \
    Function(avcodec, av_packet_unref)               \
    Function(avcodec, avcodec_alloc_context3)        \
    Function(avcodec, avcodec_free_context)          \
    Function(avcodec, avcodec_parameters_to_context) \
    Function(avcodec, avcodec_open2)                 \
    Function(avcodec, avcodec_send_packet)           \
    Function(avcodec, avcodec_receive_frame)         \
    Function(avcodec, avcodec_flush_buffers)         \
    Function(avformat, avio_alloc_context)           \
    Function(avformat, avio_context_free)            \
    Function(avformat, avformat_alloc_context)       \
    Function(avformat, avformat_open_input)          \
    Function(avformat, avformat_close_input)         \
    Function(avformat, avformat_find_stream_info)    \
    Function(avformat, av_find_best_stream)          \
    Function(avformat, av_read_frame)                \
    Function(avformat, av_guess_frame_rate)          \
    Function(avformat, avformat_seek_file)
// clang-format on

/// The video libraries' functions. The program does not link these libraries: with what they need in turn they are a
/// third of its libraries, which every start would load and bind, while only a video's playing calls them.
struct VideoLibraries {
#define TAVRIK_VIDEO_FUNCTION(library, name) decltype(&::name) name = nullptr;
    TAVRIK_VIDEO_FUNCTIONS(TAVRIK_VIDEO_FUNCTION)
#undef TAVRIK_VIDEO_FUNCTION
};

/// The libraries' file names, by default those of the versions whose headers the build was compiled with.
struct VideoLibraryNames {
    std::string avutil = "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR);
    std::string swscale = "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR);
    std::string avcodec = "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR);
    std::string avformat = "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR);
};

/// Loads the libraries of those names and finds every function in its own; they stay loaded to the end of the program.
/// Fails with an IoError that names what is missing, leaving nothing of them loaded that was not before.
VideoLibraries LoadVideoLibraries(const VideoLibraryNames& names);

/// The build's libraries, loaded at the first call from any thread. Every call fails as the first did where the machine
/// lacks them, so that each video fails alike.
const VideoLibraries& VideoFunctions();

}  // namespace tavrik
