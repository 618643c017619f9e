/*
 * Turns a sound name into a clip picked at random from the bundle of that name and plays it at the
 * body centre of the asset or at a given place. One-off sounds go back to the sound pool by
 * themselves. A loop and the step sound share a single cached source, so starting one replaces the
 * other, and that source stays out of the pool until it is stopped or the component is disabled.
 */
#include "assets/parts/x_asset_sound.h"

#include <algorithm>

#include "assets/model/x_asset.h"
#include "assets/parts/x_asset_anatomy.h"
#include "core/preferences/settings.h"
#include "core/sound/sound_manager.h"
#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/math/random.h"
#include "engine/templates/fields.h"

namespace tavrik {
namespace {

// The first bundle of that name wins if there are duplicates. The result points into the given
// vector, so it must not be kept across a change to it, such as UnloadAudio.
const SoundBundle* FindBundle(std::string_view name, const std::vector<SoundBundle>& bundles) {
    const auto found = std::ranges::find(bundles, name, &SoundBundle::name);
    return found == bundles.end() ? nullptr : &*found;
}

}  // namespace

TAVRIK_REGISTER(X_Asset_Sound);

void SoundBundle::Describe(Fields<SoundBundle>& fields) {
    fields.Add("name", &SoundBundle::name);
    fields.Add("takeSound", &SoundBundle::takeSound);
}

std::shared_ptr<SoundClip> SoundBundle::TakeRandomSound() const {
    return takeSound.empty() ? nullptr : takeSound[Random::Range(0, static_cast<int>(takeSound.size()))];
}

void X_Asset_Sound::Describe(Fields<X_Asset_Sound>& fields) {
    fields.Add("soundBundles", &X_Asset_Sound::soundBundles);
}

std::shared_ptr<SoundClip> X_Asset_Sound::GetClipByName(std::string_view name,
                                                        const std::vector<SoundBundle>& bundles) {
    const SoundBundle* bundle = FindBundle(name, bundles);
    return bundle ? bundle->TakeRandomSound() : nullptr;
}

const SoundBundle* X_Asset_Sound::GetBundleByName(std::string_view name) const {
    return FindBundle(name, soundBundles);
}

Ref<SoundSource> X_Asset_Sound::Play(std::string_view name, bool looped) {
    const Ref<SoundSource> source = Play(name, soundBundles, looped);
    if (source && looped) {
        // The old loop has to be stopped before the new source is cached, or the new one would go
        // back to the pool. If no new source came, this is skipped and the old loop plays on.
        StopCurrentLoopedSound();
        cachedAudioSource = source;
        source->transform->SetParent(transform);
    }
    return source;
}

Ref<SoundSource> X_Asset_Sound::Play(std::string_view name, const std::vector<SoundBundle>& bundles, bool looped) {
    const std::shared_ptr<SoundClip> clip = GetClipByName(name, bundles);
    if (!clip || !Asset || !Asset->Anatomy) {
        return nullptr;
    }
    return TavrikAudio::Play3DClip(clip, Asset->Anatomy->bodyCenter->Position(),
                                   {.returnToPool = !looped, .loop = looped});
}

Ref<SoundSource> X_Asset_Sound::Play(std::string_view name, const std::vector<SoundBundle>& bundles, Vector3 position) {
    const std::shared_ptr<SoundClip> clip = GetClipByName(name, bundles);
    return clip ? TavrikAudio::Play3DClip(clip, position) : nullptr;
}

void X_Asset_Sound::PlaySteps(std::string_view name, float volume, float pitch) {
    const SoundBundle* bundle = GetBundleByName(name);
    if (!bundle || bundle->takeSound.empty()) {
        return;
    }
    const Vector3 place = Asset->Anatomy->bodyCenter->Position();
    // A different clip needs a new source. With the same clip, an ended source is moved to the
    // asset and restarted, while one that still plays only has its pitch changed.
    if (!cachedAudioSource || cachedAudioSource->clip != bundle->takeSound.front()) {
        StopCurrentLoopedSound();
        cachedAudioSource = TavrikAudio::Play3DClip(bundle->takeSound.front(), place,
                                                    {.volumeOverride = SetVolume(volume), .returnToPool = false});
    } else if (!cachedAudioSource->IsPlaying()) {
        cachedAudioSource->transform->SetPosition(place);
        cachedAudioSource->Play();
    }
    SetLoopedSoundPitch(pitch);
}

bool X_Asset_Sound::IsPlayingLoopedSound() const {
    return cachedAudioSource && cachedAudioSource->IsPlaying();
}

void X_Asset_Sound::StopCurrentLoopedSound() {
    // The field is emptied first, so a second call does nothing. Without a sound manager the
    // reference is merely dropped.
    if (SoundSource* source = std::exchange(cachedAudioSource, nullptr); source && SoundManager::Instance()) {
        SoundManager::Instance()->PutSoundBackIntoPool(source);
    }
}

void X_Asset_Sound::SetLoopedSoundVolume(float volume) {
    if (cachedAudioSource) {
        cachedAudioSource->volume = SetVolume(volume);
    }
}

void X_Asset_Sound::SetLoopedSoundPitch(float pitch) {
    if (cachedAudioSource) {
        cachedAudioSource->pitch = pitch;
    }
}

float X_Asset_Sound::SetVolume(float volume) {
    // With the setting at 0.5, a volume of 0.8 becomes 0.5 and one of 0.3 stays as it is.
    return std::min(volume, Settings::GetVolume(1));
}

void X_Asset_Sound::OnDisable() {
    X_Power::OnDisable();
    StopCurrentLoopedSound();
}

}  // namespace tavrik
