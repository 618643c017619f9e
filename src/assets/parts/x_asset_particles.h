#pragma once

#include "assets/model/x_power.h"
#include "core/timing/countdown_timer.h"
#include "engine/math/quaternion.h"

namespace tavrik {

class ParticleSystem;

/// An asset's particle systems, by the names of their objects: its own children, and those of `effects`. A name that it
/// lacks does nothing, and neither does any while the asset is invisible in play.
class X_Asset_Particles : public X_Power {
public:
    static void Describe(Fields<X_Asset_Particles>& fields);

    /// A template whose children are particle systems. One is copied to the body's centre when it is first used.
    Ref<SceneObject> effects;

    bool IsParticleExistingAndVisible(std::string_view name);
    void Play(std::string_view name);
    void Play(std::string_view name, Vector3 position);
    void Emit(std::string_view name, int count);
    void Emit(std::string_view name, int count, Vector3 position);
    void SetPosition(std::string_view name, Vector3 position);
    void Stop(std::string_view name);

private:
    bool IsHidden() const;
    Ref<ParticleSystem> Existing(std::string_view name) const;
    Ref<ParticleSystem> Obtain(std::string_view name);
};

/// For a character whose effects come in a bundle of their own.
class X_Character_Particles : public X_Asset_Particles {
public:
    static void Describe(Fields<X_Character_Particles>& fields);

    std::string ParticleSlug;

    void Init() override;
};

/// The pooled glow that a power-up puts on whoever took it.
class PowerupParticle : public Component {
public:
    static void Describe(Fields<PowerupParticle>& fields);

    /// All that have been initialised and still exist. An inactive one is free.
    static inline std::vector<Ref<PowerupParticle>> particlePool;

    std::string slug;

    void Initialization();
    void ApplyParticleToAsset(X_Asset* asset, float duration);
    void Remove();

private:
    void Update() override { durationCountdown.UpdateMe(); }
    void OnDestroy() override;

    Ref<ParticleSystem> particle;
    Vector3 defaultLocalPos;
    Quaternion defaultLocalRot;
    CountdownTimer durationCountdown;
};

}  // namespace tavrik
