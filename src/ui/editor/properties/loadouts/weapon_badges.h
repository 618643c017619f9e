#pragma once

#include <string>

namespace tavrik {

/// What the catalogue says of a weapon that a menu offers: the pack that holds its pickup, and whether that is pro.
struct WeaponBadges {
    std::string AssetPackId;
    bool IsProAsset = false;
};

WeaponBadges BadgesOfWeapon(const std::string& weaponSlug);

}  // namespace tavrik
