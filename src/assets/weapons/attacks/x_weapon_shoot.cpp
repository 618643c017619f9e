/*
 * Fires projectiles from a weapon's muzzles and tells the room about them. An attack passes
 * StartAttack and BeginCycle, which only announces it; the shot comes when the animation calls
 * TriggerAttackByAnimation on the client that holds the weapon. ShootWeapon then launches a pooled
 * projectile, notifies the holder and sends the shot on. Init must run first, since it settles the
 * template, the muzzles and the flash and builds the pool from them.
 */
#include "assets/weapons/attacks/x_weapon_shoot.h"

#include "assets/gameplay/combat/combatant.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/model/x_asset.h"
#include "assets/parts/x_asset_transform.h"
#include "assets/weapons/parts/x_weapon_ammunition.h"
#include "assets/weapons/projectiles/muzzle_flash.h"
#include "assets/weapons/projectiles/projectile.h"
#include "assets/weapons/x_weapon.h"
#include "controls/schemes/controls_interface_joystick.h"
#include "core/facades/tavrik_network.h"
#include "core/facades/x_asset_storage.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "multiplayer/avatars/creator/character_creator.h"
#include "multiplayer/sync/x_sync_attack.h"
#include "savegames/records/save_game_asset.h"

namespace tavrik {

TAVRIK_REGISTER(X_Weapon_Shoot);

// CustomShootingRange is not among the fields: it belongs to one placed asset and travels through
// SaveCustomizableValues and LoadCustomizableValues.
void X_Weapon_Shoot::Describe(Fields<X_Weapon_Shoot>& fields) {
    fields.Base<X_Weapon_Attack>();
    fields.Add("ProjectileSlug", &X_Weapon_Shoot::ProjectileSlug);
    fields.Add("ProjectileTemplate", &X_Weapon_Shoot::ProjectileTemplate);
    fields.Add("Muzzles", &X_Weapon_Shoot::Muzzles);
    fields.Add("muzzleFlash", &X_Weapon_Shoot::muzzleFlash);
    fields.Add("shootingRange", &X_Weapon_Shoot::shootingRange);
}

void X_Weapon_Shoot::Init() {
    // A second run would replace the pool that is already in use.
    if (IsInit) {
        return;
    }
    X_Weapon_Attack::Init();
    // A weapon held in the avatar creator never shoots.
    if (!ProjectileSlug.empty() && !CharacterCreator::IsOpen()) {
        if (const Ref<SceneObject> loaded = XAssetStorage::GetSceneObjectBySlug(ProjectileSlug)) {
            ProjectileTemplate = loaded->GetComponent<Projectile>();
        }
    }
    // Looked up before the muzzle, because the flash may have to be moved there. Inactive children
    // count too, so a hidden flash is found.
    if (!muzzleFlash) {
        muzzleFlash = GetComponentInChildren<MuzzleFlash>(Include::Inactive);
    }
    // The search by name runs only when no muzzles were set. Muzzles that were set keep the flash
    // where the model has it.
    if (const Ref<Transform> muzzle = Muzzles.empty() ? transform->FindDescendant("Muzzle") : nullptr) {
        Muzzles = {muzzle};
        if (muzzleFlash) {
            muzzleFlash->transform->SetParent(muzzle, Keep::LocalPose);
        }
    }
    // Comes last because the slug may have changed ProjectileTemplate above.
    projectilePool = ProjectilePool(ProjectileTemplate);
}

void X_Weapon_Shoot::OnDestroy() {
    projectilePool.Abandon();
}

// A weapon without Ammo never counts as reloading.
bool X_Weapon_Shoot::IsReloading() const {
    return weapon->Ammo && weapon->Ammo->IsReloading;
}

bool X_Weapon_Shoot::CheckAlreadyAttacking() {
    return asset->Attack->IsAttacking() || startNextAttackCycle;
}

void X_Weapon_Shoot::StartAttack() {
    // A reload blocks everyone, but a running or queued attack blocks only the local holder. A
    // copy held elsewhere passes the start on even in the middle of an attack.
    if (!IsReloading() && !(CheckAlreadyAttacking() && IsHeldLocally())) {
        X_Weapon_Attack::StartAttack();
    }
}

// Does nothing unless an attack runs, so repeated calls send one end at most for an attack that is
// already over. A queued cycle is dropped as well.
void X_Weapon_Shoot::EndAttack() {
    if (IsAttacking) {
        SendEndOfAttack();
        startNextAttackCycle = false;
    }
}

bool X_Weapon_Shoot::BeginCycle() {
    SendStartOfAttack();
    return true;
}

Vector3 X_Weapon_Shoot::AimStart(Vector3 otherwise) const {
    const ControlsInterfaceJoystick* joystick = Combatant::PlayersJoystick(asset);
    return joystick ? joystick->AimStartPosition : otherwise;
}

// Copies held elsewhere leave here, as firing from their own animation would add a second
// projectile to the one announced by SendShot.
void X_Weapon_Shoot::TriggerAttackByAnimation() {
    if (!IsAttacking || !IsAttackingWeapon() || !IsHeldLocally()) {
        return;
    }
    // Each muzzle is a full shot with its own sound, OnAttack and message: two muzzles notify the
    // holder twice.
    for (const Transform* muzzle : Muzzles) {
        ShootWeapon(muzzle->Position(), AimStart(Combatant::BodyCenter(*asset)), asset->Attack->GetAttackDirection(),
                    TavrikNetwork::Time());
    }
}

void X_Weapon_Shoot::ShootWeapon(Vector3 startPos, Vector3 aimStartPos, Vector3 forward, double startTime) {
    PlaySound("attack");
    ShootAProjectile(startPos, aimStartPos, forward, startTime);
    asset->OnAttack();
    SendShot(startPos, aimStartPos, forward, startTime);
}

void X_Weapon_Shoot::SendShot(Vector3 startPos, Vector3 aimStartPos, Vector3 forward, double startTime) {
    // Nothing is sent without a sync of its own, or when HasExactProjectileSync is off and the
    // other clients fire for themselves.
    if (X_Sync_Attack* sync = OwnAttackSync(); sync && HasExactProjectileSync) {
        sync->ShootProjectile(startPos, aimStartPos, forward, startTime);
    }
}

void X_Weapon_Shoot::ShootAProjectile(Vector3 startPos, Vector3 aimStartPos, Vector3 forward, double startTime) {
    LastAttackTime = Clock::Now();
    // The pool may yield no projectile. The attack time is stamped and the flash shown all the
    // same.
    if (const Ref<Projectile> projectile = projectilePool.GetPooledObject()) {
        projectile->InitProjectile(startPos, aimStartPos, forward, startTime, asset->Transform->ScaleMultiplier(),
                                   *weapon);
    }
    if (muzzleFlash) {
        muzzleFlash->Flash();
    }
}

void X_Weapon_Shoot::HideMuzzleFlash() {
    if (muzzleFlash) {
        muzzleFlash->Hide();
    }
}

void X_Weapon_Shoot::OnSubstateChange(GuiSubstate substate) {
    X_Weapon_Attack::OnSubstateChange(substate);
    HideMuzzleFlash();
}

void X_Weapon_Shoot::OnRestoreSnapshot() {
    X_Weapon_Attack::OnRestoreSnapshot();
    projectilePool.ClearPool();
    HideMuzzleFlash();
}

void X_Weapon_Shoot::OnRemove() {
    X_Weapon_Attack::OnRemove();
    // ShootingRange falls back to the weapon's own value: with a custom 80 over the default 50, it
    // is 50 again.
    CustomShootingRange.reset();
}

void X_Weapon_Shoot::SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) {
    X_Weapon_Attack::SaveCustomizableValues(savegameAsset);
    X_Asset::SaveCustomizableValue(savegameAsset, "CustomShootingRange", CustomShootingRange);
}

void X_Weapon_Shoot::LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) {
    X_Weapon_Attack::LoadCustomizableValues(savegameAsset);
    CustomShootingRange = X_Asset::LoadCustomizableFloat(savegameAsset, "CustomShootingRange");
}

}  // namespace tavrik
