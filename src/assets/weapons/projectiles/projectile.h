#pragma once

#include <optional>

#include "assets/parts/x_asset_sound.h"
#include "core/geometry/spline_curve.h"
#include "core/types/weapon_types.h"
#include "engine/physics/cast_hit.h"

namespace tavrik {

class ParticleSystem;
class TrailRenderer;

/// One shot. A physical one bends from the muzzle onto the aim line, and hits what it meets: its whole way is swept, so
/// nothing is too thin for it. Any other hits by a ray at once, and flies only for show.
class Projectile : public Component {
public:
    static void Describe(Fields<Projectile>& fields);

    static constexpr float CONSTANT_SPEED = 40;  ///< Units a second at a `speed` of 1.
    static constexpr float CURVE_LENGTH = 6;     ///< How far beyond the aim's start it joins the aim line.

    float speed = 1;
    bool physical = true;
    float radius = 0.1f;                    ///< Of a physical one.
    std::string ImpactParticleSystemSlug;   ///< A bundle's effect, in place of the template's own.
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
    void ShowImpact();

    Ref<X_Asset> currentShooter;
    Vector3 hitPosition;

private:
    void Update() override;

    float UnitsPerSecond() const { return speed * CONSTANT_SPEED; }
    void Aim(Vector3 startPos, Vector3 aimStartPos, Vector3 forward);
    Vector3 PointOfFlight(float seconds) const;
    void FlyAndSweep();
    void FlyForShow();
    bool IsObstacle(const Collider& collider) const;
    std::optional<CastHit> FirstObstacle(const std::vector<CastHit>& hits) const;
    /// The same for all that the ray meets, nearest first.
    std::optional<CastHit> FirstObstacle(const Ray& ray, float length) const;
    void Strike(const CastHit& hit);
    bool HitWhatBlocksMuzzle();
    void Scan(Vector3 origin);
    void Face(Vector3 way);
    void EndFlight();

    Ref<ParticleSystem> impactParticleSystem;  ///< A template.
    Ref<TrailRenderer> trailRenderer;
    Vector3 startScale = Vector3::One;

    WeaponTypes weaponType = WeaponTypes::Fist;
    float damageMultiplier = 1;
    float forceMultiplier = 1;
    float shootingRange = 0;

    Vector3 startPosition;
    Vector3 hitNormal;
    Vector3 direction;
    SplineCurve startingCurve;
    float flightTime = 0;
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
