/*
 * Builds small games and checks that the asset registry's lookups, lists and per-asset settings
 * stay in step when assets are cloned, removed and added. Put returns the id under which an asset
 * is found after Build, so the tests keep ids first and fetch references later.
 */
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/pickups/x_get_picked_up.h"
#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "tests/journeys/game_journey.h"

namespace tavrik {

using Registry = GameJourney;

TEST_F(Registry, ACloneHasItsSourcesSettingsAndAnIdentityOfItsOwn) {
    PutPlayer();
    const int id = Put("x_coin", {0, 0, 5}, {{"CustomPoinz", "77"}}).id;
    Build();
    const Ref<X_Asset> coin = X_Assets::GetAssetById(id);
    const Ref<X_Asset> clone = X_Assets::CloneAsset(coin, {3, 0, 5}, coin->slug);

    EXPECT_NE(clone->id, coin->id);
    EXPECT_EQ(X_Assets::GetAssetById(clone->id), clone);
    // The player, the placed coin and the clone make three.
    EXPECT_EQ(X_Assets::GuidToAssetMap.size(), 3u);
    EXPECT_THAT(X_Assets::GetAssetsBySlug("x_coin", true), testing::UnorderedElementsAre(coin, clone));
    EXPECT_EQ(clone->GetComponent<X_GetPickedUp>()->Points(), 77);
    EXPECT_EQ(clone->GetComponent<X_GetPickedUp>()->Asset, clone);
}

TEST_F(Registry, ARemovedAssetLeavesEveryListAndItsSettingsDoNotHauntTheNext) {
    PutPlayer();
    const int coinId = Put("x_coin", {0, 0, 5}, {{"CustomPoinz", "77"}}).id;
    const int orcId = Put("x_orc", {5, 0, 5}).id;
    Build();
    const std::size_t factionAssets = X_Assets::FactionAssets.size();

    for (const int id : {coinId, orcId}) {
        X_Assets::RemoveAsset(X_Assets::GetAssetById(id), false);
        EXPECT_FALSE(X_Assets::GetAssetById(id));
    }
    // The lookup by id must fail at once, while the lists are read only after a short wait.
    app.Wait(0.1);
    // Two assets were removed, but the coin is no faction asset, so the list shrinks by one.
    EXPECT_EQ(X_Assets::FactionAssets.size(), factionAssets - 1);
    EXPECT_FALSE(X_Assets::GetAssetBySlug("x_coin"));

    const Ref<X_Asset> next =
        X_Assets::AddAsset(TavrikAssetBundles::GetLoadedItemBySlug("x_coin").As<X_Asset>(), {}, "x_coin");
    EXPECT_TRUE(next->sceneObject->IsActiveInHierarchy());
    // The new coin comes from the same loaded item, so 77 here would mean that the removed coin's
    // setting had outlived it.
    EXPECT_NE(next->GetComponent<X_GetPickedUp>()->Points(), 77);
}

}  // namespace tavrik
