#include <gtest/gtest.h>

#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "editor/splines/spline_editor.h"
#include "editor/splines/spline_states.h"
#include "editor/terrain/terraforming_controls.h"
#include "editor/undo/asset_undo.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls/control.h"
#include "tests/editor/editor_journey.h"
#include "tools/drive/targets.h"
#include "ui/editor/editor_buttons.h"
#include "ui/editor/splines/spline_touch_gizmos.h"
#include "ui/editor/studio/selected_object_view_controller.h"
#include "world/ground/ground.h"
#include "world/ground/ground_height.h"
#include "world/splines/x_terrain_spline.h"

namespace tavrik {
namespace {

class PathJourney : public EditorJourney {
protected:
    void EditWithPaths(Edition edition = Edition::Phone, bool withPlayer = true) {
        game.inventoryAssets.push_back({.slug = "x_dirtpath", .title = "Dirt Path"});
        if (withPlayer) {
            Edit(edition);
        } else {
            EditWithoutPlayer(edition);
        }
    }

    /// Taps the path into the bar's place, and answers the new path.
    X_TerrainSpline& LayPath(Vector3 at) {
        app.Tap("x_dirtpath");
        app.Wait(0.2);
        app.TapAt(PointAt(at));
        app.Wait(0.3);
        const auto paths = X_Assets::GetAssetsWithPower<X_TerrainSpline>();
        EXPECT_EQ(paths.size(), 1);
        return *paths.back()->TerrainSpline;
    }

    /// A quick tap, with time for a tap after it to be no double one.
    void QuickTap(Vector3 at) {
        app.TapAt(PointAt(at));
        app.Wait(0.3);
    }

    static SplineEditor& Editor() { return *SplineEditor::Instance(); }

    /// A saved path at the origin, whose knots are in the world.
    int PutPath(const std::vector<Vector3>& knots, bool closed = false, std::string width = "3") {
        SimpleSpline spline;
        spline.m_Knots = knots;
        spline.m_Closed = closed;
        return Put("x_dirtpath", {0, 0, 0},
                   {{.Name = "SimpleSpline", .Value = spline.ToJson()}, {.Name = "SplineWidth", .Value = width}})
            .id;
    }

    static X_TerrainSpline& PathOf(int id) { return *Asset(id).TerrainSpline; }

    /// Presses on the path's line between two knots, and lets go.
    void OpenForEditing(Vector3 onTheLine) {
        QuickTap(onTheLine);
        ASSERT_TRUE(Editor().IsEditing());
    }

    void Hold(Vector3 at, double seconds) {
        app.Press(PointAt(at));
        app.Wait(seconds);
        app.Release();
        app.Wait(0.3);
    }

    /// Presses the knot and carries it there.
    void DragKnot(Vector3 from, Vector3 to) {
        app.Press(PointAt(from));
        app.Wait(0.05);
        Glide(PointAt(to), 0.4);
        app.Wait(0.1);
        Drop();
    }

    /// The paint of the splat map at a world place, 0..255.
    static int PaintAt(Vector3 place) {
        const std::shared_ptr<Texture> splat = Ground::Splatmap();
        const int x = static_cast<int>((place.x + 256) * 2), y = static_cast<int>((place.z + 256) * 2);
        return splat->Bytes()[x + y * splat->Width()];
    }

