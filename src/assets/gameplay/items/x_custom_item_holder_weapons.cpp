/*
 * Decides which hand a weapon goes to, what must leave for it, and keeps both hands filled, with
 * fists where nothing else is held. PickupWeapon picks a hand, optionally drops what will be
 * replaced, and calls Equip, which clears room, settles the final hand, creates the weapon and
 * tells the character. A two-handed weapon is one object recorded in both hands, and much of the
 * code exists to avoid dropping or destroying it twice. Equip destroys what it replaces, so any
 * drop has to happen first.
 */
#include "assets/gameplay/items/x_custom_item_holder_weapons.h"

#include <algorithm>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/pickups/weapon_pickup_custom_values.h"
#include "assets/weapons/attacks/x_weapon_gun_shoot.h"
#include "assets/weapons/parts/x_custom_item_passive_buff.h"
#include "assets/weapons/parts/x_weapon_ammunition.h"
#include "assets/weapons/x_weapon.h"
#include "core/config/constants.h"
#include "core/facades/x_asset_storage.h"
#include "engine/templates/fields.h"

namespace tavrik {
namespace {

using Hands = X_CustomItemHolder_Weapons;

int OtherHand(int hand) {
    return hand == Hands::Right ? Hands::Left : Hands::Right;
}

int HandIndex(HandEquipTypes hand) {
    // Anything but LeftHand counts as right, including TwoHanded and Empty; callers that care
    // about Empty test for it themselves.
    return hand == HandEquipTypes::LeftHand ? Hands::Left : Hands::Right;
}

bool IsOfType(const X_Weapon* weapon, WeaponTypes type) {
    return weapon && weapon->Type == type;
}

bool IsBare(const X_Weapon* weapon) {
    return !weapon || weapon->Type == WeaponTypes::Fist;
}

bool IsTwoHanded(const X_Weapon* weapon) {
    return weapon && weapon->MainHand == HandEquipTypes::TwoHanded;
}

/// A bare hand and a shield go with any one-handed weapon.
bool GoesWithAnything(const X_Weapon* weapon) {
    // IsBare is true for null, so the type is read only from a real weapon.
    return IsBare(weapon) || weapon->Type == WeaponTypes::Shield;
}

// TwoHanded among the possible hands allows either one. Empty is ruled out explicitly, because
// HandIndex would take it for the right hand.
bool MayGoTo(const X_Weapon& weapon, int hand) {
    return std::ranges::any_of(weapon.PossibleHands, [&](HandEquipTypes possible) {
        return possible == HandEquipTypes::TwoHanded ||
               (possible != HandEquipTypes::Empty && HandIndex(possible) == hand);
    });
}

Ref<X_Weapon> WeaponTemplate(const std::string& slug) {
    return XAssetStorage::GetCustomItemBySlug(slug).As<X_Weapon>();
}

void ApplyCustomValues(X_Weapon& weapon, const WeaponPickupCustomValues& values) {
    if (weapon.Attack) {
        weapon.Attack->CustomAttackDamageMultiplier = values.CustomAttackDamageMultiplier;
        weapon.Attack->CustomAttackForceMultiplier = values.CustomAttackForceMultiplier;
    }
    if (weapon.Shoot) {
        weapon.Shoot->CustomShootingRange = values.CustomShootingRange;
    }
    if (weapon.Gun) {
        weapon.Gun->CustomShotsPerSecond = values.CustomShotsPerSecond;
    }
    if (weapon.Buff) {
        // The amount is set first so that ApplyBuff works with the custom value.
        weapon.Buff->CustomBuffAmount = values.CustomDefenseBuffAmount;
        weapon.Buff->ApplyBuff();
    }
    // Without a stored magazine count the weapon keeps its own; a stored count below 1 starts a
    // reload at once.
    if (weapon.Ammo && values.CurrentMagazineAmmo) {
        weapon.Ammo->CurrentMagazineAmmo = *values.CurrentMagazineAmmo;
        if (*values.CurrentMagazineAmmo < 1) {
            weapon.Ammo->Reload();
        }
    }
}

}  // namespace

TAVRIK_REGISTER(X_CustomItemHolder_Weapons);

void X_CustomItemHolder_Weapons::Describe(Fields<X_CustomItemHolder_Weapons>& fields) {
    fields.Base<X_CustomItemHolder>();
    fields.Add("canDualWield", &X_CustomItemHolder_Weapons::canDualWield);
}

// Changes the hand's reference and the slot lists together, so that they agree. Null empties the
// hand.
void X_CustomItemHolder_Weapons::SetCurrentWeapon(int holderIndex, X_Weapon* newWeapon) {
    (holderIndex == Right ? weaponRight : weaponLeft) = newWeapon;
    Items.SetItemAt(newWeapon, holderIndex);
}

int X_CustomItemHolder_Weapons::GetCurrentWeaponIndex(int holderIndex) const {
    const Ref<X_Weapon> weapon = GetWeaponInHolder(holderIndex);
    return weapon ? IndexOf(weapon->slug) : -1;
}

// The rules run from strict to loose: no dual wielding, two-handed or clashing weapons, a single
// possible hand, a bare hand with the right one first, and last the weaker weapon. The weapon must
// not be null.
int X_CustomItemHolder_Weapons::GetFreeHand(X_Weapon* weaponToEquip) const {
    X_Weapon& weapon = *weaponToEquip;
    if (!canDualWield && weapon.Type != WeaponTypes::Shield) {
        return Right;
    }
    // A wand pairs only with a wand.
    const bool clashes = (weapon.Type == WeaponTypes::MagicWand) != IsOfType(weaponRight, WeaponTypes::MagicWand);
    if (weapon.MainHand != HandEquipTypes::LeftHand && (IsTwoHanded(&weapon) || clashes)) {
        return Right;
    }
    if (weapon.PossibleHands.size() == 1) {
        return HandIndex(weapon.PossibleHands[0]);
    }
    for (const int hand : {Right, Left}) {
        if (IsBare(GetWeaponInHolder(hand)) && MayGoTo(weapon, hand)) {
            return hand;
        }
    }
    if (!weaponRight || !weaponLeft) {
        return Right;
    }
    const int lead = weaponRight->GetPowerValue() - weaponLeft->GetPowerValue();
    // The hand with the weaker weapon is given up: powers of 30 right and 20 left choose the left.
    // On a tie the right is chosen, unless it already holds the same slug.
    return lead > 0 || (lead == 0 && weapon.slug == weaponRight->slug) ? Left : Right;
}

void X_CustomItemHolder_Weapons::SelectItem(const std::string& slug, int holderIndex, bool forceNew) {
    const Ref<X_Weapon> held = GetWeaponInHolder(holderIndex);
    if (forceNew || !held || held->slug != slug) {
        Equip(slug, holderIndex);
    }
}

Ref<X_Weapon> X_CustomItemHolder_Weapons::Equip(const std::string& slug, int wantedHand) {
    const Ref<X_Weapon> original = WeaponTemplate(slug);
    if (!original || !Asset) {
        return nullptr;
    }
    // If the weapon may not go to the wanted hand, the other is taken without a further test.
    int hand = MayGoTo(*original, wantedHand) ? wantedHand : OtherHand(wantedHand);
    MakeRoomFor(*original, hand);
    // PlaceFor checks whether the main hand is bare, so it gives the right answer only after
    // MakeRoomFor has emptied what must go.
    hand = PlaceFor(*original, hand);
    PutInHand(*original, hand);
    for (const int each : {Right, Left}) {
        // Only a hand that holds nothing gets a fist, so a two-handed weapon, recorded in both,
        // gets none.
        if (const auto fist = GetWeaponInHolder(each) ? nullptr : WeaponTemplate(TavrikWeaponConstants::FistSlug)) {
            PutInHand(*fist, each);
        }
    }
    if (Asset->CharacterAsset) {
        Asset->CharacterAsset->OnWeaponChange(weaponRight, weaponLeft);
    }
    if (hand != wantedHand && !IsTwoHanded(original)) {
        OnSelectedHandChanged(*this);
    }
    return GetWeaponInHolder(hand);
}

void X_CustomItemHolder_Weapons::MakeRoomFor(const X_Weapon& weapon, int hand) {
    // A two-handed weapon on either side, new or held, leaves no room for anything else, so both
    // hands are cleared.
    if (IsTwoHanded(&weapon) || IsTwoHanded(weaponRight) || IsTwoHanded(weaponLeft)) {
        EmptyHand(Right);
        EmptyHand(Left);
        return;
    }
    const X_Weapon* other = GetWeaponInHolder(OtherHand(hand));
    const bool isPair = IsOfType(other, weapon.Type);
    // A shield in the target hand is spared for now, since PlaceFor may still send the weapon
    // elsewhere. A sword meant for a left hand with a shield goes to a bare right hand if that is
    // its main one, and the shield stays. If it does not move, PutInHand removes the shield.
    if (isPair || GoesWithAnything(&weapon) || !IsOfType(GetWeaponInHolder(hand), WeaponTypes::Shield)) {
        EmptyHand(hand);
    }
    // The other hand keeps its weapon if either of the two goes with anything, or if both are of
    // one type and dual wielding is allowed.
    if (!GoesWithAnything(&weapon) && !GoesWithAnything(other) && !(isPair && canDualWield)) {
        EmptyHand(OtherHand(hand));
    }
}

int X_CustomItemHolder_Weapons::PlaceFor(const X_Weapon& weapon, int hand) const {
    if (IsTwoHanded(&weapon)) {
        return HandIndex(weapon.AttachAtHand);
    }
    const int mainHand = HandIndex(weapon.MainHand);
    // A real weapon moves to its main hand when that is bare; a fist stays where it was asked for.
    return !IsBare(&weapon) && IsBare(GetWeaponInHolder(mainHand)) ? mainHand : hand;
}

void X_CustomItemHolder_Weapons::EmptyHand(int hand) {
    const Ref<X_Weapon> weapon = GetWeaponInHolder(hand);
    if (!weapon) {
        return;
    }
    // Clears both slots of a two-handed weapon before the object is destroyed, so that neither
    // still refers to it.
    for (const int each : {Right, Left}) {
        if (GetWeaponInHolder(each) == weapon) {
            SetCurrentWeapon(each, nullptr);
        }
    }
    Asset->DestroyChild(weapon->sceneObject);
}

void X_CustomItemHolder_Weapons::PutInHand(X_Weapon& original, int hand) {
    // Still needed after MakeRoomFor, which can leave a shield here, or a fist when PlaceFor has
    // changed the hand.
    EmptyHand(hand);
    const Ref<X_Weapon> weapon = Asset->InstantiateChild(original.sceneObject, transform)->GetComponent<X_Weapon>();
    SetCurrentWeapon(hand, weapon);
    if (IsTwoHanded(weapon)) {
        SetCurrentWeapon(OtherHand(hand), weapon);
    }
}

void X_CustomItemHolder_Weapons::PickupWeapon(X_Weapon* weapon, int weaponPickupId, bool dropPreviousWeapon,
                                              const WeaponPickupCustomValues* customValues, bool wasInventoryAssets,
                                              bool isEquippingLoadOut) {
    const int hand = GetFreeHand(weapon);
    if (dropPreviousWeapon) {
        DropReplacedBy(*weapon, hand, isEquippingLoadOut);
    }
    // The pickup's data goes to the newly created weapon, not to the one passed in. An unknown
    // slug gives null, and nothing is set.
    if (const Ref<X_Weapon> taken = Equip(weapon->slug, hand)) {
        taken->WasInventoryAsset = wasInventoryAssets;
        taken->PickupId = weaponPickupId;
        if (customValues) {
            ApplyCustomValues(*taken, *customValues);
        }
    }
}

void X_CustomItemHolder_Weapons::DropReplacedBy(const X_Weapon& weapon, int hand, bool isEquippingLoadOut) {
    if (weapon.MainHand == HandEquipTypes::Empty) {
        return;
    }
    if (IsTwoHanded(&weapon)) {
        // If the right weapon is two-handed, the left hand holds the same object, so it is dropped
        // only once.
        DropWeapons(true, !IsTwoHanded(weaponRight), isEquippingLoadOut);
    } else if (weapon.Type == WeaponTypes::MagicWand && !IsTwoHanded(weaponRight)) {
        // A wand in the right hand stays and the left hand is dropped. Otherwise the right is
        // dropped, and the left too unless it holds a shield.
        const bool holdsWand = IsOfType(weaponRight, WeaponTypes::MagicWand);
        DropWeapons(!holdsWand, holdsWand || !IsOfType(weaponLeft, WeaponTypes::Shield), isEquippingLoadOut);
    } else {
        DropWeapons(hand == Right, hand == Left, isEquippingLoadOut);
    }
}

void X_CustomItemHolder_Weapons::DropWeapons(bool dropRightWeapon, bool dropLeftWeapon, bool isEquippingLoadOut) {
    if (dropRightWeapon && weaponRight) {
        Asset->Attack->DropWeapon(weaponRight, isEquippingLoadOut);
    }
    if (dropLeftWeapon && weaponLeft) {
        Asset->Attack->DropWeapon(weaponLeft, isEquippingLoadOut);
    }
}

void X_CustomItemHolder_Weapons::UnequipWeapon(X_Weapon* weapon, bool isEquippingLoadOut) {
    // Copied before the drop, so that the weapon is not read after it has left the hand.
    const HandEquipTypes mainHand = weapon->MainHand;
    if (mainHand == HandEquipTypes::Empty) {
        return;
    }
    const bool freesRight = mainHand != HandEquipTypes::LeftHand;
    DropWeapons(freesRight, mainHand != HandEquipTypes::TwoHanded, isEquippingLoadOut);
    if (freesRight && !IsBare(weaponRight)) {
        // If a two-handed weapon is still held here, this call clears both hands and fills both
        // with fists, so the test for the left hand finds it bare.
        Equip(TavrikWeaponConstants::FistSlug, Right);
    }
    if (!IsBare(weaponLeft)) {
        Equip(TavrikWeaponConstants::FistSlug, Left);
    }
}

}  // namespace tavrik
