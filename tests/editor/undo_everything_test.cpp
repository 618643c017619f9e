#include <gtest/gtest.h>
#include <random>

#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "catalogue/elements/game_element_cache.h"
#include "editor/selection/select_and_drag.h"
#include "editor/undo/asset_undo.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/platform/screen.h"
#include "game/scenes/scene_controller.h"
#include "savegames/save_game_controller.h"
#include "tests/editor/editor_journey.h"

namespace tavrik {

namespace {

std::vector<std::string> PlaceableSlugs() {
    const Json catalogue = Json::parse(ReadFile(JoinPath(ExecutableFolder(), "../baked/catalogue.json")));
    std::vector<std::string> slugs;
    for (const Json& category : catalogue["categories"]) {
        std::ranges::copy(category["elements"].get<std::vector<std::string>>(), std::back_inserter(slugs));
    }
    return slugs;
}

}  // namespace

TEST_F(EditorJourney, EveryAssetOfTheLibraryComesBackFromADeleteAsItWas) {
    const std::vector<std::string> slugs = PlaceableSlugs();
    ASSERT_FALSE(slugs.empty());
    for (const std::string& slug : slugs) {
        game.inventoryAssets.emplace_back().slug = slug;
    }
    Edit();
    const std::string empty = SavedAssets();

    for (const std::string& slug : slugs) {
        SCOPED_TRACE(slug);
        const auto original = TavrikAssetBundles::GetLoadedItemBySlug(slug).As<X_Asset>();
        const Ref<X_Asset> asset = X_Assets::AddAsset(original, {1, 0, 2}, slug);
        ASSERT_TRUE(asset);
        asset->IsSaved = true;
        AddPlacementUndo(*asset);
        // Loading spells some defaults out, so the comparison is with one that has been loaded once.
        SceneController::AddSceneAsset(SaveGameController::CreateSaveAssetFromAsset(*asset, game), false);
        SelectAndDrag::SelectAsset(asset);
        app.Step();
        const std::string placed = SavedAssets();

        SelectAndDrag::OnCreatorClone(true);
        SceneController::Undo();
        SelectAndDrag::OnCreatorDelete();
        app.Step();
        EXPECT_EQ(SavedAssets(), empty);
        SceneController::Undo();
        app.Step();
        EXPECT_EQ(SavedAssets(), placed);
        SceneController::Undo();
        ASSERT_EQ(SavedAssets(), empty);
    }
}

TEST_F(EditorJourney, UndoingGesturesMadeByChanceGivesTheFormerSavegame) {
    float x = -4.5f;
    for (const char* slug :
         {"x_crate", "x_wall", "x_coin", "x_spawner", "x_skeleton", "x_table", "x_wall", "x_block"}) {
        Put(slug, {x, 0, game.assetsInScene.size() % 2 == 0 ? -2.f : 3.f});
        x += 1.3f;
    }
    Edit();
    const std::string before = SavedAssets();

    std::mt19937 chance(1);
    const auto within = [&](float reach) { return (chance() % 2001 / 1000.f - 1) * reach; };
    const char* const handles[] = {"Lift", "Scale", "Tilt", "Turn", "Duplicate"};
    for (int gesture = 0; gesture < 60; ++gesture) {
        const std::vector<Ref<X_Asset>> assets = X_Assets::Assets.Values();
        X_Asset& asset = *assets[chance() % assets.size()];
        if (!asset.IsActiveAndEnabled() || std::abs(PlaceOf(asset.id).x) > 5) {
            continue;
        }
        SelectAndDrag::SelectAsset(&asset);
        app.Wait(0.25);
        const unsigned kind = chance() % 10;
        if (kind < std::size(handles)) {
            if (app.IsVisible(handles[kind])) {
                DragHandle(handles[kind], {within(40), within(40)});
            }
        } else if (kind == 5) {
            DropOnBin(asset.id);
        } else {
            Carry(asset.id, {within(4), 0, within(4)});
            Drop();
        }
    }

    EXPECT_GT(UndoSteps(), 20);
    while (UndoSteps() > 0) {
        SceneController::Undo();
        app.Step();
    }
    EXPECT_EQ(SavedAssets(), before);
}

}  // namespace tavrik
