/*
 * Plays a creator's gestures on a running draft and checks where assets end up, what is selected
 * and what undo leaves behind. Most tests put records into the draft, open it with Edit, act
 * through the helpers of EditorJourney and compare positions or the text of SavedAssets. Taking
 * that text before the first change and again after the last undo shows whether undo restored the
 * whole saved state. The last test covers the bounded stack on its own, without a scene.
 */
#include <gtest/gtest.h>

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_transform.h"
#include "assets/parts/x_equipment_holder.h"
#include "controls/cameras/cameras.h"
#include "controls/cameras/editor_camera.h"
#include "editor/placement/height_line.h"
#include "editor/selection/select_and_drag.h"
#include "editor/selection/select_and_drag_subsystem.h"
#include "editor/undo/history_stack.h"
#include "engine/input/input_feed.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout/ui_rect.h"
#include "tests/editor/editor_journey.h"
#include "ui/editor/editor_buttons.h"
#include "ui/editor/gizmos/touch_gizmos.h"
#include "ui/editor/properties/context_menu_asset.h"
#include "ui/game/gui.h"

namespace tavrik {

namespace {

// Accepts a distance below 0.01, which absorbs rounding from gliding and physics. It returns an
// AssertionResult so that a failure prints the actual position instead of just "false".
testing::AssertionResult IsAt(Vector3 actual, Vector3 expected) {
    return Distance(actual, expected) < 0.01f
               ? testing::AssertionSuccess()
               : testing::AssertionFailure() << "it is at " << actual.x << ' ' << actual.y << ' ' << actual.z;
}

// The tests read 0.3 as nothing left to undo and 1 as at least one step. The button must exist in
// the scene, as the results of Find and GetComponent are used unchecked.
float UndoAlpha() {
    return SceneObject::Find("Undo")->GetComponent<CanvasGroup>()->alpha;
}

/// A tool that holds on to the pointer, and forbids every change of the selection.
class StubbornTool : public Object, public SelectAndDragSubsystem {
public:
    int presses = 0;

