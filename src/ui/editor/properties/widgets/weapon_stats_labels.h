/*
 * Maps each weapon stat to its label through a table indexed by the enum's value.
 */
#pragma once

namespace tavrik {

// The order must match LocaLookUp: FireRate, value 3, picks "Fire rate".
enum class WeaponStatsType { AttackForce, AttackPower, Defense, FireRate, ShootingRange };

namespace WeaponStatsLocalizationKeyLookup {
/// By WeaponStatsType.
inline constexpr const char* LocaLookUp[] = {"Attack force", "Attack power", "Defense", "Fire rate", "Shooting range"};
}  // namespace WeaponStatsLocalizationKeyLookup

constexpr const char* LabelKeyOf(WeaponStatsType type) {
    return WeaponStatsLocalizationKeyLookup::LocaLookUp[static_cast<int>(type)];
}

}  // namespace tavrik
