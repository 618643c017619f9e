#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace tavrik {

class ParticleSystem;
class SoundClip;

/// The flash and sound with which a spawner brings something out.
class SpawnParticleManager : public Component {
public:
    static void Describe(Fields<SpawnParticleManager>& fields);

    void SetColor(Color color);
    void Play();
    void PlaySoundAtCurrentPosition();

private:
    Ref<ParticleSystem> particles;
    Ref<ParticleSystem> lines;
    std::string mixerGroup;
    std::shared_ptr<SoundClip> clip;
};

/// Removes its object after a second.
class SparksEffect : public Component {
private:
    void OnFirstFrame() override;
};

/// Whirls its object for half a second, and removes it.
class StrikeEffect : public Component {
public:
    /// A strike looks the same in every colour.
    void SetColor(Color) {}

private:
    void OnFirstFrame() override;
    void Update() override;
};

}  // namespace tavrik
