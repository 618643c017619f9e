/*
 * Turns the attack cycle into shots. StartAttack or the animation event pulls the trigger through
 * SetShooting, and LateUpdateMe then fires through FireIfDue and ShootWeapon as often as the fire
 * rate allows. CurrentRecoil grows with the shots, widens the spread and fades once the trigger is
 * released. HasExactProjectileSync decides whether a gun held elsewhere also fires by itself here.
 * The tank's weapon adds a shell's damage and a brake to the same path.
 */
#include "assets/weapons/attacks/x_weapon_gun_shoot.h"

#include "assets/vehicles/tank_controller.h"
#include "assets/vehicles/tank_gun_controller.h"

#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "assets/weapons/parts/x_weapon_ammunition.h"
#include "assets/weapons/parts/x_weapon_scope.h"
#include "assets/weapons/projectiles/projectile.h"
#include "assets/weapons/view/x_weapon_firstperson_anim.h"
#include "assets/weapons/x_weapon.h"
#include "controls/cameras/cam_shake.h"
#include "controls/schemes/controls_interface.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_network.h"
#include "engine/math/random.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "multiplayer/sync/x_sync_attack.h"
#include "savegames/records/save_game_asset.h"

namespace tavrik {
namespace {

constexpr float RecoilDecayPerSecond = 2.5f;
constexpr float BirdviewSpread = 0.3f;
constexpr float FastestExactFireRate = 3;
constexpr float ShotShake = 0.04f;

}  // namespace

TAVRIK_REGISTER(X_Weapon_GunShoot);
TAVRIK_REGISTER(X_Weapon_Tank);

void X_Weapon_GunShoot::Describe(Fields<X_Weapon_GunShoot>& fields) {
    fields.Base<X_Weapon_Shoot>();
    fields.Add("ShootType", &X_Weapon_GunShoot::ShootType);
    fields.Add("HasAutomaticScope", &X_Weapon_GunShoot::HasAutomaticScope);
    fields.Add("isRecoil", &X_Weapon_GunShoot::isRecoil);
    fields.Add("RecoilPerShotIncrease", &X_Weapon_GunShoot::RecoilPerShotIncrease);
    fields.Add("MaxRecoilAngle", &X_Weapon_GunShoot::MaxRecoilAngle);
    fields.Add("MinRecoil", &X_Weapon_GunShoot::MinRecoil);
    fields.Add("projectilesPerShot", &X_Weapon_GunShoot::projectilesPerShot);
    fields.Add("InitialShotsPerSecond", &X_Weapon_GunShoot::InitialShotsPerSecond);
}

float X_Weapon_GunShoot::ShotsPerSecond() const {
    // A custom rate of 0 counts as none, so the initial rate is used.
    return CustomShotsPerSecond.value_or(0) != 0 ? *CustomShotsPerSecond : InitialShotsPerSecond;
}

void X_Weapon_GunShoot::CalcHasExactProjectileSync() {
    // An automatic gun at 10 shots per second is rapid and gets exact sync only if its projectile
    // is physical. At 2 per second it always does.
    const bool isRapid = ShootType == ShootTypes::Automatic && ShotsPerSecond() >= FastestExactFireRate;
    HasExactProjectileSync = !isRapid || (ProjectileTemplate && ProjectileTemplate->physical);
}

void X_Weapon_GunShoot::CalcBirdviewChange() {
    const ControlsInterface* scheme =
        factionAsset && factionAsset->Controls ? factionAsset->Controls->ActiveControls.Get() : nullptr;
    const bool isBirdview = scheme && scheme->cameraType == CameraType::PlayerBirdView;
    // In bird view a gun with a single projectile strays only 0.3 times as far: 10 degrees become
    // 3. Guns with pellets keep their full spread.
    birdviewChange = isBirdview && projectilesPerShot == 1 ? BirdviewSpread : 1;
}

void X_Weapon_GunShoot::StartAttack() {
    X_Weapon_Shoot::StartAttack();
    // Otherwise the animation pulls the trigger.
    if (IsHeldInFirstPerson() || !asset->Attack->PlayAttackAnimationThirdperson ||
        ShootType == ShootTypes::SemiAutomatic) {
        SetShooting(true);
    }
}

void X_Weapon_GunShoot::TriggerAttackByAnimation() {
    // An event that arrives after the attack has ended must not pull the trigger again.
    if (IsAttacking && asset->Attack->PlayAttackAnimationThirdperson) {
        SetShooting(true);
    }
}

bool X_Weapon_GunShoot::BeginCycle() {
    isLastShot = false;
    SendStartOfAttack();
    // When this is false, AttackRoutine ends at once and leaves IsAttacking set until
    // SetShooting(false) clears it.
    return asset->Attack->PlayAttackAnimationThirdperson;
}

void X_Weapon_GunShoot::EndAttack() {
    // After a tap that ends before the animation has pulled the trigger, nothing would release it.
    if (!IsShooting && IsAttacking) {
        isLastShot = true;
    }
    // After such a tap this changes nothing, since IsShooting is already false. IsAttacking
    // therefore survives, the animation can still pull the trigger, and FireIfDue ends the attack
    // after that one shot.
    SetShooting(false);
    startNextAttackCycle = false;
}

void X_Weapon_GunShoot::CancelAttack() {
    // The base call clears IsAttacking first, so EndAttack does not take the cancelled attack for
    // a tap that still owes a shot.
    X_Weapon_Shoot::CancelAttack();
    EndAttack();
}

void X_Weapon_GunShoot::SetShooting(bool on) {
    // Only a real change goes on, so one pull or release sends its messages once, however often
    // this is called.
    if (std::exchange(IsShooting, on) == on) {
        return;
    }
    if (!on) {
        if (ShootType != ShootTypes::SemiAutomatic) {
            SendEndOfAttack();
        }
        IsAttacking = false;
        isLastShot = false;
    } else if (X_Sync_Attack* sync = OwnAttackSync(); sync && !HasExactProjectileSync) {
        // Without exact sync the pull is sent once per muzzle, and LateUpdateMe lets the gun fire
        // on by itself where it is not held locally.
        for (const Transform* muzzle : Muzzles) {
            sync->ShootProjectile(muzzle->Position(), AimStart(muzzle->Position()), asset->Attack->GetAttackDirection(),
                                  TavrikNetwork::Time());
        }
    }
}

void X_Weapon_GunShoot::LetGo() {
    // Set directly and not through SetShooting, so no end of attack is sent and IsAttacking stays
    // as it is.
    IsShooting = false;
    HideMuzzleFlash();
}

void X_Weapon_GunShoot::LateUpdateMe() {
    if (!asset || !IsActiveAndEnabled() || !TavrikGameState::IsRunning()) {
        return;
    }
    // Counted before the reload test, so the delay between shots also runs down during a reload.
    currentShootDelayTime += Clock::DeltaTime();
    if (IsReloading()) {
        return;
    }
    if (IsShooting && (IsHeldLocally() || !HasExactProjectileSync)) {
        FireIfDue();
    }
    if (!IsShooting && isRecoil) {
        // Full recoil of 1 would fade to 0 in 0.4 seconds, but it stops at MinRecoil.
        CurrentRecoil = Clamp(CurrentRecoil - RecoilDecayPerSecond * Clock::DeltaTime(), MinRecoil, 1);
    }
}

void X_Weapon_GunShoot::FireIfDue() {
    EndHoldersSprint();
    const bool isSemiAutomatic = ShootType == ShootTypes::SemiAutomatic;
    // Only a player's finger sets its own pace: anyone else would pull the trigger in every step.
    if (!(isSemiAutomatic && IsHeldByPlayerHere()) && currentShootDelayTime <= 1 / ShotsPerSecond()) {
        return;
    }
    // Each muzzle fires a whole shot with its own recoil: two muzzles at an increase of 0.1 add
    // 0.2. If the first shot starts a reload, ShootWeapon turns the rest away.
    for (const Transform* muzzle : Muzzles) {
        ShootWeapon(muzzle->Position(), AimStart(muzzle->Position()), asset->Attack->GetAttackDirection(),
                    TavrikNetwork::Time());
    }
    if (isRecoil && weapon->FirstpersonAnim) {
        weapon->FirstpersonAnim->StartRecoilAnimation();
    }
    if (isSemiAutomatic || isLastShot) {
        asset->Attack->EndAttack();
    }
}

void X_Weapon_GunShoot::ShootWeapon(Vector3 startPos, Vector3 aimStartPos, Vector3 forward, double startTime) {
    if (IsReloading()) {
        return;
    }
    PlaySound("attack");
    if (projectilesPerShot == 1) {
        ShootAProjectile(startPos, aimStartPos, DeviationFromTarget(forward), startTime);
    } else {
        ShootPellets(startPos, aimStartPos, forward, startTime);
    }
    asset->OnAttack();
    // The direction sent is the one before any deviation. Recoil is raised only after this, so a
    // shot strays by what earlier shots built up.
    SendShot(startPos, aimStartPos, forward, startTime);
    if (isRecoil) {
        CurrentRecoil = Clamp01(CurrentRecoil + RecoilPerShotIncrease);
    }
    currentShootDelayTime = 0;

    // A semi-automatic gun lets go of the trigger after each shot, so the next one needs a new
    // pull. A bolt action works its bolt instead, if it has an ammunition part.
    if (IsHeldLocally() && ShootType == ShootTypes::SemiAutomatic) {
        EndAttack();
    } else if (IsHeldLocally() && ShootType == ShootTypes::BoltAction && weapon->Ammo) {
        weapon->Ammo->BoltActionReload();
    }
    if (asset->IsCurrentPlayerAsset()) {
        CamShake::StartShake(ShotShake);
    }
}

// Each pellet may stray a degree more than the one before.
void X_Weapon_GunShoot::ShootPellets(Vector3 startPos, Vector3 aimStartPos, Vector3 forward, double startTime) {
    // The first pellet still strays by the recoil built up so far. The reset after it makes the
    // rest start from zero.
    Vector3 way = DeviationFromTarget(forward);
    CurrentRecoil = 0;
    for (int pellet = 0; pellet < CeilToInt(projectilesPerShot); ++pellet) {
        ShootAProjectile(startPos, aimStartPos, way, startTime);
        if (isRecoil && MaxRecoilAngle > 0) {
            // SpreadAngle multiplies by MaxRecoilAngle, so this step comes to one degree: with a
            // maximum of 10, recoil rises by 0.1 and 0.1 * 10 is 1. The second pellet may stray by
            // 1 degree, the third by 2, before scope and bird view narrow it.
            CurrentRecoil += 1 / MaxRecoilAngle;
            way = DeviationFromTarget(forward);
        }
    }
    // The pellets' steps are not real recoil and must not carry over into the next shot.
    CurrentRecoil = 0;
}

float X_Weapon_GunShoot::SpreadAngle() const {
    const X_Weapon_Scope* scope = weapon ? weapon->Scope.Get() : nullptr;
    // Recoil 0.5 with a maximum of 10 gives 5 degrees. A full scope with an accuracy of 0.8 leaves
    // 1.
    return CurrentRecoil * MaxRecoilAngle * (scope && scope->IsFullyScoped() ? 1 - scope->ScopingAccuracy : 1);
}

Vector3 X_Weapon_GunShoot::DeviationFromTarget(Vector3 forward) const {
    const float most = SpreadAngle() * birdviewChange;
    if (most <= 0) {
        return forward;
    }
    // Each axis gets its own draw, so a limit of 2 turns the shot by -2 to 2 degrees about each of
    // the three.
    const auto any = [most] { return Random::Range(-most, most); };
    return Quaternion::Euler(Vector3{any(), any(), any()}) * forward;
}

void X_Weapon_GunShoot::OnRestoreSnapshot() {
    X_Weapon_Shoot::OnRestoreSnapshot();
    // Set directly, so that restoring a snapshot sends no end of attack.
    IsShooting = false;
    currentShootDelayTime = ReadyToFire;
    CalcHasExactProjectileSync();
}

void X_Weapon_GunShoot::OnSubstateChange(GuiSubstate substate) {
    X_Weapon_Shoot::OnSubstateChange(substate);
    CalcBirdviewChange();
    // A gun that was firing sends its end of attack here, unless it is semi-automatic.
    SetShooting(false);
}

void X_Weapon_GunShoot::OnRemove() {
    X_Weapon_Shoot::OnRemove();
    CustomShotsPerSecond.reset();
}

void X_Weapon_GunShoot::SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) {
    X_Weapon_Shoot::SaveCustomizableValues(savegameAsset);
    X_Asset::SaveCustomizableValue(savegameAsset, "CustomShotsPerSecond", CustomShotsPerSecond);
}