    std::string Name() const override { return "Stubborn"; }
    bool IsDragActive() const override { return false; }
    // The raised count is turned into a bool. It starts from 0 and is raised before it is
    // returned, so the answer is true from the first press on, which claims the press.
    bool HandleTouch() override { return ++presses; }
    bool HandleTouchRelease(float) override { return false; }
    bool ReleaseControl() override { return false; }
    // Returning false is the veto: a tap on an asset leaves SelectedAsset empty while this tool is
    // registered.
    bool AssetSelectionChange(X_Asset*) override { return false; }
    bool HandleAssetInstantiated(X_Asset&) override { return false; }
    // Returning true takes the drag over, so StartDragging ends without a dragged asset.
    bool HandleDragStarting(X_Asset&) override { return true; }
    bool HandleDragRemove() override { return false; }
};

}  // namespace

TEST_F(EditorJourney, TheRestingHeightOfAStackIsWhereItStandsAndASunkCrateComesOutOnTop) {
    // Crates are 1 high: the upper one at y 1 just touches the lower. The sunk one at 0.4 overlaps
    // the crate at y 0 by 0.6, so its resting height is 1, on top of it. The lower crate rests at
    // 0 although another one stands on it.
    const int lower = Put("x_crate", {3, 0, 3}).id;
    const int upper = Put("x_crate", {3, 1, 3}).id;
    Put("x_crate", {-3, 0, 3});
    const int sunk = Put("x_crate", {-3, 0.4f, 3}).id;
    Edit();
    const struct {
        int crate;
        float resting;
    } cases[] = {{lower, 0}, {upper, 1}, {sunk, 1}};
    for (const auto& [crate, resting] : cases) {
        SCOPED_TRACE(crate);
        const float height = HeightLine::FindHoverDragHeight(Asset(crate));
        EXPECT_NEAR(height, resting, 0.002f);
        // Where it is free: touching the crate below and no deeper.
        EXPECT_GE(height, resting - 0.0001f);
    }
}

TEST_F(EditorJourney, OnlyASelectedAssetIsDraggedAndItRestsOnWhatItIsDroppedOn) {
    const int crate = Put("x_crate", {2, 0, -4}).id;
    const int table = Put("x_table", {-2, 0, 2}).id;
    Edit();
    EXPECT_FLOAT_EQ(UndoAlpha(), 0.3f);

    // Nothing is selected yet, so the same gesture that moves the crate further down must neither
    // move nor select it.
    Carry(crate, {2, 0, -3});
    Drop();
    EXPECT_TRUE(IsAt(PlaceOf(crate), {2, 0, -4}));
    EXPECT_FALSE(SelectAndDrag::SelectedAsset);
    app.Wait(1);

    Select(crate);
    EXPECT_TRUE(app.IsVisible("Lift"));
    // The height is taken from the table's bounds, so the test holds for whatever height the model
    // has. Carry needs it too, because the point on the screen depends on all three coordinates.
    const float tableTop = Asset(table).Anatomy->GetBounds().Max().y;
    Carry(crate, {-2, tableTop, 2});
    EXPECT_TRUE(app.IsVisible("Bin"));
    Drop();
    EXPECT_TRUE(IsAt(PlaceOf(crate), {-2, tableTop, 2}));

    // The cell at the origin, with no time to glide there.
    Carry(crate, {0, 0, 0}, 0.1);
    Drop();
    EXPECT_TRUE(IsAt(PlaceOf(crate), {0, 0, 0}));
    EXPECT_FLOAT_EQ(UndoAlpha(), 1);

    // Two drags changed something, onto the table and to the origin, so two undos reach the start.
    // The carry of the unselected crate left no step, which the faded button confirms.
    Undo();
    Undo();
    EXPECT_TRUE(IsAt(PlaceOf(crate), {2, 0, -4}));
    EXPECT_TRUE(app.IsVisible("Move " + Asset(crate).Name));
    EXPECT_FLOAT_EQ(UndoAlpha(), 0.3f);
    app.UntilGone("UndoText", 3.5);

    // A press on a button does not swallow the next tap.
    app.TapAt(PointAt({-3, 0, 8}));
    EXPECT_FALSE(SelectAndDrag::SelectedAsset);
}

TEST_F(EditorJourney, HandlesLiftTurnAndScaleWithinLimitsAndUndoLeavesNoTrace) {
    const int crate = Put("x_crate", {0, 0, -2}).id;
    Edit();
    const std::string before = SavedAssets();
    Select(crate);

    // Points count downwards from the top of the screen, so a negative y is a drag upwards. Here
    // 250 pixels up lift the crate by 2.5.
    DragHandle("Lift", {0, -250});
    EXPECT_NEAR(PlaceOf(crate).y, 2.5f, 0.02f);
    const float lifted = PlaceOf(crate).y;
    Carry(crate, {-2, lifted, 0});
    Drop();
    EXPECT_TRUE(IsAt(PlaceOf(crate), {-2, lifted, 0}));

    DragHandle("Turn", {-20, 0});
    EXPECT_NEAR(Asset(crate).transform->EulerAngles().y, 15, 0.01f);
    DragHandle("Tilt", {0, -40});
    // These drags go further than the scale may follow. The first must stop at a third; the next
    // two together must stop at 3. The relative scale thus stays between 1/3 and 3 however far the
    // pointer travels.
    DragHandle("Scale", {-150, 300});
    EXPECT_FLOAT_EQ(Asset(crate).Transform->RelativeScale(), 1.f / 3);
    DragHandle("Scale", {280, -300});
    DragHandle("Scale", {150, -200});
    EXPECT_FLOAT_EQ(Asset(crate).Transform->RelativeScale(), 3);

    // The seven steps are one lift, one carry, one turn, one tilt and three scalings. A drag that
    // ends at a limit still counts as a step of its own.
    ASSERT_EQ(UndoSteps(), 7);
    while (UndoSteps() > 0) {
        Undo();
    }
    EXPECT_EQ(SavedAssets(), before);
}

TEST_F(EditorJourney, DoubleTapDragsACopyUntilASecondFingerLands) {
    const int crate = Put("x_crate", {0, 0, 0}).id;
    Edit();
    const std::string before = SavedAssets();

    // TapAt is used instead of Select, because Select waits long enough for the next press to be a
    // new tap. The Press that follows at once makes the double tap, and being held it drags the
    // copy.
    app.TapAt(PointOf(crate));
    app.Press(PointOf(crate));
    const Ref<X_Asset> copy = SelectAndDrag::DraggedAsset();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->id, crate);
    Glide(PointAt({3, 0, -3}));
    // A second finger ends the drag while the first is still down. The copy stays selected on the
    // ground, and the original has not moved.
    InputFeed::PutFinger(5, {60, 500});
    app.Wait(0.1);
    EXPECT_FALSE(SelectAndDrag::IsDragActive());
    InputFeed::LiftFinger(5);
    Drop();
    EXPECT_TRUE(IsAt(PlaceOf(crate), {0, 0, 0}));
    EXPECT_EQ(copy->transform->Position().y, 0);
    EXPECT_EQ(SelectAndDrag::SelectedAsset, copy);

