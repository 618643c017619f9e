/*
 * Names the weapons, how hands hold them and how they fire.
 */
#pragma once

namespace tavrik {

enum class WeaponTypes {
    Fist,
    Sword,
    TwoHandedSword,
    Spear,
    Shield,
    Bow,
    MagicWand,
    TwoHandedMagicWand,
    Pistol,
    Rifle,
    Grenade,
    RPG
};

namespace WeaponType {
// Relies on the order of WeaponTypes: Fist to Spear lie before Shield, so Shield itself, Bow and
// the rest give false.
constexpr bool IsMeleeWeapon(WeaponTypes type) {
    return type < WeaponTypes::Shield;
}
}  // namespace WeaponType

enum class HandEquipTypes { Empty, RightHand, LeftHand, TwoHanded };

enum class ShootTypes { Automatic, SemiAutomatic, BoltAction };

}  // namespace tavrik
