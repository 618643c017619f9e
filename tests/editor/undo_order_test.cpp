/*
 * Moves, scales and deletes one asset by dragging it in the editor, then undoes the three edits
 * one at a time and compares the saved assets with snapshots taken between the edits.
 */
#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "tests/editor/editor_journey.h"

namespace tavrik {
namespace {

TEST_F(EditorJourney, UndoGoesBackThroughDeleteScaleAndMoveSayingWhatItUndid) {
    const int crate = Put("x_crate", {0, 0, -2}).id;
    Edit();
    const std::string name = Asset(crate).Name;
    const std::string asBuilt = SavedAssets();
    Select(crate);
    Carry(crate, {3, 0, -2});
    Drop();
    const std::string moved = SavedAssets();
    Select(crate);
    DragHandle("Scale", {150, -200});
    app.Wait(1);
    ASSERT_GT(Asset(crate).Transform->RelativeScale(), 1.5f);
    const std::string scaled = SavedAssets();
    Select(crate);
    DropOnBin(crate);
    ASSERT_FALSE(X_Assets::GetAssetById(crate));
    ASSERT_EQ(UndoSteps(), 3);

    // Undo runs newest first, so each edit is paired with the snapshot taken before it: undoing
    // the delete must give `scaled`, the scale `moved`, and the move `asBuilt`.
    for (const auto& [said, state] : {std::pair("Delete ", scaled), {"Scale ", moved}, {"Move ", asBuilt}}) {
        Undo();
        EXPECT_TRUE(app.IsVisible(said + name)) << said;
        EXPECT_EQ(SavedAssets(), state) << said;
    }
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_FLOAT_EQ(SceneObject::Find("Undo")->GetComponent<CanvasGroup>()->alpha, 0.3f);
}

}  // namespace
}  // namespace tavrik
