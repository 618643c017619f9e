/*
 * Steps the playing sounds once per frame and gives each a device voice only while it can be
 * heard. Starting a sound just records a playback and lists its source. The frame step then moves
 * the positions on, takes volume and direction from the active listener, starts, updates or drops
 * voices, and unlists sources that have nothing left to play. Positions are counted here and not
 * read from the device, so a sound ends at the same time without one.
 */
#include "engine/audio/sound_source.h"

#include <algorithm>

#include "engine/audio/mixer.h"
#include "engine/audio/sound_clip.h"
#include "engine/audio/voice.h"
#include "engine/object/failure.h"
#include "engine/object/immortal.h"
#include "engine/scene/frame_loop.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"

namespace tavrik {

struct SoundSource::Playback {
    std::shared_ptr<SoundClip> clip;
    float volumeFactor = 1;
    // Set for the sound that PlayFrom started. Only this one loops and is reported by Time, and
    // the next PlayFrom replaces it while the others play on.
    bool isMain = false;
    // False until the first step, so that the frame in which the sound was started does not move
    // it on.
    bool hasBegun = false;
    double seconds = 0;
    std::unique_ptr<Voice> voice;  ///< Only while it can be heard.
};

/// Only the sources that play cost anything in a frame.
struct PlayingSources {
    static void Advance() {
        std::erase_if(Immortal<PlayingSources>().sources, [](const Ref<SoundSource>& source) {
            if (!source) {
                return true;
            }
            // Stopping empties the playbacks, so a source whose step failed also leaves the list
            // below.
            if (!Guarded(source, "playing", [&] { source->Advance(); })) {
                source->Stop();
            }
            // This has to agree with the list, because Start adds a source only when the flag is
            // false. Otherwise a source could be listed twice and advance twice in a frame.
            source->isListed = source->IsPlaying();
            return !source->isListed;
        });
    }

