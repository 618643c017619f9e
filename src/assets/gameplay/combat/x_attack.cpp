/*
 * Keeps track of the weapons in a fighter's two hands and passes attack commands on to them.
 * Weapons arrive through OnWeaponChange or are found in the holders by FindWeaponIfNull; either
 * way CurrentAttackingWeapon starts as the right one, and CheckSwitchWeaponToOther moves the turn
 * between the hands. StartAttack goes to the weapon whose turn it is, while ending and cancelling
 * reach both. A two-handed weapon fills both hand fields, so code that walks over both has to
 * allow for the same weapon twice. The shoot type of a gun can be overridden for the controls in
 * use, and LoopAttack depends on the result, so the shoot type must be settled first.
 */
#include "assets/gameplay/combat/x_attack.h"

#include <algorithm>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/combat/combatant.h"
#include "assets/gameplay/items/x_inventory.h"
#include "assets/gameplay/pickups/x_get_picked_up_weapon.h"
#include "assets/model/x_assets.h"
#include "assets/parts/animation_controllers.h"
#include "assets/parts/asset_texture_bundles.h"
#include "assets/parts/x_asset_animation.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "assets/weapons/attacks/x_weapon_gun_shoot.h"
#include "assets/weapons/attacks/x_weapon_punch.h"
#include "assets/weapons/parts/x_weapon_scope.h"
#include "assets/weapons/x_weapon.h"
#include "behaviours/ai/x_ai.h"
#include "behaviours/ai/x_ai_character_behaviour.h"
#include "controls/controls.h"
#include "controls/schemes/controls_interface_joystick.h"
#include "core/config/constants.h"
#include "core/facades/tavrik_hud.h"
#include "core/facades/tavrik_layers.h"
#include "core/facades/tavrik_network.h"
#include "core/facades/x_asset_storage.h"
#include "core/helpers/x_asset_util.h"
#include "engine/math/random.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "multiplayer/sync/x_sync_attack.h"

