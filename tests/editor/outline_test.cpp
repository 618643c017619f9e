/*
 * Checks which assets carry an outline and in which colour, and that the outline really reaches
 * the screen. Assets are put into the game before the editor opens, then selected, hovered,
 * duplicated or deleted. The colour comes from the asset's outline component, the drawing from
 * comparing screenshots, and PostOutlineCamera's shared list shows what is registered for
 * outlining.
 */
#include <gtest/gtest.h>

#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "editor/selection/select_and_drag.h"
#include "engine/io/picture.h"
#include "engine/platform/screen.h"
#include "tests/editor/editor_journey.h"
#include "ui/framework/ui_manager.h"
#include "world/effects/outline/post_outline.h"

namespace tavrik {
namespace {

class OutlineJourney : public EditorJourney {
protected:
    // An asset without the component answers Clear, so tests need not tell a removed outline from
    // one that was never added.
    static Color OutlineOf(int id) {
        const Ref<PostOutlineObject> outline = Asset(id).GetComponent<PostOutlineObject>();
        return outline ? outline->color : Color::Clear;
    }

    /// The pixels that differ clearly between the two pictures in a square around that point of a screenshot.
    static int ChangedAround(const Picture& one, const Picture& other, Vector2 point, int reach) {
        int changed = 0;
        // The vertical axis of the point runs opposite to the picture's rows, hence the flip: in a
        // picture 720 high, y = 0 becomes row 719. The square is not clamped, so point and reach
        // must keep it inside both pictures. A reach of 28 covers 57 by 57 pixels.
        const int middleX = RoundToInt(point.x);
        const int middleY = one.height - 1 - RoundToInt(point.y);
        for (int y = middleY - reach; y <= middleY + reach; ++y) {
            for (int x = middleX - reach; x <= middleX + reach; ++x) {
                const Color32 a = one.At(x, y);
                const Color32 b = other.At(x, y);
                // The comparison yields 0 or 1, which is added to the count. The three channel
                // differences are summed first: 10 in each makes 30 and does not count, 31 does.
                changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30;
            }
        }
        return changed;
    }
};

TEST_F(OutlineJourney, StudioOutlinesTheSelectionAndTheHoveredAssetInTheirColoursAndTakesThemOffAgain) {
    const int crate = Put("x_crate", {-2, 0, 0}).id;
    const int table = Put("x_table", {3, 0, 0}).id;
    // Sized before the first picture, because the pictures are compared pixel by pixel and must
    // share their dimensions.
    Screen::SetWindowSize(1280, 720);
    Edit(Edition::Studio);
    const UiManager& ui = *UiManager::Instance();
    const Picture before = app.TakePicture();

    Select(crate);
    EXPECT_EQ(OutlineOf(crate), ui.selectedOutlineColour);
    app.Move(PointOf(table));
    app.Wait(0.2);
    EXPECT_EQ(OutlineOf(table), ui.hoveredOutlineColour);
    EXPECT_EQ(PostOutlineCamera::OutlinedObjects().size(), 2);
    const Picture outlined = app.TakePicture();
    EXPECT_GT(ChangedAround(outlined, before, PointOf(crate), 28), 60) << "a ring around the crate";
    EXPECT_GT(ChangedAround(outlined, before, PointOf(table), 28), 30) << "a fainter one around the table";
    // The switch is static, so it is turned on again right after the picture that has to match the
    // one without outlines.
    PostOutlineCamera::SetOutlinesInUse(false);
    EXPECT_LT(ChangedAround(app.TakePicture(), before, PointOf(crate), 28), 4) << "not drawn while not in use";
    PostOutlineCamera::SetOutlinesInUse(true);

    app.Move(PointOf(crate));
    app.Wait(0.2);
    EXPECT_EQ(OutlineOf(table), Color::Clear) << "no longer hovered";
    EXPECT_EQ(OutlineOf(crate), ui.selectedOutlineColour) << "the selection keeps its colour under the pointer";
    Select(table);
    EXPECT_EQ(OutlineOf(crate), Color::Clear);
    EXPECT_EQ(OutlineOf(table), ui.selectedOutlineColour);
}

TEST_F(OutlineJourney, ADuplicateAndADeletedAssetKeepNoStrayOutline) {
    const int crate = Put("x_crate", {0, 0, 0}).id;
    Edit(Edition::Studio);
    Select(crate);
    // Taken as a baseline because the game may hold more assets than the crate.
    const int before = X_Assets::Assets.Count();
    app.Tap("Duplicate");
    app.Wait(0.5);
    EXPECT_EQ(X_Assets::Assets.Count(), before + 1);
    int outlined = 0;
    for (const Ref<X_Asset>& asset : X_Assets::Assets.Values()) {
        outlined += OutlineOf(asset->id) != Color::Clear;
        // Ties outline and selection together in both directions for each asset, whichever of the
        // two crates is selected after duplicating. The total of 1 then rules out both being
        // selected, or neither.
        EXPECT_EQ(OutlineOf(asset->id) != Color::Clear, SelectAndDrag::IsAssetSelected(asset)) << asset->id;
    }
    EXPECT_EQ(outlined, 1);
    app.Key("Delete");
    app.Wait(0.5);
    // Deleting must also clear the shared list: an entry that is null or inactive fails here,
    // while an empty list passes.
    EXPECT_TRUE(std::ranges::all_of(PostOutlineCamera::OutlinedObjects(),
                                    [](const auto& object) { return object && object->IsActiveAndEnabled(); }));
}

TEST_F(OutlineJourney, ThePhoneOutlinesNothing) {
    const int crate = Put("x_crate", {0, 0, 0}).id;
    Edit(Edition::Phone);
    Select(crate);
    // Checked twice over: the asset shows no colour, and nothing is registered for outlining at
    // all.
    EXPECT_EQ(OutlineOf(crate), Color::Clear);
    EXPECT_TRUE(PostOutlineCamera::OutlinedObjects().empty());
}

}  // namespace
}  // namespace tavrik
