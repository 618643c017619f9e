#pragma once

#include <map>
#include <optional>

#include "core/facades/tavrik_audio.h"
#include "core/sound/sound_pool.h"
#include "engine/scene/component.h"

namespace tavrik {

/// The game scene's sounds: short clips through pooled sources, and one looping background. Assets reach it through
/// TavrikAudio.
class SoundManager : public Component {
public:
    /// A sound is dropped beyond this many times `maxSoundRange` from the listener.
    static constexpr float MaxSoundRangeBuffer = 1.5f;
    static constexpr const char* AmbientSoundsFolder = "sounds/ambient";

    /// Empty until it is ready to play.
    static Ref<SoundManager> Instance() { return instance; }
    static void Describe(Fields<SoundManager>& fields);

    float maxSoundRange = 30;
    float minSoundRange = 1;
    std::shared_ptr<SoundClip> victorySound;
    std::shared_ptr<SoundClip> failureSound;
    std::shared_ptr<SoundClip> smallPoinzSound;
    std::shared_ptr<SoundClip> bigPoinzSound;
    std::shared_ptr<SoundClip> playerConnectSound;

    /// Empty when it is not played: it is too far away, the clip has played in this frame, or every source is busy.
    Ref<SoundSource> Play3DClip(const std::shared_ptr<SoundClip>& clip, Vector3 position,
                                const ClipOptions& options = {});
    /// Heard the same everywhere, and never dropped.
    Ref<SoundSource> Play2DClip(const std::shared_ptr<SoundClip>& clip, std::optional<float> volumeOverride = {});

    /// For a source that was not to return by itself, or is to stop early. Null is ignored.
    void PutSoundBackIntoPool(SoundSource* source);
    /// In game time. It replaces an earlier time, and is forgotten when the source is put back sooner.
    void PutSoundBackAfterTime(SoundSource* source, float seconds);
    /// Whoever holds one of the sources still has to put it back.
    void StopAllSounds();

    /// Loops the ambient clip of that name. An unknown or empty name stops the background.
    void SetBackgroundSound(const std::string& name);
    void StopBackgroundSound();
    /// Plays an ambient clip once. Throws for an unknown name.
    void PlayBackgroundSoundAtPosition(const std::string& name, Vector3 position);

    void SetMasterVolume(float value, bool save);
    void MuteMasterVolume(bool mute, bool save);

private:
    void OnFirstFrame() override;
    void Update() override { frameSounds.clear(); }

    bool IsInEarshot(Vector3 position) const;
    /// Without a position it is heard the same everywhere.
    Ref<SoundSource> PlayClipAtPoint(const std::shared_ptr<SoundClip>& clip, std::optional<Vector3> position,
                                     const ClipOptions& options);
    Task<> ReturnLater(Ref<SoundSource> source, float seconds);

    static inline Ref<SoundManager> instance;

    std::optional<SoundPool> soundPool;
    std::map<Ref<SoundSource>, Task<>> playingAudioSources;  ///< Those handed out, each with its timer if it has one.
    std::vector<std::string> frameSounds;                    ///< The clips played without force in this frame.
    std::map<std::string, std::string> ambientSoundFiles;    ///< By clip name.
    Ref<SoundSource> ambientSound;
};

}  // namespace tavrik
