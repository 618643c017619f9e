/*
 * Drives the running app through saving, quitting and resuming, for drafts in the editor and for
 * progress in a play. The fixture puts a draft on the disk, opens it or a game through the scene
 * loader, and waits until the scene has settled before a test touches it. Scenes are mostly
 * compared as maps from asset id to a line of text, taken from the live scene, from a snapshot in
 * memory or from the stored draft. Saves run beside the app's frames, so tests await a save or the
 * save queue before they read or replace a file that it may still be writing.
 */
#include <gmock/gmock.h>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/gameplay/items/x_inventory.h"
#include "assets/model/x_assets.h"
#include "assets/parts/asset_indicators.h"
#include "assets/parts/faction_circle.h"
#include "assets/parts/x_asset_transform.h"
#include "assets/vehicles/x_mount.h"
#include "backend/accounts/authenticator.h"
#include "backend/graphql/game_data_fetcher.h"
#include "backend/graphql/queries.h"
#include "catalogue/elements/game_element_cache.h"
#include "controls/cameras/cameras.h"
#include "core/config/web_constants.h"
#include "engine/input/input_feed.h"
#include "engine/io/files.h"
#include "engine/io/gzip.h"
#include "engine/io/picture.h"
#include "engine/net/http.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tasks/clock.h"
#include "game/loadouts/load_out_manager_creator.h"
#include "game/loadouts/load_out_manager_player.h"
#include "game/play/game_manager.h"
#include "game/play/play_savegame_controller.h"
#include "game/play/scene.h"
#include "game/scenes/async_scene_loader.h"
#include "game/scenes/scene_controller.h"
#include "game/scenes/scene_settings.h"
#include "game/scenes/scene_snapshot.h"
#include "multiplayer/connection/host_options.h"
#include "savegames/cloud/game_copy_util.h"
#include "savegames/drafts/draft_utils.h"
#include "savegames/drafts/drafts_metadata_controller.h"
#include "savegames/records/play_savegame.h"
#include "savegames/records/save_game.h"
#include "savegames/records/savers.h"
#include "savegames/save_game_controller.h"
#include "savegames/save_queue.h"
#include "tests/journeys/journey.h"
#include "ui/framework/loading/loading_screen.h"
#include "ui/framework/ui_manager.h"
#include "ui/game/gui.h"
#include "ui/game/play/play_buttons.h"
#include "ui/menu/build_screen/remote_play_menu_panel.h"
#include "world/ground/ground.h"
#include "world/ground/ground_height.h"

namespace tavrik {
namespace {

class Saving : public Journey {
protected:
    // One id for the whole fixture: a second PutDraft replaces the first, and StoredDraft reads
    // whatever was written last under it.
    static constexpr const char* DraftId = "draft";

    // Authentication and the element cache must both be ready before a draft or game is opened, so
    // tests call this before anything else that touches the app.
    void Launch() {
        Start();
        app.Until([] { return Authenticator::IsAuthenticationComplete && GameElementCache::Instance(); });
    }

    // Reads a baked sample game from beside the executable and gives it the draft's id. It also
    // writes the game's height map to the draft's path, since the terrain is kept outside the
    // savegame's text; PutDraft alone would leave a draft without it.
    static SaveGame SkySteps() {
        const std::string folder = JoinPath(ExecutableFolder(), "../baked/games/sky-steps");
        SaveGame savegame = *SaveGameController::GetSaveGameFromJson(Gunzip(ReadFile(JoinPath(folder, "savegame.gz"))));
        savegame.id = DraftId;
        WriteFile(DraftUtils::HeightMapPath(DraftId), ReadFile(JoinPath(folder, "heightmap.png")));
        return savegame;
    }
    static void PutDraft(const SaveGame& savegame) { WriteFile(DraftUtils::DraftFilePath(DraftId), savegame.ToText()); }
    // Parses what is stored rather than what the controller holds in memory, so it shows only what
    // a save has really written.
    static SaveGame StoredDraft() {
        return *SaveGameController::GetSaveGameFromJson(Await(SaveGameController::GetLocalDraftJson(DraftId)));
    }

    // Returns while the scene is still loading. Tests that look at a half-built scene, or expect
    // the opening to fail, use this one, because OpenDraft waits for an editor that a failed
    // opening does not reach.
    void BeginOpeningDraft() {
        GameData draft;
        draft.id = DraftId;
        AsyncSceneLoader::BuildDraft(draft, true);
    }
    void OpenDraft() {
        BeginOpeningDraft();
        UntilSettled(GuiSubstate::EditorActive);
    }
    void PlaySkySteps() {
        AsyncSceneLoader::Play(*Await(GameDataFetcher::FetchGameDataBySlug("sky-steps")).Data, {});
        UntilSettled(GuiSubstate::PlayPlay);
    }
    // The substate alone is not enough: assets may still be instantiated over later frames or the
    // loading screen may still cover the scene, and a lookup by slug could then miss an asset.
    void UntilSettled(GuiSubstate substate) {
        app.Until([=] {
            return Gui::SubState == substate && !LoadingScreen::IsVisible() && !SceneController::IsLoading() &&
                   !SceneController::IsAsyncInstantiationRunning;
        });
    }
    // Waits until the game is gone from the scene, so that the next opening starts from the menu
    // and not on top of the old scene.
    void Leave() {
        AsyncSceneLoader::BackToMenu();
        app.Until([] { return !GameManager::IsActiveInScene() && !LoadingScreen::IsVisible(); });
    }

