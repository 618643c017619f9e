#pragma once

#include "assets/parts/x_asset_sound.h"
#include "assets/weapons/weapon_types.h"
#include "core/geometry/spline_curve.h"
#include "engine/physics/contact_listeners.h"

namespace tavrik {

class ParticleSystem;
class PhysicsBody;
class TrailRenderer;

/// One shot. A physical one is a body that bends from the muzzle onto the aim line, and hits what it meets. Any other
/// hits by a ray at once, and flies only for show.
class Projectile : public Component, public CollisionListener {
public:
    static void Describe(Fields<Projectile>& fields);

    static constexpr float CONSTANT_SPEED = 40;  ///< Units a second at a `speed` of 1.
    static constexpr float CURVE_LENGTH = 6;     ///< How far beyond the aim's start it joins the aim line.
    static constexpr const char* DEFAULT_IMPACT_PARTICLE_SYSTEM_PATH = "impact_particles_DRINBLEIBEN/generic";

    float speed = 1;
    bool physical = true;
    std::string ImpactParticleSystemSlug;
    std::vector<SoundBundle> soundBundles;  ///< "shoot" and "impact".
    bool IsPooled = true;                   ///< Otherwise it is destroyed when its flight ends.

    void Initialization();
    /// Fires it from a held weapon, whose range and strength it keeps. `startTime` is the room's time of the shot.
    void InitProjectile(Vector3 startPos, Vector3 aimStartPos, Vector3 forward, double startTime, float scaleMultiplier,
                        X_Weapon& weapon);

protected:
    /// `hitAsset` is null for the ground.
    virtual void HitAsset(X_Asset* hitAsset, bool isHeadShot);
    void Damage(X_Asset& target, bool isHeadShot);
    void PlayImpactParticleEffect();
    void EndFlight();
    bool IsShooterOwnedHere() const;

    Ref<X_Asset> currentShooter;
    Vector3 hitPosition;

private:
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionBegan(const Collision& collision) override;

    float UnitsPerSecond() const { return speed * CONSTANT_SPEED; }
    void Aim(Vector3 startPos, Vector3 aimStartPos, Vector3 forward);
    void GoForwardInTime(double startTime);
    bool HitWhatBlocksMuzzle();
    void Scan(Vector3 aimStartPos);
    void Face(Vector3 way);

    Ref<ParticleSystem> impactParticleSystem;  ///< A template.
    Ref<PhysicsBody> rigid;
    Ref<TrailRenderer> trailRenderer;
    Vector3 startScale = Vector3::One;

    WeaponTypes weaponType = WeaponTypes::Fist;
    float damageMultiplier = 1;
    float forceMultiplier = 1;
    float shootingRange = 0;

    bool isFlying = false;
    Vector3 startPosition;
    Vector3 hitNormal;
    Vector3 direction;
    float currentDistance = 0;
    SplineCurve startingCurve;
    float curveTime = 0;
    float curveDuration = 0;
};

/// Hurts everything around its impact, the shooter too.
class ExplodingProjectile : public Projectile {
public:
    static void Describe(Fields<ExplodingProjectile>& fields);

    float explosionRange = 3;

private:
    void HitAsset(X_Asset* hitAsset, bool isHeadShot) override;
};

}  // namespace tavrik
