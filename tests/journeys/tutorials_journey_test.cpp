/*
 * Walks through what teaches a creator or player the app: short lessons on first use, the guided
 * tour of the editor, and the touch hints in a first game. Three fixtures set how much has been
 * learnt before the app starts, and the tests then act by taps, drags and keys. The tour moves
 * through the steps of TavrikTutorial, so helpers wait for a step to arrive before the next
 * action, and each helper relies on the step where the one before it ended. Reopening the app
 * after some tests checks that progress was kept, and the full tour is also compared with the
 * events the server received.
 */
#include <gtest/gtest.h>

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "core/messages/conditions.h"
#include "core/preferences/preference_constants.h"
#include "engagement/tutorials/contextual_tutorials_service.h"
#include "engagement/tutorials/contextual_tutorials_status_data_serializer.h"
#include "engine/io/files.h"
#include "engine/io/format.h"
#include "engine/io/picture.h"
#include "engine/io/preferences.h"
#include "engine/platform/screen.h"
#include "engine/render/video/video_player.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/layout/ui_rect.h"
#include "game/play/cutscene_manager.h"
#include "game/play/game_manager.h"
#include "game/play/scene.h"
#include "game/scenes/async_scene_loader.h"
#include "savegames/save_game_controller.h"
#include "server/administration.h"
#include "tests/hosted/rooms/scripted_room.h"
#include "tests/journeys/game_journey.h"
#include "tests/journeys/pilot.h"
#include "tools/drive/targets.h"
#include "ui/editor/buttons/remove_button.h"
#include "ui/editor/gui_editor.h"
#include "ui/editor/library/asset_library_item.h"
#include "ui/editor/library/main_assets_library_panel.h"
#include "ui/framework/loading/loading_screen.h"
#include "ui/game/gui.h"
#include "ui/game/results/game_status.h"
#include "ui/game/tutorial/cutout_overlay.h"
#include "ui/game/tutorial/tavrik_tutorial.h"
#include "ui/game/tutorial/tutorial_hint_handler.h"

namespace tavrik {
namespace {

// Lessons on first use, met by a creator who skips the guided tour. Each test skips it right after
// Build, or its dim would take the taps.
class TutorialsJourney : public GameJourney {
protected:
    // Set before any test builds the editor, so that the tutorials are met at all.
    TutorialsJourney() {
        meetsTutorials = true;
        PutPlayer();
    }

    // Expects the editor with its library closed, and leaves the checkpoint in the bar, ready for
    // DropCheckpoint. The item may take a while to arrive there, hence the 15 s; the last wait
    // lets the bar settle so that a drag starts from the right place.
    void AddCheckpointToBar() {
        app.Tap("CollectionButton");
        app.Until("Search");
        app.Tap("Search");
        app.Type("checkpoint");
        app.Until("x_checkpoint", 5);
        app.Tap("x_checkpoint");
        app.Tap("Confirm");
        app.UntilGone("Confirm");
        app.Until("InventoryBar/x_checkpoint", 15);
        app.Wait(0.5);
    }

    // Drags from the bar to the middle of the screen. The second afterwards gives a lesson time to
    // open, so a test may also conclude that none came.
    void DropCheckpoint() {
        app.Drag(app.PointOn("InventoryBar/x_checkpoint"), Screen::Size() * 0.5f, 0.8);
        app.Wait(1);
    }

