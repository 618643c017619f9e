/*
 * Checks how several assets are selected, moved, scaled, copied and deleted together in the
 * editor, and that Undo takes it back. Each test starts from the same draft of three crates, a
 * barrel and a player. The gestures are made on screen, at points worked out from places in the
 * level, and the results are read from the live assets. The last test calls the transformer
 * directly, between the start and the end of a gizmo input.
 */
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_transform.h"
#include "controls/cameras/cameras.h"
#include "editor/multiselect/multi_select_manager.h"
#include "editor/multiselect/multi_select_transformer.h"
#include "editor/selection/select_and_drag.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "savegames/save_game_controller.h"
#include "tests/journeys/game_journey.h"

namespace tavrik {
namespace {

/// Three crates in a row, the last of them in the air, and a barrel beside them.
class GroupJourney : public GameJourney {
protected:
    // Both the places where the crates are put and those that IsAsBuilt compares with, so the two
    // can't drift apart.
    static constexpr Vector3 Places[] = {{-2, 1, 0}, {0, 1, 0}, {2, 2, 0}};

    void SetUp() override {
        // The crates have to be put first. Ids count from 1 in the order of putting, and Crate
        // takes index 0 for id 1.
        for (const Vector3 place : Places) {
            Put("x_crate", place);
        }
        Put("x_barrel", {0, 0, -3});
        PutPlayer({0, 0, 8});
        Build();
        app.Wait(0.5);
    }

    static Vector2 PointOver(Vector3 place) {
        const Vector3 point = Cameras::ActiveCamera->WorldToScreen(place);
        // The camera counts y from the bottom edge and the pointer from the top. On a screen 800
        // high, a point at 200 from the camera is tapped at 600.
        return {point.x, Screen::Size().y - point.y};
    }

    void BoxTheCrates() {
        app.Tap("SelectArea");
        // The corners lie outside the crates' places, which run from -2 to 2 in x. The barrel, at
        // -3 in z, and the player must stay out of the box.
        app.Drag(PointOver({-2.8f, 0, -1}), PointOver({2.6f, 4, 0}));
        app.Wait(0.1);
    }

    void DragHandle(const std::string& handle, Vector2 by) {
        const Vector2 from = app.PointOn(handle);
        app.Drag(from, from + by);
        app.Wait(0.1);
    }

    static X_Asset& Crate(int index) { return *X_Assets::GetAssetById(index + 1); }
    static Vector3 PlaceOf(int index) { return Crate(index).transform->Position(); }

    static testing::AssertionResult IsAsBuilt() {
        for (const int index : {0, 1, 2}) {
            // The id is looked up first, as PlaceOf and Crate would follow a null pointer if a
            // crate were gone.
            if (!X_Assets::GetAssetById(index + 1) || PlaceOf(index) != Places[index] ||
                Crate(index).Transform->CreatedScale != Vector3::One ||
                Crate(index).transform->Right() != Vector3::Right) {
                return testing::AssertionFailure() << "crate " << index << " has changed";
            }
        }
        return testing::AssertionSuccess();
    }