    app.Tap("Duplicate");
    // The duplicate is made right where its source stands, so it has to be placed on top: its foot
    // is at the upper edge of the source's bounds.
    EXPECT_NEAR(SelectAndDrag::SelectedAsset->transform->Position().y, copy->Anatomy->GetBounds().Max().y, 0.01f);
    ASSERT_EQ(UndoSteps(), 3);
    while (UndoSteps() > 0) {
        Undo();
    }
    EXPECT_EQ(SavedAssets(), before);
}

TEST_F(EditorJourney, UndoneDeleteSurvivesReopening) {
    // The child process deletes, undoes and moves the knight, and the checks after Reopen see only
    // what was saved. Scale, hitpoints and Guid are given unusual values so that a knight made
    // anew with defaults would not pass.
    SaveGameSceneAsset& record = PutPlayer({1, 0, 1}, {{"CustomMaxHitpoints", "7"}});
    record.scale = record.targetScale = record.createdScale = Vector3::One * 2;
    // Exact, so that no rounding on its way through the physics shows in the comparison.
    record.rotation = {0, 1, 0, 0};
    const int knight = record.id;
    RunInChild([&] {
        Edit();
        const std::string before = SavedAssets();

        Select(knight);
        DropOnBin(knight);
        EXPECT_FALSE(X_Assets::GetAssetById(knight));
        EXPECT_FALSE(app.IsVisible("Lift"));
        ASSERT_EQ(UndoSteps(), 1);
        Undo();
        EXPECT_EQ(SelectAndDrag::SelectedAsset, &Asset(knight));
        EXPECT_EQ(SavedAssets(), before);

        // Brushing the bin deletes nothing, and the move can be undone.
        Carry(knight, {1, 0, -2});
        Glide(app.PointOn("Bin"));
        Glide(PointAt({-2, 0, 0}), 0.5);
        Drop();
        app.Wait(1);
        EXPECT_EQ(Asset(knight).transform->LocalScale(), Vector3::One * 2);
        // The undone delete is off the stack and the bin was only passed over, so the single step
        // is the move. Undoing it takes the knight back to {1, 0, 1}, where the reopened draft
        // must have it.
        ASSERT_EQ(UndoSteps(), 1);
        Undo();
    });

    Reopen();
    EXPECT_EQ(PlaceOf(knight), Vector3(1, 0, 1));
    EXPECT_EQ(Asset(knight).GUID, record.Guid);
    EXPECT_EQ(Asset(knight).transform->LocalScale(), Vector3::One * 2);
    EXPECT_EQ(Asset(knight).Health->CustomMaxHitpoints, 7);
    EXPECT_EQ(Player().id, knight);
}

