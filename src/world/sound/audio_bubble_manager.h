#pragma once

#include <map>

#include "engine/scene/component.h"

namespace tavrik {

class SoundClip;
class SoundSource;

/// Plays the sounds of the areas that hold the player, one source to a clip, and previews them in the editor.
class AudioBubbleManager : public Component {
public:
    static void Describe(Fields<AudioBubbleManager>& fields);

    /// Empty without a game scene.
    static Ref<AudioBubbleManager> Instance() { return instance; }

    /// A further clip stays silent.
    static constexpr std::size_t MaxClips = 10;

    /// A clip plays until it has been removed as often as it was added.
    void AddClipToPlaylist(const std::string& clipName);
    void RemoveClipFromPlaylist(const std::string& clipName);
    void SetAudioSourceVolume(float volume, const std::string& clipName);
    /// The background sound is silent while there is any.
    void AddAmbientOverride();
    void RemoveAmbientOverride();

    /// Heard even when the app is muted.
    void PreviewClip(const std::string& clipName);
    void SetPreviewVolume(float volume);
    void StopPreview();

    /// Before the assets hear of it.
    void OnSubstateChange();

    /// Null for an unknown name.
    static std::shared_ptr<SoundClip> GetAudioClipByClipName(const std::string& clipName);

private:
    void OnWake() override { instance = this; }
    void UpdateCurrentPlaying();
    void UpdateAmbient();
    Ref<SoundSource> GetAudioSourceByClipName(const std::string& clipName);
    Ref<SoundSource> GetAudioSource();

    static inline Ref<AudioBubbleManager> instance;

    Ref<SoundSource> previewAudioSource;
    std::map<std::string, Ref<SoundSource>> currentPlayingLookups;
    std::vector<std::string> currentPlayList;
    std::vector<Ref<SoundSource>> pooledAudioSource;
    std::string currentSceneBackgroundClip;
    int ambientOverrideCount = 0;
};

}  // namespace tavrik
