#pragma once

#include <optional>

namespace tavrik {

/// What a creator, a loadout or a former holder changed on the weapon that a pickup stands for.
struct WeaponPickupCustomValues {
    std::optional<float> CustomAttackDamageMultiplier;
    std::optional<float> CustomAttackForceMultiplier;
    std::optional<float> CustomShootingRange;
    std::optional<float> CustomShotsPerSecond;
    std::optional<float> CustomDefenseBuffAmount;
    std::optional<int> CurrentMagazineAmmo;
};

}  // namespace tavrik