namespace tavrik {
namespace {

constexpr float RecentShotSeconds = 0.4f;
constexpr float TwoSwordsSpeed = 0.45f;
// Slugs of assets whose speed factor becomes 0 during an attack, unless they have the advanced
// character animation.
constexpr std::string_view StandStillToAttack[] = {"x_ganimes", "x_zombie1", "x_zombie2", "x_zombie3", "x_zombie4"};

X_Weapon_Attack* AttackOf(const X_Weapon* weapon) {
    return weapon ? weapon->Attack.Get() : nullptr;
}

X_Weapon_GunShoot* GunOf(const X_Weapon* weapon) {
    return weapon ? weapon->Gun.Get() : nullptr;
}

bool IsSwinging(const X_Weapon* weapon) {
    return AttackOf(weapon) && weapon->Attack->IsAttacking;
}

bool IsSemiAutomatic(const X_Weapon* weapon) {
    return GunOf(weapon) && weapon->Gun->ShootType == ShootTypes::SemiAutomatic;
}

X_AI_CharacterBehaviour* BehaviourOf(const X_Asset& asset) {
    const X_AI* ai = asset.CharacterAsset ? asset.CharacterAsset->AI.Get() : nullptr;
    return ai ? ai->Behaviour.Get() : nullptr;
}

// Fills only an empty hand, so the order of the calls sets which holder wins. Inactive objects are
// searched too, since a weapon may be switched off at that moment.
void FindWeaponIn(const Transform* holder, Ref<X_Weapon>& hand) {
    if (holder && !hand) {
        hand = holder->GetComponentInChildren<X_Weapon>(Include::Inactive);
    }
}

}  // namespace

TAVRIK_REGISTER(X_Attack);

void X_Attack::Describe(Fields<X_Attack>& fields) {
    fields.Add("isAnimatorRequired", &X_Attack::isAnimatorRequired);
    fields.Add("PlayAttackAnimationThirdperson", &X_Attack::PlayAttackAnimationThirdperson);
    fields.Add("ForceAutomaticWeaponThirdperson", &X_Attack::ForceAutomaticWeaponThirdperson);
    fields.Add("hideWeaponThirdperson", &X_Attack::hideWeaponThirdperson);
    fields.Add("WeaponHolderThirdperson", &X_Attack::WeaponHolderThirdperson);
    fields.Add("WeaponHolderLeftThirdperson", &X_Attack::WeaponHolderLeftThirdperson);
    fields.Add("WeaponHolderShieldThirdperson", &X_Attack::WeaponHolderShieldThirdperson);
    fields.Add("weaponHolderFirstperson", &X_Attack::weaponHolderFirstperson);
    fields.Add("weaponHolderLeftFirstperson", &X_Attack::weaponHolderLeftFirstperson);
    fields.Add("CurrentWeapon", &X_Attack::CurrentWeapon);
    fields.Add("CurrentWeaponLeft", &X_Attack::CurrentWeaponLeft);
}

void X_Attack::Init() {
    if (IsInit) {
        return;
    }
    X_Power::Init();
    FindGrips();
    SetupWeapon();
}

// Holders set by the template are kept. The left weapon and the shield fall back to the same grip,
// and the first-person holders get no fallback.
void X_Attack::FindGrips() {
    const auto find = [this](Ref<Transform>& holder, std::string_view name) {
        if (!holder) {
            holder = Asset->transform->FindDescendant(name);
        }
    };
    find(WeaponHolderThirdperson, "RightGrip");
    find(WeaponHolderLeftThirdperson, "LeftGrip");
    find(WeaponHolderShieldThirdperson, "LeftGrip");
}

bool X_Attack::IsAttacking() const {
    return IsSwinging(CurrentWeapon) || IsSwinging(CurrentWeaponLeft);
}

// A bare fist in the left hand does not count, so a gun on the right with a fist on the left is
// not melee.
bool X_Attack::IsMeele() const {
    return (CurrentWeapon && CurrentWeapon->Punch) ||
           (CurrentWeaponLeft && CurrentWeaponLeft->Punch && CurrentWeaponLeft->Type != WeaponTypes::Fist);
}

float X_Attack::TimeSinceLastAttack() const {
    const X_Weapon_Attack* attack = AttackOf(CurrentWeapon);
    // Without an attack part the result is 0, which reads like an attack just now; that is why
    // HasShotRecently asks for a gun first.
    return attack ? static_cast<float>(Clock::Now() - attack->LastAttackTime) : 0;
}

bool X_Attack::HasShotRecently() const {
    return GunOf(CurrentWeapon) && TimeSinceLastAttack() < RecentShotSeconds;
}

Archetype X_Attack::CharacterArchetype() const {
    return Asset->CharacterAsset ? Asset->CharacterAsset->RigSettings.Archetype : Archetype::Unspecified;
}

// The sources are tried in order: the player's joystick, the AI's aim for an asset owned here, and
// the synchronised aim for one owned elsewhere. During a dialogue the joystick is passed over. If
// none applies, the asset's own facing is used, which is the negative of Forward, as in
// ThrowPickup.
Vector3 X_Attack::GetAttackDirection() const {
    if (const ControlsInterfaceJoystick* joystick = Combatant::PlayersJoystick(Asset);
        joystick && !TavrikHud::IsDialogueShown()) {
        return joystick->AimDirection;
    }
    if (Combatant::IsOwnedHere(Asset)) {
        if (X_AI_CharacterBehaviour* behaviour = BehaviourOf(*Asset)) {
            return behaviour->GetAimDirection();
        }
    } else if (Asset->Networking && Asset->Networking->Attack) {
        return Asset->Networking->Attack->SyncAimDirection;
    }
    return -Asset->transform->Forward();
}

float X_Attack::GetMovementSpeedMultiplier() const {
    const X_Weapon_Attack* attack = AttackOf(CurrentWeapon);
    // A semi-automatic gun slows its holder for 0.4 seconds after a shot, whatever IsAttacking
    // says; other weapons do so while either hand is attacking.
    const bool isBusy = IsSemiAutomatic(CurrentWeapon) ? HasShotRecently() : IsAttacking();
    const X_Weapon_Scope* scope = CurrentWeapon ? CurrentWeapon->Scope.Get() : nullptr;
    float special = scope && scope->IsScoping ? scope->SpeedWhileScoping : 1;
    if (IsAttacking()) {
        if (Asset->Anim && Asset->Anim->HasAdvancedCharacterAnimation) {
            if (Asset->Anim->GetCurrentSecondaryLayer() == static_cast<int>(SecondaryAnimLayer::TwoSwords)) {
                // This replaces the scope factor and does not multiply with it.
                special = TwoSwordsSpeed;
            }
        } else if (std::ranges::count(StandStillToAttack, Asset->slug) > 0) {
            special = 0;
        }
    }
    // Both factors multiply: a weapon with 0.8 while attacking and the two-swords factor 0.45 give
    // 0.36. Without an attack or scope the result is 1.
    return (attack && isBusy ? attack->MoveSpeedAttacking : 1) * special;
}

void X_Attack::StartAttack() {
    // LoopAttack is brought up to date before the weapon starts, since the weapon or its owner may
    // have changed since the last attack.
    CheckLoopAttack();
    if (X_Weapon_Attack* attack = AttackOf(CurrentAttackingWeapon)) {
        attack->StartAttack();
    }
}

// The turn may have passed to the other hand while a trigger was still held.
void X_Attack::EndAttack() {
    ForEachAttackPart(&X_Weapon_Attack::EndAttack);
}

void X_Attack::CancelAttack() {
    ForEachAttackPart(&X_Weapon_Attack::CancelAttack);
}

void X_Attack::ForEachAttackPart(void (X_Weapon_Attack::*action)()) {
    X_Weapon_Attack* right = AttackOf(CurrentWeapon);
    X_Weapon_Attack* left = AttackOf(CurrentWeaponLeft);
    if (right) {
        (right->*action)();
    }
    // A two-handed weapon is in both fields and must get the action only once.
    if (left && left != right) {
        (left->*action)();
    }
}

// With two weapons of the same type the turn goes right, left, right: a turn that is not with the
// right weapon returns to it, or to the left one if the right hand is empty. False means that the
// left weapon differs in type or has no attack part, and the turn stays on the right. With a
// single weapon the result is true and the turn stays with it.
bool X_Attack::CheckSwitchWeaponToOther() {
    if (CurrentAttackingWeapon != CurrentWeapon) {
        CurrentAttackingWeapon = CurrentWeapon ? CurrentWeapon : CurrentWeaponLeft;
    } else if (CurrentWeapon && CurrentWeaponLeft) {
        if (CurrentWeaponLeft->Type != CurrentWeapon->Type || !CurrentWeaponLeft->Attack) {
            return false;
        }
        CurrentAttackingWeapon = CurrentWeaponLeft;
    }
    return true;
}

void X_Attack::CheckLoopAttack() {
    // The local player has to press again for each punch or semi-automatic shot. An AI owned here
    // loops with these weapons too, and an asset owned elsewhere never loops.
    const bool asksEachTime = CurrentWeapon && (CurrentWeapon->Punch || IsSemiAutomatic(CurrentWeapon));
    LoopAttack = Combatant::IsOwnedHere(Asset) && !(Asset->IsCurrentPlayerAsset() && asksEachTime);
}

// An empty right hand is what triggers the search, even if the left one is filled. The
// third-person holders come before the first-person ones, and the left holder before the shield's.
// Without a right third-person holder everything below this object is searched.
void X_Attack::FindWeaponIfNull() {
    if (CurrentWeapon) {
        return;
    }
    FindWeaponIn(WeaponHolderThirdperson ? WeaponHolderThirdperson.Get() : transform, CurrentWeapon);
    FindWeaponIn(WeaponHolderLeftThirdperson, CurrentWeaponLeft);
    FindWeaponIn(WeaponHolderShieldThirdperson, CurrentWeaponLeft);
    FindWeaponIn(weaponHolderFirstperson, CurrentWeapon);
    FindWeaponIn(weaponHolderLeftFirstperson, CurrentWeaponLeft);
    SetupWeapon();
}

void X_Attack::SetupWeapon() {
    if (!CurrentWeapon) {
        return;
    }
    CurrentWeapon->FindParts();
    if (ControlsInterfaceJoystick* joystick = Combatant::PlayersJoystick(Asset)) {
        joystick->SetWeapon(CurrentWeapon);
    }
    CurrentAttackingWeapon = CurrentWeapon;
    if (CurrentWeapon->MainHand == HandEquipTypes::TwoHanded) {
        // Puts the weapon in both fields, which is what ForEachAttackPart and DropAllWeapons check
        // for.
        CurrentWeaponLeft = CurrentWeapon;
    }
    RememberShootType();
}

// Stores the type once per weapon in hand. A repeated call for the same weapon does nothing, so a
// semi-automatic gun that has since been made automatic keeps SemiAutomatic as its original type.
void X_Attack::RememberShootType() {
    if (GunOf(CurrentWeapon) && weaponWithShootType != CurrentWeapon) {
        originalWeaponShootType = CurrentWeapon->Gun->ShootType;
        weaponWithShootType = CurrentWeapon;
    }
}

void X_Attack::SwitchShootTypeIfNeeded() {
    X_Weapon_GunShoot* gun = GunOf(CurrentWeapon);
    if (!gun || gun->As<X_Weapon_Tank>()) {
        return;
    }
    // Must come before the override below, which would otherwise be stored as the original, and it
    // guarantees that the optional read there has a value.
    RememberShootType();
    const X_Controls* controls = Asset->FactionAsset ? Asset->FactionAsset->Controls.Get() : nullptr;
    // With the force flag on and no desktop controls, only the view decides: automatic in third
    // person, the original type in first person. In every other case the gun is automatic while
    // live controls with index 0 are active.
    const bool isMadeAutomatic =
        ForceAutomaticWeaponThirdperson && !Controls::UseDesktopControls()
            ? !Combatant::IsInFirstPerson(Asset)
            : controls && controls->ActiveControls.IsAlive() && controls->ActiveControlsIndex == 0;
    gun->ShootType = isMadeAutomatic ? ShootTypes::Automatic : *originalWeaponShootType;
    gun->CalcHasExactProjectileSync();
}

void X_Attack::SwitchFirstThirdperson() {
    const bool isFirstPerson = Combatant::IsInFirstPerson(Asset);
    SetupWeaponTransforms(CurrentWeapon, false, isFirstPerson);
    SetupWeaponTransforms(CurrentWeaponLeft, true, isFirstPerson);
}

// Attaches one weapon to the holder for its side and view, then sets its layer, hand and
// visibility. Without a holder it stays under its present parent, but the other settings still
// apply.
void X_Attack::SetupWeaponTransforms(X_Weapon* weapon, bool isLeftSide, bool isFirstPerson) {
    if (!weapon || weapon->AttachAtHand == HandEquipTypes::Empty ||
        (isLeftSide && !WeaponHolderLeftThirdperson && !WeaponHolderShieldThirdperson)) {
        return;
    }
    // A two-handed weapon comes through here once for each side. Its own AttachAtHand decides, so
    // both passes end at the same holder; a one-handed weapon follows the side it was passed for.
    const bool isLeft =
        weapon->MainHand == HandEquipTypes::TwoHanded ? weapon->AttachAtHand == HandEquipTypes::LeftHand : isLeftSide;
    Transform* holder = isFirstPerson ? weaponHolderFirstperson : WeaponHolderThirdperson;
    if (isLeft) {
        const bool isShield = weapon->Type == WeaponTypes::Shield;
        holder = isFirstPerson ? weaponHolderLeftFirstperson
                               : (isShield ? WeaponHolderShieldThirdperson : WeaponHolderLeftThirdperson);
    }
    if (holder) {
        const Quaternion turn = Quaternion::Euler(weapon->IsNewWeapon() ? WeaponXRotationOffset : 0, 0, 0);
        // The parent is set before the pose, because the pose is relative to the holder.
        weapon->transform->SetParent(holder, Keep::LocalPose);
        weapon->transform->SetLocalPose(Vector3::Zero, turn, Vector3::One);
    }
    weapon->SetLayer(isFirstPerson ? TavrikLayers::FirstPersonWeaponLayer() : TavrikLayers::FactionAssetLayer(), true);
    // The hide flag concerns the third-person view alone; in first person the weapon is shown
    // regardless.
    const bool isShown = isFirstPerson || !hideWeaponThirdperson;
    weapon->SetHandWielding(isLeft ? HandEquipTypes::LeftHand : HandEquipTypes::RightHand);
    weapon->SetVisible(isShown);
    if (isShown && weapon->textureBundles) {
        weapon->textureBundles->ReassignTextures();
    }
}

// Fists are never dropped. A weapon that does not belong to the inventory is thrown into the
// world, or just left alone while a load-out is being equipped. One from the inventory is
// unequipped there, and its item asset is removed instead of thrown. This method does not itself
// clear the hand fields.
void X_Attack::DropWeapon(X_Weapon* weapon, bool isEquippingLoadOut) {
    if (!weapon || weapon->Type == WeaponTypes::Fist) {
        return;
    }
    const std::string pickupSlug = XAssetUtil::ToPickupSlug(weapon->slug);
    X_Asset* original = XAssetStorage::GetItemBySlug(pickupSlug).As<X_Asset>();
    X_Asset* item = FindInventoryItem(weapon->PickupId);
    const bool isInventoryItem = item && item->GetPickedUp && item->GetPickedUp->IsInventoryAsset;
    if (!isInventoryItem && !weapon->WasInventoryAsset) {
        if (!isEquippingLoadOut) {
            ThrowPickup(*weapon, original, pickupSlug);
        }
        return;
    }
    if (!item) {
        item = X_Assets::AddAsset(original, weapon->transform->Position(), pickupSlug, false, weapon->PickupId);
    }
    if (item && Asset->Inventory) {
        Asset->Inventory->UnequipItem(item);
    }
    if (item) {
        X_Assets::RemoveAsset(item, false);
    }
}

X_Asset* X_Attack::FindInventoryItem(int id) const {
    if (Asset->Inventory) {
        for (const Ref<X_Item>& item : Asset->Inventory->ItemList()) {
            if (item && item->id == id) {
                return item.As<X_Asset>();
            }
        }
    }
    return nullptr;
}

// Only the master client spawns the pickup; otherwise every client in the match would add its own.
void X_Attack::ThrowPickup(X_Weapon& weapon, X_Asset* original, const std::string& pickupSlug) {
    if (!original || !TavrikNetwork::IsMasterClient()) {
        return;
    }
    const Ref<X_Asset> pickup = X_Assets::AddAsset(original, weapon.transform->Position(), pickupSlug);
    if (!pickup || !pickup->GetPickedUpWeapon) {
        return;
    }
    // Carries the weapon's own values over, so that the pickup does not start with fresh ones.
    pickup->GetPickedUpWeapon->CustomValues = weapon.CustomValues();
    pickup->GetPickedUpWeapon->Loosen();

    const auto whole = [](int low, int high) { return static_cast<float>(Random::Range(low, high)); };
    // The throw goes the way the asset faces, turned by up to about 30 degrees to either side, at
    // a strength between 20 and 40. A turn of 0 and a strength of 25 throw it straight ahead with
    // 25.
    const Vector3 toss = Quaternion::Euler(0, whole(-30, 30), 0) * -Asset->transform->Forward() * whole(20, 40);
    pickup->Rigid->AddForceMove(toss, ForceKind::VelocityChange);
    pickup->Rigid->Rigidbody->AddTorque({whole(-400, 400), whole(-400, 400), whole(-400, 400)});
}

void X_Attack::DropAllWeapons() {
    DropWeapon(CurrentWeapon);
    // A two-handed weapon is in both fields; without this test it would be dropped twice.
    if (CurrentWeaponLeft != CurrentWeapon) {
        DropWeapon(CurrentWeaponLeft);
    }
}

// True as soon as one playable asset with a character part can equip the weapon. Empty entries are
// skipped, and the fist never qualifies.
bool X_Attack::CanWeaponBeCarriedByAnyPlayer(X_Weapon* weapon) {
    if (!weapon || weapon->slug == TavrikWeaponConstants::FistSlug) {
        return false;
    }
    return std::ranges::any_of(X_Assets::PlayableAssets, [weapon](const auto& entry) {
        const X_FactionAsset* playable = entry.second;
        return playable && playable->CharacterAsset && playable->CharacterAsset->CanEquipThisWeapon(weapon->slug);
    });
}

// The right hand is looked at first, and the result is null if neither hand matches.
Ref<X_Weapon> X_Attack::GetCurrentWeaponByPickupId(int id) const {
    for (const Ref<X_Weapon>& weapon : {CurrentWeapon, CurrentWeaponLeft}) {
        if (weapon && weapon->PickupId == id) {
            return weapon;
        }
    }
    return nullptr;
}

Ref<X_Weapon> X_Attack::GetCurrentWeaponByPickupSlug(const std::string& slug) const {
    for (const Ref<X_Weapon>& weapon : {CurrentWeapon, CurrentWeaponLeft}) {
        // The argument is converted before the comparison, since a weapon in the hand carries the
        // slug without the pickup form.
        if (weapon && weapon->slug == XAssetUtil::ToNonPickupSlug(slug)) {
            return weapon;
        }
    }
    return nullptr;
}

// The shoot type is noted before anything else here can change the weapon. The search then fills
// an empty right hand, and LoopAttack comes last because it depends on the weapon found.
void X_Attack::OnSubstateChange(GuiSubstate) {
    RememberShootType();
    if (X_AI_CharacterBehaviour* behaviour = BehaviourOf(*Asset)) {
        behaviour->GoIdle();
    }
    FindWeaponIfNull();
    CheckLoopAttack();
}

void X_Attack::OnWeaponChange(X_Weapon* weaponRight, X_Weapon* weaponLeft) {
    // A change with either side null is ignored as a whole, and the present weapons stay.
    if (!weaponRight || !weaponLeft) {
        return;
    }
    // The change may arrive before Init has run, and the holders must be found before a weapon can
    // be attached.
    Init();
    CurrentWeapon = weaponRight;
    CurrentWeaponLeft = weaponLeft;
    SwitchFirstThirdperson();
    CurrentAttackingWeapon = weaponRight;
    // Must come before CheckLoopAttack, which reads the shoot type. For the local player a
    // semi-automatic gun made automatic here gets LoopAttack true; in the reverse order it would
    // still count as semi-automatic and get false. OnStartControls keeps the same order.
    SwitchShootTypeIfNeeded();
    CheckLoopAttack();
}

void X_Attack::OnStartControls(ControlsInterface*) {
    SwitchShootTypeIfNeeded();
    CheckLoopAttack();
}

// Clears the custom range on the right weapon, so that it does not carry over into the next use of
// a recycled asset.
void X_Attack::Recycle() {
    if (CurrentWeapon && CurrentWeapon->Shoot) {
        CurrentWeapon->Shoot->CustomShootingRange.reset();
    }
}

}  // namespace tavrik
