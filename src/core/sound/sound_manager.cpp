/*
 * Plays clips on sources borrowed from a pool, and loops one ambient clip on a source of its own.
 * A positioned clip is first checked against the listener's distance; positioned and flat clips
 * then share one path that fetches a source, sets it up and records it as handed out. That record
 * decides whether a source can be put back and holds its return timer. Update() empties the list
 * of clip names that keeps the same clip from playing twice in a frame.
 */
#include "core/sound/sound_manager.h"

#include <algorithm>

#include "core/config/constants.h"
#include "core/diagnostics/logging.h"
#include "core/preferences/settings.h"
#include "core/sound/master_level.h"
#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/io/files.h"
#include "engine/math/random.h"
#include "engine/templates/fields.h"

namespace tavrik {
namespace {

/// Keeps a repeated sound from being the same every time.
constexpr float PitchSpread = 0.05f;

// Looks up the manager on each call instead of holding it, so a call made while there is none
// returns null.
class TavrikAppAudio : public TavrikAudio::IImplementation {
public:
    Ref<SoundSource> Play3DClip(const std::shared_ptr<SoundClip>& clip, Vector3 position,
                                const ClipOptions& options) override {
        const Ref<SoundManager> manager = SoundManager::Instance();
        return manager ? manager->Play3DClip(clip, position, options) : nullptr;
    }
};

}  // namespace

TAVRIK_REGISTER(SoundManager);

void SoundManager::Describe(Fields<SoundManager>& fields) {
    fields.Add("maxSoundRange", &SoundManager::maxSoundRange);
    fields.Add("minSoundRange", &SoundManager::minSoundRange);
    fields.Add("victorySound", &SoundManager::victorySound);
    fields.Add("failureSound", &SoundManager::failureSound);
    fields.Add("smallPoinzSound", &SoundManager::smallPoinzSound);
    fields.Add("bigPoinzSound", &SoundManager::bigPoinzSound);
    fields.Add("playerConnectSound", &SoundManager::playerConnectSound);
}

void SoundManager::OnFirstFrame() {
    instance = this;
    TavrikAudio::Initialize(std::make_unique<TavrikAppAudio>());
    // PlayClipAtPoint() refuses to play until this pool exists.
    soundPool.emplace(*transform);
    // Maps each .wav file's stem to its full name, so callers name an ambient sound without folder
    // or extension.
    for (const std::string& file : ResourceSet::App().List(AmbientSoundsFolder)) {
        if (file.ends_with(".wav")) {
            ambientSoundFiles[StemOf(file)] = file;
        }
    }
    ambientSound = sceneObject->AddComponent<SoundSource>();
    ambientSound->group = AudioMixerGroupConstants::AmbienceGroupName;
    ambientSound->loops = true;
    SetMasterLevel(Settings::GetVolume(1));
}

Ref<SoundSource> SoundManager::Play3DClip(const std::shared_ptr<SoundClip>& clip, Vector3 position,
                                          const ClipOptions& options) {
    return IsInEarshot(position) ? PlayClipAtPoint(clip, position, options) : nullptr;
}

Ref<SoundSource> SoundManager::Play2DClip(const std::shared_ptr<SoundClip>& clip, std::optional<float> volumeOverride) {
    return PlayClipAtPoint(clip, std::nullopt, {.force = true, .volumeOverride = volumeOverride});
}

bool SoundManager::IsInEarshot(Vector3 position) const {
    const Ref<SoundListener> listener = SoundListener::Active();
    // With the usual range of 30, a sound is heard up to 30 * 1.5 = 45 units away. Without an
    // active listener nothing is in earshot.
    return listener && Distance(listener->transform->Position(), position) <= maxSoundRange * MaxSoundRangeBuffer;
}

Ref<SoundSource> SoundManager::PlayClipAtPoint(const std::shared_ptr<SoundClip>& clip, std::optional<Vector3> position,
                                               const ClipOptions& options) {
    // A clip name already in frameSounds is dropped, so ten equal hits in one frame sound once.
    // Force skips this test.
    if (!clip || !soundPool || (!options.force && std::ranges::count(frameSounds, clip->name) > 0)) {
        return nullptr;
    }
    const Ref<SoundSource> source = soundPool->GetAvailableAudioSource(options.force);
    if (!source) {
        Logging::LogError("We returned a null audio source from the object pool!");
        return nullptr;
    }
    // A forced clip is not noted, so it does not keep an unforced one from playing in the same
    // frame.
    if (!options.force) {
        frameSounds.push_back(clip->name);
    }

    // A pooled source still has the values of its last use, so each property is set again, even
    // the position of a flat sound.
    source->transform->SetPosition(position.value_or(Vector3::Zero));
    source->clip = clip;
    source->group = AudioMixerGroupConstants::SFXGroupName;
    source->volume = options.volumeOverride.value_or(Settings::GetVolume(1));
    // The pitch lies between 0.95 and 1.05.
    source->pitch = Random::Range(1 - PitchSpread, 1 + PitchSpread);
    source->minDistance = options.minDistance.value_or(minSoundRange);
    source->maxDistance = options.maxDistance.value_or(maxSoundRange);
    // 1 places the sound in the scene; 0 makes it equally loud everywhere.
    source->spatialBlend = position ? 1 : 0;
    source->loops = options.loop;
    if (options.playOnAwake) {
        source->Play();
    }

    // A user that merely deactivated this source may have left its timer running.
    std::exchange(playingAudioSources[source], {}).Stop();
    // The indexing above also created the map entry that PutSoundBackAfterTime() looks for, so it
    // has to come first. Without returnToPool the entry stays, with no timer, until someone puts
    // the source back.
    if (options.returnToPool) {
        PutSoundBackAfterTime(source, clip->Length());
    }
    return source;
}

void SoundManager::PutSoundBackIntoPool(SoundSource* source) {
    // Taking the entry out makes a second return of the same source do nothing. Otherwise a late
    // return could silence a source that is already back in the pool.
    if (const auto playing = playingAudioSources.extract(source)) {
        playing.mapped().Stop();
        soundPool->AddObjectToPool(*source);
    }
}

void SoundManager::PutSoundBackAfterTime(SoundSource* source, float seconds) {
    // A source that has already been put back has no entry and gets no timer. For one still out,
    // the new timer takes the old one's place and the old one is stopped, so only the latest time
    // counts.
    if (const auto playing = playingAudioSources.find(source); playing != playingAudioSources.end()) {
        std::exchange(playing->second, ReturnLater(source, seconds)).Stop();
    }
}

// Holds a Ref across the wait because the source may be destroyed before the time is up.
Task<> SoundManager::ReturnLater(Ref<SoundSource> source, float seconds) {
    co_await Seconds(seconds);
    PutSoundBackIntoPool(source);
}

void SoundManager::StopAllSounds() {
    StopBackgroundSound();
    // Entries whose source has been destroyed go first, because the loop below dereferences every
    // key.
    std::erase_if(playingAudioSources, [](const auto& playing) { return !playing.first; });
    // Entries and timers stay, so sources with a timer still return to the pool by themselves.
    for (const auto& [source, timer] : playingAudioSources) {
        source->Stop();
    }
}

void SoundManager::SetBackgroundSound(const std::string& name) {
    const auto file = ambientSoundFiles.find(name);
    if (file == ambientSoundFiles.end()) {
        StopBackgroundSound();
        return;
    }
    ambientSound->clip = ResourceSet::App().Load<SoundClip>(file->second);
    ambientSound->Play();
}

void SoundManager::StopBackgroundSound() {
    // There is no ambient source before OnFirstFrame() has run.
    if (ambientSound) {
        ambientSound->Stop();
    }
}

// Goes through Play3DClip() with usual options, so it can be dropped for distance or for having
// played in this frame.
void SoundManager::PlayBackgroundSoundAtPosition(const std::string& name, Vector3 position) {
    Play3DClip(ResourceSet::App().Load<SoundClip>(ambientSoundFiles.at(name)), position);
}

// Saving goes through Settings, which stores the value, raises its event and sets the mixer.
// Otherwise only the mixer changes and the stored volume remains.
void SoundManager::SetMasterVolume(float value, bool save) {
    save ? Settings::SetMasterVolume(value) : SetMasterLevel(value);
}

void SoundManager::MuteMasterVolume(bool mute, bool save) {
    if (save) {
        Settings::SetMuteMasterAudioGroup(mute);
    }
    // Settings only stores the flag and raises the event, so the mixer is set here in both cases.
    // Unmuting returns to the stored master volume.
    SetMasterLevel(mute ? 0 : Settings::MasterVolume());
}

}  // namespace tavrik