    // Looks in the saved file, not in the service's memory, so it tells what the next run will
    // find. The text is matched exactly: another order of the two fields, or a space between them,
    // would read as not watched.
    static bool IsCheckpointWatched() {
        return ReadFile(ContextualTutorialsStatusDataSerializer::FilePath())
                   .find(R"({"tutorial":"checkpoint","isTutorialCompleted":true})") != std::string::npos;
    }
};

TEST_F(TutorialsJourney, TheFirstDropOfACheckpointPlaysItsLessonOnceAndThePauseMenuListsAndReplaysThem) {
    RunInChild([&] {
        Build();
        SkipGuidedTutorial();
        const auto tutorials = ContextualTutorialsService::Instance();
        // A failed ASSERT leaves this lambda only, which keeps the calls below from using a
        // missing service.
        ASSERT_TRUE(tutorials);
        // The count is followed through the whole test: 20 at first, 19 after the checkpoint and
        // 18 after one more from the pause menu. Replays must not lower it.
        EXPECT_EQ(tutorials->GetNonWatchedContextualTutorialsCount(), 20);
        AddCheckpointToBar();
        EXPECT_TRUE(app.IsVisible("InventoryBar/x_checkpoint/Lesson"));
        DropCheckpoint();
        app.Until("GotIt", 5);
        EXPECT_TRUE(app.IsVisible("Checkpoints"));
        // Its baked video comes from the server and plays.
        const Ref<VideoPlayer> video = SceneObject::Find("LessonVideo")->GetComponent<VideoPlayer>();
        // Playing alone is not enough; a time beyond 1 s shows that the video really moves on.
        app.Until([&] { return video->IsPlaying() && video->Time() > 1; }, 10);
        EXPECT_FALSE(ConditionHandler::MoveMap.IsAllowed());
        EXPECT_FALSE(ConditionHandler::EditorCamera.IsAllowed());
        // Opening a lesson does not count as having watched it. That is recorded when it is closed
        // with GotIt.
        EXPECT_FALSE(IsCheckpointWatched());

        app.Tap("GotIt");
        app.UntilGone("GotIt");
        EXPECT_TRUE(IsCheckpointWatched());
        EXPECT_EQ(tutorials->GetNonWatchedContextualTutorialsCount(), 19);
        EXPECT_TRUE(ConditionHandler::MoveMap.IsAllowed());
        EXPECT_FALSE(app.IsVisible("InventoryBar/x_checkpoint/Lesson"));

        // The same drop again, now that the lesson is known, must do no more than place the asset.
        DropCheckpoint();
        EXPECT_FALSE(app.IsVisible("GotIt"));
        // The asset menu's help button plays it again, and that changes nothing.
        const std::string watched = ReadFile(ContextualTutorialsStatusDataSerializer::FilePath());
        // With the file removed, any saving by the replay would bring it back and be noticed. Its
        // old text is written back afterwards, so the rest of the test goes on from the same saved
        // state.
        RemoveFile(ContextualTutorialsStatusDataSerializer::FilePath());
        app.Tap("OpenLesson");
        app.Until("GotIt", 5);
        app.Tap("GotIt");
        app.UntilGone("GotIt");
        EXPECT_FALSE(FileExists(ContextualTutorialsStatusDataSerializer::FilePath()));
        WriteFile(ContextualTutorialsStatusDataSerializer::FilePath(), watched);
        app.Tap("Close");
        app.Wait(0.5);
        EXPECT_TRUE(app.IsVisible("PauseEditor/LessonsBadge"));
        EXPECT_TRUE(app.IsVisible("19"));

        // The pause menu lists them all, the checkpoint ticked; another one plays from there and is ticked in turn.
        app.Tap("PauseEditor");
        app.Tap("Tutorials");
        app.Until("Cell 1");
        // Takes the first target of that name and needs there to be one, which is why the rows are
        // waited for first.
        const auto rectOf = [](const std::string& name) { return FindTargets(name).front().area; };
        EXPECT_FALSE(rectOf("LessonList/Scrollbar").Overlaps(rectOf("Cell 1")))
            << "the scroll bar runs beside the rows";
        // The checkpoint is row 1, so row 0 is a lesson not yet watched and serves as the second
        // one.
        EXPECT_TRUE(app.IsVisible("Cell 1/Watched"));
        EXPECT_FALSE(app.IsVisible("Cell 0/Watched"));
        app.Tap("Cell 0");
        app.Until("GotIt", 5);
        app.Tap("GotIt");
        app.UntilGone("GotIt");
        EXPECT_TRUE(app.IsVisible("Cell 0/Watched"));
        EXPECT_EQ(tutorials->GetNonWatchedContextualTutorialsCount(), 18);
    });
    // The next run remembers it.
    Reopen();
    EXPECT_TRUE(ContextualTutorialsService::Instance()->IsTutorialCompleted(ContextualTutorialsEnum::Checkpoint));
    // The 18 has to come from what was saved: 20 less the checkpoint and the lesson played from
    // row 0.
    EXPECT_EQ(ContextualTutorialsService::Instance()->GetNonWatchedContextualTutorialsCount(), 18);
}

TEST_F(TutorialsJourney, SidewaysThePauseMenusListOfLessonsKeepsWithinTheScreen) {
    RunInChild([&] {
        Build();
        SkipGuidedTutorial();
        Screen::SetWindowSize(1280, 720);
        app.Wait(1);
        app.Tap("PauseEditor");
        app.Tap("Tutorials");
        app.Until("Cell 1");
        // Climbs from the list to the popup that holds it. The loop ends at an ancestor named
        // Dialog, so the list has to stay inside one.
        Ref<Transform> dialog = FindTargets("LessonList").front().object->transform;
        while (dialog->sceneObject->name != "Dialog") {
            dialog = dialog->Parent();
        }
        const Rect popup = dialog->sceneObject->GetComponent<UiRect>()->ScreenRect();
        // Checks the height, which is what runs short sideways: the popup has to lie between 0 and
        // 720.
        EXPECT_GE(popup.y, 0);
        EXPECT_LE(popup.Max().y, Screen::Size().y);
        EXPECT_TRUE(app.IsVisible("CloseLessons"));
    });
}

TEST_F(TutorialsJourney, AFeaturesFirstUsePlaysItsLessonAndItsPageThenOffersItToWatchAgain) {
    RunInChild([&] {
        Build();
        SkipGuidedTutorial();
        app.Tap("OpenGameMenu");
        app.Until("OpenTerrain");
        EXPECT_TRUE(app.IsVisible("OpenTerrain/Lesson"));
        // The button does its own work, and its lesson plays over it.
        app.Tap("OpenTerrain");
        app.Until("GotIt", 5);
        EXPECT_TRUE(app.IsVisible("Terrain"));
        // The lesson covers the page to the screen's corners.
        app.Wait(0.3);
        ExpectSquareCorners();
        app.Tap("GotIt");
        app.UntilGone("GotIt");
        // Closing the lesson is enough to complete it; nothing was done with the terrain itself.
        EXPECT_TRUE(ContextualTutorialsService::Instance()->IsTutorialCompleted(ContextualTutorialsEnum::Terrain));

        // Watched, it is only a button again, and the page's help button plays the lesson once more.
        app.Tap("Back");
        app.Until("OpenTerrain");
        EXPECT_FALSE(app.IsVisible("OpenTerrain/Lesson"));
        app.Tap("OpenTerrain");
        app.Until("TerrainHelp", 5);
        // The page is open and no lesson covers it, so the second visit starts none by itself.
        EXPECT_FALSE(app.IsVisible("GotIt"));
        app.Tap("TerrainHelp");
        app.Until("GotIt", 5);
        app.Tap("GotIt");
        app.UntilGone("GotIt");
        // 20 less the terrain lesson. Watching it again from the help button does not count twice.
        EXPECT_EQ(ContextualTutorialsService::Instance()->GetNonWatchedContextualTutorialsCount(), 19);
    });
}

/// A new creator's first visit to the editor, with the guided tutorial.
class GuidedTutorialJourney : public GameJourney {
protected:
    // The scene needs a finish as well as a player, because the tour leads on to a test play that
    // has to be won.
    GuidedTutorialJourney() {
        meetsTutorials = true;
        PutPlayer();
        Put("x_parkour_finish", finish);
    }

