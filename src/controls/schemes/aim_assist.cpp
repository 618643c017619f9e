/*
 * Finds the nearest visible enemy along the player's aim and pulls the aim towards it a little
 * each frame. DoAimAssist drives it: it checks weapon and trigger, refreshes rotation and target,
 * then lets the subclass apply the turn. In first person the turn goes through the camera's swipe,
 * in third person to the camera rig, and in the bird view to the aim direction alone. The distance
 * found by the search also sets how strong the pull is.
 */
#include "controls/schemes/aim_assist.h"

#include <algorithm>

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/characters/x_first_person.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/combat/x_faction.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "assets/parts/x_asset_transform.h"
#include "assets/weapons/attacks/x_weapon_shoot.h"
#include "assets/weapons/projectiles/projectile.h"
#include "assets/weapons/x_weapon.h"
#include "controls/cameras/tavrik_camera.h"
#include "controls/schemes/controls_interface_joystick.h"
#include "core/facades/tavrik_layers.h"
#include "core/facades/tavrik_object_registry.h"
#include "engine/math/scalar.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/transform.h"
#include "engine/tasks/clock.h"
#include "multiplayer/sync/x_asset_networking.h"

namespace tavrik {

namespace {

constexpr float AimAssistRadius = 1;

// Accepts living characters and movable bodies of another faction than the player's. A neutral one
// with networking counts only if it is a player; a neutral one without networking counts as well.
bool IsWorthAimingAt(X_FactionAsset& candidate) {
    if (candidate.IsDead() || !candidate.Faction || !candidate.Anatomy ||
        !(candidate.CharacterAsset || (candidate.Rigid && candidate.Rigid->IsMovable()))) {
        return false;
    }
    const Faction side = candidate.Faction->Faction();
    return side != TavrikObjectRegistry::CurrentPlayerFaction() &&
           (side != Faction::Neutral || !candidate.Networking || candidate.Networking->IsPlayer);
}

}  // namespace

void AimAssist::DoAimAssist() {
    const Ref<X_Attack> attack = controlsInterface.Attack();
    const Ref<X_Weapon> weapon = controlsInterface.CurrentWeapon();
    const Ref<Projectile> projectile = weapon && weapon->Shoot ? weapon->Shoot->ProjectileTemplate : nullptr;
    // Only projectiles that are not physical qualify. A recent shot keeps the assist going for a
    // while after the button is let go.
    if (projectile && !projectile->physical && (controlsInterface.AttackButtonDown || attack->HasShotRecently())) {
        CheckAimAssistLoop();
        RotateToAimAssistRotation();
    } else {
        aimAssistTarget = nullptr;
    }
}

void AimAssist::CheckAimAssistLoop() {
    // Uses the target found in the previous frame, before the search replaces it, so a new target
    // starts to pull one frame later.
    aimAssistRotation = aimAssistTarget ? std::optional(GetAimAssistRotation(*aimAssistTarget)) : std::nullopt;
    aimAssistTarget = GetAimAssistTarget();
}

Ref<X_FactionAsset> AimAssist::GetAimAssistTarget() {
    const Vector3 start = controlsInterface.AimStartPosition;
    const Vector3 direction = controlsInterface.AimDirection;
    // Relies on DoAimAssist having checked that there is a weapon with a Shoot part.
    const float range = controlsInterface.CurrentWeapon()->Shoot->ShootingRange();
    // The sphere starts one radius ahead, so its back just touches the start point. The cast is
    // shorter by the same amount: with a range of 30 the centre travels from 1 to 30.
    const auto sphere = Physics::Volume::Sphere(start + direction * AimAssistRadius, AimAssistRadius);
    Ref<X_FactionAsset> nearest;
    for (const CastHit& hit :
         Physics::CastAll(sphere, direction, range - AimAssistRadius, TavrikLayers::FactionAssetLayerMask())) {
        const Ref<X_FactionAsset> candidate = hit.collider->GetComponent<X_FactionAsset>();
        if (!candidate || candidate == controlsInterface.ControlledAsset || !IsWorthAimingAt(*candidate)) {
            continue;
        }
        const Vector3 body = candidate->Anatomy->bodyCenter->Position();
        const float distance = Distance(start, body);
        // Until a candidate is accepted, distanceToEnemy is left from an earlier search and must
        // not be compared. The linecast drops enemies whose body centre is hidden by the world.
        if ((!nearest || distance < distanceToEnemy) &&
            !Physics::Linecast(start, body, TavrikLayers::WorldLayerMask())) {
            nearest = candidate;
            distanceToEnemy = distance;
        }
    }
    return nearest;
}

float AimAssist::GetAimAssistMultiplierWithDistance() const {
    // Full strength up to a distance of 10, then falling evenly: 1.25 - 20 / 40 = 0.75 at 20, and
    // 0.25 from 40 onwards.
    return std::min(1.f, 1 + MinimumDistanceMultiplier - std::min(distanceToEnemy, MaxDistance) / MaxDistance);
}

Quaternion AimAssist::GetAimAssistRotation(X_FactionAsset& target) const {
    const Vector3 chest = target.Anatomy->bodyCenter->Position() + Vector3::Up * target.Anatomy->GetHeightExtents() / 4;
    // From the camera itself, which in the third person sits beside its rig's pivot.
    return Quaternion::LookRotation(chest - controlsInterface.ActiveCamera()->LocalContainer->Position());
}

Quaternion AimAssist::Turned(Quaternion rotation, Quaternion goal) const {
    // In degrees. At full strength, 20 away and with a frame of 0.02 s, that is 17 * 0.75 * 0.02 =
    // 0.255.
    const float step = aimAssistSpeed() * GetAimAssistMultiplierWithDistance() * Clock::DeltaTime();
    // The roll is set to zero, so that repeated small turns can't tilt the horizon.
    return Quaternion::Euler(RotateTowards(rotation, goal, step).EulerAngles().WithZ(0));
}

void AimAssistFirstPerson::RotateToAimAssistRotation() {
    X_FactionAsset& player = *controlsInterface.ControlledAsset;
    if (!aimAssistRotation || aimAssistSpeed() == 0 || !player.FirstPerson) {
        return;
    }
    // The body takes the yaw, and the eyes the pitch.
    const Vector3 before = player.FirstPerson->transform->EulerAngles();
    const Vector3 after = Turned(player.FirstPerson->transform->Rotation(), *aimAssistRotation).EulerAngles();
    // Swipe takes differences, not a rotation. The pitch has its arguments the other way round,
    // which reverses its sign.
    controlsInterface.ActiveCamera()->Swipe(DeltaAngle(before.y, after.y), DeltaAngle(after.x, before.x));
}

void AimAssistThirdperson::RotateToAimAssistRotation() {
    if (aimAssistRotation && aimAssistSpeed() != 0) {
        Transform& rig = *controlsInterface.ActiveCamera()->transform;
        // The rig's forward axis points away from what the camera looks at, so the goal is turned
        // half round: for a target at yaw 0 the rig heads for yaw 180.
        rig.SetRotation(Turned(rig.Rotation(), *aimAssistRotation * Quaternion::Euler(0, 180, 0)));
    }
}

void AimAssistBirdview::DoAimAssist() {
    AimAssist::DoAimAssist();
    // With the button held and no target left, the aim glides back. While a target pulls, the
    // glide is rearmed at 0; otherwise it is set to 1, which means finished.
    if (!aimAssistRotation && controlsInterface.AttackButtonDown) {
        LerpBack();
    } else {
        aimAssistLerpBack = aimAssistRotation && controlsInterface.AttackButtonDown ? 0 : 1;
    }
}

Quaternion AimAssistBirdview::GetAimAssistRotation(X_FactionAsset& target) const {
    // Measured from where the shot starts, since here the aim direction is bent and not the
    // camera.
    return Quaternion::LookRotation(target.Anatomy->bodyCenter->Position() - controlsInterface.AimStartPosition);
}

void AimAssistBirdview::RotateToAimAssistRotation() {
    if (!aimAssistRotation) {
        aimAssistLerp = 0;
        return;
    }
    // A share that grows by 17 * 0.2 = 3.4 a second at full strength, so it reaches 1 after about
    // 0.29 s. It has to add up over frames because each blend starts again from the scheme's own
    // aim.
    aimAssistLerp += Clock::DeltaTime() * aimAssistSpeed() * BirdviewAimAssistMultiplier;
    lastAimAssistDirection = Lerp(controlsInterface.AimDirection, *aimAssistRotation * Vector3::Forward, aimAssistLerp);
    controlsInterface.SetAimDirection(lastAimAssistDirection);
}

void AimAssistBirdview::LerpBack() {
    if (aimAssistLerpBack < 1) {
        // Takes a tenth of a second from the last assisted direction to the scheme's current aim,
        // which may itself move meanwhile.
        aimAssistLerpBack += Clock::DeltaTime() * AimAssistResetSpeed;
        controlsInterface.SetAimDirection(
            Lerp(lastAimAssistDirection, controlsInterface.AimDirection, aimAssistLerpBack));
    }
}

}  // namespace tavrik
