/*
 * Covers data that meets a different version: an old savegame text gets its custom fields turned
 * into named values, scene settings are taken over only where the writing app's numbers allow it,
 * and saved progress is fitted to a republished game.
 */
#include <gmock/gmock.h>

#include "game/scenes/scene_settings.h"
#include "savegames/play/play_savegame_migration.h"
#include "savegames/records/play_savegame.h"
#include "savegames/save_game_controller.h"

namespace tavrik {
namespace {

TEST(OldSavegame, IsKnownByItsKeyAndGetsCustomValues) {
    const auto old = SaveGameController::GetSaveGameFromJson(R"({"id":"g","assetsInScene":[{"ambassadorId":0,"id":4,
        "customHitpoints":0,"customFaction":2,"customAttackPower":-0.5,"customStamina":3,
        "savedCompositeChildren":[{"id":5,"customShootingDistance":7.5}]}]})");
    // Joins the values in stored order, so the comparisons below also fix that order, which
    // differs from the one in the JSON. The 0 hitpoints are kept, while customStamina leaves no
    // value.
    const auto valuesOf = [](const SaveGameSceneAsset& record) {
        std::string text;
        for (const CustomValue& value : record.customValues) {
            text += value.Name + "=" + value.Value + " ";
        }
        return text;
    };
    EXPECT_EQ(valuesOf(old->assetsInScene.at(0)), "CustomFraction=2 CustomAttackPower=-0.5 CustomMaxHitpoints=0 ");
    EXPECT_EQ(valuesOf(old->assetsInScene.at(0).savedCompositeChildren.at(0)), "CustomShootingRange=7.5 ");

    SaveGame current("g");
    // Inside a title the key's name is plain text, so this savegame must not be converted and its
    // custom values have to come back unchanged.
    current.name = "\"ambassadorId\": a title";
    current.assetsInScene.emplace_back().customValues = {{"CustomWeight", "3"}};
    EXPECT_EQ(SaveGameController::GetSaveGameFromJson(current.ToText())->ToText(), current.ToText());
}

TEST(SceneSettings, TakeOnlyWhatTheWritingAppCouldStore) {
    SaveGame savegame;
    savegame.customWaterHeight = savegame.customGravity = savegame.customLightIntensity = 2;
    savegame.playSavegameEnabled = false;
    SceneSettings settings;
    // One settings object serves all four reads, so ReadFrom has to overwrite what the previous
    // read left. The savegame says false for playSavegameEnabled, but this is only expected to
    // count from the third row on.
    const auto read = [&](int bundles, int build) {
        savegame.assetBundleVersion = bundles;
        savegame.bundleVersionCode = build;
        settings.ReadFrom(savegame, false);
        return std::vector<bool>{settings.CustomWaterHeight.has_value(),
                                 settings.CustomGravity.has_value(),
                                 settings.CustomLightIntensity.has_value(),
                                 settings.FriendlyFireEnabled,
                                 settings.PlaySavegameEnabled,
                                 settings.NPCDropLootSupported};
    };
    EXPECT_THAT(read(180, 0), testing::ElementsAre(false, false, false, false, true, false));
    EXPECT_THAT(read(220, 654), testing::ElementsAre(true, false, false, true, true, false));
    EXPECT_THAT(read(228, 659), testing::ElementsAre(true, true, false, true, false, false));
    EXPECT_THAT(read(229, 1416), testing::ElementsAre(true, true, true, false, false, true));
}

TEST(PlaySavegame, FollowsARepublishedGame) {
    SaveGame game;
    for (const int id : {1, 2, 3}) {
        SaveGameSceneAsset& record = game.assetsInScene.emplace_back();
        record.id = id;
        record.position = {static_cast<float>(id), 0, 0};
    }
    game.currentPlayerAsset = 1;
    PlaySavegame saved{.SavePoint = {2, {9, 9, 9}}, .SavegameAssets = {{.Id = 1}, {.Id = 3}, {.Id = 8}}};
    saved.SavegameAssets[0].SaveValue("MountedOnId", 8);
    saved.SavegameAssets[1].SaveValue("ClonedFromId", 8);

    PlaySavegame progress = saved;
    PlaySavegameMigration::Migrate(1, progress, game);
    EXPECT_EQ(progress.SavegameAssets.size(), 3u);

    // Asset 8 is not in the game and goes, asset 3 goes as a clone of 8, and asset 1 only loses
    // its mount on 8. As the player's asset it moves to save point 2, at the game's (2, 0, 0)
    // rather than the stored (9, 9, 9).
    PlaySavegameMigration::Migrate(2, progress, game);
    ASSERT_EQ(progress.SavegameAssets.size(), 1u);
    EXPECT_EQ(progress.SavegameAssets[0].Pos, Vector3(2, 0, 0));
    EXPECT_FALSE(progress.SavegameAssets[0].HasValue("MountedOnId"));

    // A save point on a vanished asset is cleared, and the player then stands where the game
    // places asset 1.
    saved.SavePoint.SavepointId = 8;
    PlaySavegameMigration::Migrate(2, saved, game);
    EXPECT_TRUE(saved.SavePoint.IsEmpty());
    EXPECT_EQ(saved.SavegameAssets[0].Pos, Vector3(1, 0, 0));
}

}  // namespace
}  // namespace tavrik
