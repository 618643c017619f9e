/*
 * Turns the weapon's transform along the attack direction on each late update in which ShouldAim
 * agrees. The pose is set outright, with no easing and no state kept between frames.
 */
#include "assets/weapons/view/x_weapon_thirdperson_anim.h"

#include "assets/gameplay/combat/combatant.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/model/x_asset.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/weapons/attacks/x_weapon_shoot.h"
#include "assets/weapons/x_weapon.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_hud.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(X_Weapon_ThirdpersonAnim);

void X_Weapon_ThirdpersonAnim::Describe(Fields<X_Weapon_ThirdpersonAnim>& fields) {
    fields.Add("forwardRotationShift", &X_Weapon_ThirdpersonAnim::forwardRotationShift);
    fields.Add("Enabled", &X_Weapon_ThirdpersonAnim::Enabled);
}

// An asset with a live BackBone is left out. For the rest, a body without a third-person attack
// animation aims the whole time; one with it aims during an attack or while the weapon has a
// flashlight.
bool X_Weapon_ThirdpersonAnim::ShouldAim() const {
    if (TavrikHud::IsDialogueShown() || !Enabled || !Combatant::IsLocalPlayer(asset) ||
        asset->Anatomy->BackBone.IsAlive() || asset->IsDead() || IsHeldInFirstPerson() ||
        !TavrikGameState::IsRunning()) {
        return false;
    }
    return !asset->Attack->PlayAttackAnimationThirdperson || asset->Attack->IsAttacking() ||
           weapon->Flashlight.IsAlive();
}

void X_Weapon_ThirdpersonAnim::LateUpdateMe() {
    if (!ShouldAim()) {
        return;
    }
    const bool hasMuzzle = weapon->Shoot && !weapon->Shoot->Muzzles.empty();
    const Vector3 from = (hasMuzzle ? weapon->Shoot->Muzzles.front().Get() : transform)->Position();
    // The target lies one direction vector ahead of the muzzle, or of the weapon's own origin when
    // it has none.
    transform->LookAt(from + asset->Attack->GetAttackDirection());
    // The shift must follow LookAt, which overwrites the rotation. By default it is a half turn
    // about y.
    transform->Rotate(Quaternion::Euler(forwardRotationShift));
}

}  // namespace tavrik
