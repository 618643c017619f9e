/*
 * Checks how load-out records behave when read from JSON, filled, searched and turned into pickup
 * values. A stat that a weapon does not override reads as -1, and the tests follow that mark from
 * loading, through the largest stats, to the pickup, where it becomes an empty optional. Each test
 * builds its own records.
 */
#include <gmock/gmock.h>

#include "game/loadouts/load_out_weapon_values.h"
#include "savegames/records/play_savegame.h"
#include "savegames/records/save_game.h"

namespace tavrik {
namespace {

using enum LoadOutWeaponStatsType;

TEST(LoadOutRecords, AStatMissingFromAStoredWeaponIsNotOverridden) {
    const SaveGame game = FromJsonText<SaveGame>(
        R"({"id":"g","LoadOutCreatorData":{"weapons":[{"loadOutId":4,"slug":"x_sword","CustomShootingRange":12}]}})",
        JsonMode::Fields);
    const LoadOutWeaponData& sword = game.LoadOutCreatorData.GetWeaponDataByLoadOutId(4);
    EXPECT_EQ(sword.GetStats(Range), 12);
    for (const auto stats : {Attack, Force, Rate, Defence}) {
        EXPECT_EQ(sword.GetStats(stats), -1);
    }
    EXPECT_THROW(game.LoadOutCreatorData.GetWeaponDataByLoadOutId(5), std::out_of_range);
    EXPECT_THROW((void)sword.GetStats(static_cast<LoadOutWeaponStatsType>(5)), std::out_of_range);

    LoadOutWeaponData changed = sword;
    // Writing to a stat outside the enum is ignored without an exception, unlike reading one,
    // which throws.
    changed.SetStats(static_cast<LoadOutWeaponStatsType>(9), 3);
    changed.SetStats(Defence, 25);
    EXPECT_EQ(changed.CustomDefenseBuffAmount, 25);
    EXPECT_EQ(changed.CustomShootingRange, 12);
}

TEST(LoadOutRecords, APlayerStartsFromTheFrontOfTheCreatorsList) {
    // A list shorter than the slot count is padded: here one id fills both slots. Zero is a valid
    // id, so {3, 0, 7} cut to two slots keeps the 0.
    EXPECT_EQ(LoadOutPlayerData(2, {5}).LoadOutIds, (std::vector<int>{5, 5}));
    EXPECT_EQ(LoadOutPlayerData(2, {3, 0, 7}).LoadOutIds, (std::vector<int>{3, 0}));
    EXPECT_THROW(LoadOutPlayerData(2, {}), std::invalid_argument);
    EXPECT_TRUE(LoadOutPlayerData().IsEmpty());
}

TEST(LoadOutRecords, TheLargestStatsLeaveOutWhatIsNotOverridden) {
    LoadOutCreatorData loadOut;
    EXPECT_EQ(loadOut.CalculateMaxStats().at(Attack), 0);
    LoadOutWeaponData fist(0, "x_fist");
    LoadOutWeaponData sword(1, "x_sword");
    sword.CustomAttackDamageMultiplier = 1.5f;
    loadOut.AddWeapon(fist);
    loadOut.AddWeapon(sword);
    const auto most = loadOut.CalculateMaxStats();
    EXPECT_EQ(most.size(), 5u);
    EXPECT_EQ(most.at(Attack), 1.5f);
    // Neither weapon sets a defence, yet the result is 0 and not -1: the mark does not leak into
    // the maximum.
    EXPECT_EQ(most.at(Defence), 0);

    loadOut.RemoveWeapon(fist);
    EXPECT_EQ(loadOut.LoadOutIds(), (std::vector<int>{1}));
    loadOut.RemoveAllLoadOuts();
    EXPECT_TRUE(loadOut.weapons.empty());
}

TEST(LoadOutRecords, APickupOverridesOnlyTheStatsThatWereSet) {
    LoadOutWeaponData shield(0, "x_shield");
    const WeaponPickupCustomValues plain = ConvertToCustomValue(shield);
    EXPECT_FALSE(plain.CustomAttackDamageMultiplier || plain.CustomAttackForceMultiplier || plain.CustomShootingRange ||
                 plain.CustomShotsPerSecond || plain.CustomDefenseBuffAmount || plain.CurrentMagazineAmmo);
    shield.CustomDefenseBuffAmount = 25;
    shield.CustomAttackDamageMultiplier = 2;
    const WeaponPickupCustomValues tuned = ConvertToCustomValue(shield);
    // The record holds defence in percent, so 25 becomes 0.25, while the attack multiplier of 2
    // passes through as it is.
    EXPECT_FLOAT_EQ(*tuned.CustomDefenseBuffAmount, 0.25f);
    EXPECT_EQ(*tuned.CustomAttackDamageMultiplier, 2);
    EXPECT_FALSE(tuned.CustomShotsPerSecond);
    EXPECT_EQ(WeaponStatsLocalizationKeyLookup::LocaLookUp.at(Rate), "stats_fire_rate");
}

}  // namespace
}  // namespace tavrik
