/*
 * Drives a composite asset, a pile of crates with a barrel, through dropping, saving, reopening,
 * deleting, turning and undo. Tests either drop the pile from the inventory or put its bare record
 * into the draft, and then find the parts with PileParts. State is compared through the text of a
 * fresh snapshot, so a part that is lost or moved shows up as a difference.
 */
#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "assets/model/x_composites.h"
#include "editor/multiselect/multi_select_manager.h"
#include "engine/scene/transform.h"
#include "game/scenes/scene_snapshot.h"
#include "savegames/records/savers.h"
#include "savegames/save_game_controller.h"
#include "tests/editor/editor_journey.h"
#include "world/ground/ground_height.h"

namespace tavrik {
namespace {

/// A crate pile: a crate with two more crates and a barrel as parts.
std::vector<Ref<X_Asset>> PileParts() {
    // Collects the assets whose CompositeParent is set, which leaves out loose crates. The pile is
    // skipped by its slug, so a full pile gives three parts: two of x_crate and one x_barrel.
    std::vector<Ref<X_Asset>> parts;
    for (const Ref<X_Asset>& asset : X_Assets::Assets.Values()) {
        if (asset->Composites && asset->Composites->CompositeParent && asset->slug != "x_cratestack") {
            parts.push_back(asset);
        }
    }
    return parts;
}

TEST_F(EditorJourney, ADroppedPileHasPartsOfItsOwnThatOutliveReopeningAndGoTogether) {
    game.inventoryAssets.push_back({.slug = "x_cratestack"});
    const Vector3 aside{-4, 0, 3};
    // The edits run in a child process, so nothing held in memory reaches the code after it.
    // Reopen has only what was saved, and the barrel's id has to be looked up again.
    RunInChild([&] {
        Edit();
        app.Drag(app.PointOn("Entries/x_cratestack"), PointAt({}));
        app.Wait(1);
        ASSERT_EQ(PileParts().size(), 3u);
        const int barrel = X_Assets::GetAssetsBySlug("x_barrel", true).front()->id;
        Select(barrel);
        Carry(barrel, aside);
        Drop();
        EXPECT_NEAR(Distance(PlaceOf(barrel), aside), 0, 0.01f);
    });

    Reopen();
    ASSERT_EQ(PileParts().size(), 3u);
    const Ref<X_Asset> pile = X_Assets::GetAssetsBySlug("x_cratestack", true).front();
    for (const Ref<X_Asset>& part : PileParts()) {
        // Parts are tied to the pile through Composites and not through the transform tree. That
        // is why the barrel could be carried off alone and still keep its place after reopening.
        EXPECT_FALSE(part->transform->IsChildOf(pile->transform));
    }
    const int barrel = X_Assets::GetAssetsBySlug("x_barrel", true).front()->id;
    EXPECT_NEAR(Distance(PlaceOf(barrel), aside), 0, 0.01f);

    const std::string before = SavedAssets();
    Select(barrel);
    DropOnBin(barrel);
    // Binning a single part removes the pile and the other parts with it, and one undo has to
    // bring all four assets back with the barrel still set aside.
    EXPECT_TRUE(X_Assets::GetAssetsBySlug("x_cratestack", true).empty());
    EXPECT_TRUE(X_Assets::GetAssetsBySlug("x_crate", true).empty());
    Undo();
    EXPECT_EQ(SavedAssets(), before);
}

TEST_F(EditorJourney, ADroppedPileLeavesItsPartsWhereItsTemplateStacksThem) {
    game.inventoryAssets.push_back({.slug = "x_cratestack"});
    Edit();
    app.Drag(app.PointOn("Entries/x_cratestack"), PointAt({}));
    app.Wait(1);
    const Ref<X_Asset> pile = X_Assets::GetAssetsBySlug("x_cratestack", true).front();
    const float ground = pile->transform->Position().y;
    EXPECT_NEAR(ground, GroundHeight::GetHeightAtWorldPosExact(pile->transform->Position().XZ()), 0.002f);
    const std::vector<Ref<X_Asset>> parts = PileParts();
    ASSERT_EQ(parts.size(), 3u);
    for (const Ref<X_Asset>& part : parts) {
        SCOPED_TRACE(part->slug);
        // InitialLocalPosition is relative to the pile, so the pile's own height is taken off
        // first. A part stacked 1 above it must stand at ground + 1, whatever the height of the
        // terrain.
        EXPECT_NEAR(part->transform->Position().y - ground, part->Composites->InitialLocalPosition.y, 0.01f);
    }
}

TEST_F(EditorJourney, APileRecordedWithoutItsPartsComesApartAndAGroupTurnUndoes) {
    // This record has no savedCompositeChildren, so the three parts found after Edit were made
    // while the draft loaded.
    Put("x_cratestack", {0, 0, 0});
    Edit();
    EXPECT_EQ(PileParts().size(), 3u);
    const std::string before = SavedAssets();
    MultiSelectManager::Instance().SelectAll();
    app.Step();
    DragHandle("TurnGroup", {40, 0});
    EXPECT_NE(SavedAssets(), before);
    Undo();
    EXPECT_EQ(SavedAssets(), before);
}

TEST_F(EditorJourney, APileWhosePartsCannotBeSavedKeepsItsLastRecord) {
    Put("x_cratestack", {0, 0, 0});
    Edit();
    // Takes a new snapshot at each call and returns a copy of the pile's record, so the one taken
    // first stays as it was when the scene changes later. The result is empty if no pile was
    // recorded.
    const auto pileRecord = [] {
        const auto snapshot = SceneSnapshot::CreateNewSnapshot("compared");
        for (const SaveGameSceneAsset& record : snapshot->SaveGame->assetsInScene) {
            if (record.slug == "x_cratestack") {
                return std::optional(record);
            }
        }
        return std::optional<SaveGameSceneAsset>();
    };
    const std::optional<SaveGameSceneAsset> saved = pileRecord();
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->savedCompositeChildren.size(), 3u);

    // With its Composites gone, this part can no longer be recorded as one of the pile's children.
    // The next snapshot must then repeat the earlier record with all three children, not write one
    // with two.
    DestroyNow(PileParts().front()->Composites.Get());
    const std::optional<SaveGameSceneAsset> kept = pileRecord();
    ASSERT_TRUE(kept);
    EXPECT_EQ(ToJsonText(*kept), ToJsonText(*saved));
}

}  // namespace
}  // namespace tavrik
