#pragma once

#include <map>
#include <string>

#include "assets/gameplay/pickups/weapon_pickup_custom_values.h"
#include "savegames/records/save_game.h"

namespace tavrik {

/// The overrides that a weapon pickup applies for a loadout weapon: a stat of -1 gives none, and the defence goes
/// from per cent to a share.
WeaponPickupCustomValues ConvertToCustomValue(const LoadOutWeaponData& weapon);

/// The localisation keys of the stats' labels.
struct WeaponStatsLocalizationKeyLookup {
    static const std::map<LoadOutWeaponStatsType, std::string> LocaLookUp;
};

}  // namespace tavrik
