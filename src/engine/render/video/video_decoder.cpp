/*
 * Decodes a video held in memory with FFmpeg functions that are looked up at run time. OpenStream
 * connects the library to the bytes through the Read and Seek callbacks and opens a decoder for
 * one stream. NextFrame draws frames from DecodeOne until one is still showing at the wanted time,
 * and Convert turns that one into texture rows. Sound opens a second State over a copy of the
 * bytes, so it does not disturb the place that the pictures have reached.
 */
#include "engine/render/video/video_decoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/sound_clip.h"
#include "engine/io/io_error.h"
#include "engine/render/video/video_libraries.h"

namespace tavrik {
namespace {

/// Others, such as playlists, would let a file from outside open further files and addresses.
constexpr const char* AllowedContainers = "mov,matroska";
constexpr int VideoReadSize = 1 << 16;
// This limits the area, not the sides, to about 9.4 million pixels, or 38 MB for a frame in RGBA.
constexpr int MostVideoPixels = 4096 * 2304;
/// A longer sound track is cut there, at about 20 MB, so that a damaged or endless one cannot take all memory.
constexpr double LongestSoundSeconds = 120;

// The library reports failure by a null pointer or by a negative number, depending on the
// function. A good result is passed through, so that a call can be wrapped where its value is
// used.
template <class Result>
Result CheckedVideoStep(Result result) {
    bool hasFailed = false;
    if constexpr (std::is_pointer_v<Result>) {
        hasFailed = !result;
    } else {
        hasFailed = result < 0;
    }
    return hasFailed ? throw IoError("video", "it is damaged, or of a kind that cannot be played") : result;
}

/// One sample of a decoded frame, from -1 to 1.
float SampleOf(const VideoLibraries& av, const AVFrame& frame, int channel, int index) {
    const auto format = static_cast<AVSampleFormat>(frame.format);
    const bool isPlanar = av.av_sample_fmt_is_planar(format) != 0;
    const int channels = frame.ch_layout.nb_channels;
    const std::uint8_t* plane = frame.extended_data[isPlanar ? channel : 0];
    // Planar sound has one plane for each channel; otherwise the channels alternate in the first
    // plane. In stereo, sample 3 of channel 1 is then at 3 * 2 + 1 = 7.
    const int at = isPlanar ? index : index * channels + channel;
    // The packed equivalent of the format is used, so one case serves both layouts.
    switch (av.av_get_packed_sample_fmt(format)) {
        case AV_SAMPLE_FMT_U8:
            // Unsigned bytes have their silence at 128: 0 becomes -1 and 255 about 0.99.
            return (plane[at] - 128) / 128.f;
        case AV_SAMPLE_FMT_S16:
            return reinterpret_cast<const std::int16_t*>(plane)[at] / 32768.f;
        case AV_SAMPLE_FMT_S32:
            return static_cast<float>(reinterpret_cast<const std::int32_t*>(plane)[at] / 2147483648.0);
        case AV_SAMPLE_FMT_FLT:
            return reinterpret_cast<const float*>(plane)[at];
        case AV_SAMPLE_FMT_DBL:
            return static_cast<float>(reinterpret_cast<const double*>(plane)[at]);
        default:
            throw IoError("video", "its sound is of a kind that cannot be played");
    }
}

}  // namespace

// Owns every library handle of one opened stream. It must stay at one address, since the input
// context keeps a pointer to it for the callbacks. The destructor also runs after an opening that
// failed halfway, when later handles are still null.
struct VideoDecoder::State {
    ~State() {
        av.sws_freeContext(converter);
        av.av_frame_free(&frame);
        av.av_packet_free(&packet);
        av.avcodec_free_context(&codec);
        // This leaves a caller's own input context open, so the input is freed separately, after
        // the container that reads from it.
        av.avformat_close_input(&container);
        if (input) {
            // The library may have replaced the buffer it was given, so the one to free is
            // whichever the context holds now.
            av.av_freep(&input->buffer);
        }
        av.avio_context_free(&input);
    }

    static int Read(void* self, std::uint8_t* into, int size) {
        State& state = *static_cast<State*>(self);
        const auto count = std::min<std::int64_t>(size, std::ssize(state.bytes) - state.position);
        std::memcpy(into, state.bytes.data() + state.position, count);
        state.position += count;
        // The end has to be reported as AVERROR_EOF rather than 0. With 100 bytes left, a request
        // for 65536 gives 100 and the next one gives the end.
        return count > 0 ? static_cast<int>(count) : AVERROR_EOF;
    }