TEST_F(EditorJourney, WallSnapsToAWallButNotToAFloorAndAFlickFreesIt) {
    const int wall = Put("x_wall", {-2.3f, 0, 4.3f}).id;
    Put("x_floortile", {-2.3f, 0, -4.3f});
    const int moved = Put("x_wall", {4, 0, 0}).id;
    Edit();
    Select(moved);

    // The floor tile lies at {-2.3, 0, -4.3}. If it attracted walls as a wall does, the moved one
    // would jump 4 to its right, to {1.7, 0, -4.3}. It must stay at {2, 0, -4} instead.
    Carry(moved, {2, 0, -4}, 1);
    Drop();
    EXPECT_TRUE(IsAt(PlaceOf(moved), {2, 0, -4}));

    Carry(moved, {4, 0, 4});
    // The pointer now aims at {2, 1.5, 4}. The snapped place is the standing wall's plus 4 to the
    // right, {1.7, 0, 4.3}, so the wall leaves the pointer by a little to join its neighbour.
    Glide(PointAt({2, 1.5f, 4}), 1);
    EXPECT_TRUE(IsAt(PlaceOf(moved), PlaceOf(wall) + Vector3::Right * 4));
    // Leaving in 0.1 seconds is the flick. A z below 1 shows that the wall follows the pointer
    // again and is not held at 4.3.
    Glide(PointAt({3, 1.5f, -1}), 0.1);
    app.Wait(0.3);
    EXPECT_LT(PlaceOf(moved).z, 1);
    Glide(PointAt({4, 1.5f, 4}));
    Glide(PointAt({2, 1.5f, 4}), 1);
    Drop();
    EXPECT_EQ(PlaceOf(moved), PlaceOf(wall) + Vector3::Right * 4);
}

TEST_F(EditorJourney, SpawnerKeepsWhatIsDroppedIntoItThroughPlayCopyAndDelete) {
    const int spawner = Put("x_spawner", {0, 0, 4}).id;
    const int coin = Put("x_coin", {0, 0, -5}).id;
    Edit();
    const std::string before = SavedAssets();
    // Reads the first holder's stack and returns a copy, so it has to be called again after a
    // change.
    const auto stackOf = [](X_Asset& asset) { return asset.Anatomy->allEquipmentHolders.front()->stackedItems; };

    Select(coin);
    Carry(coin, {0, 0, -3});
    // The circle depends on how near the coin is held: at z -3 it is 7 away from the spawner and
    // sees none, while at z 1, 3 away, the circle is there to glide to.
    EXPECT_FALSE(app.IsVisible("EquipmentCircle"));
    Glide(PointAt({0, 0, 1}));
    Glide(app.PointOn("EquipmentCircle"));
    app.Wait(0.5);
    EXPECT_LT(Asset(coin).transform->LocalScale().x, 0.1f);
    Drop();
    ASSERT_EQ(stackOf(Asset(spawner)).size(), 1u);
    // A stored coin stays in the scene as an inactive object. Its id therefore still works after
    // test play, and undo can switch it on again.
    EXPECT_FALSE(Asset(coin).sceneObject->IsActiveSelf());
    const std::string stored = SavedAssets();

    StartTestPlay();
    app.Until([] { return X_Assets::GetAssetsBySlug("x_coin", false).size() == 1; }, 10);
    StopTestPlay();
    app.Wait(1);
    EXPECT_FALSE(Asset(coin).sceneObject->IsActiveSelf());
    EXPECT_EQ(SavedAssets(), stored);

    // OnCreatorClone and OnCreatorDelete work on the current selection, so the spawner is selected
    // first. The clone must hold an item of its own that is marked as saved, or the copy would be
    // empty after reopening.
    SelectAndDrag::SelectAsset(&Asset(spawner));
    SelectAndDrag::OnCreatorClone(true);
    ASSERT_EQ(stackOf(*SelectAndDrag::SelectedAsset).size(), 1u);
    EXPECT_TRUE(stackOf(*SelectAndDrag::SelectedAsset).front()->IsSaved);
    Undo();
    // Deleting the spawner takes the coin stored in it along, and undoing the delete has to
    // restore both and the link between them.
    SelectAndDrag::OnCreatorDelete();
    EXPECT_FALSE(X_Assets::GetAssetById(coin));
    Undo();
    EXPECT_EQ(SavedAssets(), stored);

    Undo();
    EXPECT_TRUE(Asset(coin).sceneObject->IsActiveSelf());
    EXPECT_EQ(SavedAssets(), before);
}

