#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavrik {

class SoundClip;

/// A picture of the video as a texture holds one, so that it can take the bytes for its own rather than copy them.
struct VideoFrame {
    int width = 0;
    int height = 0;
    /// Red, green, blue and alpha, a byte each, row by row from the bottom, without padding.
    std::vector<std::uint8_t> bytes;
    double time = 0;  ///< When it is due, in seconds from the start.
    double length = 0;
};

/// Reads the pictures of an MP4 or WebM file in memory. Any one thread at a time. Failures are IoErrors.
class VideoDecoder {
public:
    explicit VideoDecoder(std::string bytes);
    ~VideoDecoder();

    /// The first frame that is still showing at that time, or that comes later; nothing at the end. It never goes back.
    std::optional<VideoFrame> NextFrame(double time);
    void Rewind();
    /// The whole of its first sound track, in at most two channels; null when it has none.
    std::shared_ptr<SoundClip> Sound() const;

private:
    struct State;

    /// Opens the container over the state's bytes, and a decoder for its best stream of that media kind. False when it
    /// has none.
    static bool OpenStream(State& state, int kind);

    bool DecodeOne();
    /// The decoded frame's pixels, as `VideoFrame::bytes` holds them.
    std::vector<std::uint8_t> Convert();

    std::unique_ptr<State> state;
};

}  // namespace tavrik
