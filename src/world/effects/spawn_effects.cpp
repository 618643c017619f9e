/*
 * Runs short-lived visual effects that clean up after themselves. SpawnParticleManager plays two
 * particle systems together with a sound, which gets an object of its own. SparksEffect and
 * StrikeEffect schedule the removal of their objects on their first frame, and StrikeEffect turns
 * its object until then.
 */
#include "world/effects/spawn_effects.h"

#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/math/random.h"
#include "engine/render/effects/particle_system.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(SpawnParticleManager);
TAVRIK_REGISTER(SparksEffect);
TAVRIK_REGISTER(StrikeEffect);

void SpawnParticleManager::Describe(Fields<SpawnParticleManager>& fields) {
    fields.Required("particles", &SpawnParticleManager::particles);
    fields.Required("lines", &SpawnParticleManager::lines);
    fields.Add("mixerGroup", &SpawnParticleManager::mixerGroup);
    fields.Required("clip", &SpawnParticleManager::clip);
}

void SpawnParticleManager::SetColor(Color color) {
    particles->startColor = lines->startColor = color;
}

void SpawnParticleManager::Play() {
    particles->Play();
    lines->Play();
    PlaySoundAtCurrentPosition();
}

void SpawnParticleManager::PlaySoundAtCurrentPosition() {
    // A separate object carries the sound, so it can play to its end even if the spawner is
    // removed; it is destroyed after the clip's length.
    const Ref<SceneObject> speaker = SceneObject::Create("One shot spawn audio");
    speaker->transform->SetPosition(transform->Position());
    const Ref<SoundSource> source = speaker->AddComponent<SoundSource>();
    source->clip = clip;
    source->group = mixerGroup;
    source->spatialBlend = 1;
    source->Play();
    Destroy(speaker, clip->Length());
}

void SparksEffect::OnFirstFrame() {
    Destroy(sceneObject, 1);
}

void StrikeEffect::OnFirstFrame() {
    Destroy(sceneObject, 0.5f);
    // A random first turn of 40 to 50 degrees varies the strikes; Update then turns about 300 *
    // 0.5 = 150 degrees back the other way.
    transform->Rotate(Quaternion::Euler(0, Random::Range(40.f, 50.f), 0));
}

void StrikeEffect::Update() {
    constexpr float DegreesPerSecond = -300;
    transform->Rotate(Quaternion::Euler(0, DegreesPerSecond * Clock::DeltaTime(), 0));
}

}  // namespace tavrik
