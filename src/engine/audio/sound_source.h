#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace tavrik {

class SoundClip;

/// Plays clips at its object, heard by the SoundListener. Its fields may change while it plays. Playback follows the
/// unscaled clock, so it is the same with and without a device. Disabling or deactivating the source stops it.
class SoundSource : public Component {
public:
    static void Describe(Fields<SoundSource>& fields);

    SoundSource();
    ~SoundSource() override;

    std::shared_ptr<SoundClip> clip;  ///< What the next Play plays.
    std::string group;                ///< A group of the Mixer; empty for its first, the master.
    float volume = 1;
    float pitch = 1;
    bool loops = false;
    bool playsOnEnable = false;
    float spatialBlend = 0;  ///< At 0 it sounds the same everywhere; at 1 it comes from its object.
    float minDistance = 1;   ///< Full volume up to here, then fading evenly...
    float maxDistance = 30;  ///< ...to silence here.

    /// From the start. Does nothing without a clip, or unless the source is active and enabled.
    void Play() { PlayFrom(0); }
    /// So many seconds into the clip.
    void PlayFrom(float seconds);
    /// Plays a clip to its end beside whatever else the source plays.
    void PlayOnce(std::shared_ptr<SoundClip> sound, float volumeFactor = 1);
    /// Also ends what PlayOnce started.
    void Stop();
    bool IsPlaying() const { return !playbacks.empty(); }
    /// Seconds into the clip that Play started.
    float Time() const;

    /// The volume that reaches the listener, after the mixer and the distance.
    float HeardVolume() const;

private:
    friend struct PlayingSources;
    struct Playback;

    void OnEnable() override;
    void OnDisable() override;

    void Start(std::shared_ptr<SoundClip> sound, float volumeFactor, bool isMain, float fromSeconds = 0);
    void Advance();

    std::vector<Playback> playbacks;
    bool isListed = false;
};

/// The ears. Without one, only sources that are not spatial are heard.
class SoundListener : public Component {
public:
    /// The one enabled last; empty when none is.
    static Ref<SoundListener> Active();

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tavrik
