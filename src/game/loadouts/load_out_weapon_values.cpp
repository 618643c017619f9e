/*
 * Turns a loadout weapon's plain stat numbers into the optional overrides of a pickup, and names
 * the label key of each stat.
 */
#include "game/loadouts/load_out_weapon_values.h"

namespace tavrik {
namespace {

std::optional<float> Override(float value) {
    return value == LoadOutWeaponData::DefaultValue ? std::nullopt : std::optional(value);
}

}  // namespace

// LoadOutWeaponStatsGroup reads this with at(), which throws for a stat without an entry, so a
// stat added there needs one here.
const std::map<LoadOutWeaponStatsType, std::string> WeaponStatsLocalizationKeyLookup::LocaLookUp = {
    {LoadOutWeaponStatsType::Attack, "stats_damage"},   {LoadOutWeaponStatsType::Force, "stats_force"},
    {LoadOutWeaponStatsType::Range, "stats_range"},     {LoadOutWeaponStatsType::Rate, "stats_fire_rate"},
    {LoadOutWeaponStatsType::Defence, "stats_defence"},
};

WeaponPickupCustomValues ConvertToCustomValue(const LoadOutWeaponData& weapon) {
    WeaponPickupCustomValues values;
    values.CustomAttackDamageMultiplier = Override(weapon.CustomAttackDamageMultiplier);
    values.CustomAttackForceMultiplier = Override(weapon.CustomAttackForceMultiplier);
    values.CustomShootingRange = Override(weapon.CustomShootingRange);
    values.CustomShotsPerSecond = Override(weapon.CustomShotsPerSecond);
    // The default is ruled out before dividing, so -1 never turns into an override of -0.01; a
    // defence of 25 becomes 0.25.
    if (const auto defence = Override(weapon.CustomDefenseBuffAmount)) {
        values.CustomDefenseBuffAmount = *defence / 100;
    }
    return values;
}

}  // namespace tavrik