TEST_F(EditorJourney, DeletingOnePortalTakesThePairAndUndoBringsBothBack) {
    const int entrance = Put("x_portal", {-2, 0, 0}).id;
    // The exit begins as a copy of the entrance's record, made before the list is assigned, so the
    // copy has no children of its own. Id, Guid, slug and position are then replaced to keep the
    // two records distinct.
    game.assetsInScene.back().savedCompositeChildren = {game.assetsInScene.back()};
    SaveGameSceneAsset& exit = game.assetsInScene.back().savedCompositeChildren.front();
    const int exitId = exit.id = 100;
    exit.Guid = {2, 1};
    exit.slug = "x_portalexit";
    exit.position = {3, 0, 0};
    Edit();
    const std::string before = SavedAssets();

    SelectAndDrag::SelectAsset(&Asset(exitId));
    app.Wait(0.1);
    DropOnBin(exitId);
    EXPECT_FALSE(X_Assets::GetAssetById(entrance));
    EXPECT_FALSE(X_Assets::GetAssetById(exitId));
    Undo();
    EXPECT_TRUE(Asset(exitId).sceneObject->IsActiveInHierarchy());
    EXPECT_EQ(SavedAssets(), before);
}

TEST_F(EditorJourney, MouseDragsWithoutSelectingAndKeysCopyPasteAndDelete) {
    const int crate = Put("x_crate", {0, 0, 0}).id;
    Edit(Edition::Web);
    const std::string before = SavedAssets();
    const auto crates = [] { return X_Assets::GetAssetsBySlug("x_crate", true).size(); };

    // No Select comes first: in this edition a mouse drag moves an asset that is not selected,
    // where the phone edition leaves it in place.
    Carry(crate, {4, 0, 2});
    Drop();
    EXPECT_TRUE(IsAt(PlaceOf(crate), {4, 0, 2}));

    app.Key("Ctrl+C");
    app.Key("Ctrl+V");
    EXPECT_EQ(crates(), 2u);
    Select(crate);
    app.Key("Delete");
    // The crate that was copied is gone by now, so pasting must add nothing. The count stays at 1,
    // and the refused paste leaves no undo step: the three are the move, the first paste and the
    // delete.
    app.Key("Ctrl+V");
    EXPECT_EQ(crates(), 1u) << "A deleted asset was pasted";

    ASSERT_EQ(UndoSteps(), 3);
    while (UndoSteps() > 0) {
        app.Key("Ctrl+Z");
    }
    EXPECT_EQ(SavedAssets(), before);
}

