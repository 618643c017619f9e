/*
 * Turns physics contacts into damage to the thing hit and to the vehicle itself. FixedUpdateMe
 * keeps the speed that IsFastEnough needs when a contact is reported. A new contact can hurt both
 * sides, a lasting one only the other side. HitOther stamps the time of each damaging hit, and
 * CollisionStay reads that stamp to space out the next.
 */
#include "assets/vehicles/x_vehicle_collision.h"

#include <cmath>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/combat/combatant.h"
#include "assets/gameplay/combat/x_damage.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "assets/parts/x_asset_sound.h"
#include "core/facades/tavrik_game_state.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_listeners.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"

namespace tavrik {
namespace {

constexpr float SlowestHit = 3;
constexpr float LeastDamage = 3;
constexpr float MostSelfDamage = 150;
constexpr float HitShare = 0.1f;
constexpr float HitForce = 0.4f;
constexpr float SlowedShare = 0.6f;
constexpr float SteepestSideContact = 0.3f;

Vector3 SafeNormalized(Vector3 vector) {
    return vector.Length() <= 1e-5f ? Vector3::Zero : vector.Normalized();
}

}  // namespace

TAVRIK_REGISTER(X_VehicleCollision);

void X_VehicleCollision::Describe(Fields<X_VehicleCollision>& fields) {
    fields.Add("collisionDamageMinMagnitude", &X_VehicleCollision::collisionDamageMinMagnitude);
    fields.Add("collisionDamagePower", &X_VehicleCollision::collisionDamagePower);
    fields.Add("collisionStayDamageCooldown", &X_VehicleCollision::collisionStayDamageCooldown);
}

float X_VehicleCollision::SelfDamageAt(float speed) const {
    if (speed < collisionDamageMinMagnitude) {
        return 0;
    }
    // The added 1 makes the curve start at 1 on the threshold. With the default values, speed 12
    // gives 1, 13 about 3.2, 20 about 42 and 31 about 163, which DamageSelf caps at 150.
    return std::pow(speed - collisionDamageMinMagnitude + 1, collisionDamagePower);
}

void X_VehicleCollision::OnSubstateChange(GuiSubstate) {
    lastCollisionStayDamageTime.clear();
}

void X_VehicleCollision::FixedUpdateMe() {
    speedBeforeStep = Asset->Rigid && Asset->Rigid->Rigidbody ? Asset->Rigid->Velocity().Length() : 0;
}

bool X_VehicleCollision::IsFastEnough() const {
    // The larger of the two speeds counts: a vehicle stopped from 8 to 1 by the contact still
    // passes, and so does a standing one that was knocked to 4.
    return TavrikGameState::IsRunning() && Asset->Rigid && Asset->Rigid->Rigidbody &&
           std::max(Asset->Rigid->Velocity().Length(), speedBeforeStep) >= SlowestHit;
}

void X_VehicleCollision::CollisionEnter(const Collision& collision) {
    if (IsFastEnough()) {
        // HitOther may slow the vehicle, but DamageSelf reads the speed stored in the collision,
        // so the crash is not softened by it.
        HitOther(collision);
        DamageSelf(collision);
    }
}

void X_VehicleCollision::CollisionStay(const Collision& collision) {
    if (!IsFastEnough() || !collision.other) {
        return;
    }
    const auto last = lastCollisionStayDamageTime.find(collision.other.InstanceId());
    // Without an entry there is no wait. A touch too weak to do damage leaves none, so it is tried
    // again at the next call.
    if (last != lastCollisionStayDamageTime.end() && Clock::Now() - last->second < collisionStayDamageCooldown) {
        return;
    }
    HitOther(collision);
}

void X_VehicleCollision::CollisionExit(const Collision& collision) {
    lastCollisionStayDamageTime.erase(collision.other.InstanceId());
}

void X_VehicleCollision::HitOther(const Collision& collision) {
    X_Asset* other = collision.other ? Combatant::AssetOf(*collision.other) : nullptr;
    const Vector3 relative = collision.relativeVelocity;
    // Without a Damage part the product is 0 and the method returns below, before Asset->Damage is
    // used. At a relative speed of 10 and an attack power of 20 the damage is 20.
    const float damage = relative.Length() * (Asset->Damage ? Asset->Damage->AttackPower() : 0) * HitShare;
    if (damage < LeastDamage || !other) {
        return;
    }
    // The push leans halfway between up and the reverse of the relative velocity: (1, 0, 0) gives
    // about (-0.7, 0.7, 0). If that velocity points straight up, the two cancel and the direction
    // is zero.
    const Vector3 direction = SafeNormalized(Vector3::Up - SafeNormalized(relative));
    Asset->Damage->DealAbsoluteDamage(other, direction, damage, HitForce, Asset);
    if (Asset->Rigid && Asset->Rigid->Rigidbody) {
        Asset->Rigid->Move(Asset->Rigid->VelocityXZ() * SlowedShare);
    }
    lastCollisionStayDamageTime[collision.other.InstanceId()] = Clock::Now();
}

void X_VehicleCollision::DamageSelf(const Collision& collision) {
    const float speed = collision.relativeVelocity.Length();
    // The empty test also guards the call to front() below.
    if (speed < collisionDamageMinMagnitude || collision.contacts.empty()) {
        return;
    }
    // A landing, or a knock from below, is not a crash.
    const Vector3 normal = Asset->transform->TransformDirection(collision.contacts.front().normal);
    if (normal.y > SteepestSideContact) {
        return;
    }
    const float damage = SelfDamageAt(speed);
    if (damage < LeastDamage) {
        return;
    }
    // The sound comes before the tests below, so hitting a character or an invisible wall is heard
    // although it costs the vehicle no health.
    if (Asset->Sound) {
        Asset->Sound->Play("Impact");
    }
    X_Asset* other = collision.other ? Combatant::AssetOf(*collision.other) : nullptr;
    if (other && other->CharacterAsset) {
        return;
    }
    const bool isInvisibleWall = collision.other && collision.other->sceneObject->tag == "InvisibleWall";
    if (Asset->Health && !Asset->Health->IsInvincible && collisionDamagePower > 0 && !isInvisibleWall) {
        Asset->Health->TakeDamage(std::clamp(damage, 0.0f, MostSelfDamage), 0, Vector3::Zero, other, true,
                                  DamageType::Undefined);
    }
}

}  // namespace tavrik
