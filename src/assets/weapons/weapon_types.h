/*
 * Lists the kinds of weapon; power rating and dual wielding depend on them.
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

}  // namespace tavrik