    std::vector<Ref<SoundSource>> sources;
};

namespace {

using EnabledListeners = std::vector<Ref<SoundListener>>;

const FrameSystem advanceSounds{FramePhase::AfterLateUpdate, "sound", &PlayingSources::Advance};

/// A sound inside the nearest distance comes more and more from all sides, so that it never jumps from ear to ear.
Vector3 HeardDirection(const SoundSource& source) {
    const Ref<SoundListener> listener = SoundListener::Active();
    if (!listener) {
        return Vector3::Zero;
    }
    const Vector3 offset = source.transform->Position() - listener->transform->Position();
    // With a nearest distance of 4 and full blend, an offset of length 1 is scaled by 1/4, while
    // from 4 onwards it comes out at length 1. The 0.01 prevents a division by zero when source
    // and listener share a place.
    const float reach = std::max({offset.Length(), source.minDistance, 0.01f});
    return listener->transform->InverseTransformDirection(offset) * (Clamp01(source.spatialBlend) / reach);
}

}  // namespace

TAVRIK_REGISTER(SoundSource);
TAVRIK_REGISTER(SoundListener);

void SoundSource::Describe(Fields<SoundSource>& fields) {
    fields.Add("clip", &SoundSource::clip);
    fields.Add("group", &SoundSource::group);
    fields.Add("volume", &SoundSource::volume);
    fields.Add("pitch", &SoundSource::pitch);
    fields.Add("loops", &SoundSource::loops);
    fields.Add("playsOnEnable", &SoundSource::playsOnEnable);
    fields.Add("spatialBlend", &SoundSource::spatialBlend);
    fields.Add("minDistance", &SoundSource::minDistance);
    fields.Add("maxDistance", &SoundSource::maxDistance);
    fields.Method("Play", &SoundSource::Play);
    fields.Method("Stop", &SoundSource::Stop);
}

SoundSource::SoundSource() = default;
SoundSource::~SoundSource() = default;

void SoundSource::PlayFrom(float seconds) {
    // The old main sound ends even if Start then refuses the new one.
    std::erase_if(playbacks, [](const Playback& playback) { return playback.isMain; });
    Start(clip, 1, true, std::max(seconds, 0.f));
}

void SoundSource::PlayOnce(std::shared_ptr<SoundClip> sound, float volumeFactor) {
    Start(std::move(sound), volumeFactor, false);
}

void SoundSource::Start(std::shared_ptr<SoundClip> sound, float volumeFactor, bool isMain, float fromSeconds) {
    if (!sound || sound->samples.empty() || !IsActiveAndEnabled()) {
        return;
    }
    // The voice starts at the end of the frame, when whoever started the sound has finished setting up the source.
    playbacks.push_back({std::move(sound), volumeFactor, isMain, false, fromSeconds});
    if (!std::exchange(isListed, true)) {
        Immortal<PlayingSources>().sources.emplace_back(this);
    }
}

void SoundSource::Stop() {
    playbacks.clear();
}

float SoundSource::Time() const {
    const auto main = std::ranges::find_if(playbacks, &Playback::isMain);
    return main == playbacks.end() ? 0 : static_cast<float>(main->seconds);
}

float SoundSource::HeardVolume() const {
    // Without a listener this stays 0, which silences a fully spatial source and leaves one with
    // no blend at full volume.
    float nearness = 0;
    if (const Ref<SoundListener> listener = SoundListener::Active()) {
        const float distance = Distance(transform->Position(), listener->transform->Position());
        // For distances of 1 and 30, a listener 15.5 away gets 0.5, and a blend of 0.5 turns that
        // into a factor of 0.75. The two checks before it keep InverseLerp from equal bounds.
        nearness = distance <= minDistance   ? 1
                   : distance >= maxDistance ? 0
                                             : InverseLerp(maxDistance, minDistance, distance);
    }
    return Clamp01(volume) * Mixer::Gain(group) * Lerp(1, nearness, spatialBlend);
}

void SoundSource::Advance() {
    constexpr float HighestPitch = 10;
    const float heardVolume = HeardVolume();
    VoiceSettings settings{.pitch = pitch > 0 ? std::min(pitch, HighestPitch) : 0,
                           .isSpatial = spatialBlend > 0,
                           .direction = HeardDirection(*this)};
    for (Playback& playback : playbacks) {
        if (std::exchange(playback.hasBegun, true)) {
            playback.seconds += Clock::UnscaledDeltaTime() * settings.pitch;
        }
        settings.loops = loops && playback.isMain;
        settings.volume = heardVolume * playback.volumeFactor;
        if (settings.loops) {
            // Wrapping keeps a loop below the clip's length, so it is never taken for finished:
            // 2.5 seconds into a clip of 2 becomes 0.5.
            playback.seconds = std::fmod(playback.seconds, playback.clip->Length());
        }
        // A silent or stopped sound gives its voice back but keeps its place in the clip.
        if (!(settings.volume > 0) || settings.pitch == 0 || playback.seconds >= playback.clip->Length()) {
            playback.voice.reset();
        } else if (playback.voice) {
            playback.voice->Apply(settings);
        } else {
            // Starting from the counted position lets a sound that becomes audible again go on
            // where it would have been by now.
            playback.voice = Voice::Start(playback.clip, static_cast<float>(playback.seconds), settings);
        }
    }
    std::erase_if(playbacks, [](const Playback& playback) { return playback.seconds >= playback.clip->Length(); });
}

void SoundSource::OnEnable() {
    if (playsOnEnable) {
        Play();
    }
}

void SoundSource::OnDisable() {
    Stop();
}

Ref<SoundListener> SoundListener::Active() {
    const auto& listeners = Immortal<EnabledListeners>();
    // When the last one is disabled, the one enabled before it takes over.
    return listeners.empty() ? nullptr : listeners.back();
}

void SoundListener::OnEnable() {
    Immortal<EnabledListeners>().emplace_back(this);
}

void SoundListener::OnDisable() {
    std::erase(Immortal<EnabledListeners>(), Ref(this));
}

}  // namespace tavrik