    static std::vector<Vector3> Knots(const X_TerrainSpline& path) {
        std::vector<Vector3> world;
        for (const Vector3 knot : path.Spline().Knots()) {
            world.push_back(path.transform->TransformPoint(knot));
        }
        return world;
    }
};

TEST_F(PathJourney, APathLaidFromTheBarGrowsByQuickTapsAndIsPaintedOnceQuiet) {
    EditWithPaths();
    X_TerrainSpline& path = LayPath({0, 0, -8});
    EXPECT_TRUE(Editor().IsEditing());
    EXPECT_EQ(path.Spline().Count(), 1);

    // Beside the frame around the active knot, whose tick would end editing.
    for (const Vector3 at : {Vector3{0, 0, -2}, Vector3{0, 0, 4}, Vector3{6, 0, 6}}) {
        QuickTap(at);
    }
    EXPECT_EQ(path.Spline().Count(), 4);
    app.Wait(0.2);
    EXPECT_EQ(PaintAt({0, 0, 1}), 255);
    EXPECT_EQ(PaintAt({5, 0, 0}), 0);

    // A press held as long as the wait for a release adds nothing, and neither does one that moves.
    app.Press(PointAt({0, 0, 16}));
    app.Wait(0.25);
    app.Release();
    app.Wait(0.3);
    EXPECT_EQ(path.Spline().Count(), 4);

    Undo();
    EXPECT_EQ(path.Spline().Count(), 3);
}

// A new game from the empty template opens with no asset at all.
TEST_F(PathJourney, APathInAGameThatOpenedEmptyPaintsOnlyAlongItself) {
    game.currentStyleAsset.clear();
    EditWithPaths(Edition::Phone, false);
    LayPath({0, 0, -8});
    QuickTap({0, 0, 4});
    app.Wait(0.3);
    ASSERT_TRUE(Ground::Splatmap());
    EXPECT_EQ(PaintAt({0, 0, -2}), 255);
    EXPECT_EQ(PaintAt({20, 0, 0}), 0);
    EXPECT_EQ(PaintAt({-100, 0, 100}), 0);
}

TEST_F(PathJourney, AnEndDroppedOnTheOtherEndClosesALoopAndUndoOpensItInItsOldOrder) {
    const std::vector<Vector3> knots{{-6, 0, -6}, {6, 0, -6}, {6, 0, 6}, {-6, 0, 6}};
    const int id = PutPath(knots);
    EditWithPaths();
    OpenForEditing({0, 0, -6});

    DragKnot(knots[3], knots[0]);
    EXPECT_TRUE(PathOf(id).Spline().Closed());
    EXPECT_EQ(Knots(PathOf(id)), (std::vector<Vector3>(knots.begin(), knots.end() - 1)));

    Undo();
    EXPECT_FALSE(PathOf(id).Spline().Closed());
    EXPECT_EQ(Knots(PathOf(id)), knots);
    EXPECT_EQ(Editor().Handles().size(), 4);
}

TEST_F(PathJourney, WithThreeKnotsNothingSnapsAndOverTheSkyAKnotStaysOnTheGround) {
    const std::vector<Vector3> knots{{-6, 0, -6}, {6, 0, -6}, {6, 0, 6}};
    const int id = PutPath(knots);
    EditWithPaths();
    OpenForEditing({0, 0, -6});
    DragKnot(knots[2], knots[0] + Vector3{0.3f, 0, 0.3f});
    EXPECT_FALSE(PathOf(id).Spline().Closed());
    EXPECT_EQ(PathOf(id).Spline().Count(), 3);
    EXPECT_LT(Distance(Knots(PathOf(id))[2], knots[0]), 1);
}

TEST_F(PathJourney, AHeldKnotGoesAndAHoldOnTheLineCutsThePathWhichUndoJoins) {
    const std::vector<Vector3> knots{{0, 0, -12}, {0, 0, -5}, {0, 0, 5}, {0, 0, 12}};
    const int id = PutPath(knots);
    EditWithPaths();
    OpenForEditing({0, 0, -8});
    // A tap on the line puts a knot there and selects it; a later hold on it removes it.
    QuickTap({0, 0, 0});
    ASSERT_EQ(PathOf(id).Spline().Count(), 5);
    Hold({0, 0, 0}, 0.8);
    EXPECT_EQ(PathOf(id).Spline().Count(), 5);
    Hold({0, 0, 0}, 1.4);
    EXPECT_EQ(Knots(PathOf(id)), knots);
    Undo();
    EXPECT_EQ(PathOf(id).Spline().Count(), 5);
    Undo();
    EXPECT_EQ(Knots(PathOf(id)), knots);

    // Held on the line, the new knot cuts the path there.
    Hold({0, 0, 0}, 1.4);
    const auto paths = X_Assets::GetAssetsWithPower<X_TerrainSpline>();
    ASSERT_EQ(paths.size(), 2);
    const X_TerrainSpline& cut = *paths.back()->TerrainSpline;
    EXPECT_EQ(Knots(PathOf(id)), (std::vector<Vector3>{knots[0], knots[1]}));
    EXPECT_EQ(Knots(cut), (std::vector<Vector3>{knots[2], knots[3]}));
    EXPECT_FALSE(Editor().IsEditing());
    Undo();
    EXPECT_EQ(X_Assets::GetAssetsWithPower<X_TerrainSpline>().size(), 1);
    EXPECT_EQ(PathOf(id).Spline().Count(), 5);
}

TEST_F(PathJourney, ACornerDragWidensThePathWithinItsRangeAndOneUndoNarrowsItBack) {
    const int id = PutPath({{0, 0, -8}, {0, 0, 0}});
    EditWithPaths();
    OpenForEditing({0, 0, -4});
    EXPECT_FLOAT_EQ(SplineTouchGizmos::FrameFactor(3), 1.3f);
    EXPECT_FLOAT_EQ(SplineTouchGizmos::FrameFactor(12), 2.2f);
    const int stepsBefore = UndoSteps();
    const auto widen = [&] {
        const Vector2 corner = app.PointOn("PathGizmo/TopRight");
        app.Press(corner);
        Glide({440, 10}, 1.5);
        Drop();
    };

    widen();
    const float wide = PathOf(id).SplineWidth;
    EXPECT_GT(wide, 3.5f);
    EXPECT_EQ(UndoSteps(), stepsBefore + 1);
    app.Wait(0.2);
    EXPECT_GT(PaintAt({wide / 2 - 0.8f, 0, -4}), 200);

    // Far past the widest, it stops there.
    int drags = 1;
    for (; drags < 8 && PathOf(id).SplineWidth < 12; ++drags) {
        widen();
    }
    EXPECT_FLOAT_EQ(PathOf(id).SplineWidth, 12);
    EXPECT_EQ(UndoSteps(), stepsBefore + drags);
    while (UndoSteps() > stepsBefore + 1) {
        Undo();
    }
    EXPECT_FLOAT_EQ(PathOf(id).SplineWidth, wide);
    Undo();
    EXPECT_FLOAT_EQ(PathOf(id).SplineWidth, 3);
    app.Wait(0.2);
    EXPECT_EQ(PaintAt({wide / 2 - 0.8f, 0, -4}), 0);
}

TEST_F(PathJourney, TheDeleteKeyTakesTheActiveKnotAndOnTheLastKnotThePathWhichUndoBringsBack) {
    const std::vector<Vector3> knots{{0, 0, -8}, {0, 0, 0}, {0, 0, 8}};
    const int id = PutPath(knots);
    const int single = PutPath({{-4, 0, 0}});
    EditWithPaths(Edition::Studio);
    OpenForEditing({0, 0, -4});
    QuickTap(knots[1]);
    app.Key("Delete");
    app.Wait(0.1);
    EXPECT_EQ(Knots(PathOf(id)), (std::vector<Vector3>{knots[0], knots[2]}));
    app.Key("Ctrl+Z");
    app.Wait(0.1);
    EXPECT_EQ(Knots(PathOf(id)), knots);
    // Nothing else was taken back with it.
    EXPECT_TRUE(X_Assets::GetAssetById(single));

    // With a middle knot active, a tap beside the path ends editing; the next one opens the other path. Both are left
    // of the path, clear of Studio's side panel.
    QuickTap(knots[1]);
    QuickTap({-4, 0, 0});
    EXPECT_FALSE(Editor().IsEditing());
    QuickTap({-4, 0, 0});
    ASSERT_TRUE(Editor().IsEditing());
    app.Key("Delete");
    app.Wait(0.1);
    EXPECT_FALSE(X_Assets::GetAssetById(single));
    app.Key("Ctrl+Z");
    app.Wait(0.1);
    ASSERT_TRUE(X_Assets::GetAssetById(single));
    EXPECT_EQ(Knots(PathOf(single)), (std::vector<Vector3>{{-4, 0, 0}}));
    app.Wait(0.2);
    EXPECT_EQ(PaintAt({-4, 0, 0}), 255);
}

// In Studio a selected dirt path keeps the toolbar under it, with every handle and duplicating greyed: the path is
// shaped by its knots.
TEST_F(PathJourney, OnTheDesktopASelectedPathGreysTheToolbarsHandlesAndDuplicate) {
    PutPath({{0, 0, -8}, {0, 0, 6}});
    EditWithPaths(Edition::Studio);
    OpenForEditing({0, 0, -5});
    app.Until("SelectionToolbar");
    for (const char* control : {"SelectionToolbar/Move", "SelectionToolbar/Rotate", "SelectionToolbar/Scale"}) {
        EXPECT_FALSE(FindNamed(control)->GetComponent<Control>()->IsInteractable()) << control;
    }
    EXPECT_FALSE(FindNamed("SelectionToolbar/Duplicate")->GetComponent<Control>()->IsInteractable());
    // Drawn into the ground, the path has no model of its own; the toolbar still keeps above the tray when the
    // place under the path lies below it.
    SelectedObjectViewController& under = *EditorButtons::Instance()->SelectedObjectViewController;
    under.additionalGizmoPositionOffset.y = -1000;
    app.Wait(0.1);
    const std::optional<Rect> toolbar = under.ShownRect();
    ASSERT_TRUE(toolbar);
    EXPECT_GE(toolbar->y, FindTargets("InventoryBar").front().area.Max().y - 0.5f);
}

TEST_F(PathJourney, OnTheDesktopAMarkerShowsWhereATapWouldPutAKnotOnTheLine) {
    PutPath({{0, 0, -8}, {0, 0, 6}});
    EditWithPaths(Edition::Studio);
    OpenForEditing({0, 0, -5});
    const auto marker = [] { return SceneObject::Find("InsertKnot"); };
    app.Move(PointAt({0, 0, -1}));
    app.Wait(0.1);
    ASSERT_TRUE(marker());
    EXPECT_LT(Distance(marker()->transform->Position(), {0, 0, -1}), 0.5f);
    // Too near a knot, a tap could not insert there.
    app.Move(PointAt({0, 0, -7}));
    app.Wait(0.1);
    EXPECT_FALSE(marker());
}

TEST_F(PathJourney, CrossingPathsKeepTheirPaintAndARemovedOneTakesOnlyItsOwn) {
    const int narrow = PutPath({{-10, 0, 0}, {10, 0, 0}});
    PutPath({{0, 0, -10}, {0, 0, 10}}, false, "8");
    EditWithPaths();
    app.Wait(0.2);
    EXPECT_EQ(PaintAt({6, 0, 0}), 255);
    EXPECT_EQ(PaintAt({0, 0, 6}), 255);
    EXPECT_EQ(PaintAt({3, 0, 3}), 255);
    EXPECT_EQ(PaintAt({6, 0, 6}), 0);

    UndoRemoveAssetCachedData::Delete(Asset(narrow));
    app.Wait(0.2);
    EXPECT_EQ(PaintAt({6, 0, 0}), 0);
    EXPECT_EQ(PaintAt({0, 0, 6}), 255);
    EXPECT_EQ(PaintAt({3, 0, 0}), 255);
    Undo();
    app.Wait(0.2);
    EXPECT_EQ(PaintAt({6, 0, 0}), 255);
}

TEST_F(PathJourney, APathNarrowerThanItsSoftEdgeNeverReachesFullPaint) {
    // Along the centres of a column of texels.
    PutPath({{0.25f, 0, -10}, {0.25f, 0, 10}}, false, "0.5");
    EditWithPaths();
    app.Wait(0.2);
    EXPECT_EQ(PaintAt({0.25f, 0, 0}), 191);
    EXPECT_EQ(PaintAt({1.25f, 0, 0}), 0);
    // The phone shows no marker of where a tap would insert a knot, though the finger last was on the line.
    OpenForEditing({0.25f, 0, -2});
    app.Wait(0.1);
    EXPECT_FALSE(SceneObject::Find("InsertKnot"));
}

TEST_F(PathJourney, ADownloadedPathWithNonsenseInItOpensWithinItsBounds) {
    const int huge = PutPath({{-20, 0, -20}, {-10, 0, -20}}, false, "1e30");
    const int notANumber = PutPath({{-20, 0, 0}, {-10, 0, 0}}, false, "NaN");
    const int word = PutPath({{-20, 0, 20}, {-10, 0, 20}}, false, "wide");
    const int garbled = Put("x_dirtpath", {20, 0, 0}, {{.Name = "SimpleSpline", .Value = "{\"m_Knots\":[{"}}).id;
    EditWithPaths();
    app.Wait(0.2);
    EXPECT_FLOAT_EQ(PathOf(huge).SplineWidth, 12);
    EXPECT_FLOAT_EQ(PathOf(notANumber).SplineWidth, 3);
    EXPECT_FLOAT_EQ(PathOf(word).SplineWidth, 3);
    EXPECT_EQ(PathOf(garbled).Spline().Count(), 1);
    EXPECT_EQ(PaintAt({-15, 0, -20 + 7}), 0);
    EXPECT_EQ(PaintAt({-15, 0, -20 + 5}), 255);
}

TEST_F(PathJourney, EditingResumesAfterATestPlayAndKnotsFollowARaisedHill) {
    const std::vector<Vector3> knots{{0, 0, -8}, {0, 0, 0}, {4, 0, 8}};
    const int id = PutPath(knots);
    EditWithPaths();
    OpenForEditing({0, 0, -4});
    EXPECT_EQ(Editor().Handles().size(), 3);

    StartTestPlay();
    EXPECT_EQ(Editor().Handles().size(), 0);
    EXPECT_EQ(PaintAt({0, 0, -4}), 255);
    StopTestPlay();
    app.Wait(0.3);
    EXPECT_EQ(Editor().Handles().size(), 3);
    app.Tap("PathGizmo/Confirm");
    EXPECT_FALSE(Editor().IsEditing());

    app.Tap("OpenGameMenu");
    app.Tap("OpenTerrain");
    TerraformingControls::SetSize(24);
    app.Press(PointAt({0, 0, 0}));
    app.Wait(0.5);
    Drop();
    for (const Vector3 knot : Knots(PathOf(id))) {
        EXPECT_NEAR(knot.y, GroundHeight::GetHeightAtWorldPosExact(knot.XZ()), 0.05f);
    }
    EXPECT_GT(Knots(PathOf(id))[1].y, 1);
}

TEST_F(PathJourney, AReopenedDraftAndAPublishedGameShowTheSamePaths) {
    PutPath({{0, 0, -8}, {0, 0, 0}});
    RunInChild([&] {
        EditWithPaths();
        OpenForEditing({0, 0, -4});
        QuickTap({6, 0, 4});
        app.Wait(1);
    });
    Reopen();
    app.Wait(0.3);
    const auto paths = X_Assets::GetAssetsWithPower<X_TerrainSpline>();
    ASSERT_EQ(paths.size(), 1);
    EXPECT_EQ(paths.front()->TerrainSpline->Spline().Count(), 3);
    EXPECT_EQ(PaintAt({0, 0, -4}), 255);
    EXPECT_GT(PaintAt({5, 0, 3.5f}), 200);
}

TEST_F(PathJourney, APublishedGameIsPaintedAsItWasBuilt) {
    PutPlayer({-30, 0, 0});
    PutPath({{0, 0, -8}, {0, 0, 0}}, false, "6");
    Play();
    app.Wait(0.3);
    EXPECT_EQ(PaintAt({2.4f, 0, -4}), 255);
    EXPECT_EQ(PaintAt({5, 0, -4}), 0);
}

}  // namespace
}  // namespace tavrik