    // Shared by the scene and by the pilot that runs to it, so both mean the same place.
    static constexpr Vector3 finish{0, 0, 6};

    // Makes a new reader of the server's data on each call, so a test can ask again while events
    // are still coming in.
    static server::Administration Admin() { return server::Administration(JoinPath(DataFolder(), "server")); }

    // Needs the tutorial to exist, so the editor has to be built first.
    static TutorialStepsEnum Step() { return TavrikTutorial::Instance()->CurrentStep().tutorialStep; }

    // Brings the tour to its first real step, OpenAssetsCollection, with its hint showing. It
    // waits for the step and then for the text, as the hint may appear a little later than the
    // step.
    void Welcome() {
        Build();
        app.Until("Let's go!", 10);
        EXPECT_TRUE(TavrikTutorialState::IsRunning);
        EXPECT_EQ(Step(), TutorialStepsEnum::Start);
        app.Tap("Let's go!");
        app.Until([] { return Step() == TutorialStepsEnum::OpenAssetsCollection; });
        app.Until("Open the library of everything you can place.");
    }

    // Follows Welcome. It ends with the list of categories open and the tour waiting for the
    // characters, so the caller can tap Characters next.
    void OpenCategories() {
        app.Tap("CollectionButton");
        app.Until([] { return Step() == TutorialStepsEnum::OpenAssetsCategoryDropdown; });
        app.Until("Open the list of categories.");
        app.Tap("Categories");
        app.Until([] { return Step() == TutorialStepsEnum::SelectCharactersCategory; });
        app.Until("Choose the characters.");
    }

    // The editor's part and the play part are kept apart; the tour as a whole is over when both
    // are done.
    static bool BothPartsDone() {
        return TavrikTutorialState::IsEditorTutorialDone() && TavrikTutorialState::IsPlayTutorialDone();
    }

    static Rect RectOf(const std::string& name) {
        return SceneObject::Find(name)->GetComponent<UiRect>()->ScreenRect();
    }

    // The bubble moves from step to step, so it is measured afresh on each call.
    static Rect Bubble() {
        return TavrikTutorial::Instance()->GetComponent<TutorialHintHandler>()->BubbleRect()->ScreenRect();
    }

