/*
 * Switches a character between its whole model and the view from its own eyes. X_FactionAsset
 * passes on the start and end of controls, and the kind of scheme decides which model is shown; a
 * swipe then turns the body sideways, but tilts only this object up and down. It also cuts a
 * sprint short while the weapon is busy.
 */
#include "assets/gameplay/characters/x_first_person.h"

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/movement/x_move_character.h"
#include "assets/parts/x_asset_animation.h"
#include "assets/weapons/attacks/x_weapon_gun_shoot.h"
#include "assets/weapons/parts/x_weapon_ammunition.h"
#include "assets/weapons/parts/x_weapon_scope.h"
#include "assets/weapons/x_weapon.h"
#include "controls/schemes/character_schemes.h"
#include "core/facades/tavrik_hud.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"

namespace tavrik {
namespace {

constexpr float MAX_UPDOWN_ANGLE = 80;
/// The seconds after a shot in which there is no sprinting.
constexpr float ShotRecovery = 0.3f;

}  // namespace

TAVRIK_REGISTER(X_FirstPerson);

void X_FirstPerson::Init() {
    if (IsInit) {
        return;
    }
    X_Power::Init();
    sceneObject->SetLayerWithChildren(FIRST_PERSON_WEAPON_LAYER);
    defaultYRot = transform->LocalEulerAngles().y;
    sceneObject->SetActive(false);
}

void X_FirstPerson::Swipe(Vector2 swipe) {
    if (swipe == Vector2::Zero) {
        return;
    }
    // Euler angles can read as 0 to 360, so DeltaAngle brings them to -180 to 180 before the
    // clamp. At 350 the pitch is -10, and a swipe.y of 5 makes it -15; unconverted, 345 would be
    // clamped to 80.
    const float pitch = DeltaAngle(0, transform->LocalEulerAngles().x) - swipe.y;
    transform->SetLocalEulerAngles({Clamp(pitch, -MAX_UPDOWN_ANGLE, MAX_UPDOWN_ANGLE), defaultYRot, 0});
    Transform& body = *Asset->transform;
    body.SetEulerAngles({0, body.EulerAngles().y + swipe.x, 0});
}

void X_FirstPerson::DisplayAsset(bool onOff) {
    Asset->Anim->SwitchModel(onOff ? Asset->Anim->originalTemplate.Get() : sceneObject);
    IsFirstPerson = !onOff;
    if (Asset->Attack) {
        Asset->Attack->SwitchFirstThirdperson();
    }
    if (Asset->CharacterAsset) {
        Asset->CharacterAsset->SetHeadCollider(IsFirstPerson);
    }
}

void X_FirstPerson::OnStartControls(ControlsInterface* controls) {
    if (controls && controls->As<ControlsInterfaceFirstperson>()) {
        DisplayAsset(false);
    } else if (IsFirstPerson) {
        DisplayAsset(true);
    }
}

void X_FirstPerson::OnEndControls(ControlsInterface*) {
    // A dialogue stops the controls, and stays in first person.
    if (IsFirstPerson && !TavrikHud::IsDialogueShown()) {
        DisplayAsset(true);
    }
}

void X_FirstPerson::OnStartSprint() {
    const X_Weapon* weapon = Asset->Attack ? Asset->Attack->CurrentWeapon.Get() : nullptr;
    // A shot at 10.0 seconds ends a sprint begun at 10.2, since 0.2 is below ShotRecovery, but not
    // one begun at 10.4. X_Controls::UpdateMovingActions sees the result in the mover's
    // IsSprinting.
    if (weapon && ((weapon->Scope && weapon->Scope->IsScoping) || (weapon->Ammo && weapon->Ammo->IsReloading) ||
                   (weapon->Gun && Clock::Now() - weapon->Gun->LastAttackTime < ShotRecovery))) {
        Asset->CharacterAsset->CharacterMove->EndSprint();
    }
}

}  // namespace tavrik
