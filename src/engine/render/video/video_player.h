#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/component.h"

namespace tavrik {

class SoundClip;
class SoundSource;
class Texture;
class VideoDecoder;
struct VideoFrame;

/// Plays an MP4 or WebM video into a texture, in unscaled time, decoding on a worker. Its sound plays through the
/// SoundSource on the same object, when there is one.
class VideoPlayer : public Component {
public:
    static void Describe(Fields<VideoPlayer>& fields);

    std::string url;  ///< An HTTP address, which is fetched whole, or a file's path.
    bool loop = false;
    bool playOnEnable = false;

    Event<> prepared;  ///< The first frame is in the texture.
    Event<> frameReady;
    Event<> ended;  ///< Also at the end of each loop.
    Event<std::string> failed;

    /// Always the same texture: black until a frame comes, and then of the video's size.
    const std::shared_ptr<Texture>& Output();

    /// Opens `url` anew and stops at its first frame.
    void Prepare();
    /// Prepares first when it must. After the end, it starts again.
    void Play();
    void Pause() { wantsToPlay = false; }
    /// Lets go of the video. Being disabled does this too.
    void Stop();

    bool IsPrepared() const { return isPrepared; }
    bool IsPlaying() const { return isPrepared && wantsToPlay; }
    /// In seconds.
    double Time() const { return time; }

private:
    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void Update() override { FollowWithSound(); }

    Task<> Run(std::string address);
    Task<> PlayOnce(std::shared_ptr<VideoDecoder> decoder);
    Task<> AdvanceTo(double due);
    /// Takes the frame's bytes for the output's, which it leaves in the frame in their place.
    void Show(VideoFrame& frame);
    /// Starts or stops the sound to go with the pictures.
    void FollowWithSound();
    void Silence();

    std::shared_ptr<Texture> output;
    std::shared_ptr<SoundClip> sound;
    bool isSounding = false;
    Task<> running;
    std::optional<std::string> openedUrl;
    double time = 0;
    double lastTick = 0;
    bool isPrepared = false;
    bool wantsToPlay = false;
};

}  // namespace tavrik
