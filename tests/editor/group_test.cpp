/*
 * Drives the editor with taps and drags to check that a group of placed assets can be selected,
 * scaled, turned, lifted, copied and deleted as one. The fixture saves the finished scene in
 * asBuilt, and tests undo their edits and compare against it. The selection lives in a shared
 * singleton, so each edit acts on what was selected last.
 */
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_transform.h"
#include "editor/multiselect/multi_select_manager.h"
#include "editor/multiselect/multi_select_transformer.h"
#include "editor/selection/select_and_drag.h"
#include "tests/editor/editor_journey.h"

namespace tavrik {
namespace {

/// Three crates in a row, in the air, and a barrel beside them.
class GroupJourney : public EditorJourney {
protected:
    // Crates get ids 1 to 3 in this order, so Places[0] belongs to Asset(1). The third stands one
    // unit higher, so a shared drop differs from separate ones.
    static constexpr Vector3 Places[] = {{-2, 1, 0}, {0, 1, 0}, {2, 2, 0}};

    void SetUp() override {
        for (const Vector3 place : Places) {
            Put("x_crate", place);
        }
        Put("x_barrel", {0, 0, -3});
        Edit();
        asBuilt = SavedAssets();
    }

    void BoxTheCrates() {
        app.Tap("SelectArea");
        app.Drag(PointAt({-2.8f, 0, -1}), PointAt({2.6f, 4, 0}));
        app.Wait(0.1);
    }

    std::string asBuilt;
    MultiSelectManager& group = MultiSelectManager::Instance();
};

TEST_F(GroupJourney, ABoxSelectsAndATapLetsGo) {
    BoxTheCrates();
    EXPECT_EQ(group.CurrentlySelectedIds, (std::vector{1, 2, 3}));

    app.TapAt(PointAt({-2, 0, -3}));
    EXPECT_FALSE(group.IsMultiSelect);
    // Letting go of a group is an undo step of its own.
    Undo();
    EXPECT_EQ(group.CurrentlySelectedIds, (std::vector{1, 2, 3}));

    app.Wait(0.1);
    app.TapAt(PointAt(Places[1] + Vector3::Up / 2));
    EXPECT_FALSE(group.IsMultiSelect);
    EXPECT_EQ(SelectAndDrag::SelectedAsset, &Asset(2));
}

TEST_F(GroupJourney, EachHandleMakesOneUndoStep) {
    BoxTheCrates();

    DragHandle("ScaleGroup", {0, -100});
    EXPECT_NEAR(Asset(1).Transform->CreatedScale.x, 1.6f, 0.001f);
    // The crates start 4 apart on x, so a factor of 1.6 about a shared centre spreads them to 6.4.
    EXPECT_NEAR(PlaceOf(3).x - PlaceOf(1).x, 4 * 1.6f, 0.001f);
    Undo();
    EXPECT_EQ(SavedAssets(), asBuilt);

    DragHandle("TurnGroup", {90, 0});
    // A quarter turn about the group's centre takes (2, 2, 0) to (0, 2, 2).
    EXPECT_LT(Distance(PlaceOf(3), {0, 2, 2}), 0.001f);
    Undo();
    EXPECT_EQ(SavedAssets(), asBuilt);

    DragHandle("LiftGroup", {0, 150});
    EXPECT_NEAR(PlaceOf(1).y, 0, 0.001f);
    EXPECT_NEAR(PlaceOf(3).y, 1, 0.001f);
    Undo();
    EXPECT_EQ(SavedAssets(), asBuilt);

    const float height = group.GetAllSelectedHeight();
    app.Tap("DuplicateGroup");
    ASSERT_EQ(X_Assets::GetAssetsBySlug("x_crate", true).size(), 6);
    // The copies become the selection, so index 2 is the copy of crate 3, raised by the group's
    // height.
    EXPECT_EQ(group.CurrentlySelectedAssets.at(2)->transform->Position(), Places[2] + Vector3::Up * height);
    Undo();
    EXPECT_EQ(SavedAssets(), asBuilt);

    app.Tap("PivotMode");
    app.Tap("RelativeMode");
    DragHandle("ScaleGroup", {0, -100});
    EXPECT_EQ(PlaceOf(3), Places[2]);
    Undo();
    EXPECT_EQ(SavedAssets(), asBuilt);
    DragHandle("LiftGroup", {0, 150});
    // The same drag lowered crate 3 by 1 with the group; in these modes it drops the full 2.
    EXPECT_NEAR(PlaceOf(3).y, 0, 0.001f);
    Undo();
    EXPECT_EQ(SavedAssets(), asBuilt);
}

TEST_F(GroupJourney, ADeletedGroupComesBackWhereItLastStood) {
    BoxTheCrates();
    app.Drag(PointAt({0, 0, 1}), PointAt({1, 0, 0}));
    app.Wait(0.1);
    const Vector3 moved = PlaceOf(1);
    EXPECT_LT(Distance(moved, Places[0] + Vector3{1, 0, -1}), 0.05f);
    SelectAndDrag::OnCreatorDelete();
    Undo();
    EXPECT_EQ(PlaceOf(1), moved);

    app.Wait(0.1);
    app.Press(PointAt({1, 0, 0}));
    app.Move(PointAt({1, 0, -2}));
    app.Wait(0.5);
    app.Move(app.PointOn("Bin"));
    app.Wait(0.2);
    app.Release();
    app.Wait(0.3);
    EXPECT_TRUE(X_Assets::GetAssetsBySlug("x_crate", true).empty());
    Undo();
    // The drag to the bin and the deletion undo together; the next undo reverts the earlier move.
    EXPECT_EQ(PlaceOf(1), moved);
    Undo();
    EXPECT_EQ(SavedAssets(), asBuilt);
}

TEST_F(EditorJourney, ACompositeInAGroupIsCopiedOnce) {
    game.inventoryAssets.push_back({.slug = "x_cratestack"});
    Edit();
    app.Drag(app.PointOn("Entries/x_cratestack"), PointAt({}));
    app.Wait(1);
    const std::string before = SavedAssets();
    const std::size_t count = X_Assets::Assets.Values().size();
    MultiSelectManager::Instance().SelectAll();
    app.Step();

    app.Tap("DuplicateGroup");
    // A part copied both alone and within its composite would push the total above double.
    EXPECT_EQ(X_Assets::Assets.Values().size(), count * 2);
    EXPECT_EQ(MultiSelectManager::Instance().CurrentlySelectedIds.size(), count);
    Undo();
    EXPECT_EQ(X_Assets::Assets.Values().size(), count);
    DragHandle("TurnGroup", {40, 0});
    Undo();
    EXPECT_EQ(SavedAssets(), before);
}

TEST_F(GroupJourney, StudioHandlesKeepToTheTightestLimit) {
    Asset(2).Transform->ScaleDirectly({3, 1, 1});
    group.SelectGroup({1, 2});
    group.OnGizmosInputStart({});
    group.Transformer().ScaleNonUniformly({}, Vector3::One, Vector3::One, false);
    // Crate 2 is already at 3 on x, which holds x at 1 for crate 1 too, while y and z grow to 2.
    EXPECT_EQ(Asset(1).Transform->CreatedScale, (Vector3{1, 2, 2}));

    // A pointer above the horizon has no ground to move to.
    const Vector3 before = PlaceOf(1);
    group.Transformer().Move({0, 100'000});
    EXPECT_EQ(PlaceOf(1), before);
    group.OnGizmosInputEnd({});
}

}  // namespace
}  // namespace tavrik