void X_Weapon_GunShoot::LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) {
    X_Weapon_Shoot::LoadCustomizableValues(savegameAsset);
    CustomShotsPerSecond = X_Asset::LoadCustomizableFloat(savegameAsset, "CustomShotsPerSecond");
}

void X_Weapon_Tank::Init() {
    if (IsInit) {
        return;
    }
    X_Weapon_GunShoot::Init();
    gunController = asset ? asset->GetComponentInChildren<TankGunController>(Include::Inactive) : nullptr;
    // Kept apart because StartAttack overwrites InitialDamageMultiplier. From a stored 2, a shell
    // of 1.5 gives 3 every time; multiplying the last result again would give 4.5 on the second
    // shot.
    shellDamageMultiplier = InitialDamageMultiplier;
}

void X_Weapon_Tank::StartAttack() {
    // Refused before anything changes, so a tank without a gun controller, or with one that cannot
    // fire yet, starts no attack cycle.
    if (!gunController || !gunController->CanFire()) {
        return;
    }
    // The chosen shell hits as hard as its kind says.
    InitialDamageMultiplier = shellDamageMultiplier * gunController->SelectedAmmunition().damageMultiplier;
    gunController->Fire();
    X_Weapon_GunShoot::StartAttack();
}

bool X_Weapon_Tank::BeginCycle() {
    if (X_Asset_Rigidbody* body = asset->Rigid; body && !body->IsKinematic()) {
        // Each cycle halves the tank's level velocity, from 10 to 5 for example. A kinematic body
        // is left alone.
        body->Move(body->VelocityXZ() / 2);
    }
    return X_Weapon_GunShoot::BeginCycle();
}

}  // namespace tavrik