    static std::int64_t Seek(void* self, std::int64_t offset, int whence) {
        State& state = *static_cast<State*>(self);
        // This asks for the total size and must not move the position.
        if (whence == AVSEEK_SIZE) {
            return std::ssize(state.bytes);
        }
        // The offset just past the last byte is allowed, and Read then reports the end. Refusing
        // anything beyond keeps the count in Read from going negative.
        return whence == SEEK_SET && offset >= 0 && offset <= std::ssize(state.bytes) ? state.position = offset : -1;
    }

    /// First, so that a machine without the libraries fails before any of them is called.
    const VideoLibraries& av = VideoFunctions();
    std::string bytes;
    std::int64_t position = 0;
    AVIOContext* input = nullptr;
    AVFormatContext* container = nullptr;
    AVStream* stream = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = av.av_packet_alloc();
    AVFrame* frame = av.av_frame_alloc();
    SwsContext* converter = nullptr;
    // The stamp of the first frame ever decoded, which counts as time 0. Rewind keeps it.
    std::optional<double> firstTime;
};

VideoDecoder::VideoDecoder(std::string bytes) : state(std::make_unique<State>()) {
    state->bytes = std::move(bytes);
    if (!OpenStream(*state, AVMEDIA_TYPE_VIDEO)) {
        throw IoError("video", "it has no pictures");
    }
}

bool VideoDecoder::OpenStream(State& state, int kind) {
    state.input = CheckedVideoStep(
        state.av.avio_alloc_context(static_cast<std::uint8_t*>(state.av.av_malloc(VideoReadSize)), VideoReadSize, false,
                                    &state, &State::Read, nullptr, &State::Seek));
    state.container = CheckedVideoStep(state.av.avformat_alloc_context());
    state.container->pb = state.input;
    // It has to be a copy from the library's own allocator, because the container frees it.
    state.container->format_whitelist = state.av.av_strdup(AllowedContainers);
    // On failure this frees the container and nulls the pointer, so the destructor does not free
    // it again.
    CheckedVideoStep(state.av.avformat_open_input(&state.container, "", nullptr, nullptr));
    CheckedVideoStep(state.av.avformat_find_stream_info(state.container, nullptr));

    const AVCodec* codec = nullptr;
    const int index = state.av.av_find_best_stream(state.container, static_cast<AVMediaType>(kind), -1, -1, &codec, 0);
    // Only a missing stream is an ordinary answer. Other failures, such as a stream with no
    // decoder for it, throw at the next step.
    if (index == AVERROR_STREAM_NOT_FOUND) {
        return false;
    }
    state.stream = state.container->streams[CheckedVideoStep(index)];
    state.codec = CheckedVideoStep(state.av.avcodec_alloc_context3(codec));
    state.codec->max_pixels = MostVideoPixels;
    CheckedVideoStep(state.av.avcodec_parameters_to_context(state.codec, state.stream->codecpar));
    CheckedVideoStep(state.av.avcodec_open2(state.codec, codec, nullptr));
    return true;
}

std::shared_ptr<SoundClip> VideoDecoder::Sound() const {
    State sound;
    sound.bytes = state->bytes;
    if (!OpenStream(sound, AVMEDIA_TYPE_AUDIO)) {
        return nullptr;
    }
    auto clip = std::make_shared<SoundClip>();
    clip->sampleRate = sound.codec->sample_rate;
    // Channels after the second are left out, not mixed in.
    clip->channels = std::clamp(sound.codec->ch_layout.nb_channels, 1, 2);
    if (clip->sampleRate <= 0) {
        throw IoError("video", "its sound has no rate");
    }
    // In stereo at 48000 Hz this is 120 * 48000 * 2 = 11,520,000 samples.
    const auto mostSamples = static_cast<std::size_t>(LongestSoundSeconds * clip->sampleRate * clip->channels);
    const auto take = [&] {
        const AVFrame& frame = *sound.frame;
        // The limit is tested once for all channels of an index, so a stereo pair is never split.
        for (int index = 0; index < frame.nb_samples && clip->samples.size() < mostSamples; ++index) {
            for (int channel = 0; channel < clip->channels; ++channel) {
                // Floating-point sound can go beyond 1, which would not fit 16 bits: 1.5 is stored
                // as 32767.
                const float value = std::clamp(SampleOf(sound.av, frame, channel, index), -1.f, 1.f);
                clip->samples.push_back(static_cast<std::int16_t>(std::lround(value * 32767)));
            }
        }
    };
    for (bool isAtEnd = false; !isAtEnd && clip->samples.size() < mostSamples;) {
        sound.av.av_packet_unref(sound.packet);
        // Any failure to read counts as the end, so a file that breaks off keeps the sound read
        // before that.
        isAtEnd = sound.av.av_read_frame(sound.container, sound.packet) < 0;
        if (!isAtEnd && sound.packet->stream_index != sound.stream->index) {
            continue;
        }
        // The null packet at the end makes the decoder give out the frames it still holds.
        // Draining it after each packet leaves it ready to accept the next.
        CheckedVideoStep(sound.av.avcodec_send_packet(sound.codec, isAtEnd ? nullptr : sound.packet));
        while (sound.av.avcodec_receive_frame(sound.codec, sound.frame) == 0) {
            take();
        }
    }
    return clip->samples.empty() ? nullptr : clip;
}

VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::DecodeOne() {
    while (true) {
        const int result = state->av.avcodec_receive_frame(state->codec, state->frame);
        // EAGAIN means that the decoder needs another packet first. Otherwise 0 is a frame,
        // AVERROR_EOF is the end, and other errors throw.
        if (result != AVERROR(EAGAIN)) {
            return result != AVERROR_EOF && CheckedVideoStep(result) == 0;
        }
        state->av.av_packet_unref(state->packet);
        const bool isAtEnd = state->av.av_read_frame(state->container, state->packet) < 0;
        if (isAtEnd || state->packet->stream_index == state->stream->index) {
            CheckedVideoStep(state->av.avcodec_send_packet(state->codec, isAtEnd ? nullptr : state->packet));
        }
    }
}

std::optional<VideoFrame> VideoDecoder::NextFrame(double time) {
    constexpr double UsualFrameRate = 30;
    const AVRational rate = state->av.av_guess_frame_rate(state->container, state->stream, nullptr);
    const double length = 1 / (rate.num > 0 && rate.den > 0 ? av_q2d(rate) : UsualFrameRate);
    while (DecodeOne()) {
        const double stamp =
            static_cast<double>(state->frame->best_effort_timestamp) * av_q2d(state->stream->time_base);
        state->firstTime = state->firstTime.value_or(stamp);
        // At 25 frames a second and time 0.5, the frame due at 0.44 ends at 0.48 and is passed
        // over, and the one due at 0.48 is returned. Frames passed over are decoded but not
        // converted. Each call uses up its frame, so asking for the same time again gives a later
        // one.
        if (const double due = stamp - *state->firstTime; due + length > time) {
            return VideoFrame{state->frame->width, state->frame->height, Convert(), due, length};
        }
    }
    return std::nullopt;
}

std::vector<std::uint8_t> VideoDecoder::Convert() {
    const AVFrame& frame = *state->frame;
    // The converter is reused while the frame's size and format stay the same.
    state->converter = CheckedVideoStep(state->av.sws_getCachedContext(
        state->converter, frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), frame.width,
        frame.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    // The converter writes whole blocks, past the end of a row, and its rows run from the top.
    constexpr int Spare = 64, Channels = 4;
    const auto rowSize = static_cast<std::size_t>(frame.width) * Channels;
    // There is always at least one spare pixel: a width of 100 is padded to 128, and 128 to 192.
    const auto paddedRowSize = static_cast<std::size_t>(frame.width + Spare - frame.width % Spare) * Channels;
    std::vector<std::uint8_t> padded(paddedRowSize * frame.height);
    std::uint8_t* rows[4] = {padded.data()};
    const int strides[4] = {static_cast<int>(paddedRowSize)};
    state->av.sws_scale(state->converter, frame.data, frame.linesize, 0, frame.height, rows, strides);
    std::vector<std::uint8_t> bytes(rowSize * frame.height);
    for (std::size_t row = 0; row < static_cast<std::size_t>(frame.height); ++row) {
        // Drops the padding and turns the picture over: at height 4, row 0 comes from padded row
        // 3.
        std::copy_n(padded.begin() + static_cast<std::ptrdiff_t>((frame.height - 1 - row) * paddedRowSize), rowSize,
                    bytes.begin() + static_cast<std::ptrdiff_t>(row * rowSize));
    }
    return bytes;
}

void VideoDecoder::Rewind() {
    CheckedVideoStep(state->av.avformat_seek_file(state->container, -1, INT64_MIN, 0, INT64_MAX, 0));
    // The decoder still holds frames from before the jump, and after reaching the end it takes no
    // packets until it is flushed.
    state->av.avcodec_flush_buffers(state->codec);
}

}  // namespace tavrik
