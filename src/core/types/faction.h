#pragma once

namespace tavrik {

/// The side that an asset is on. The numbers are stored in savegames.
enum class Faction { Neutral, Good, Evil, Team1, Team2, Team3, Team4, Team5, Team6, DamageAll };

}  // namespace tavrik
