#pragma once

#include "assets/model/x_power.h"
#include "engine/math/vector.h"

namespace tavrik {

class SoundClip;
class SoundSource;

/// The takes of one named sound.
struct SoundBundle {
    static void Describe(Fields<SoundBundle>& fields);

    std::string name;
    std::vector<std::shared_ptr<SoundClip>> takeSound;

    std::shared_ptr<SoundClip> TakeRandomSound() const;
};

/// An asset's own sounds, by name. A sound that it lacks, or that the sound manager refuses, gives no source.
class X_Asset_Sound : public X_Power {
public:
    static void Describe(Fields<X_Asset_Sound>& fields);

    std::vector<SoundBundle> soundBundles;

    static std::shared_ptr<SoundClip> GetClipByName(std::string_view name, const std::vector<SoundBundle>& bundles);
    const SoundBundle* GetBundleByName(std::string_view name) const;

    /// At the body's centre. A loop follows the asset until it is stopped.
    Ref<SoundSource> Play(std::string_view name, bool looped = false);
    Ref<SoundSource> Play(std::string_view name, const std::vector<SoundBundle>& bundles, bool looped = false);
    Ref<SoundSource> Play(std::string_view name, Vector3 position) { return Play(name, soundBundles, position); }
    Ref<SoundSource> Play(std::string_view name, const std::vector<SoundBundle>& bundles, Vector3 position);
    /// Plays the sound's first take again whenever it has ended. This takes the place of a loop.
    void PlaySteps(std::string_view name, float volume, float pitch);

    bool IsPlayingLoopedSound() const;
    void StopCurrentLoopedSound();
    void SetLoopedSoundVolume(float volume);
    void SetLoopedSoundPitch(float pitch);
    /// That volume, or the player's own setting if it is lower.
    static float SetVolume(float volume);
    void UnloadAudio() { soundBundles.clear(); }

private:
    void OnDisable() override;

    Ref<SoundSource> cachedAudioSource;
};

}  // namespace tavrik
