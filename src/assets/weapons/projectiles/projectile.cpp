/*
 * Carries a shot from the muzzle to its impact. InitProjectile copies what it needs from the
 * weapon, sets the path and checks the space between the shooter's body and the muzzle. After that
 * a physical shot moves and looks for hits in Update, while any other has dealt its hit in Scan
 * and merely travels to hitPosition. A hit sets hitPosition and hitNormal before HitAsset, since
 * ShowImpact reads both. EndFlight deactivates the object, which is how the pool knows that it is
 * free.
 */
#include "assets/weapons/projectiles/projectile.h"

#include <algorithm>

#include "assets/gameplay/combat/combatant.h"
#include "assets/gameplay/combat/x_damage.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/model/x_asset.h"
#include "assets/weapons/attacks/x_weapon_shoot.h"
#include "assets/weapons/x_weapon.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_game_statistics.h"
#include "core/facades/tavrik_layers.h"
#include "core/facades/tavrik_network.h"
#include "core/facades/x_asset_storage.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/effects/line_renderer.h"
#include "engine/render/effects/particle_system.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "world/effects/particle_system_pools.h"

namespace tavrik {
namespace {

// The ray, the overlap and the sweep share this filter, so they agree on what a shot can meet.
Physics::Filter ShotLayers() {
    return {
        TavrikLayers::GroundAndAssetLayerMask() | TavrikLayers::HeadShotLayerMask() | TavrikLayers::PickupLayerMask(),
        Physics::Triggers::Hit};
}

}  // namespace

TAVRIK_REGISTER(Projectile);
TAVRIK_REGISTER(ExplodingProjectile);

void Projectile::Describe(Fields<Projectile>& fields) {
    fields.Add("speed", &Projectile::speed);
    fields.Add("physical", &Projectile::physical);
    fields.Add("radius", &Projectile::radius);
    fields.Add("ImpactParticleSystemSlug", &Projectile::ImpactParticleSystemSlug);
    fields.Add("impactParticleSystem", &Projectile::impactParticleSystem);
    fields.Add("soundBundles", &Projectile::soundBundles);
}

void Projectile::Initialization() {
    sceneObject->SetLayerWithChildren(TavrikLayers::ProjectileLayer());
    // Taken once, before any shot scales the object, so that reuse does not multiply one scale by
    // the next.
    startScale = transform->LocalScale();
    trailRenderer = GetComponentInChildren<TrailRenderer>();
    if (!ImpactParticleSystemSlug.empty()) {
        const Ref<SceneObject> effect = XAssetStorage::GetSceneObjectBySlug(ImpactParticleSystemSlug);
        // A slug that finds nothing also clears the template's own effect, and impacts then show
        // no particles.
        impactParticleSystem = effect ? effect->GetComponent<ParticleSystem>() : nullptr;
    }
}

void Projectile::InitProjectile(Vector3 startPos, Vector3 aimStartPos, Vector3 forward, double startTime,
                                float scaleMultiplier, X_Weapon& weapon) {
    // The weapon may be gone by the time of the hit.
    currentShooter = weapon.Asset;
    weaponType = weapon.Type;
    damageMultiplier = weapon.Attack->AssetDamageMultiplier();
    forceMultiplier = weapon.Attack->AttackForceMultiplier();
    shootingRange = weapon.Shoot->ShootingRange();

    // Aim sets the curve and its duration, so it has to come before PointOfFlight.
    Aim(startPos, aimStartPos, forward);
    // A shot from another client has already been under way for a while.
    flightTime = physical ? static_cast<float>(std::max(TavrikNetwork::Time() - startTime, 0.0)) : 0;
    transform->SetLocalScale(startScale * scaleMultiplier);
    transform->SetPosition(PointOfFlight(flightTime));
    if (trailRenderer) {
        // Cleared after the move, or the trail would stretch from where the object ended its last
        // flight.
        trailRenderer->Clear();
    }
    if (currentShooter->Sound) {
        currentShooter->Sound->Play("shoot", soundBundles);
    }
    if (!HitWhatBlocksMuzzle() && !physical) {
        // A player's ray starts at the aim's start, so it strikes what is aimed at even though the
        // muzzle lies to one side.
        Scan(Combatant::PlayersJoystick(currentShooter) ? aimStartPos : startPos);
    }
}

void Projectile::Aim(Vector3 startPos, Vector3 aimStartPos, Vector3 forward) {
    startPosition = startPos;
    direction = forward.Normalized();
    const Vector3 end = aimStartPos + direction * CURVE_LENGTH;
    startingCurve.Set(startPos, end, end - direction * (CURVE_LENGTH / 2));
    // The straight distance stands in for the curve's length: 6 units at a speed of 1 take 6 / 40
    // = 0.15 seconds.
    curveDuration = Distance(startPos, end) / UnitsPerSecond();
    Face(direction);
}

Vector3 Projectile::PointOfFlight(float seconds) const {
    if (seconds < curveDuration) {
        return startingCurve.GetPoint(seconds / curveDuration);
    }
    // Past the curve the shot goes on along the aim line. With a curve of 0.15 seconds and a speed
    // of 1, at 0.2 seconds it is 2 units beyond the end point.
    return startingCurve.EndPoint + direction * (UnitsPerSecond() * (seconds - curveDuration));
}

void Projectile::Face(Vector3 way) {
    transform->SetRotation(Quaternion::LookRotation(way));
}

bool Projectile::IsObstacle(const Collider& collider) const {
    // The shooter is tested for null first. Otherwise a shooter who is gone would equal the null
    // owner of the ground, and the shot would pass through it.
    const bool isShooter = currentShooter && currentShooter == Combatant::AssetOf(collider);
    return !isShooter && Combatant::CanBeStruck(collider);
}

std::optional<CastHit> Projectile::FirstObstacle(const std::vector<CastHit>& hits) const {
    // The first match in the given order wins, so the caller decides which hits take precedence.
    const auto first = std::ranges::find_if(hits, [&](const CastHit& hit) { return IsObstacle(*hit.collider); });
    return first == hits.end() ? std::nullopt : std::optional(*first);
}

std::optional<CastHit> Projectile::FirstObstacle(const Ray& ray, float length) const {
    return Physics::RaycastFirst(ray, length, ShotLayers(),
                                 [this](const Collider& collider) { return IsObstacle(collider); });
}

// A long weapon pokes through what stands close, where no cast from the muzzle would find it.
bool Projectile::HitWhatBlocksMuzzle() {
    const Vector3 body = Combatant::BodyCenter(*currentShooter);
    const Vector3 reach = startPosition - body;
    const auto hit = FirstObstacle({body, reach.Normalized()}, reach.Length());
    if (!hit) {
        return false;
    }
    hitPosition = hit->point;
    hitNormal = hit->normal;
    // Calls HitAsset directly instead of Strike, so a hit at this range does not count as a head
    // shot.
    HitAsset(Combatant::AssetOf(*hit->collider), false);
    EndFlight();
    return true;
}

void Projectile::Scan(Vector3 origin) {
    const auto hit = FirstObstacle({origin, direction}, shootingRange);
    if (!hit) {
        // With nothing struck, the end of the range becomes the place FlyForShow travels to. It is
        // measured from the muzzle, even when the ray began elsewhere.
        hitPosition = startPosition + direction * shootingRange;
        return;
    }
    // The turn comes before the strike because Damage passes on the object's forward direction.
    Face(hit->point - startPosition);
    Strike(*hit);
}

void Projectile::Strike(const CastHit& hit) {
    hitPosition = hit.point;
    hitNormal = hit.normal;
    HitAsset(Combatant::AssetOf(*hit.collider), hit.collider->sceneObject->Layer() == TavrikLayers::HeadShotLayer());
}

void Projectile::Update() {
    if (physical) {
        FlyAndSweep();
    } else {
        FlyForShow();
    }
}

void Projectile::FlyAndSweep() {
    const float lastMoment = shootingRange / UnitsPerSecond();
    // The time is capped at the moment the range is used up, so the last step stops there. A range
    // of 100 at a speed of 1 gives 2.5 seconds.
    flightTime = std::min(flightTime + Clock::DeltaTime(), lastMoment);
    const Vector3 from = transform->Position();
    const Vector3 step = PointOfFlight(flightTime) - from;
    const auto shape = Physics::Volume::Sphere(from, radius * transform->LocalScale().x);
    // A cast misses what it starts in, as a body that has walked into the shot.
    std::vector<CastHit> hits;
    for (const Ref<Collider>& collider : Physics::Overlap(shape, ShotLayers())) {
        // An overlap has no contact point, so the shot's own position and the reverse of its
        // direction stand in. These hits go in ahead of the cast's and so win over them.
        hits.push_back({collider, from, -direction});
    }
    std::ranges::copy(Physics::CastAll(shape, step, step.Length(), ShotLayers()), std::back_inserter(hits));
    if (const auto hit = FirstObstacle(hits)) {
        Strike(*hit);
        EndFlight();
    } else if (flightTime >= lastMoment) {
        EndFlight();
    } else {
        transform->Move(step);
    }
}

void Projectile::FlyForShow() {
    // The exact comparison relies on MoveTowards ending on the target itself and not just near it.
    if (transform->Position() == hitPosition) {
        EndFlight();
    } else {
        transform->SetPosition(MoveTowards(transform->Position(), hitPosition, UnitsPerSecond() * Clock::DeltaTime()));
    }
}

void Projectile::EndFlight() {
    sceneObject->SetActive(false);
    // ProjectilePool::Abandon clears IsPooled on shots in flight. With no pool left to reuse them,
    // they are destroyed here.
    if (!IsPooled) {
        Destroy(sceneObject);
    }
}

void Projectile::HitAsset(X_Asset* hitAsset, bool isHeadShot) {
    // The ground gets an impact too; damage and statistics need an asset.
    ShowImpact();
    if (!hitAsset) {
        return;
    }
    Damage(*hitAsset, isHeadShot);
    if (hitAsset->Health && hitAsset->Health->IsHealthEnabled() && Combatant::IsLocalPlayer(currentShooter) &&
        TavrikGameState::IsPlayMode()) {
        TavrikGameStatistics::CountWeaponHit(weaponType);
    }
}

// Only a blast can reach the shooter, who is then not spared as one of their own side.
void Projectile::Damage(X_Asset& target, bool isHeadShot) {
    // Clients fly their own copies of a shot. Damage comes from the one that owns the shooter, so
    // it is not dealt once per copy.
    if (Combatant::IsOwnedHere(currentShooter) && currentShooter->Damage) {
        currentShooter->Damage->DealDamage(&target, transform->Forward(), isHeadShot, damageMultiplier, forceMultiplier,
                                           currentShooter, currentShooter == &target);
    }
}

void Projectile::ShowImpact() {
    if (currentShooter && currentShooter->Sound) {
        currentShooter->Sound->Play("impact", soundBundles, hitPosition);
    }
    if (!impactParticleSystem) {
        return;
    }
    // Particles leave along an emitter's y.
    const Ref<ParticleSystem> effect = ParticleSystemPools::GetPooledImpactParticleSystem(impactParticleSystem);
    // The random turn is about the emitter's own y and applies before the tilt onto the normal, so
    // it varies the look without changing where the particles head.
    effect->transform->SetPose(
        hitPosition, Quaternion::FromTo(Vector3::Up, hitNormal) * Quaternion::Euler(0, Random::Range(0.0f, 360.0f), 0));
    effect->Play();
}

void ExplodingProjectile::Describe(Fields<ExplodingProjectile>& fields) {
    fields.Base<Projectile>();
    fields.Add("explosionRange", &ExplodingProjectile::explosionRange);
}

void ExplodingProjectile::HitAsset(X_Asset* hitAsset, bool isHeadShot) {
    ShowImpact();
    // The blast is centred on the impact and needs no struck asset, so a shot into the ground
    // hurts those nearby as well.
    for (X_Asset* target : Combatant::AssetsWithin(hitPosition, explosionRange)) {
        if (target) {
            // Others caught in the blast take no head shot, even when the asset struck directly
            // does.
            Damage(*target, isHeadShot && target == hitAsset);
        }
    }
}

}  // namespace tavrik
