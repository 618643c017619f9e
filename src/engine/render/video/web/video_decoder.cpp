#include "engine/render/video/video_decoder.h"

#include "engine/io/io_error.h"

// The page carries no video decoder: a video in it fails as a damaged one does, and whoever shows it shows its poster.
namespace tavrik {

struct VideoDecoder::State {};

VideoDecoder::VideoDecoder(std::string) {
    throw IoError("video", "The page cannot play videos");
}

VideoDecoder::~VideoDecoder() = default;

std::optional<VideoFrame> VideoDecoder::NextFrame(double) {
    return std::nullopt;
}

void VideoDecoder::Rewind() {}

std::shared_ptr<SoundClip> VideoDecoder::Sound() const {
    return nullptr;
}

}  // namespace tavrik
