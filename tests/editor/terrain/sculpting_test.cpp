/*
 * Sculpts the ground through the editor's terrain tools, mostly by real presses on the screen, and
 * measures the result as ground heights, prop positions and undo steps. A test opens the editor,
 * then the tools, then holds the brush on a place. The same hill is followed into a test play, a
 * reopened game and a published copy. Heights are read from GroundHeight, while the drawn chunks
 * are checked separately through Ground::Draw.
 */
#include "assets/gameplay/characters/x_faction_asset.h"
#include "backend/graphql/game_data_fetcher.h"
#include "editor/selection/select_and_drag.h"
#include "editor/terrain/terraforming_controls.h"
#include "engine/io/files.h"
#include "engine/io/picture.h"
#include "engine/platform/host.h"
#include "engine/render/mesh_renderer.h"
#include "game/scenes/async_scene_loader.h"
#include "multiplayer/connection/host_options.h"
#include "tests/editor/editor_journey.h"
#include "tests/support/test_world.h"
#include "ui/menu/shell/main_menu_ui.h"
#include "ui/publishing/publish_screen.h"
#include "world/ground/ground.h"
#include "world/ground/ground_draw.h"
#include "world/ground/ground_height.h"

namespace tavrik {
namespace {

/// The origin is where four chunks meet.
class Sculpting : public EditorJourney {
protected:
    void OpenTools() {
        app.Tap("OpenGameMenu");
        app.Tap("OpenTerrain");
    }
    // Aims at the ground's present height, so a second stroke at the same place meets the top of
    // the hill and not a point inside it.
    void Hold(Vector3 place, double seconds) {
        app.Press(PointAt(place.WithY(HeightAt(place))));
        app.Wait(seconds);
        Drop();
    }
    void TypeInto(const std::string& widget, const std::string& number) {
        app.Tap(widget + "/Field");
        app.Type(number);
        app.Key("Return");
    }
    static float HeightAt(Vector3 place) { return GroundHeight::GetHeightAtWorldPosExact(place.XZ()); }

