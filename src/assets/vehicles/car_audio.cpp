/*
 * Mixes a car's sound from three engine loops plus reversing and steering sounds. InitializeEngine
 * takes one silent source per clip and parents it to the car, and Stop gives them all back. In
 * between, ApplyEngineSound is meant to run every frame: it starts what is silent, then sets
 * volume and pitch from engine speed, gas, driving speed and steering. Each source may be null, so
 * every step checks its own.
 */
#include "assets/vehicles/car_audio.h"

#include <algorithm>

#include "assets/vehicles/vehicle_values.h"
#include "assets/vehicles/x_drive_car.h"
#include "core/facades/tavrik_audio.h"
#include "core/preferences/settings.h"
#include "core/sound/sound_manager.h"
#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"

namespace tavrik {
namespace {

// Sources start at volume 0 and do not play by themselves. They also stay out of the pool when
// they end, so the caller holds them until Stop. A minDistance of 1, used for reversing, limits
// hearing to 10 units; the others reach 100.
Ref<SoundSource> MakeSource(const std::shared_ptr<SoundClip>& clip, Transform& car, bool loop, float minDistance) {
    const Ref<SoundSource> source = TavrikAudio::Play3DClip(clip, car.Position(),
                                                            {.force = true,
                                                             .minDistance = minDistance,
                                                             .maxDistance = minDistance == 1 ? 10.0f : 100.0f,
                                                             .volumeOverride = 0.0f,
                                                             .returnToPool = false,
                                                             .loop = loop,
                                                             .playOnAwake = false});
    if (source) {
        source->transform->SetParent(&car);
    }
    return source;
}

void StartIfSilent(SoundSource* source) {
    // Calling Play on a source that is already playing would start its clip over on each frame.
    if (source && !source->IsPlaying()) {
        source->Play();
    }
}

}  // namespace

void CarAudio::Describe(Fields<CarAudio>& fields) {
    fields.Add("engineStartClip", &CarAudio::engineStartClip);
    fields.Add("engineOnClip", &CarAudio::engineOnClip);
    fields.Add("engineOffClip", &CarAudio::engineOffClip);
    fields.Add("engineIdleClip", &CarAudio::engineIdleClip);
    fields.Add("reversingClip", &CarAudio::reversingClip);
    fields.Add("stearingClip", &CarAudio::stearingClip);
    fields.Add("maxEngineRPM", &CarAudio::maxEngineRPM);
    fields.Add("minEngineSoundPitch", &CarAudio::minEngineSoundPitch);
    fields.Add("maxEngineSoundPitch", &CarAudio::maxEngineSoundPitch);
}

void CarAudio::StartEngine(Vector3 position) {
    // A one-off sound at a fixed position: no source is kept, so it does not follow the car and
    // Stop does not end it.
    TavrikAudio::Play3DClip(engineStartClip, position, {.force = true, .minDistance = 5.0f, .maxDistance = 100.0f});
}

void CarAudio::InitializeEngine(Transform& carTransform) {
    // Sources that an earlier start left are given back first, so that none is held twice.
    Stop();
    engineOnSound = MakeSource(engineOnClip, carTransform, true, 5);
    engineOffSound = MakeSource(engineOffClip, carTransform, true, 5);
    engineIdleSound = MakeSource(engineIdleClip, carTransform, true, 5);
    reversingSound = MakeSource(reversingClip, carTransform, false, 1);
    steeringSound = MakeSource(stearingClip, carTransform, false, 5);
}

void CarAudio::Stop() {
    GiveBackSound(engineOnSound);
    GiveBackSound(engineOffSound);
    GiveBackSound(engineIdleSound);
    GiveBackSound(reversingSound);
    GiveBackSound(steeringSound);
}

void CarAudio::ApplyEngineSound(const X_Drive_Car& car, const CarInput& input, EngineState engineState,
                                bool canControl) {
    if (!canControl || engineState != EngineState::Running) {
        return;
    }
    StartIfSilent(engineOnSound);
    StartIfSilent(engineOffSound);
    StartIfSilent(engineIdleSound);
    // Stored before the layers are updated, since UpdateEngineLayers reads engineRPM and not the
    // car.
    engineRPM = car.EngineRPM();
    UpdateEngineLayers(input);
    UpdateReverse(car);
    UpdateSteering(car, input);
}

void CarAudio::UpdateEngineLayers(const CarInput& input) {
    // The share of top engine speed sets the pitch: 3500 of 7000 gives 0.5, halfway between the
    // two pitch limits. A maximum of 0 counts as standing still, which avoids a division by zero.
    const float share = maxEngineRPM > 0 ? engineRPM / maxEngineRPM : 0;
    const float pitch = Lerp(minEngineSoundPitch, maxEngineSoundPitch, share);
    // At 0.02 seconds a frame or longer this is 1 and the pitch jumps to its target; at 0.01 it
    // covers half the distance.
    const float ease = Clamp01(Clock::DeltaTime() * 50);
    for (SoundSource* loop : {engineOnSound.Get(), engineOffSound.Get(), engineIdleSound.Get()}) {
        if (loop) {
            loop->pitch = Lerp(loop->pitch, pitch, ease);
        }
    }
    // Idling fades out by half the top speed: with a maximum of 7000, an engine speed of 1750
    // gives 1 - 1750 / 3500 = 0.5, and 3500 or more gives 0.
    const float idle = 1 - Clamp01(maxEngineRPM > 0 ? engineRPM / (maxEngineRPM * 0.5f) : 0);
    if (engineIdleSound) {
        engineIdleSound->volume = Settings::GetVolume(idle);
    }
    if (engineOnSound) {
        engineOnSound->volume = Settings::GetVolume(input.Gas);
    }
    if (engineOffSound) {
        // Reads the idle volume set just above, so this has to come after it. The off layer fills
        // what gas and idle leave over: gas 0.3 and idle 0.5 leave 0.2, and a negative rest
        // becomes 0.
        const float idleNow = engineIdleSound ? engineIdleSound->volume : 0;
        engineOffSound->volume = Settings::GetVolume(std::max(1 - input.Gas - idleNow, 0.0f));
    }
}

void CarAudio::UpdateReverse(const X_Drive_Car& car) {
    if (!reversingSound) {
        return;
    }
    if (car.IsInReverse()) {
        StartIfSilent(reversingSound);
        // Volume and pitch both rise with speed up to 60 km/h; 30 km/h gives 0.5.
        const float share = Clamp01(car.CurrentSpeedKmh() / 60);
        reversingSound->volume = Settings::GetVolume(share);
        reversingSound->pitch = share;
    } else {
        if (reversingSound->IsPlaying()) {
            reversingSound->Stop();
        }
        reversingSound->volume = 0;
        reversingSound->pitch = 0;
    }
}

void CarAudio::UpdateSteering(const X_Drive_Car& car, const CarInput& input) {
    if (!steeringSound) {
        return;
    }
    const float ease = Clamp01(Clock::DeltaTime() * 5);
    const float angle = std::abs(car.CurrentSteerAngle());
    // The tyres are heard only with a wheel on the ground, the wheels turned by more than 10
    // degrees, steering input held and the car moving.
    if (car.IsAnyWheelGrounded() && angle > 10 && std::abs(input.Steer) > 0.1f && car.CurrentSpeedLinear() > 0.5f) {
        StartIfSilent(steeringSound);
        // Rises over the 8 degrees above the threshold: 14 degrees gives 0.5, and 18 or more gives
        // 1.
        const float target = Clamp01((angle - 10) * 0.125f);
        steeringSound->volume = Lerp(steeringSound->volume, Settings::GetVolume(target), ease);
        // Louder means slightly lower: volume 0.5 gives pitch 0.9, and full volume 0.8.
        steeringSound->pitch = steeringSound->volume < 0 ? 1 : 1 - 0.2f * Clamp01(steeringSound->volume);
    } else {
        // Fades out instead of breaking off. Easing alone only creeps towards 0, so the source is
        // stopped once it is down to 0.05.
        steeringSound->volume = Lerp(steeringSound->volume, 0, ease);
        if (steeringSound->volume <= 0.05f && steeringSound->IsPlaying()) {
            steeringSound->Stop();
        }
    }
}

}  // namespace tavrik