    // Tells which control the hole in the dim is cut around, so a test can compare it with the
    // control meant to be tapped.
    static Ref<UiRect> RectHoleTarget() {
        return TavrikTutorial::Instance()->GetComponent<TutorialOverlay>()->cutoutOverlayRect->CurrentTarget();
    }
};

TEST_F(GuidedTutorialJourney, LeadsFromTheLibraryThroughPlacingAStyleAndATestPlayToPublishing) {
    RunInChild([&] {
        Welcome();
        // The dim takes taps; the map and the camera stand still.
        app.TapAt(Screen::Size() * 0.5f);
        app.Wait(0.5);
        // Two steps forward would need the library button, so a tap on the dim must leave the tour
        // where it was.
        EXPECT_EQ(Step(), TutorialStepsEnum::OpenAssetsCollection);
        EXPECT_FALSE(ConditionHandler::MoveMap.IsAllowed());
        EXPECT_FALSE(ConditionHandler::EditorCamera.IsAllowed());

        OpenCategories();
        // Only characters may be chosen of its neighbours; another category leads nowhere.
        const Ref<Dropdown> categories = Gui::MainAssetsLibraryPanel->CategoriesDropdown();
        for (std::size_t i = 0; i < categories->Options().size(); ++i) {
            // Enemies and All lie next to Characters, where a finger could slip onto them. For
            // these two beside is true and the toggle must be barred; for the rest it must work.
            const bool beside = categories->Options()[i].text == "Enemies" || categories->Options()[i].text == "All";
            EXPECT_EQ(categories->OptionToggles()[i]->IsInteractable(), !beside) << categories->Options()[i].text;
        }
        app.Tap("Characters");
        app.Until([] { return Step() == TutorialStepsEnum::SelectAsset; }, 15);
        app.Until("Pick this character.");
        app.Wait(0.5);
        // It points down at the first tile and covers none of the others, which it would seem to name.
        const Ref<AssetLibraryItem> firstItem = Gui::MainAssetsLibraryPanel->FirstCollectionItem();
        for (AssetLibraryItem* item : Gui::MainAssetsLibraryPanel->GetComponentsInChildren<AssetLibraryItem>()) {
            EXPECT_FALSE(Bubble().Overlaps(item->GetComponent<UiRect>()->ScreenRect())) << item->GameElement.slug;
        }
        // Screen y grows upwards, so the bubble's lower edge must be higher than the tile's top
        // edge.
        EXPECT_GT(Bubble().y, firstItem->GetComponent<UiRect>()->ScreenRect().Max().y);
        // The slug is also the name of the tile and of its entry in the bar, so it finds both from
        // here on.
        const std::string first = firstItem->GameElement.slug;
        app.Tap(first);
        app.Until([] { return Step() == TutorialStepsEnum::AddElement; });
        // The bubble of the button at the top hangs below it, its arrow up at it, and leaves it to be tapped.
        app.Until("Add it to your game.");
        app.Wait(0.5);
        const Rect confirm = RectOf("Confirm");
        // The other way round than at the tile: the bubble's top edge lies under the button's
        // lower edge.
        EXPECT_LT(Bubble().Max().y, confirm.y);
        EXPECT_TRUE(app.IsVisible("BubbleArrowUp"));
        // A failed EXPECT goes on, so the arrow is measured only if it is there.
        if (app.IsVisible("BubbleArrowUp")) {
            const float arrow = RectOf("BubbleArrowUp").Center().x;
            EXPECT_TRUE(arrow > confirm.x && arrow < confirm.Max().x) << arrow;
        }
        app.Tap("Confirm");
        app.Until([] { return Step() == TutorialStepsEnum::AddAssetToScene; });
        app.Until("InventoryBar/" + first, 15);
        app.Wait(0.5);

        const Vector2 middle = Screen::Size() * 0.5f;
        // The finger is moved by hand here, because the tour takes a step in the middle of the
        // drag: DragAssetAroundScene has to be seen before the release. A single Drag call would
        // give no chance to look.
        app.Press(app.PointOn("InventoryBar/" + first));
        app.Move(middle);
        app.Until([] { return Step() == TutorialStepsEnum::DragAssetAroundScene; });
        app.Move(middle + Vector2{0, 20});
        app.Release();
        app.Until([] { return Step() == TutorialStepsEnum::DeleteAssetFromScene; });
        app.Until("Drop it on the bin to delete it.");
        app.Wait(0.5);
        EXPECT_FALSE(Bubble().Overlaps(RectOf("SkipTutorial"))) << "the skip stands between the bubble and the bin";
        // The map may move again at this step, although the tour is still running.
        EXPECT_TRUE(ConditionHandler::MoveMap.IsAllowed());
        EXPECT_FALSE(BothPartsDone());

        // Into the bin, then a snowy style.
        const float binScale = Gui::GuiEditor->removeButton->transform->LocalScale().x;
        ASSERT_GT(binScale, 0.5f);
        // Starts where the asset was let go, 20 above the middle; starting elsewhere could miss
        // it.
        app.Drag(middle + Vector2{0, 20}, app.PointOn("Bin"), 0.8);
        app.Until([] { return Step() == TutorialStepsEnum::OpenGameSettingsMenu; });
        // The bin gives way to the bar again.
        app.Wait(1);
        EXPECT_LT(Gui::GuiEditor->removeButton->transform->LocalScale().x, binScale * 0.1f);
        EXPECT_TRUE(app.IsVisible("InventoryBar"));
        app.Tap("OpenGameMenu");
        app.Until([] { return Step() == TutorialStepsEnum::OpenStyleToolMenu; });
        app.Tap("OpenStyles");
        app.Until([] { return Step() == TutorialStepsEnum::SelectStyling; });
        app.Until("Winter");
        app.Tap("Winter");
        app.Until([] { return Step() == TutorialStepsEnum::CloseStyleMenu; });
        app.Tap("Back");
        app.Until([] { return Step() == TutorialStepsEnum::PlayTutorial; });

        // The test play: a walk, a look about and an attack, each asked for in turn.
        app.Wait(1);
        app.Tap("StartTestPlay");
        AwaitRun();
        app.Until([] { return Step() == TutorialStepsEnum::MoveCharacter; });
        app.Until("Move with the stick.");
        EXPECT_FALSE(RectOf("SkipTutorial").Overlaps(RectOf("MoveStick"))) << "the stick holds the lower left corner";
        // Holding the key for a moment makes the character walk, which is what completes this
        // step; the stick itself need not be touched.
        app.Key("W", 0.6);
        app.Until([] { return Step() == TutorialStepsEnum::MoveCamera; }, 5);
        app.Until("Swipe to look around.");
        const Vector2 size = Screen::Size();
        // A swipe to the left over 30% of the width: on a screen 720 wide, from x = 540 to 324. It
        // starts on the right, away from the stick in the lower left corner.
        app.Drag({size.x * 0.75f, size.y * 0.4f}, {size.x * 0.45f, size.y * 0.4f}, 0.5);
        app.Until([] { return Step() == TutorialStepsEnum::Shoot; }, 5);
        app.Until("Tap to attack.");
        app.Key("Q", 0.2);
        // The hint goes after the attack, but the tour stays on, since the game still has to be
        // won and published.
        app.Until([&] { return !app.IsVisible("Tap to attack."); }, 5);
        EXPECT_TRUE(TavrikTutorialState::IsRunning);

        // A lost run points at "play again", which plays again with the tutorial still on.
        Player().Health->TakeDamage(1000, 0, {}, nullptr, true);
        app.Until("PlayAgain", 10);
        app.Wait(1);
        EXPECT_TRUE(app.IsVisible("PlayAgain"));
        app.Tap("PlayAgain");
        AwaitRun();
        EXPECT_TRUE(TavrikTutorialState::IsRunning);
        // Playing again keeps the place in the tour: the steps for walking and looking are not
        // asked for a second time.
        EXPECT_EQ(Step(), TutorialStepsEnum::Shoot);
        // The won run leads to publishing.
        {
            // Its swiping finger lifts as it goes.
            Pilot pilot{app, Pilot::Looking::Swipe};
            pilot.RunTo(finish, 0.3f);
        }
        app.Until([] { return Step() == TutorialStepsEnum::Publish; }, 10);
        app.Until("You won! Publish your game.");
        // Winning is not the end; the parts count as done once the publishing step has been taken.
        EXPECT_FALSE(BothPartsDone());
        // Its buttons pop in after the card; the hole is around the one to publish with, and the bubble below the card.
        app.Until("Share", 5);
        app.Wait(1);
        // Compares the control itself, not its position, so the hole must belong to this very
        // button.
        EXPECT_EQ(RectHoleTarget(), SceneObject::Find("Share")->GetComponent<UiRect>());
        EXPECT_FALSE(Bubble().Overlaps(Gui::EditorVictoryScreen()->Card()->GetComponent<UiRect>()->ScreenRect()));
        app.Tap("Share");
        app.Until([] { return !TavrikTutorialState::IsRunning; });
        EXPECT_EQ(Step(), TutorialStepsEnum::End);
        EXPECT_TRUE(BothPartsDone());

        // Every step was reported once, in order, and the lost run too.
        const std::vector<std::string> expected{"tutorial_step_start",
                                                "tutorial_step_open_assets_collection",
                                                "tutorial_step_open_assets_category_dropdown",
                                                "tutorial_step_select_characters_category",
                                                "tutorial_step_select_asset",
                                                "tutorial_step_add_element",
                                                "tutorial_step_add_asset_to_scene",
                                                "tutorial_step_drag_asset_around_scene",
                                                "tutorial_step_delete_asset_from_scene",
                                                "tutorial_step_open_game_settings_menu",
                                                "tutorial_step_open_style_tool_menu",
                                                "tutorial_step_select_styling",
                                                "tutorial_step_close_style_menu",
                                                "tutorial_step_play_tutorial",
                                                "tutorial_step_move_character",
                                                "tutorial_step_move_camera",
                                                "tutorial_step_shoot",
                                                "tutorial_game_fail",
                                                "tutorial_step_publish",
                                                "tutorial_step_end"};
        std::vector<std::string> reported;
        // Events reach the server some time after they happen, so the list is read again until it
        // is long enough. Ending on too many as well as on enough lets the comparison below show
        // what is wrong.
        app.Until(
            [&] {
                // Each reading starts from nothing, as the server returns the earlier events
                // again.
                reported.clear();
                for (const server::ReceivedEvent& event : Admin().AnalyticsEvents()) {
                    // Each of the app's two analytics clients reports it.
                    if (event.name.starts_with("tutorial_") && (reported.empty() || reported.back() != event.name)) {
                        // Only repeats that follow one another are dropped: start, start, shoot,
                        // shoot becomes start, shoot. The order start, shoot, start, shoot would
                        // keep all four and fail the comparison.
                        reported.push_back(event.name);
                    }
                }
                return reported.size() >= expected.size();
            },
            30);
        EXPECT_EQ(reported, expected);
    });
}

TEST_F(GuidedTutorialJourney, ANewCreatorsFirstGameIsTheTutorialGameAndTheNextTheChosenTemplate) {
    // Goes through the menu as a creator would, because the choice of the first game is made on
    // that way. It is done when the editor is up and the loading screen has gone; checking one
    // without the other could be too early.
    const auto createGame = [&] {
        app.Until("BuildTab", 30);
        app.Tap("BuildTab");
        app.Until("CreateGame");
        app.Tap("CreateGame");
        app.Until([] { return Gui::IsBuildMode() && !LoadingScreen::IsVisible(); }, 60);
    };
    // The finish flag tells the two games apart by what stands in the scene, in addition to the
    // name of the savegame.
    const auto hasFlag = [] {
        for (const X_Asset* asset : X_Assets::Assets.Values()) {
            if (asset->slug == "x_parkour_finish") {
                return true;
            }
        }
        return false;
    };
    Start({.edition = Edition::Phone});
    createGame();
    EXPECT_EQ(GameManager::CurrentGame->savegame, TavrikTutorialState::Template);
    EXPECT_TRUE(hasFlag());
    // Skipping ends the tutorial, so the next game created has to be an ordinary one.
    SkipGuidedTutorial();

    AsyncSceneLoader::BackToMenu();
    createGame();
    // Gives a welcome the time to appear, since its absence is what is checked below.
    app.Wait(1);
    EXPECT_NE(GameManager::CurrentGame->savegame, TavrikTutorialState::Template);
    EXPECT_FALSE(hasFlag());
    EXPECT_FALSE(app.IsVisible("Let's go!"));
}

TEST_F(GuidedTutorialJourney, ASkipThatIsNotConfirmedLeavesTheTourWhereItWas) {
    RunInChild([&] {
        Welcome();
        OpenCategories();
        app.Tap("SkipTutorial");
        app.Until("Do you really want to skip the tutorial?");
        // Escape is held back while the tour runs; the dialog's own close button dismisses it.
        app.Key("Escape");
        EXPECT_TRUE(app.IsVisible("Do you really want to skip the tutorial?"));
        app.Tap("Dialog/Close");
        app.UntilGone("Do you really want to skip the tutorial?");
        EXPECT_TRUE(TavrikTutorialState::IsRunning);
        EXPECT_TRUE(app.IsVisible("SkipTutorial"));
        // The list that closed for the dialog opens again, with the characters in the hole.
        app.Until([] { return Gui::MainAssetsLibraryPanel->CategoriesDropdown()->IsOpen(); });
        app.Wait(0.5);
        app.Tap("Characters");
        app.Until([] { return Step() == TutorialStepsEnum::SelectAsset; }, 15);
        // Neither cancelling nor the steps taken since may mark the tour as done.
        EXPECT_FALSE(BothPartsDone());
    });
}

TEST_F(GuidedTutorialJourney, TurningThePhoneOpensTheListAgainAndPointsAtTheFirstTileAgain) {
    RunInChild([&] {
        Welcome();
        OpenCategories();
        // The turned library lays itself out anew; the list opens again, with the characters in the hole.
        Screen::SetWindowSize(1280, 720);
        app.Wait(1);
        const Ref<Dropdown> categories = Gui::MainAssetsLibraryPanel->CategoriesDropdown();
        EXPECT_TRUE(categories->IsOpen());
        EXPECT_FALSE(app.IsVisible("Please, restart the application"));
        app.Until("Choose the characters.");
        app.Tap("Characters");
        app.Until([] { return Step() == TutorialStepsEnum::SelectAsset; }, 15);
        // Remembered before the phone is turned back and tapped afterwards, so the same character
        // has to be found again in the new layout.
        const std::string first = Gui::MainAssetsLibraryPanel->FirstCollectionItem()->GameElement.slug;

        Screen::SetWindowSize(720, 1280);
        app.Wait(1);
        app.Until("Pick this character.");
        // Fetched after the turn, since the library may have made new tiles; one taken earlier
        // could be out of date.
        const Ref<UiRect> tile = Gui::MainAssetsLibraryPanel->FirstCollectionItem()->GetComponent<UiRect>();
        const Ref<CutoutOverlay> hole =
            TavrikTutorial::Instance()->sceneObject->GetComponent<TutorialOverlay>()->cutoutOverlayRect;
        // The hole must follow the right tile and also be drawn over it: the target could be
        // correct while the frame still stands where the tile was before the turn.
        EXPECT_EQ(hole->CurrentTarget(), tile);
        EXPECT_TRUE(hole->FrameRect().Contains(tile->ScreenRect().Center()));
        app.Tap(first);
        app.Until([] { return Step() == TutorialStepsEnum::AddElement; });
        app.Wait(1);
        // Still the same step a second later, so nothing from the turn sets the tour back.
        EXPECT_EQ(Step(), TutorialStepsEnum::AddElement);
    });
}

TEST_F(GuidedTutorialJourney, SidewaysTheSkipKeepsOffTheEditorsBarAndItsUndoAndGoesBackToTheCornerInTheLibrary) {
    RunInChild([&] {
        Welcome();
        Screen::SetWindowSize(1280, 720);
        app.Wait(1);
        const auto rectOf = [](const char* name) {
            return SceneObject::Find(name)->GetComponent<UiRect>()->ScreenRect();
        };
        // A copy of the place in the editor, kept to compare with the place in the library further
        // down.
        const Rect skip = rectOf("SkipTutorial");
        EXPECT_FALSE(skip.Overlaps(rectOf("InventoryBar"))) << "the library button in the hole stays clear";
        EXPECT_FALSE(skip.Overlaps(rectOf("Undo")));
        // The screen is 1280 wide, so the button's left edge has to be under 640.
        EXPECT_LT(skip.x, Screen::Size().x / 2) << "on the left, as the stick's corner is in play";

        app.Tap("CollectionButton");
        app.Until([] { return Step() == TutorialStepsEnum::OpenAssetsCategoryDropdown; });
        app.Wait(0.5);
        // A smaller y is lower on the screen, so the button must have moved down when the library
        // opened.
        EXPECT_LT(rectOf("SkipTutorial").y, skip.y) << "below the library's last row";
    });
}

TEST_F(GuidedTutorialJourney, ASkipAtTheCategoriesEndsItAtOnceAndForGood) {
    RunInChild([&] {
        Welcome();
        OpenCategories();
        app.Tap("SkipTutorial");
        app.Until("Do you really want to skip the tutorial?");
        app.Tap("OK");
        app.Until([] { return !TavrikTutorialState::IsRunning; });
        // A confirmed skip marks the play part as done too, so no hints wait in the test play.
        EXPECT_TRUE(BothPartsDone());
        EXPECT_FALSE(app.IsVisible("SkipTutorial"));
        // Choosing the characters afterwards leads nowhere.
        app.Tap("Categories");
        app.Tap("Characters");
        app.Wait(1);
        // The same taps that moved the tour on before must now leave it at its end.
        EXPECT_EQ(Step(), TutorialStepsEnum::End);
        // Once the library has closed, the map and the camera move again.
        app.Tap("CloseLibrary");
        app.UntilGone("CloseLibrary");
        EXPECT_TRUE(ConditionHandler::MoveMap.IsAllowed());
        EXPECT_TRUE(ConditionHandler::EditorCamera.IsAllowed());
    });
    // The skip has to outlast the run: a new start must neither greet nor resume.
    Reopen();
    app.Wait(1);
    EXPECT_FALSE(app.IsVisible("Let's go!"));
    EXPECT_FALSE(TavrikTutorialState::IsRunning);
}

TEST_F(GuidedTutorialJourney, StudioShowsNoTourAndLeavesUndoAndSavingOn) {
    Build(Edition::Studio);
    // Long enough for a tour to have started, since the checks are about what does not come.
    app.Wait(3);
    EXPECT_FALSE(app.IsVisible("Let's go!"));
    EXPECT_FALSE(TavrikTutorialState::IsRunning);
    // In the Studio the editor's part counts as done without having been run, so nothing that
    // waits for it is held up.
    EXPECT_TRUE(TavrikTutorialState::IsEditorTutorialDone());
    EXPECT_TRUE(SaveGameController::CanAddUndoCommand());
}

/// A creator who has been through the editor's tour plays a first published game.
class PlayHintsJourney : public GameJourney {
protected:
    // The preference is written before the app starts, so the editor's part is behind this creator
    // while the play part is still open. That leaves the three hints of a game: walk, look and
    // attack.
    PlayHintsJourney() {
        meetsTutorials = true;
        Preferences::SetString(TavrikPreferenceConstants::TutorialKey,
                               TavrikPreferenceConstants::TutorialCompletedValue);
    }
};

TEST_F(PlayHintsJourney, ACharacterIsAskedToWalkLookAndAttackAndTheFirstAttackEndsIt) {
    PutPlayer();
    Play(Edition::Phone);
    app.Until("Move with the stick.", 10);
    EXPECT_TRUE(TavrikTutorialState::IsRunning);
    // The pause menu shows nothing of the tutorial over it, and the hint comes back with the game.
    app.Tap("Pause");
    app.Until("Resume");
    EXPECT_FALSE(app.IsVisible("Move with the stick."));
    EXPECT_FALSE(app.IsVisible("SkipTutorial"));
    app.Tap("Resume");
    // The hint has to return within 2 s and at the same step, as pausing is no progress.
    app.Until("Move with the stick.", 2);
    EXPECT_TRUE(app.IsVisible("SkipTutorial"));
    app.Key("W", 0.6);
    app.Until("Swipe to look around.", 5);
    const Vector2 size = Screen::Size();
    app.Drag({size.x * 0.75f, size.y * 0.4f}, {size.x * 0.45f, size.y * 0.4f}, 0.5);
    app.Until("Tap to attack.", 5);
    // Walking and looking are not enough; the attack is what completes the play part.
    EXPECT_FALSE(TavrikTutorialState::IsPlayTutorialDone());
    app.Key("Q", 0.2);
    app.Until([] { return !TavrikTutorialState::IsRunning; }, 5);
    EXPECT_TRUE(TavrikTutorialState::IsPlayTutorialDone());
    EXPECT_EQ(TavrikTutorial::Instance()->CurrentStep().tutorialStep, TutorialStepsEnum::End);
    app.Wait(0.5);
    EXPECT_FALSE(app.IsVisible("Tap to attack."));
    EXPECT_FALSE(app.IsVisible("SkipTutorial"));
}

TEST_F(PlayHintsJourney, APlayerThatIsNoCharacterIsShownNothing) {
    SaveGameSceneAsset& car = Put("x_buggy", {0, 0, 3});
    // The car is made the player by hand, in place of PutPlayer: it is marked playable, named as
    // current player by its id and counted as the one playable asset.
    car.isPlayable = true;
    game.currentPlayerAsset = car.id;
    game.playableAssetCount = 1;
    Play(Edition::Phone);
    app.Wait(3);
    EXPECT_FALSE(TavrikTutorialState::IsRunning);
    EXPECT_FALSE(app.IsVisible("Move with the stick."));
    // Showing nothing must not count as having learnt it, so the play part stays open.
    EXPECT_FALSE(TavrikTutorialState::IsPlayTutorialDone());
}

// The web player plays by keys and the mouse, where no stick, swipe or attack button shows for the hints to point at.
TEST_F(PlayHintsJourney, KeysAndTheMouseAreShownNoTouchHints) {
    PutPlayer();
    Play(Edition::Web);
    // Waits for hints that should not come; checked at once, the test would pass before they had a
    // chance to show.
    app.Wait(3);
    EXPECT_FALSE(app.IsVisible("Move with the stick."));
    EXPECT_FALSE(app.IsVisible("SkipTutorial"));
    EXPECT_FALSE(TavrikTutorialState::IsRunning);
}

TEST_F(PlayHintsJourney, ATeamGameWaitsForItsOpeningCutscene) {
    // Held to the end of the test, so the room outlives the game that plays in it.
    const std::shared_ptr<ScriptedRoom> room = ScriptedRoom::Install();
    game.gameMode = GameModes::TeamDeathmatch;
    PutPlayer();
    // A second player on the other side, since the match needs two teams. The faction is written
    // as the text of its number, as the saved settings are strings.
    PutPlayer({0, 0, 12}, {{"CustomFraction", ToText(static_cast<int>(Faction::Evil))}});
    LoadPublished(Edition::Phone);
    app.Until("Select");
    app.Tap("Select");
    app.Tap("Start");
    AwaitRun();
    // The hints come once the players have their own view, and not before.
    std::string shownDuringCutscene;
    // Once true it stays true, because the cutscene is over by the time the wait ends.
    bool sawCutscene = false;
    app.Until(
        [&] {
            // The manager may not be there yet at the first looks, so it is checked before it is
            // asked.
            const Ref<CutsceneManager> cutscenes = Scene::CutsceneManager();
            sawCutscene = sawCutscene || (cutscenes && cutscenes->IsCutsceneRunning);
            if (cutscenes && cutscenes->IsCutsceneRunning && app.IsVisible("Move with the stick.")) {
                // Noted here and compared after the wait, as the hint is expected in the end and
                // is wrong only while the cutscene runs.
                shownDuringCutscene = "the move hint";
            }
            return app.IsVisible("Move with the stick.");
        },
        10);
    // Without this a game that skipped its cutscene would pass, because no hint could then have
    // come during one.
    EXPECT_TRUE(sawCutscene);
    EXPECT_EQ(shownDuringCutscene, "");
}

}  // namespace
}  // namespace tavrik
