/*
 * Turns a run of equally sized pictures into a VP9 stream in a WebM container, held in a string.
 * The constructor opens the encoder and muxer and writes the header. Each Add converts a picture
 * to YUV 4:2:0 and sends it to the encoder, and Drain carries finished packets on to the muxer,
 * whose bytes reach Output through its callbacks. Finish empties the encoder and writes the
 * trailer. They share one State, which owns the FFmpeg objects.
 */
#include "tools/bake/video/webm.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

#include "tools/bake/recipe/recipe.h"

namespace tavrik::bake {
namespace {

constexpr int BufferSize = 1 << 16;

// FFmpeg reports failure as a negative status, so zero and positive results pass.
void Check(int status, const char* what) {
    if (status < 0) {
        char message[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(status, message, sizeof message);
        throw RecipeError(std::string("video: ") + what + ": " + message);
    }
}

/// The file being written, which the muxer goes back into to fill in the length and the index.
struct Output {
    std::string bytes;
    // Where the next write lands. After a seek back it lies before the end of bytes.
    size_t position = 0;

    static int Write(void* opaque, uint8_t* data, int size) {
        Output& output = *static_cast<Output*>(opaque);
        // Grows only by what reaches past the end. With 100 bytes held, 20 written at 40 replace
        // 40 to 59 and the size stays 100; written at 90 they make it 110.
        if (output.bytes.size() < output.position + size_t(size)) {
            output.bytes.resize(output.position + size_t(size));
        }
        std::memcpy(output.bytes.data() + output.position, data, size_t(size));
        output.position += size_t(size);
        return size;
    }

    static int64_t Seek(void* opaque, int64_t offset, int whence) {
        Output& output = *static_cast<Output*>(opaque);
        // AVSEEK_FORCE is a flag that may be added to whence, so it is masked off first.
        // AVSEEK_SIZE asks for the length and must leave the position alone.
        switch (whence & ~AVSEEK_FORCE) {
            case SEEK_SET:
                output.position = size_t(offset);
                break;
            case SEEK_CUR:
                // A negative offset wraps as size_t, and the sum wraps back: 100 and -10 give 90.
                output.position += size_t(offset);
                break;
            case SEEK_END:
                output.position = output.bytes.size() + size_t(offset);
                break;
            case AVSEEK_SIZE:
                return int64_t(output.bytes.size());
            default:
                return -1;
        }
        return int64_t(output.position);
    }
};

}  // namespace

struct WebmWriter::State {
    Output output;
    AVIOContext* io = nullptr;
    AVFormatContext* file = nullptr;
    AVCodecContext* encoder = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    int64_t count = 0;
    bool isFinished = false;

    // The pointers start null and the free functions accept that, so this also cleans up after a
    // constructor that threw halfway. The format context does not own io, which is detached and
    // freed apart. The buffer is freed through io because FFmpeg may have replaced the one it was
    // given, and avio_context_free leaves it alone.
    ~State() {
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&encoder);
        if (file) {
            file->pb = nullptr;
            avformat_free_context(file);
        }
        if (io) {
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }
};

WebmWriter::WebmWriter(int width, int height, int framesPerSecond, int bitsPerSecond)
    : state(std::make_unique<State>()) {
    State& s = *state;
    // The encoder announces its version on every open; only failures are worth a line of the build's output.
    av_log_set_level(AV_LOG_ERROR);
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_VP9);
    if (!codec) {
        throw RecipeError("video: this build of libavcodec has no VP9 encoder");
    }
    s.encoder = avcodec_alloc_context3(codec);
    s.encoder->width = width;
    s.encoder->height = height;
    s.encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick is one frame, so a frame's pts is simply its number.
    s.encoder->time_base = {1, framesPerSecond};
    s.encoder->framerate = {framesPerSecond, 1};
    s.encoder->bit_rate = bitsPerSecond;
    // At most two seconds between key frames: 48 frames at 24 a second.
    s.encoder->gop_size = framesPerSecond * 2;
    s.encoder->thread_count = 2;
    s.encoder->color_range = AVCOL_RANGE_MPEG;
    s.encoder->colorspace = AVCOL_SPC_BT470BG;
    av_opt_set(s.encoder->priv_data, "deadline", "good", 0);
    av_opt_set_int(s.encoder->priv_data, "cpu-used", 4, 0);
    av_opt_set_int(s.encoder->priv_data, "row-mt", 1, 0);

