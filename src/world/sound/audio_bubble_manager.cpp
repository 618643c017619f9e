/*
 * Matches the playing sound sources to a playlist of clip names that may hold a name several
 * times. Adding or removing a name runs UpdateCurrentPlaying, which returns sources no longer
 * wanted to a pool and starts those that are. Apart from that, it counts the overrides that
 * silence the background sound, and runs a preview on a source of its own that puts the background
 * sound back when it stops.
 */
#include "world/sound/audio_bubble_manager.h"

#include <algorithm>

#include "core/facades/tavrik_game_state.h"
#include "core/preferences/settings.h"
#include "core/sound/sound_manager.h"
#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/templates/fields.h"
#include "game/play/scene.h"
#include "game/scenes/scene_settings.h"

namespace tavrik {
namespace {

void ToggleAudio(SoundSource* source, bool isOn) {
    if (source) {
        source->SetEnabled(isOn);
        // Updates run over the whole playlist, so without this check each one would call Play
        // again on clips that are already sounding.
        if (isOn && !source->IsPlaying()) {
            source->Play();
        }
    }
}

}  // namespace

TAVRIK_REGISTER(AudioBubbleManager);

void AudioBubbleManager::Describe(Fields<AudioBubbleManager>& fields) {
    fields.Required("previewAudioSource", &AudioBubbleManager::previewAudioSource);
}

std::shared_ptr<SoundClip> AudioBubbleManager::GetAudioClipByClipName(const std::string& clipName) {
    const std::string file = std::string(SoundManager::AmbientSoundsFolder) + "/" + clipName + ".wav";
    return ResourceSet::App().Has(file) ? ResourceSet::App().Load<SoundClip>(file) : nullptr;
}

void AudioBubbleManager::AddClipToPlaylist(const std::string& clipName) {
    currentPlayList.push_back(clipName);
    UpdateCurrentPlaying();
}

void AudioBubbleManager::RemoveClipFromPlaylist(const std::string& clipName) {
    // Erases a single entry: a clip added twice by overlapping areas goes on after the first
    // removal.
    if (const auto found = std::ranges::find(currentPlayList, clipName); found != currentPlayList.end()) {
        currentPlayList.erase(found);
    }
    UpdateCurrentPlaying();
}

void AudioBubbleManager::SetAudioSourceVolume(float volume, const std::string& clipName) {
    // This may claim a source for a clip that is not in the playlist yet. It stays disabled but
    // keeps its volume, so the volume can be set just before the clip is added.
    if (const Ref<SoundSource> source = GetAudioSourceByClipName(clipName)) {
        source->volume = volume;
    }
}

void AudioBubbleManager::UpdateCurrentPlaying() {
    // Finished clips go first, so that their slots are free for waiting ones in the loop below.
    // With 10 playing and an eleventh listed, removing one lets the eleventh start in the same
    // call.
    std::erase_if(currentPlayingLookups, [this](const auto& playing) {
        const auto& [name, source] = playing;
        const bool isOver = std::ranges::count(currentPlayList, name) == 0;
        if (isOver) {
            ToggleAudio(source, false);
            pooledAudioSource.push_back(source);
        }
        return isOver;
    });
    for (const std::string& name : currentPlayList) {
        ToggleAudio(GetAudioSourceByClipName(name), true);
    }
}

Ref<SoundSource> AudioBubbleManager::GetAudioSourceByClipName(const std::string& clipName) {
    // Looked up before the limit is tested, so clips that already have a source are still found
    // when all slots are taken.
    if (const auto found = currentPlayingLookups.find(clipName); found != currentPlayingLookups.end()) {
        return found->second;
    }
    if (clipName.empty() || currentPlayingLookups.size() >= MaxClips) {
        return nullptr;
    }
    const Ref<SoundSource> source = GetAudioSource();
    source->clip = GetAudioClipByClipName(clipName);
    // Assigning a source must not make it heard; UpdateCurrentPlaying enables it.
    source->SetEnabled(false);
    return currentPlayingLookups[clipName] = source;
}

Ref<SoundSource> AudioBubbleManager::GetAudioSource() {
    if (pooledAudioSource.empty()) {
        const Ref<SoundSource> source = sceneObject->AddComponent<SoundSource>();
        // Set just once, on creation; a pooled source still has both.
        source->group = "AudioBubble";
        source->loops = true;
        return source;
    }
    const Ref<SoundSource> source = pooledAudioSource.back();
    pooledAudioSource.pop_back();
    return source;
}

void AudioBubbleManager::AddAmbientOverride() {
    ++ambientOverrideCount;
    UpdateAmbient();
}

void AudioBubbleManager::RemoveAmbientOverride() {
    // Kept from going below 0, since a surplus removal, for instance after OnSubstateChange has
    // reset the count, would otherwise swallow the next override.
    ambientOverrideCount = std::max(ambientOverrideCount - 1, 0);
    UpdateAmbient();
}

void AudioBubbleManager::UpdateAmbient() {
    SoundManager::Instance()->SetBackgroundSound(ambientOverrideCount > 0 ? "" : currentSceneBackgroundClip);
}

void AudioBubbleManager::OnSubstateChange() {
    if (TavrikGameState::IsRunning()) {
        currentSceneBackgroundClip = Scene::Settings.CustomBackgroundSound;
        return;
    }
    ambientOverrideCount = 0;
    // With the playlist empty, the update sends each playing source back to the pool.
    currentPlayList.clear();
    UpdateCurrentPlaying();
}

void AudioBubbleManager::PreviewClip(const std::string& clipName) {
    // Noted here because StopPreview starts this sound again.
    currentSceneBackgroundClip = Scene::Settings.CustomBackgroundSound;
    SoundManager::Instance()->StopBackgroundSound();
    if (Settings::MuteMasterAudioGroup()) {
        SoundManager::Instance()->MuteMasterVolume(false, false);
    }
    // Stopped before the clip is swapped; ToggleAudio calls Play only on a source that isn't
    // playing, so a second preview would otherwise not be started.
    previewAudioSource->Stop();
    previewAudioSource->clip = GetAudioClipByClipName(clipName);
    ToggleAudio(previewAudioSource, true);
}

void AudioBubbleManager::SetPreviewVolume(float volume) {
    previewAudioSource->volume = volume;
}

void AudioBubbleManager::StopPreview() {
    // Without a preview, the background sound was neither noted nor stopped.
    if (!previewAudioSource->IsEnabled()) {
        return;
    }
    // Disabling the source also marks the preview as over, so a second call returns early and
    // doesn't mute or restart anything.
    ToggleAudio(previewAudioSource, false);
    previewAudioSource->clip = nullptr;
    if (Settings::MuteMasterAudioGroup()) {
        SoundManager::Instance()->MuteMasterVolume(true, false);
    }
    SoundManager::Instance()->SetBackgroundSound(currentSceneBackgroundClip);
}

}  // namespace tavrik