TEST_F(EditorJourney, UndoTakesAnItemOutOfAHandAgain) {
    const int owner = Put("x_spawner", {0, 0, 2}).id;
    const int crate = Put("x_crate", {0, 0, -2}).id;
    Edit();
    X_EquipmentHolder& hand = *Asset(owner).Anatomy->allEquipmentHolders.front();
    // Gives the holder and the crate the same type, so that this spawner accepts the crate like a
    // hand. Handgrab is written to the crate first and then on to the holder.
    hand.equipHolderType = Asset(crate).Equipping->EquipType.front() = EquipType::Handgrab;

    Select(crate);
    Carry(crate, {0, 0, -1});
    Glide(app.PointOn("EquipmentCircle"));
    app.Wait(0.2);
    Drop();
    EXPECT_TRUE(IsAt(PlaceOf(crate), hand.transform->Position()));
    // While the crate is in the hand, the hand reports no match for it. After the undo, the crate
    // must be out and selectable again.
    EXPECT_EQ(hand.CheckEquipmentMatchWithOther(Asset(crate)), EquipType::None);

    Undo();
    EXPECT_TRUE(IsAt(PlaceOf(crate), {0, 0, -2}));
    Select(crate);
    EXPECT_EQ(SelectAndDrag::SelectedAsset, &Asset(crate));
}

TEST_F(EditorJourney, AToolCanTakePressesDragsAndTheSelection) {
    const int crate = Put("x_crate", {0, 0, 0}).id;
    Edit();
    StubbornTool tool;
    // The tool is registered by address and lives on this test's stack, so it must be unregistered
    // before the test returns.
    SelectAndDrag::RegisterSubsystem(&tool);

    Select(crate);
    EXPECT_FALSE(SelectAndDrag::SelectedAsset);
    EXPECT_EQ(tool.presses, 0);
    // With the state it starts in, the tool got no press and yet its veto held. Inclusive passes
    // the tap to HandleTouch, which counts 1; under Exclusive the next tap leaves the count at 1.
    tool.ControlState = SelectAndDragSubsystemControlState::Inclusive;
    Select(crate);
    EXPECT_EQ(tool.presses, 1);
    tool.ControlState = SelectAndDragSubsystemControlState::Exclusive;
    Select(crate);
    EXPECT_EQ(tool.presses, 1);
    SelectAndDrag::StartDragging(&Asset(crate), false);
    EXPECT_FALSE(SelectAndDrag::DraggedAsset());

    EXPECT_TRUE(SelectAndDrag::UnregisterSubsystem(&tool));
    Select(crate);
    EXPECT_EQ(SelectAndDrag::SelectedAsset, &Asset(crate));
}

TEST_F(EditorJourney, TheFirstCharacterPlacedLooksIntoTheViewAndItsSheetLeavesItsHandlesInSight) {
    game.inventoryAssets = {{.slug = "x_knight"}, {.slug = "x_skeleton"}};
    // Build is called directly, because Edit would add a player. Without one, the first knight
    // placed becomes the player.
    Build();
    EditorCamera& rig = *Cameras::EditorCamera;
    // The rig is turned by 60 degrees so that the view lies along no world axis. A character left
    // in its default direction then cannot pass as one that looks into the view.
    rig.transform->SetPose(Vector3::Up, Quaternion::Euler(0, 60, 0));
    rig.SetCameraTilt(45);
    rig.Camera->transform->SetLocalPosition({0, 0, -20});
    app.Wait(0.5);
    const auto level = [](Vector3 direction) { return Vector3{direction.x, 0, direction.z}.Normalized(); };
    const Vector3 view = level(rig.Camera->transform->Forward());
    // An asset faces along minus its forward axis.
    const auto facing = [&](const char* slug) {
        return level(-X_Assets::GetAssetsBySlug(slug, true).front()->transform->Forward());
    };

    app.Drag(app.PointOn("Entries/x_knight"), PointAt({}));
    app.Wait(1);
    EXPECT_GT(Dot(facing("x_knight"), view), 0.99f);
    // Opens the sheet, compares its rectangle with that of the handles, and goes back, so it can
    // be called again for another window shape. A failed ASSERT leaves only this lambda, not the
    // test.
    const auto handlesShowBesideTheSheet = [&](const char* shape) {
        app.Tap("OpenStats");
        app.Wait(1);
        const Ref<Transform> page = Gui::ContextMenuAsset->transform->FindDescendant("StatsPage");
        const auto handles = EditorButtons::Instance()->touchGizmos->ScreenExtent();
        ASSERT_TRUE(handles) << shape;
        EXPECT_FALSE(handles->Overlaps(page->GetComponent<UiRect>()->ScreenRect()))
            << "The sheet covers them, " << shape;
        app.Tap("StatsPage/Header/Back");
        app.Wait(0.5);
    };
    handlesShowBesideTheSheet("upright");
    Screen::SetWindowSize(800, 450);
    app.Wait(0.5);
    handlesShowBesideTheSheet("sideways");
    Screen::SetWindowSize(450, 800);
    app.Wait(0.5);

    // The player is chosen; a second character keeps the way that it was made.
    SelectAndDrag::SelectAsset(nullptr);
    app.Tap("Entries/x_skeleton");
    app.TapAt(PointAt({3, 0, 3}));
    app.Wait(0.5);
    // Without a turn, minus the forward axis is Vector3::Back, so the second character still has
    // its default direction.
    EXPECT_GT(Dot(facing("x_skeleton"), Vector3::Back), 0.99f);

    StartTestPlay();
    app.Wait(1);
    EXPECT_GT(Dot(level(Cameras::ActiveCamera->transform->Forward()), view), 0.95f);
}