    MultiSelectManager& group = MultiSelectManager::Instance();
};

TEST_F(GroupJourney, ABoxSelectsAndATapLetsGo) {
    BoxTheCrates();
    EXPECT_EQ(group.CurrentlySelectedIds, (std::vector{1, 2, 3}));

    // Bare ground beside the barrel. Letting go of the group is a step of its own for Undo, which
    // is why the next tap brings the selection back.
    app.TapAt(PointOver({-2, 0, -3}));
    EXPECT_FALSE(group.IsMultiSelect);
    app.Tap("Undo");
    EXPECT_EQ(group.CurrentlySelectedIds, (std::vector{1, 2, 3}));

    app.Wait(0.1);
    // Half a unit up from its place, to hit the crate itself. A tap on a member ends the group and
    // leaves that crate alone selected.
    app.TapAt(PointOver(Places[1] + Vector3::Up / 2));
    EXPECT_FALSE(group.IsMultiSelect);
    EXPECT_EQ(SelectAndDrag::SelectedAsset, &Crate(1));
}

TEST_F(GroupJourney, EachHandleMakesOneUndoStep) {
    BoxTheCrates();
    // Taps Undo once and then compares the crates with how they were put. A handle that recorded a
    // step for each movement of the pointer would leave them part of the way back.
    const auto undo = [&] {
        app.Tap("Undo");
        return IsAsBuilt();
    };

    DragHandle("ScaleGroup", {0, -100});
    EXPECT_NEAR(Crate(0).Transform->CreatedScale.x, 1.6f, 0.001f);
    // The gaps grow with the crates: the outer two stand 4 apart, and 6.4 after scaling by 1.6.
    EXPECT_NEAR(PlaceOf(2).x - PlaceOf(0).x, 4 * 1.6f, 0.001f);
    EXPECT_TRUE(undo());

    DragHandle("TurnGroup", {90, 0});
    // A quarter turn about the middle of the group takes the last crate from x = 2 to z = 2, while
    // its height stays at 2.
    EXPECT_LT(Distance(PlaceOf(2), {0, 2, 2}), 0.001f);
    EXPECT_TRUE(undo());

    DragHandle("LiftGroup", {0, 150});
    // A drag down lowers the group by 1, which brings the lower crates to the ground. The one in
    // the air keeps its lead and goes from 2 to 1.
    EXPECT_NEAR(PlaceOf(0).y, 0, 0.001f);
    EXPECT_NEAR(PlaceOf(2).y, 1, 0.001f);
    EXPECT_TRUE(undo());

    // Read before the copying, because afterwards the copies are the selection. They stand on top
    // of the originals, higher by just this much.
    const float height = group.GetAllSelectedHeight();
    app.Tap("DuplicateGroup");
    ASSERT_EQ(X_Assets::GetAssetsBySlug("x_crate", true).size(), 6);
    EXPECT_EQ(group.CurrentlySelectedAssets.at(2)->transform->Position(), Places[2] + Vector3::Up * height);
    EXPECT_TRUE(undo());
    EXPECT_EQ(X_Assets::GetAssetsBySlug("x_crate", true).size(), 3);

    app.Tap("PivotMode");
    app.Tap("RelativeMode");
    DragHandle("ScaleGroup", {0, -100});
    // With the two modes switched, each crate scales about itself, so the places no longer spread.
    EXPECT_EQ(PlaceOf(2), Places[2]);
    EXPECT_TRUE(undo());
    DragHandle("LiftGroup", {0, 150});
    // The same drag now takes this crate down by 2, to the ground, where it came down by only 1
    // with the group.
    EXPECT_NEAR(PlaceOf(2).y, 0, 0.001f);
    EXPECT_TRUE(undo());
}

TEST_F(GroupJourney, ADeletedGroupComesBackWhereItLastStood) {
    BoxTheCrates();
    app.Drag(PointOver({0, 0, 1}), PointOver({1, 0, 0}));
    app.Wait(0.1);
    // Kept as it was reached, since the drag lands only near the expected place. The comparisons
    // after Undo need the very same value.
    const Vector3 moved = PlaceOf(0);
    EXPECT_LT(Distance(moved, Places[0] + Vector3{1, 0, -1}), 0.05f);
    SelectAndDrag::OnCreatorDelete();
    app.Tap("Undo");
    EXPECT_EQ(PlaceOf(0), moved);

    app.Wait(0.1);
    app.Press(PointOver({1, 0, 0}));
    app.Move(PointOver({1, 0, -2}));
    app.Wait(0.5);
    // The group follows the pointer on its way to the bin. One Undo still has to return it to
    // where this drag began, so the way there must not be left as a step of its own.
    app.Move(app.PointOn("Bin"));
    app.Wait(0.2);
    app.Release();
    app.Wait(0.3);
    EXPECT_TRUE(X_Assets::GetAssetsBySlug("x_crate", true).empty());
    app.Tap("Undo");
    EXPECT_EQ(PlaceOf(0), moved);
    // Only the first drag remains to be taken back now, which leads to the places from the start.
    app.Tap("Undo");
    EXPECT_TRUE(IsAsBuilt());
}

TEST_F(GroupJourney, StudioHandlesKeepToTheTightestLimit) {
    // Makes one member wider than the other before they are grouped. Ids 1 and 2 are the crates
    // with index 0 and 1.
    Crate(1).Transform->ScaleDirectly({3, 1, 1});
    group.SelectGroup({1, 2});
    group.OnGizmosInputStart({});
    group.Transformer().ScaleNonUniformly({}, Vector3::One, Vector3::One, false);
    // The small crate doubles in y and z but stays at 1 in x, held back by its neighbour, which is
    // already 3 wide. The limit is thus worked out for each axis apart.
    EXPECT_EQ(Crate(0).Transform->CreatedScale, (Vector3{1, 2, 2}));

    // A pointer above the horizon has no ground to move to.
    const Vector3 before = PlaceOf(0);
    group.Transformer().Move({0, 100'000});
    EXPECT_EQ(PlaceOf(0), before);
    group.OnGizmosInputEnd({});
}

}  // namespace
}  // namespace tavrik