    /// Whether drawing the whole ground anew leaves every chunk as it is.
    static bool ChunksAreUpToDate() {
        // Normals are gathered along with positions, so wrong shading along a seam between chunks
        // counts as a difference too.
        const auto shapes = [] {
            std::vector<Vector3> all;
            for (const GroundChunk* chunk : Ground::Draw->AllChunks()) {
                const Mesh& mesh = *chunk->MeshRend->mesh;
                all.insert(all.end(), mesh.positions.begin(), mesh.positions.end());
                all.insert(all.end(), mesh.normals.begin(), mesh.normals.end());
            }
            return all;
        };
        // The copy has to be taken before the redraw, which replaces what is shown. The comparison
        // is exact, without tolerance.
        const std::vector<Vector3> shown = shapes();
        Ground::Draw->GenerateGroundMesh();
        return shown == shapes();
    }
};

TEST_F(Sculpting, HillLiftsAPropAndOneUndoRestoresBoth) {
    Put("x_crate", {0, 0, 0});
    Edit();
    OpenTools();
    TerraformingControls::SetSize(24);
    Hold({}, 0.5);
    const float firstHill = HeightAt({});
    // The default strength 0.45, held for half a second at the default terrain height of 12, gives
    // 2.7.
    EXPECT_NEAR(firstHill, 0.45f * 0.5f * 12, 0.3f);
    EXPECT_NEAR(PlaceOf(1).y, firstHill, 0.01f);
    // The press lands where the crate stands, yet the open tool keeps it from being selected.
    EXPECT_FALSE(SelectAndDrag::SelectedAsset);
    // With a brush of size 24, a point 28 away is out of reach.
    EXPECT_EQ(HeightAt({28, 0, 0}), 0);
    EXPECT_TRUE(ChunksAreUpToDate());
    // Ground and crate moved together in a single step.
    EXPECT_EQ(UndoSteps(), 1);

    // A test play makes the assets anew, and the step must still find them.
    StartTestPlay();
    EXPECT_FALSE(TerraformingControls::IsControlled);
    StopTestPlay();
    EXPECT_EQ(HeightAt({}), firstHill);
    Undo();
    EXPECT_EQ(HeightAt({}), 0);
    EXPECT_EQ(PlaceOf(1), Vector3::Zero);
}

TEST_F(Sculpting, PlayerStandsOnTheHillAfterReopening) {
    RunInChild([&] {
        Edit();
        OpenTools();
        TypeInto("BrushSize", "32");
        TypeInto("BrushStrength", "1.1");
        // At the rate of the first test this would give 1.1 * 3 * 12 = 39.6, so the 12 expected
        // below is the ceiling where growth stops.
        Hold({}, 3);
        EXPECT_TRUE(ChunksAreUpToDate());
    });
    Reopen();
    EXPECT_NEAR(HeightAt({}), 12, 0.01f);
    StartTestPlay();
    // Starts one unit above the hilltop and leaves two seconds to fall. Without solid ground at 12
    // the player would sink past the tolerance.
    MovePlayerTo({0, 13, 0});
    app.Wait(2);
    EXPECT_NEAR(Player().transform->Position().y, 12, 0.2f);
}

TEST_F(Sculpting, APublishedHillIsPlayedOnAsItWasBuilt) {
    RunInChild([&] {
        Edit();
        OpenTools();
        TypeInto("BrushSize", "32");
        TypeInto("BrushStrength", "1.1");
        Hold({}, 3);
        app.Tap("TerraformingPage/Header/Back");
        app.Tap("GameMain/Close");

        const std::string cover = JoinPath(DataFolder(), "cover.png");
        WriteFile(cover, EncodePng(Picture(300, 200, {90, 160, 60, 255})));
        // The file chooser's answer has to be in place before UploadCover is tapped.
        HeadlessHost::Get().fileToChoose = cover;
        app.Tap("OpenPublish");
        app.Tap("UploadCover");
        app.Until("CoverFrame/Cover");
        app.Tap("PublishGame");
        app.Until("PublishAnonymously");
        app.Tap("PublishAnonymously");
        app.Tap("GameTitle");
        app.Type("Hill top");
        app.Tap("GameDescription");
        app.Type("Climb it.");
        app.Tap("Genre");
        app.Tap("Adventure");
        app.Tap("ChooseCover");
        app.Until("Cover0/Chosen");
        app.Tap("SubmitGame");
        app.Until("ShareGame");
        // The id is known only once publishing is done, hence the wait for ShareGame first.
        const std::string id = MainMenuUI::PublishScreen()->CachedPublishedGame.value().id;

        // As anyone else would: what the server hands out, heightmap and all.
        AsyncSceneLoader::Play(Await(GameDataFetcher::FetchGameDataById(id)).Data.value(), {});
        AwaitRun();
        EXPECT_NEAR(HeightAt({}), 12, 0.01f);
        MovePlayerTo({0, 13, 0});
        app.Wait(2);
        EXPECT_NEAR(Player().transform->Position().y, 12, 0.2f);
    });
}

TEST_F(Sculpting, WeakBrushBuildsASlopeNotTerraces) {
    Edit();
    OpenTools();
    TerraformingControls::SetSize(16);
    TerraformingControls::SetStrength(0.25f);
    Hold({}, 0.6);
    // Compares neighbours from 2 and 4 up to 10 and 12. The strict comparison fails on a terrace,
    // where two neighbours are equally high.
    for (float x = 2; x < 12; x += 2) {
        EXPECT_GT(HeightAt({x, 0, 0}), HeightAt({x + 2, 0, 0})) << x;
    }
}

TEST_F(Sculpting, ToolsLowerLevelAndSmooth) {
    Edit();
    OpenTools();
    Hold({}, 0.6);
    const float peak = HeightAt({});

    app.Tap("Tools/Subtract");
    Hold({}, 0.2);
    EXPECT_LT(HeightAt({}), peak - 0.5f);
    // Brings the full peak back, so that smoothing is measured on the same hill as lowering.
    Undo();

    app.Tap("Tools/Smooth");
    std::vector<float> smoothed;
    // Each strength starts from the same hill thanks to the undo. The two results have to lie
    // within 0.15, so strength hardly matters to smoothing.
    for (const float strength : {0.25f, 1.1f}) {
        TerraformingControls::SetStrength(strength);
        Hold({}, 0.2);
        smoothed.push_back(HeightAt({}));
        Undo();
    }
    EXPECT_LT(smoothed[0], peak - 0.5f);
    EXPECT_NEAR(smoothed[0], smoothed[1], 0.15f);

    app.Tap("Tools/Flat");
    app.Tap("Brushes/Plateau");
    // The stroke starts on the peak and stops at x 3, yet the ground at x 6 ends at the peak's
    // height: the brush reaches past its centre and levels to where it began.
    app.Press(PointAt({0, peak, 0}));
    Glide(PointAt({3, peak, 0}));
    app.Wait(0.5);
    Drop();
    EXPECT_NEAR(HeightAt({6, 0, 0}), peak, 0.1f);
}

TEST_F(Sculpting, OnlyAStrokeThatChangesTheGroundIsAStep) {
    Edit();
    OpenTools();
    // This press begins on a button and only then glides over the ground, so it is no stroke.
    app.Press(app.PointOn("Tools/Add"));
    Glide(PointAt({}));
    Drop();
    app.Tap("Tools/Subtract");
    // Ground at 0 cannot go lower, so nothing changes and no step is added.
    Hold({}, 0.2);
    EXPECT_EQ(HeightAt({}), 0);
    EXPECT_EQ(UndoSteps(), 0);

    app.Tap("Tools/Add");
    app.Press(PointAt({}));
    app.Wait(0.2);
    // Ends the stroke while the pointer is still down. The later release may neither raise the
    // hill nor add a second step.
    TerraformingControls::EndControls();
    const float hill = HeightAt({});
    Drop();
    EXPECT_EQ(HeightAt({}), hill);
    EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(Sculpting, BrushSettingsUndo) {
    Edit();
    OpenTools();
    TypeInto("BrushSize", "20");
    // A strength of 9 is cut to the maximum of 1.1. Each field adds its own step, hence two undos.
    TypeInto("BrushStrength", "9");
    EXPECT_EQ(TerraformingControls::Size(), 20);
    EXPECT_FLOAT_EQ(TerraformingControls::Strength(), 1.1f);
    Undo();
    Undo();
    EXPECT_EQ(TerraformingControls::Size(), 6);
    EXPECT_FLOAT_EQ(TerraformingControls::Strength(), 0.45f);
    EXPECT_TRUE(app.IsVisible("6"));
}

TEST_F(Sculpting, TerrainHeightScalesTheHillsAndUndoes) {
    Put("x_crate", {0, 0, 0});
    Edit();
    OpenTools();
    Hold({}, 0.4);
    const float hill = HeightAt({});
    app.Tap("TerraformingPage/Header/Back");
    app.Tap("OpenStyles");
    app.Tap("GroundTab");
    app.Wait(0.3);
    app.TurnWheel(app.PointOn("TopTextures"), -20);
    TypeInto("TerrainHeight", "24");
    // Doubling the terrain height from 12 to 24 doubles the hill, and the crate on it rises as
    // well.
    EXPECT_NEAR(HeightAt({}), 2 * hill, 0.01f);
    EXPECT_NEAR(PlaceOf(1).y, 2 * hill, 0.01f);
    Undo();
    EXPECT_NEAR(HeightAt({}), hill, 0.01f);
    EXPECT_NEAR(PlaceOf(1).y, hill, 0.01f);
}

}  // namespace
}  // namespace tavrik