    /// Slug and place by id, with the parts of composites.
    static std::map<int, std::string> Layout(const std::vector<SaveGameSceneAsset>& records) {
        std::map<int, std::string> layout;
        for (const SaveGameSceneAsset& record : records) {
            if (record.slug != "x_style_all") {
                // The shift by 300 keeps x and z positive: -0.001 and 0.001 both come out as
                // 300.00, where unshifted the first could read -0.00 and make equal places differ.
                const Vector3 at = record.position;
                // Appends rather than assigns, so two records with the same id give a doubled text
                // that does not match a single one.
                layout[record.id] += Format("{0} {1:0.00} {2:0.00} {3:0.00} x{4:0.00} {5}", record.slug, at.x + 300,
                                            at.y, at.z + 300, record.createdScale.x, record.isPlayable);
                // Parts are listed flat beside their composite, under their own ids. If an id is
                // already in the map, merge keeps the entry that is there.
                layout.merge(Layout(record.savedCompositeChildren));
            }
        }
        return layout;
    }
    // Takes a fresh snapshot instead of reading the one in force, so it shows the scene as it
    // stands now, saved or not.
    static std::map<int, std::string> LiveLayout() {
        return Layout(SceneSnapshot::CreateNewSnapshot("")->SaveGame->assetsInScene);
    }
    // Counts as one edit but changes nothing in the scene, and its undo does nothing. A test that
    // needs a real change makes it before calling this.
    static void Edit() {
        SaveGameController::RegisterEdit();
        SaveGameController::AddUndoCommand(
            std::make_shared<GenericUndoCommand>([] {}, UndoDescriptionConstants::Terrain));
    }
};

// The child makes its edits and ends without asking for a save. The draft is not put on the disk
// again afterwards, as that would overwrite what has to come back. An asset, a height pixel and a
// scene setting are changed, because each is a different part of what a draft holds.
TEST_F(Saving, EditsComeBackAfterQuittingWithoutASave) {
    RunInChild([&] {
        Launch();
        PutDraft(SkySteps());
        OpenDraft();
        X_Assets::GetAssetBySlug("x_crate")->transform->SetPosition({7, 8, 9});
        Ground::Height->SetPixelHeight(3, 4, 1);
        Scene::SetGravity(0.5f);
        Edit();
    });
    Launch();
    OpenDraft();
    // Looked up by place, so the check does not depend on which of several crates a lookup by slug
    // finds first.
    EXPECT_EQ(X_Assets::GetClosestAssetOfTypeToPoint({7, 8, 9}, "x_crate")->transform->Position(), Vector3(7, 8, 9));
    EXPECT_EQ(Ground::Height->GetPixelHeight(3, 4), 1);
    EXPECT_EQ(Scene::Settings.Gravity(), 0.5f);
    // The count survives the restart as well: one edit was made, and reopening neither loses it
    // nor adds another.
    EXPECT_EQ(SaveGameController::EditCounts, 1);
}

// Takes one picture with the marks in the scene, then hides them by hand and takes another. If the
// two are the same, the first had already left them out.
TEST_F(Saving, ADraftsPictureLeavesOutTheEditorsMarks) {
    Launch();
    PutDraft(SkySteps());
    OpenDraft();
    app.Wait(0.5);
    // The rings under characters and the badges over the goal.
    std::vector<Ref<SceneObject>> marks;
    // An entry may be null, hence the empty lists below for an asset that is not there.
    for (X_Asset* asset : X_Assets::Assets.Values()) {
        for (const auto& ring :
             asset ? asset->GetComponentsInChildren<FactionCircle>() : std::vector<Ref<FactionCircle>>()) {
            marks.emplace_back(ring->sceneObject);
        }
        for (const auto& badge :
             asset ? asset->GetComponentsInChildren<Canvas3DUi>() : std::vector<Ref<Canvas3DUi>>()) {
            marks.emplace_back(badge->sceneObject);
        }
    }
    // Without marks the two pictures would agree whatever the code does, and the test would prove
    // nothing.
    ASSERT_GE(marks.size(), 2u);

    // The draft's cover is taken as this is.
    const std::string taken = SceneSnapshot::TakeRenderTextureScreenshot(Cameras::ActiveCamera);
    for (const Ref<SceneObject>& mark : marks) {
        EXPECT_TRUE(mark->IsActiveSelf()) << "the editor shows it again";
        mark->SetActive(false);
    }
    const std::string clean = SceneSnapshot::TakeRenderTextureScreenshot(Cameras::ActiveCamera);
    // Two pictures that both failed would be empty and therefore equal.
    ASSERT_FALSE(clean.empty());
    // Compared inside EXPECT_TRUE, so that a failure does not print the bytes of two pictures.
    EXPECT_TRUE(taken == clean);
}

// Where the processor draws, reading a picture back in the frame that draws it keeps the main thread waiting until the
// last pixel is done, which made a frame that a creator feels at every save and every test play's picture.
TEST_F(Saving, ACoverIsReadBackFramesAfterTheSaveThatDrawsItAndShowsTheSceneAsSaved) {
    Launch();
    PutDraft(SkySteps());
    OpenDraft();
    app.Wait(0.5);
    // Taken before the statistics are read, so that its own drawing and reading back are not
    // counted below.
    const std::string drawnNow = SceneSnapshot::TakeRenderTextureScreenshot(Cameras::ActiveCamera);
    const DrawStatistics before = Graphics::Statistics();
    // The app takes no step between this call and the two checks after it, so the counters show
    // just what the save does before it first returns.
    const Task<bool> saving = SaveGameController::ForceSave(true);
    EXPECT_GT(Graphics::Statistics().drawCalls, before.drawCalls) << "the cover is drawn in the save's frame";
    EXPECT_EQ(Graphics::Statistics().readBacks, before.readBacks) << "but not read back in it";
    app.Until([&] { return saving.IsDone(); });
    ASSERT_TRUE(saving.Result());
    EXPECT_TRUE(ReadFile(DraftUtils::CoverPicturePath(DraftId)) == drawnNow) << "it is on the disk when the save ends";
}

TEST_F(Saving, ATestPlaysFirstPictureIsReadBackInALaterFrameThanItIsDrawnIn) {
    Launch();
    PutDraft(SkySteps());
    OpenDraft();
    // The save that the play begins with draws the cover here, and reads it back in the play's first frames.
    EditorPlayButton::StartTestPlay();
    // The file's appearance ends the loop below, which makes the frame that wrote the picture the
    // last one counted.
    const std::string first = SaveGameController::ScreenshotFilePath(3);
    std::vector<int> drawnIn;
    // Holds the latest read-back, because the cover's own falls in these frames too. If none is
    // seen it stays at -1, and the comparison with the drawing frame fails.
    int lastReadIn = -1;
    // Bounded, so that a picture that is not written fails the check after the loop instead of
    // hanging the test.
    for (int frame = 0; frame < 300 && !FileExists(first); ++frame) {
        const DrawStatistics before = Graphics::Statistics();
        app.Step();
        if (Graphics::Statistics().drawCalls > before.drawCalls) {
            drawnIn.push_back(frame);
        }
        if (Graphics::Statistics().readBacks > before.readBacks) {
            lastReadIn = frame;
        }
    }
    ASSERT_TRUE(FileExists(first));
    // The cover was drawn before the loop began, so the one frame left that draws is the picture's
    // own.
    ASSERT_EQ(drawnIn.size(), 1u) << "the play's first picture, once";
    EXPECT_GT(lastReadIn, drawnIn[0]);
    const Picture picture = DecodePicture(ReadFile(first));
    EXPECT_EQ(picture.width, 1024);
    EXPECT_EQ(picture.height, 1024);
}

// Checks both triggers of a save by the edit count in the stored draft: about thirty seconds after
// an edit, or at once with the eleventh unsaved edit.
TEST_F(Saving, ATemplateBecomesADraftThatSavesAfterAPauseOrManyEdits) {
    Launch();
    GameTemplateData empty;
    empty.savegame = "savegame-d1a9ae6862f73aa151ad76fd7e759b03";
    AsyncSceneLoader::BuildTemplate(empty);
    UntilSettled(GuiSubstate::EditorActive);
    const std::string id = GameManager::CurrentGame->id;
    // Reads the stored draft anew at each call, as the count in memory runs ahead of it between
    // saves.
    const auto storedEdits = [&] {
        return SaveGameController::GetSaveGameFromJson(Await(SaveGameController::GetLocalDraftJson(id)))->editCounts;
    };
    // Lets the new draft's first save and its sending end, so that the counts below start from a
    // stored zero.
    app.UntilAtRealPace(
        [&] { return !DraftsMetaDataController::Instance().GetLocalDraftWithId(id)->HasUnsentEdits(); });
    EXPECT_TRUE(FileExists(DraftUtils::CoverPicturePath(id)));

    Edit();
    // The save is due between 29 and 30.5 seconds after the edit: the first look still finds 0,
    // the second finds 1.
    app.Wait(29);
    EXPECT_EQ(storedEdits(), 0);
    app.Wait(1.5);
    EXPECT_EQ(storedEdits(), 1);
    // Ten more edits leave the stored count at 1. The eleventh brings the save, which stores 1 +
    // 11 = 12.
    for (int edit = 1; edit <= 11; ++edit) {
        Edit();
        app.Step();
        EXPECT_EQ(storedEdits(), edit < 11 ? 1 : 12);
    }

    // An undo that is the eleventh is saved with what it undid.
    for (int edit = 1; edit <= 10; ++edit) {
        SaveGameController::RegisterEdit();
        // This undo registers an edit itself, unlike the one in Edit, so that undoing can be the
        // edit that sets off the save.
        SaveGameController::AddUndoCommand(std::make_shared<GenericUndoCommand>(
            [] { SaveGameController::RegisterEdit(); }, UndoDescriptionConstants::Terrain));
    }
    // The count in memory is now 12 + 10 = 22, one edit short of a save, so the disk still has 12.
    EXPECT_EQ(storedEdits(), 12);
    SaveGameController::Undo();
    app.Step();
    // The undo ran its command, which was the eleventh edit: 12 + 11 = 23.
    EXPECT_EQ(storedEdits(), 23);
}

// Adds records whose slug the app does not know, and checks that saving keeps them both while the
// scene is still being built and after a restore from the snapshot.
TEST_F(Saving, WhatTheSceneDoesNotHoldStaysInTheDraft) {
    Launch();
    SaveGame draft = SkySteps();
    for (const int id : {901, 902}) {
        // The reference is good only until the vector grows again, so each turn takes its own and
        // finishes with it.
        SaveGameSceneAsset& unknown = draft.assetsInScene.emplace_back(draft.assetsInScene.back());
        unknown.id = id;
        unknown.slug = "x_from_a_later_version";
        unknown.position.x = 200;
        // A Guid of its own, so that the behaviour graph added below belongs to this record and
        // not to the one it was copied from.
        unknown.Guid = GraphGuid::New();
        draft.BehaviourGraphData.push_back({unknown.Guid, GraphGuid::New(), {{{}, {5, 5}, "{}"}}});
    }
    draft.AuthoringGraphData.push_back({{5, 5}, "{}"});
    PutDraft(draft);
    // Compares with the draft as the test wrote it, not with the scene, which cannot show the
    // unknown records.
    const auto expectWhole = [&] {
        EXPECT_TRUE(Await(SaveGameController::ForceSave(false)));
        const SaveGame stored = StoredDraft();
        EXPECT_THAT(Layout(stored.assetsInScene), testing::ContainerEq(Layout(draft.assetsInScene)));
        // These are the graphs added above and no others, so the counts also rely on the baked
        // game bringing none of its own.
        EXPECT_EQ(stored.BehaviourGraphData.size(), 2u);
        EXPECT_EQ(stored.AuthoringGraphData.size(), 1u);
    };

    BeginOpeningDraft();
    app.Until([] { return Gui::IsBuildMode(); });
    // Makes sure that the first save really falls into the loading, with assets still waiting to
    // be instantiated. If the queue were empty, the check after it would only repeat the one at
    // the end.
    ASSERT_FALSE(SceneController::AssetsToInstantiateAsync.empty());
    expectWhole();
    // Rebuilds the scene from the snapshot that the save has just made, so the unknown records
    // must be in that snapshot too, not just in the file.
    SceneController::RestoreSnapshot(SaveGameController::CurrentSnapshot, true);
    UntilSettled(GuiSubstate::EditorActive);
    expectWhole();
}

// Every field of every record goes through the scene and back: a draft that was saved once, opened again and saved
// without an edit writes each record text for text as it was.
TEST_F(Saving, ASavedDraftOpenedAndSavedAgainWritesTheSameRecords) {
    Launch();
    PutDraft(SkySteps());
    // Each call opens what the call before it stored. The first therefore turns the baked text
    // into the app's own, and only texts written by the app are compared.
    const auto saved = [this] {
        OpenDraft();
        EXPECT_TRUE(Await(SaveGameController::ForceSave(false)));
        Leave();
        std::map<int, std::string> byId;
        for (const SaveGameSceneAsset& record : StoredDraft().assetsInScene) {
            // The style's stand-in is made afresh at each opening, under a new id.
            if (record.slug != "x_style_all") {
                byId[record.id] = ToJsonText(record, JsonMode::Fields);
            }
        }
        return byId;
    };
    const auto first = saved();
    // Guards against two empty maps, which would be equal as well.
    EXPECT_GT(first.size(), 20u);
    EXPECT_THAT(saved(), testing::ContainerEq(first));
}

TEST_F(Saving, ASnapshotStaysAsItWasTakenWhileTheSceneAndLaterSavesMoveOn) {
    Launch();
    PutDraft(SkySteps());
    OpenDraft();
    ASSERT_TRUE(Await(SaveGameController::ForceSave(false)));
    // The shared pointer keeps this snapshot alive after the second save has put another in force.
    const std::shared_ptr<Snapshot> first = SaveGameController::CurrentSnapshot;
    const auto taken = Layout(first->SaveGame->assetsInScene);
    const Ref<X_Asset> crate = X_Assets::GetAssetBySlug("x_crate");
    const Ref<X_Asset> oak = X_Assets::GetAssetBySlug("x_oak");
    crate->transform->SetPosition({7, 8, 9});
    // A move and a removal together: the old snapshot must keep both the crate's old place and the
    // oak.
    X_Assets::RemoveAsset(oak, false);
    ASSERT_TRUE(Await(SaveGameController::ForceSave(false)));

    EXPECT_EQ(Layout(first->SaveGame->assetsInScene), taken);
    // The live asset's record follows the second save. Were it the same object as the record in
    // the first snapshot, the layout compared above would have changed with it.
    EXPECT_EQ(crate->SavegameAsset->position, Vector3(7, 8, 9));
    EXPECT_EQ(Layout(StoredDraft().assetsInScene), LiveLayout());
}

// While a restore is under way no snapshot can be taken, and a save then stores the one in force again: it must not
// change that one, which an earlier save may still be writing.
TEST_F(Saving, ASaveThatCannotTakeASnapshotLeavesTheOneInForceAsItWas) {
    Launch();
    PutDraft(SkySteps());
    OpenDraft();
    ASSERT_TRUE(Await(SaveGameController::ForceSave(false)));
    const std::shared_ptr<Snapshot> first = SaveGameController::CurrentSnapshot;
    const std::string taken = first->SaveGame->ToText();
    // Makes the count in memory differ from the snapshot's, so that the stored draft can be told
    // from the snapshot it was made from.
    SaveGameController::RegisterEdit();
    // Not waited for: the save on the next line has to fall into the restore.
    Gui::RestoreSnapshot(true);
    ASSERT_TRUE(Await(SaveGameController::ForceSave(false)));

    EXPECT_TRUE(first->SaveGame->ToText() == taken) << "The snapshot that was written first has changed";
    // The new count went into the file, while the snapshot kept the old one.
    EXPECT_EQ(StoredDraft().editCounts, first->SaveGame->editCounts + 1);
    EXPECT_EQ(Layout(StoredDraft().assetsInScene), Layout(first->SaveGame->assetsInScene));
    UntilSettled(GuiSubstate::EditorActive);
}

// Plays, changes the scene and goes back to editing three times. Each round is held against the
// layout taken before the first, so a small drift would show even if no single round made much of
// one.
TEST_F(Saving, TestPlaysLeaveNoTrace) {
    Launch();
    PutDraft(SkySteps());
    OpenDraft();
    const auto edited = LiveLayout();
    // Restores with and without resetting the static assets, and once more with it after a restore
    // that left them alone.
    for (const bool resetStaticAssets : {true, false, true}) {
        SaveGameController::ForceSave(false);
        Gui::ChangeSubState(GuiSubstate::EditorSelect);
        UntilSettled(GuiSubstate::EditorPlay);
        X_Assets::CurrentPlayerAsset->transform->SetPosition({0, 2.1f, 4.5f});
        for (const char* slug : {"x_oak", "x_sheep", "x_campsite"}) {
            X_Assets::RemoveAsset(X_Assets::GetAssetBySlug(slug), false);
        }
        app.Wait(2);
        // Shows that the play did change something; otherwise there would be no trace to leave.
        EXPECT_GT(GameManager::Score, 0);

        Gui::ChangeSubState(GuiSubstate::EditorActive);
        Gui::RestoreSnapshot(resetStaticAssets);
        // As if the app were put away at this very moment.
        SaveGameController::ForceSave(false);
        UntilSettled(GuiSubstate::EditorActive);
        app.Wait(1);
        // Both the scene and the disk are checked, as the save made during the restore could store
        // the played scene even if the editor shows the right one.
        EXPECT_EQ(LiveLayout(), edited);
        EXPECT_EQ(Layout(StoredDraft().assetsInScene), edited);
    }
}

TEST_F(Saving, ADamagedDraftSaysSoAndIsLeftAlone) {
    Launch();
    // Cut after 500 characters, the text ends in the middle of its JSON and cannot be parsed.
    const std::string torn = SkySteps().ToText().substr(0, 500);
    WriteFile(DraftUtils::DraftFilePath(DraftId), torn);
    BeginOpeningDraft();
    app.Until("This draft's file is damaged and cannot be opened. It has been left as it is.");
    app.Until([] { return !GameManager::IsActiveInScene() && !LoadingScreen::IsVisible(); });
    // The raw text is compared, since a damaged draft cannot be read as a savegame.
    EXPECT_EQ(Await(SaveGameController::GetLocalDraftJson(DraftId)), torn);
}

TEST_F(Saving, AGameWhoseFilesAreMissingLeadsBackToTheMenu) {
    Launch();
    // Each turn fetches the game afresh and spoils one of its two files, so the other is still
    // there and the failure comes from the one under test.
    for (std::string GameData::* file : {&GameData::savegame, &GameData::heightmap}) {
        GameData game = *Await(GameDataFetcher::FetchGameDataBySlug("sky-steps")).Data;
        game.*file = "missing";
        AsyncSceneLoader::Play(game, {});
        app.Until("This game could not be loaded. Check your connection and try again.");
        app.Until([] { return !GameManager::IsActiveInScene() && !LoadingScreen::IsVisible(); });
        // The message has to go before the next turn, or its text would satisfy that turn's wait
        // at once.
        app.Tap("OK");
        app.UntilGone("OK");
    }
}

TEST_F(Saving, ProgressResumesAndAWinStartsAfresh) {
    Launch();
    PlaySkySteps();
    const auto coins = [] { return X_Assets::GetAssetsBySlug("x_coin", true).size(); };
    const size_t allCoins = coins();
    // Sets the player down further along the course, where the play collects one coin. That gives
    // a score, a place and a missing coin to look for after resuming.
    X_Assets::CurrentPlayerAsset->transform->SetPosition({0, 5.2f, 25.5f});
    app.Wait(6);
    const float score = GameManager::Score;
    ASSERT_GT(score, 0);
    // No save is asked for here: the progress must be kept by the play itself.
    Leave();

    PlaySkySteps();
    EXPECT_EQ(GameManager::Score, score);
    EXPECT_NEAR(X_Assets::CurrentPlayerAsset->transform->Position().z, 25.5f, 0.5f);
    app.Wait(1);
    EXPECT_EQ(coins(), allCoins - 1);
    // Puts the player at the goal. The win must clear the progress, so the next play has no score
    // and all its coins again.
    X_Assets::CurrentPlayerAsset->transform->SetPosition({22.5f, 10.6f, 56});
    app.Until([] { return Gui::SubState == GuiSubstate::PlayVictory; });
    Leave();

    PlaySkySteps();
    EXPECT_EQ(GameManager::Score, 0);
    EXPECT_EQ(coins(), allCoins);
}

TEST_F(Saving, AFarAssetGetsItsProgressAndATornFileCountsAsNone) {
    Launch();
    GameData game = *Await(GameDataFetcher::FetchGameDataBySlug("sky-steps")).Data;
    const auto savegame = std::make_shared<SaveGame>(SkySteps());
    // A copy of one of the game's coins with an id, a Guid and a place of its own, well away from
    // the course.
    SaveGameSceneAsset far = *std::ranges::find(savegame->assetsInScene, "x_coin", &SaveGameSceneAsset::slug);
    far.id = 900;
    far.Guid = GraphGuid::New();
    far.position = {60, 30, 0};
    savegame->assetsInScene.push_back(far);
    PlaySavegame progress{.GameVersion = game.contentVersion};
    // The progress is written by hand and says that the far coin is picked. A coin that is gone
    // thus means the file was used, and one that is there means it counted as none.
    progress.SavegameAssets.push_back({.Id = far.id, .Slug = far.slug, .Pos = far.position, .Scale = Vector3::One});
    progress.SavegameAssets[0].SaveValue("IsPicked", true);
    const std::string path = PlaySavegameController::SavegamePath() + game.id + ".json";
    const auto isFarCoinThere = [&] {
        AsyncSceneLoader::Play(game, {}, savegame);
        UntilSettled(GuiSubstate::PlayPlay);
        app.Wait(1);
        const bool isThere = X_Assets::GetAssetById(far.id).IsAlive();
        Leave();
        // The play may still be saving after it is left. Without this wait, a late write could
        // replace the file that the test writes next.
        Await(SaveQueue::Idle());
        return isThere;
    };

    JsonSaver::Save(path, progress);
    EXPECT_FALSE(isFarCoinThere());
    WriteFile(path, "{\"Score\":");
    EXPECT_TRUE(isFarCoinThere());
    EXPECT_TRUE(FileExists(path + ".damaged"));

    // One too large to be a play save is put aside unread, whatever it holds.
    RemoveFile(path + ".damaged");
    const std::string text = ToJsonText(progress, JsonMode::Fields);
    // Spaces fill the text to one byte over the limit. JSON allows trailing spaces, so the content
    // is still valid and says that the coin is picked; only the size can make it count as none.
    WriteFile(path, text + std::string(PlaySavegameController::MaxFileBytes + 1 - text.size(), ' '));
    EXPECT_TRUE(isFarCoinThere());
    EXPECT_TRUE(FileExists(path + ".damaged"));
}

// Three plays share one game id and so one progress file: the first mounts and saves, the second
// must seat the rider again, and the third has no car in its scene.
TEST_F(Saving, ARideIsResumedAndAMountThatIsGoneLeavesTheRiderStanding) {
    Launch();
    GameData game = *Await(GameDataFetcher::FetchGameDataBySlug("sky-steps")).Data;
    const auto withCar = std::make_shared<SaveGame>(SkySteps());
    // Refers into the vector that the car is added to below, so it must not be used after that
    // push_back, which may move the records.
    const SaveGameSceneAsset& hero = *std::ranges::find(withCar->assetsInScene, true, &SaveGameSceneAsset::isPlayable);
    SaveGameSceneAsset car;
    car.slug = "x_buggy";
    car.id = 901;
    car.Guid = GraphGuid::New();
    car.position = hero.position + Vector3{3, 0, 0};
    car.rotation = Quaternion::Identity;
    car.scale = car.targetScale = car.createdScale = Vector3::One;
    withCar->assetsInScene.push_back(car);
    const auto withoutCar = std::make_shared<SaveGame>(SkySteps());
    // Gives the id of what the hero sits on, or 0 on foot. Each link is checked, since there may
    // be no rider, no mount part or nothing mounted.
    const auto ridden = [] {
        const X_CharacterAsset* rider = X_Assets::GetAssetById(1).As<X_CharacterAsset>();
        return rider && rider->Mount && rider->Mount->MountedOnAsset ? rider->Mount->MountedOnAsset->id : 0;
    };

    AsyncSceneLoader::Play(game, {}, withCar);
    UntilSettled(GuiSubstate::PlayPlay);
    X_CharacterAsset& knight = *X_Assets::CurrentPlayerAsset.As<X_CharacterAsset>();
    ASSERT_EQ(knight.id, 1);
    knight.Mount->RequestMount(X_Assets::GetAssetById(car.id));
    app.Wait(0.5);
    ASSERT_EQ(ridden(), car.id);
    // As a savepoint does.
    ASSERT_TRUE(Await(PlaySavegameController::Save()));
    Leave();
    Await(SaveQueue::Idle());

    AsyncSceneLoader::Play(game, {}, withCar);
    UntilSettled(GuiSubstate::PlayPlay);
    app.Wait(1);
    EXPECT_EQ(ridden(), car.id) << "seated again";
    // While riding, the current player is the car and not the knight, so the rider has to be
    // looked up by his own id.
    EXPECT_EQ(X_Assets::CurrentPlayerAsset->id, car.id);
    Leave();
    Await(SaveQueue::Idle());

    AsyncSceneLoader::Play(game, {}, withoutCar);
    UntilSettled(GuiSubstate::PlayPlay);
    app.Wait(1);
    EXPECT_EQ(ridden(), 0);
    EXPECT_EQ(X_Assets::CurrentPlayerAsset->id, 1);
    ASSERT_TRUE(Await(PlaySavegameController::Save()));
    Leave();
    Await(SaveQueue::Idle());
    const std::string saved = ReadFile(PlaySavegameController::SavegamePath() + game.id + ".json");
    // The save made on foot must drop the old mount, or a later play would look for it again.
    EXPECT_EQ(saved.find("MountedOnId"), std::string::npos);
}

TEST_F(Saving, APlayersLoadoutIsResumedAndRebuiltWhenTheCreatorChangesIt) {
    Launch();
    GameData game = *Await(GameDataFetcher::FetchGameDataBySlug("sky-steps")).Data;
    const auto armed = std::make_shared<SaveGame>(SkySteps());
    // The order matters here and the ids do not: a new player gets the first two of the list, 4
    // and 1.
    armed->LoadOutCreatorData.weapons = {{4, "x_sword"}, {1, "x_shield"}, {7, "x_bolt9mm"}};
    const auto chosen = [] {
        const auto& record = Scene::LoadOutManagerPlayer()->LoadOutPlayerData;
        return record ? record->LoadOutIds : std::vector<int>{};
    };

    AsyncSceneLoader::Play(game, {}, armed);
    app.Until("Start");
    app.Tap("Start");
    UntilSettled(GuiSubstate::PlayPlay);
    EXPECT_EQ(chosen(), (std::vector<int>{4, 1}));
    // Sets the choice directly in the record, in an order that the default would not give, so it
    // can only come back from the play save.
    Scene::LoadOutManagerPlayer()->LoadOutPlayerData->LoadOutIds = {7, 4};
    ASSERT_TRUE(Await(PlaySavegameController::Save()));
    Leave();
    Await(SaveQueue::Idle());
    EXPECT_THAT(ReadFile(PlaySavegameController::SavegamePath() + game.id + ".json"),
                testing::HasSubstr(R"("LoadOutPlayerData":{"LoadOutIds":[7,4]})"));

    AsyncSceneLoader::Play(game, {}, armed);
    app.Until("Start");
    app.Tap("Start");
    UntilSettled(GuiSubstate::PlayPlay);
    EXPECT_EQ(chosen(), (std::vector<int>{7, 4})) << "from the play save";
    LoadOutManagerCreator& creator = *Scene::LoadOutManagerCreator();
    creator.LoadLoadOutData();
    // Takes the sword, id 4, out of the creator's working copy, which leaves 1 and 7.
    creator.RemoveWeapon(creator.CachedLoadOutCreatorData.weapons.front());
    EXPECT_EQ(chosen(), (std::vector<int>{7, 4})) << "the scene keeps its loadout until it is applied";
    creator.ApplyLoadOut();
    // Rebuilt from the first two weapons of the new list. The player's own order, with 7 in front,
    // is not kept.
    EXPECT_EQ(chosen(), (std::vector<int>{1, 7}));
    creator.RemoveAllLoadOuts();
    EXPECT_FALSE(LoadOutManagerCreator::IsLoadOutEnabled());
    Leave();

    AsyncSceneLoader::Play(game, {}, std::make_shared<SaveGame>(SkySteps()));
    // No Start to tap this time: without weapons to choose from, the play begins by itself.
    UntilSettled(GuiSubstate::PlayPlay);
    EXPECT_FALSE(Scene::LoadOutManagerPlayer()->LoadOutPlayerData) << "without loadouts there is no choice";
}

TEST_F(Saving, AWeaponTheRepublishedGameDropsGivesTheFirstOneAndTheNextSaveStoresIt) {
    Launch();
    GameData game = *Await(GameDataFetcher::FetchGameDataBySlug("sky-steps")).Data;
    const auto armed = std::make_shared<SaveGame>(SkySteps());
    armed->LoadOutCreatorData.weapons = {{4, "x_sword"}, {1, "x_shield"}, {7, "x_bolt9mm"}};
    AsyncSceneLoader::Play(game, {}, armed);
    app.Until("Start");
    app.Tap("Start");
    UntilSettled(GuiSubstate::PlayPlay);
    // Weapon 7 is the one that the republished game lacks. Weapon 1 stays and has to keep its
    // slot.
    Scene::LoadOutManagerPlayer()->LoadOutPlayerData->LoadOutIds = {7, 1};
    ASSERT_TRUE(Await(PlaySavegameController::Save()));
    Leave();
    Await(SaveQueue::Idle());

    const auto republished = std::make_shared<SaveGame>(SkySteps());
    republished->LoadOutCreatorData.weapons = {{4, "x_sword"}, {1, "x_shield"}};
    AsyncSceneLoader::Play(game, {}, republished);
    app.Until("Start");
    app.Tap("Start");
    UntilSettled(GuiSubstate::PlayPlay);
    app.Wait(0.5);
    // Gathers only what is equipped and came from the loadout, so an item the character carries
    // anyway cannot pass for the replacement.
    std::vector<std::string> held;
    for (const ItemData& unit : X_Assets::CurrentPlayerAsset->Inventory->ItemDataList()) {
        if (unit.loadOutId && unit.isEquipped) {
            held.push_back(unit.slug);
        }
    }
    EXPECT_THAT(held, testing::Contains("x_sword_pickup")) << "the gone bolt pistol's slot gives the first weapon";
    ASSERT_TRUE(Await(PlaySavegameController::Save()));
    Leave();
    Await(SaveQueue::Idle());
    // Slot by slot, 7 has become 4, the first weapon of the new list, and 1 is unchanged.
    EXPECT_THAT(ReadFile(PlaySavegameController::SavegamePath() + game.id + ".json"),
                testing::HasSubstr(R"("LoadOutPlayerData":{"LoadOutIds":[4,1]})"));
}

TEST_F(Saving, ALoadoutWeaponIsAddedWithTheSmallestFreeIdOnceTheBundlesAreIn) {
    Launch();
    // The creator sits on an object of its own, so no game has to be opened, and the test destroys
    // that object at the end.
    const Ref<SceneObject> holder = SceneObject::Create("Loadouts");
    LoadOutManagerCreator& creator = *holder->AddComponent<LoadOutManagerCreator>();
    std::vector<int> added;
    creator.AddWeaponAddedListener(
        {holder, [&](const LoadOutWeaponData& weapon) { added.push_back(weapon.loadOutId); }});
    creator.AddNewWeapon();
    EXPECT_TRUE(creator.CachedLoadOutCreatorData.weapons.empty()) << "nothing before the bundles";

    // Set by hand in place of loading the bundles. Until it is true, AddNewWeapon adds nothing and
    // tells no listener.
    creator.IsLoadOutEditorBundlesLoaded = true;
    for (int weapon = 0; weapon < 3; ++weapon) {
        creator.AddNewWeapon();
    }
    // Frees id 1 between 0 and 2. The next weapon must take it rather than go on with 3, so the
    // listener hears 0, 1, 2, 1.
    creator.RemoveWeapon(creator.CachedLoadOutCreatorData.GetWeaponDataByLoadOutId(1));
    creator.AddNewWeapon();
    EXPECT_EQ(added, (std::vector<int>{0, 1, 2, 1}));
    EXPECT_EQ(creator.CachedLoadOutCreatorData.weapons.back().slug, "x_bolt9mm");
    Destroy(holder);
}

TEST_F(Saving, ADraftSentFromStudioStartsByItself) {
    Launch();
    PutDraft(SkySteps());
    OpenDraft();
    // The draft must have been sent before the local copies are deleted, or nothing would be left
    // to play.
    app.Until([] { return !DraftsMetaDataController::Instance().GetLocalDraftWithId(DraftId)->HasUnsentEdits(); });
    Leave();
    // With the local saves gone, the remote play cannot simply open the draft from the disk.
    Await(SaveGameController::DeleteAllSavedGames());

    UiManager::OpenPanel<RemotePlayMenuPanel>(UiLayer::Menu);
    app.Wait(1);
    // Plays the studio's part. The open panel has to notice the request and start the play without
    // a tap.
    Await(Queries::Instance()->PostMutation("requestDraftRemotePlay", {{"id", std::string(DraftId)}}));
    UntilSettled(GuiSubstate::RemotePlay);
    EXPECT_EQ(X_Assets::CurrentPlayerAsset->slug, "x_knight");
}

TEST_F(Saving, UpdatingAPublishedGameKeepsToOneDraftWithItsTerrain) {
    Launch();
    const GameData game = *Await(GameDataFetcher::FetchGameDataBySlug("sky-steps")).Data;
    // The second update has to find the draft that the first one made; a new one each time would
    // leave two.
    for (int time = 0; time < 2; ++time) {
        AsyncSceneLoader::UpdatePublishedGame(game);
        UntilSettled(GuiSubstate::EditorActive);
        // The ground is 2 high at this spot, so the published terrain has come along with the
        // draft.
        EXPECT_NEAR(GroundHeight::GetHeightAtWorldPosExact({0, 5}), 2, 0.1f);
        Leave();
    }
    EXPECT_EQ(DraftsMetaDataController::Instance().NumDrafts(), 1);
    EXPECT_TRUE(DraftsMetaDataController::Instance().GetLocalDraftByUpdateGameId(game.id));
}

}  // namespace
}  // namespace tavrik
