/*
 * Maps the kinds of stats widget to the text or key of their labels. Each enum has a table in the
 * same order, and its LabelKeyOf overload uses the enumerator's number as the index. The entries
 * are returned as they stand, whether they are plain English or dotted keys; nothing is translated
 * here.
 */
#pragma once

namespace tavrik {

// The order is part of the contract with LocaLookUp. No enumerator sets its own number, so they
// count up from 0: CarSpeed is 8 and picks the ninth entry, "Max speed". A new one needs its text
// at the same position in the table, or the labels after it shift by one.
enum class StatsItemsType {
    AdditionalLives,
    AddToInventory,
    AllowAbility,
    AttackPower,
    AudioBubbleAmbientOverride,
    AutoHeal,
    CarAcceleration,
    CarBrake,
    CarSpeed,
    ChargingDistance,
    Healthpoints,
    InfiniteLives,
    Interval,
    JumpPower,
    MovingDistance,
    Points,
    WalkSpeed,
    AudioRange,
    StartDelay,
    Invisible,
    ExplosionDamage,
    Hitbox,
    HorizontalSpeed,
    VerticalSpeed,
    HorizontalMovingDistance,
    VerticalMovingDistance,
    RotationSpeed,
    RotationDirection,
    AudioVolume,
    Usable,
    WinWhenDefended
};

namespace StatsItemsLocalizationKeyLookup {
/// By StatsItemsType.
inline constexpr const char* LocaLookUp[] = {"Additional lives",
                                             "Can add to the inventory",
                                             "context_menu.allowDash",
                                             "Attack power",
                                             "stats_ambient_override",
                                             "menustats.healthregeneration",
                                             "Engine power",
                                             "Brake power",
                                             "Max speed",
                                             "Charging distance",
                                             "Healthpoints",
                                             "context_menu.infinite_lives",
                                             "Interval",
                                             "Jump power",
                                             "Moving distance",
                                             "Points",
                                             "Movement speed",
                                             "stats_sound_range",
                                             "Start delay",
                                             "menustats.invisible",
                                             "menustats.explosiondamage",
                                             "menustats.hitbox",
                                             "menustats.horizontalspeed",
                                             "menustats.verticalspeed",
                                             "menustats.horizontalmovingdistance",
                                             "menustats.verticalmovingdistance",
                                             "Rotation speed",
                                             "Rotation direction",
                                             "stats_sound_volume",
                                             "menustats.usable",
                                             "menustats.winwhendefended"};
}  // namespace StatsItemsLocalizationKeyLookup

// Does no range check. The table's length comes from its entries, so the compiler does not compare
// it with the enum: an enumerator without an entry would read past the end. In a constant
// expression that fails to compile, at run time it is undefined.
constexpr const char* LabelKeyOf(StatsItemsType type) {
    return StatsItemsLocalizationKeyLookup::LocaLookUp[static_cast<int>(type)];
}

// Follows the same rule with its own table: BrushSize is 0, TerrainHeight is 2.
enum class TerrainStatsItemType { BrushSize, BrushStrength, TerrainHeight };

namespace TerrainLocalizationKeyLookup {
/// By TerrainStatsItemType.
inline constexpr const char* LocaLookUp[] = {"Brush size", "Brush strength", "Terrain Height"};
}  // namespace TerrainLocalizationKeyLookup

// The argument's type picks the overload, and with it the table, so the two enums can both start
// at 0 without mixing.
constexpr const char* LabelKeyOf(TerrainStatsItemType type) {
    return TerrainLocalizationKeyLookup::LocaLookUp[static_cast<int>(type)];
}

}  // namespace tavrik