    Check(avformat_alloc_output_context2(&s.file, nullptr, "webm", nullptr), "no WebM muxer");
    // Must be settled before avcodec_open2, which is when the encoder decides where its headers
    // go.
    if (s.file->oformat->flags & AVFMT_GLOBALHEADER) {
        s.encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    Check(avcodec_open2(s.encoder, codec, nullptr), "opening the encoder");
    s.stream = avformat_new_stream(s.file, nullptr);
    s.stream->time_base = s.encoder->time_base;
    // Copied after opening, since opening can fill in parameters that the container has to record.
    Check(avcodec_parameters_from_context(s.stream->codecpar, s.encoder), "describing the stream");

    // Comes from av_malloc because FFmpeg may free or replace it.
    auto* buffer = static_cast<unsigned char*>(av_malloc(BufferSize));
    s.io = avio_alloc_context(buffer, BufferSize, 1, &s.output, nullptr, Output::Write, Output::Seek);
    s.file->pb = s.io;
    // The muxer may change the stream's time base here, which is why Drain rescales each packet.
    Check(avformat_write_header(s.file, nullptr), "writing the header");

    s.frame = av_frame_alloc();
    s.frame->width = width;
    s.frame->height = height;
    s.frame->format = AV_PIX_FMT_YUV420P;
    Check(av_frame_get_buffer(s.frame, 0), "allocating a frame");
    s.packet = av_packet_alloc();
}

WebmWriter::~WebmWriter() = default;

void WebmWriter::Add(const Canvas& picture) {
    State& s = *state;
    if (s.isFinished || picture.width != s.frame->width || picture.height != s.frame->height) {
        throw RecipeError("video: a frame of the wrong size, or after the end");
    }
    // The encoder may still hold a reference to the last picture's buffers; in that case the frame
    // gets buffers of its own before it is overwritten.
    Check(av_frame_make_writable(s.frame), "reusing a frame");
    // Studio-range BT.601, with each colour pair's chroma averaged over its four pixels.
    const auto luma = [](Color32 c) { return uint8_t(16 + (65.5f * c.r + 128.5f * c.g + 25 * c.b) / 255 + 0.5f); };
    for (int y = 0; y < picture.height; ++y) {
        // Rows are linesize bytes apart, which can be more than the width.
        uint8_t* row = s.frame->data[0] + ptrdiff_t(y) * s.frame->linesize[0];
        for (int x = 0; x < picture.width; ++x) {
            row[x] = luma(picture.At(x, y).ToBytes());
        }
    }
    for (int y = 0; y < picture.height / 2; ++y) {
        uint8_t* blue = s.frame->data[1] + ptrdiff_t(y) * s.frame->linesize[1];
        uint8_t* red = s.frame->data[2] + ptrdiff_t(y) * s.frame->linesize[2];
        for (int x = 0; x < picture.width / 2; ++x) {
            float r = 0, g = 0, b = 0;
            for (int corner = 0; corner < 4; ++corner) {
                // The corners run (0,0), (1,0), (0,1), (1,1): for x 3 and y 1 they are pixels 6
                // and 7 of rows 2 and 3.
                const Color32 c = picture.At(x * 2 + corner % 2, y * 2 + corner / 2).ToBytes();
                r += c.r / 4.0f, g += c.g / 4.0f, b += c.b / 4.0f;
            }
            // Each set of weights sums to zero, so any grey gives 128 in both planes. Pure blue
            // gives 240 here, and pure red gives 240 below.
            blue[x] = uint8_t(std::clamp(128 + (-37.8f * r - 74.2f * g + 112 * b) / 255 + 0.5f, 0.0f, 255.0f));
            red[x] = uint8_t(std::clamp(128 + (112 * r - 93.8f * g - 18.2f * b) / 255 + 0.5f, 0.0f, 255.0f));
        }
    }
    s.frame->pts = s.count++;
    Check(avcodec_send_frame(s.encoder, s.frame), "encoding a frame");
    Drain(false);
}

// A null frame tells the encoder to give up what it holds back, and those packets must be written
// before the trailer. The flush then moves what is left in the io buffer into the output. A second
// call skips all this and returns the same bytes.
std::string WebmWriter::Finish() {
    State& s = *state;
    if (!s.isFinished) {
        s.isFinished = true;
        Check(avcodec_send_frame(s.encoder, nullptr), "ending the stream");
        Drain(true);
        Check(av_write_trailer(s.file), "writing the index");
        avio_flush(s.io);
    }
    return s.output.bytes;
}

void WebmWriter::Drain(bool isLast) {
    State& s = *state;
    for (;;) {
        const int status = avcodec_receive_packet(s.encoder, s.packet);
        // EAGAIN means that the encoder wants more input, so one picture may yield no packet, or
        // several. The end of the stream is expected only after the null frame; before that it
        // counts as a failure.
        if (status == AVERROR(EAGAIN) || (isLast && status == AVERROR_EOF)) {
            return;
        }
        Check(status, "receiving a packet");
        // From frames to the stream's ticks: in milliseconds, frame 12 at 24 a second becomes 500.
        av_packet_rescale_ts(s.packet, s.encoder->time_base, s.stream->time_base);
        s.packet->stream_index = s.stream->index;
        // Takes over the packet's data and leaves it blank for the next receive.
        Check(av_interleaved_write_frame(s.file, s.packet), "writing a packet");
    }
}

}  // namespace tavrik::bake
