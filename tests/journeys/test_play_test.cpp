/*
 * Builds small games in the editor, plays them as tests and checks what is left afterwards in the
 * scene, on the disk and in the server's records. Most tests set the game's fields, place assets,
 * call Build and only then start the play. Places and StoredDraft give two separate views, the
 * live scene and the saved file, so a play that leaks into either one shows. The last test needs
 * no game and puts questions to the modal directly.
 */
#include <filesystem>

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/model/x_assets.h"
#include "core/preferences/settings.h"
#include "engine/io/files.h"
#include "engine/physics/physics.h"
#include "engine/render/environment.h"
#include "engine/tasks/clock.h"
#include "engine/ui/canvas_group.h"
#include "game/play/game_manager.h"
#include "game/play/scene.h"
#include "game/scenes/scene_settings.h"
#include "savegames/drafts/draft_utils.h"
#include "savegames/save_game_controller.h"
#include "server/store/sql_connection.h"
#include "tests/journeys/game_journey.h"
#include "ui/game/dialogs/modal.h"
#include "ui/game/gui.h"
#include "ui/game/hud/game_hud.h"
#include "ui/game/pause/pause_menu.h"
#include "ui/game/play/gui_ingame.h"
#include "ui/game/play/play_buttons.h"
#include "world/ground/ground.h"

namespace tavrik {
namespace {

class TestPlay : public GameJourney {
protected:
    /// Where every asset is, by id.
    static std::map<int, Vector3> Places() {
        std::map<int, Vector3> places;
        for (const X_Asset* asset : X_Assets::Assets.Values()) {
            // Inactive assets are left out, so a coin that was picked up and stayed hidden would
            // be missing from the map and fail the comparison.
            if (asset->sceneObject->IsActiveInHierarchy()) {
                places[asset->id] = asset->transform->Position();
            }
        }
        return places;
    }