TEST_F(EditorJourney, AnAssetLeftUnderTheMenuAtTheScreensEdgeIsBroughtIntoSightWithItsHandles) {
    const int crate = Put("x_crate", {0, 0, 3}).id;
    Edit();
    for (const bool isUpright : {true, false}) {
        SCOPED_TRACE(isUpright ? "upright" : "sideways");
        Screen::SetWindowSize(isUpright ? 450 : 800, isUpright ? 800 : 450);
        app.Wait(0.5);
        // Where the ground shows at the top right corner, under the menu.
        const Camera& camera = *Cameras::ActiveCamera;
        const Vector2 size = Screen::Size();
        // Camera rays count y from the bottom of the screen, so size.y - 70 is near the top edge.
        // PointAt does the opposite flip for the pointer.
        const Ray ray = camera.ScreenRay({size.x - 20, size.y - 70});
        ASSERT_LT(ray.direction.y, 0);
        Select(crate);
        // Finds where the ray meets the ground at y 0. From a height of 14 with a direction of
        // -0.7 in y, that is 20 along the ray. The ASSERT above rules out a ray that never comes
        // down.
        Carry(crate, ray.PointAt(-ray.origin.y / ray.direction.y), 0.5);
        Drop();
        app.Wait(1);
        ASSERT_EQ(SelectAndDrag::SelectedAsset, &Asset(crate));
        const auto handles = EditorButtons::Instance()->touchGizmos->ScreenExtent();
        ASSERT_TRUE(handles);
        const Rect menu = Gui::ContextMenuAsset->MenuMain()->GetComponent<UiRect>()->ScreenRect();
        EXPECT_FALSE(handles->Overlaps(menu)) << "The menu covers them";
        EXPECT_LE(handles->Max().x, size.x) << "They reach past the screen's edge";
        // The crate is deselected so that the next window shape starts without an open menu or
        // handles.
        SelectAndDrag::SelectAsset(nullptr);
        app.Wait(0.5);
    }
}

TEST(HistoryStackTest, ForgetsItsOldestItem) {
    // The stack holds 3 items, so pushing 4 drops the 1. Popping gives 4, 3, 2, and then 0, the
    // default int that an empty stack returns.
    HistoryStack<int> stack(3);
    for (const int item : {1, 2, 3, 4}) {
        stack.Push(item);
    }
    for (const int item : {4, 3, 2, 0}) {
        EXPECT_EQ(stack.Pop(), item);
    }
}

}  // namespace tavrik