    std::shared_ptr<SaveGame> StoredDraft() {
        // Gives a save that is still under way a second to reach the disk.
        app.Wait(1);
        return SaveGameController::GetSaveGameFromJson(ReadFile(DraftUtils::DraftFilePath(game.id)));
    }
};

TEST_F(TestPlay, EveryWayBackRestoresTheDraftAndNoneSavesWhatWasPlayed) {
    PutPlayer();
    Put("x_coin", {0, 0, 4});
    Put("x_crate", {5, 3, 0});
    Put("x_parkour_finish", {0, 0, 12});
    Build();
    const auto built = Places();
    const std::function<void()> waysBack[] = {[&] { app.Tap("StopTestPlay"); },
                                              [&] { app.Key("Escape"); },  // The phone's back key.
                                              [&] {
                                                  app.Tap("Pause");
                                                  Choose("Back to building");
                                              },
                                              [&] {
                                                  // Wins at the finish, plays again and then loses by
                                                  // falling, so this way back crosses a restart and
                                                  // both endings.
                                                  MovePlayerTo({0, 0.3f, 12});
                                                  app.Until("Score: 10", 1);
                                                  Choose("Play again");
                                                  AwaitRun();
                                                  MovePlayerTo({0, -20, 0});
                                                  app.Until("Game over", 10);
                                                  Choose("Back to building");
                                              }};
    // Each round starts from the draft that the one before brought back, so damage from one way
    // back also shows in the next.
    for (const auto& goBack : waysBack) {
        StartTestPlay();
        EXPECT_TRUE(Environment::Current().fog);
        app.Wait(1);
        // Picks up the coin, so that score and scene have changed and there is something to
        // restore.
        MovePlayerTo({0, 0, 4});
        app.Until("● 10", 2);
        goBack();
        AwaitEditor();
        app.Wait(0.5);
        EXPECT_EQ(Places(), built);
        EXPECT_FALSE(Environment::Current().fog);
        EXPECT_FALSE(GameManager::IsRunning());
        const auto stored = StoredDraft();
        EXPECT_TRUE(stored->ContainsAsset(2));
        for (const SaveGameSceneAsset& record : stored->assetsInScene) {
            // Records without a counterpart among the active assets are passed over; the others
            // must hold the built position, not one from the play.
            EXPECT_TRUE(!built.contains(record.id) || record.position == built.at(record.id)) << record.slug;
        }
    }
    EXPECT_EQ(GameManager::GamePlaySession.status, "") << "Test plays report nothing";
    server::SqlConnection records(JoinPath(DataFolder(), "server/server.db"));
    EXPECT_TRUE(records.Rows("SELECT id FROM playSessions").empty());
    EXPECT_EQ(records.Rows("SELECT SUM(numberOfPlays) AS plays FROM games")[0]["plays"], 0);
}

TEST_F(TestPlay, OnePlayableCharacterStartsAtOnceAndItsHudFadesInOverASecond) {
    PutPlayer();
    Build();
    EditorPlayButton::StartTestPlay();
    const Ref<CanvasGroup> hud = Gui::GuiIngame->GameHUD->GetComponent<CanvasGroup>();
    double shown = 0;
    app.Until([&] {
        // The condition runs again and again while the app advances, so it also catches a
        // character selection that appears only briefly.
        EXPECT_NE(Gui::SubState, GuiSubstate::EditorSelect);
        // Keeps the first moment at which the HUD is visible at all. If that is 5.0, full opacity
        // is due between 5.9 and 6.1.
        shown = hud->alpha > 0 && shown == 0 ? Clock::Now() : shown;
        return hud->alpha == 1;
    });
    EXPECT_NEAR(Clock::Now() - shown, 1, 0.1);
    EXPECT_EQ(Gui::SubState, GuiSubstate::EditorPlay);
}

// The save that starts the play reads its cover back from the target that the play's pictures share; the first
// picture waits for it, and is still taken at the play's start.
TEST_F(TestPlay, ItsFirstPictureFollowsTheCoverAtItsStart) {
    PutPlayer();
    Build();
    const std::string first = DraftUtils::PathOf("screen_" + game.id + "_1024x1024_3.jpg");
    const std::string cover = DraftUtils::CoverPicturePath(game.id);
    // An earlier cover would satisfy the last check by itself; once it is removed, only a save
    // after this point can bring it back.
    RemoveFile(cover);
    EditorPlayButton::StartTestPlay();
    app.Until([&] { return GameManager::IsRunning(); });
    const double start = Clock::Now();
    app.UntilAtRealPace([&] { return FileExists(first); }, 2);
    // Stricter than the wait above, which allows 2, so a picture that comes late fails as late and
    // not as missing.
    EXPECT_LT(Clock::Now() - start, 0.5);
    EXPECT_TRUE(FileExists(cover));
}

TEST_F(TestPlay, PlayingAgainAfterALossGivesBackTheControls) {
    PutPlayer();
    Put("x_parkour_finish", {0, 0, 12});
    Build();
    StartTestPlay();
    app.Wait(1);
    // Checked before the loss too, so that a control missing afterwards points to the restart.
    for (const char* control : {"MoveStick", "Jump", "Attack"}) {
        EXPECT_TRUE(app.IsVisible(control)) << control;
    }
    MovePlayerTo({0, -20, 0});
    app.Until("Game over", 10);
    Choose("Play again");
    AwaitRun();
    app.Wait(1);
    for (const char* control : {"MoveStick", "Jump", "Attack"}) {
        EXPECT_TRUE(app.IsVisible(control)) << control << " after playing again";
    }
}

TEST_F(TestPlay, AGameThatCannotBePlayedSaysWhy) {
    game.gameMode = GameModes::TeamDeathmatch;
    PutPlayer();
    Build();
    EditorPlayButton::StartTestPlay();
    app.Until("There must be a blue and red team in Team Deathmatch.", 1);
    app.Tap("OK");
    // The teams are still missing, yet the other message is expected: the lack of a playable asset
    // is reported first.
    X_Assets::RemoveAsset(&Player(), false);
    EditorPlayButton::StartTestPlay();
    app.Until("You can't play without a playable asset. Please add one to your game and try again.", 1);
    EXPECT_TRUE(Gui::IsBuildMode());
}

TEST_F(TestPlay, AWipedDraftComesBackWithUndo) {
    PutPlayer();
    Put("x_oak", {5, 0, 0});
    Build();
    const auto built = Places();
    Gui::PauseMenu->PressedPauseEditor();
    app.Tap("Wipe");
    app.Tap("ModalCanvas/Content/Dialog/Footer/Primary");
    app.Wait(0.5);
    EXPECT_TRUE(Places().empty());
    SaveGameController::Undo();
    app.Wait(0.5);
    // The map is keyed by id, so undo has to bring back the same ids as well as the positions.
    EXPECT_EQ(Places(), built);
    StartTestPlay();
}

TEST_F(TestPlay, ThePauseMenuTellsWhetherItSavedAndKeepsTheVolumeThroughMuting) {
    PutPlayer();
    Build();
    Gui::PauseMenu->PressedPauseEditor();
    app.Tap("Save draft");
    app.Until("Your draft has been saved.");
    // The first message must be gone, or the check after the second save would see it and fail.
    app.UntilGone("Your draft has been saved.");
    std::filesystem::remove(DraftUtils::DraftFilePath(game.id));
    // A folder with something in it now stands where the draft file belongs, so writing the draft
    // there fails.
    CreateFolder(JoinPath(DraftUtils::DraftFilePath(game.id), "in the way"));
    app.Tap("Save draft");
    // There is no event to wait for when a message must not come, so each of 120 frames is
    // checked.
    for (int frame = 0; frame < 120; ++frame) {
        app.Step();
        ASSERT_FALSE(app.IsVisible("Your draft has been saved."));
    }

    app.Tap("Settings");
    const auto enterVolume = [&](const char* text) {
        app.Tap("VolumeField");
        // Selects the old number, so that typing replaces it instead of adding to it.
        app.Key("Ctrl+A");
        app.Type(text);
        app.Key("Return");
    };
    enterVolume("15");
    // Zero mutes, but must not replace the remembered volume: unmuting has to return to the 15
    // entered before, which is 0.15.
    enterVolume("0");
    EXPECT_TRUE(Settings::MuteMasterAudioGroup());
    app.Tap("Mute");
    EXPECT_FLOAT_EQ(Settings::GetVolume(1), 0.15f);
}

TEST_F(TestPlay, TheWorldsSettingsHoldAndAnAbyssOpensOnlyInPlay) {
    game.customFogStart = 50;
    game.customGravity = 0.5f;
    game.customIsAbyss = true;
    PutPlayer();
    Build();
    EXPECT_EQ(Environment::Current().fogEnd, 75);
    // The custom value works as a factor: 0.5 * -15.81 = -7.905.
    EXPECT_FLOAT_EQ(Physics::Gravity().y, -7.905f);
    // The abyss is already set, but the ground stays in the editor, where there is still something
    // to build on.
    EXPECT_TRUE(Ground::instance->sceneObject->IsActiveSelf());
    StartTestPlay();
    // Nobody moves the player here: with the ground gone it falls and loses by itself.
    app.Until("Game over", 10);
    Choose("Back to building");
    AwaitEditor();
    EXPECT_TRUE(Ground::instance->sceneObject->IsActiveSelf());
}

TEST_F(Journey, TheModalAnswersOnceAndRecoversItsButtons) {
    Start();
    struct : Object {
        std::string answers;
    } heard;
    const auto ask = [&] {
        // The body holds a backslash and an "n", not a line break. The modal has to turn them into
        // one, which the lookup below matches as a space.
        Modal::ShowConfirm({}, "Sure?", "One\\nTwo", "Yes", "No",
                           {&heard, [&](bool confirmed) { heard.answers += confirmed ? 'y' : 'n'; }});
        app.Wait(0.3);
    };
    // Leaves the modal without buttons, so the first question has to bring them back.
    Modal::ShowModalNoButtons({}, "Wait", "", Modal::ModalType::Info);
    ask();
    EXPECT_TRUE(app.IsVisible("One Two"));
    app.Key("Return");
    // The question is already answered, so this second key press must not add another "y".
    app.Key("Return");
    ask();
    app.Tap("No");
    ask();
    app.Tap("Close");
    ask();
    app.Tap("Yes");
    app.UntilGone("Sure?", 1);
    // One letter for each question: Return gives y, "No" gives n, "Close" counts as n, and "Yes"
    // gives y.
    EXPECT_EQ(heard.answers, "ynny");
}

}  // namespace
}  // namespace tavrik
