/*
 * Drives the build tab the way a player would, through taps, keys and waits, and checks the result
 * both on screen and in the drafts index. The fixture's helpers chain screens together:
 * SaveAndLeaveEditor ends on the list of games, OpenSettings starts from that list, and Rename and
 * HoldDelete act inside the settings. Failing backend calls are staged by giving the proxy an
 * answer before the step that triggers the request. Waits sit between the steps because the
 * screens load over time.
 */
#include <fmt/format.h>

#include "engine/io/files.h"
#include "engine/io/text.h"
#include "savegames/cloud/game_copy_util.h"
#include "savegames/drafts/drafts_metadata_controller.h"
#include "savegames/save_game_controller.h"
#include "savegames/save_queue.h"
#include "tests/journeys/game_pages_journey.h"
#include "ui/framework/loading/loading_screen.h"
#include "ui/game/gui.h"
#include "ui/game/pause/pause_menu.h"

namespace tavrik {
namespace {

class BuildScreen : public GamePagesJourney {
protected:
    // Reply body for a failed backend call, null data with one error, which the tests pass to the
    // proxy together with status 400.
    static constexpr const char* Refused = R"({"data": null, "errors": [{"message": "No."}]})";

    static int DraftCount() { return DraftsMetaDataController::Instance().NumDrafts(); }

    // Needs an editor that is open or opening, and returns once the list of games has finished
    // loading. The save is forced before quitting so that the tests can count the draft right
    // afterwards.
    void SaveAndLeaveEditor() {
        AwaitEditor();
        SaveGameController::ForceSave(true);
        Gui::PauseMenu->PressedQuitEditor();
        app.Until("MyGames");
        app.Until([] { return !LoadingScreen::IsVisible(); });
        app.UntilGone("LoadingDrafts");
        app.Wait(1);
    }

    void OpenSettings() {
        app.Tap("First/EditGame");
        // Gives the loading marker time to appear; without the pause the next wait could pass
        // before loading has begun.
        app.Wait(0.5);
        app.UntilGone("LoadingGame");
    }

    // Ctrl+A selects the old title so that typing replaces it. Returns right after the tap on
    // save, so the caller has to wait for the outcome it expects.
    void Rename(const std::string& title) {
        app.Tap("EditTitle");
        app.Key("Ctrl+A");
        app.Type(title);
        app.Tap("SaveChanges");
    }

    // Deleting takes a long press: in these tests 2 seconds send no request, while 3.2 seconds do.
    void HoldDelete(double seconds) {
        app.Press(app.PointOn("DeleteGamePopup/Delete"));
        app.Wait(seconds);
        app.Release();
    }
};

TEST_F(BuildScreen, FirstDraftIsListedReopenedAndDeleted) {
    OpenMenu();
    OpenBuildTab();
    app.Tap("NoDrafts/CreateGame");
    SaveAndLeaveEditor();
    ASSERT_EQ(DraftCount(), 1);

    // Reopening the card must edit the same draft, so the count stays at 1 after a second save.
    app.Tap("MyGames/Card");
    SaveAndLeaveEditor();
    ASSERT_EQ(DraftCount(), 1);

    app.Tap("First/DeleteDraft");
    app.Wait(0.5);
    // Escape dismisses the question, so the Return after it must no longer confirm anything.
    // Further down, Return without Escape does delete.
    app.Key("Escape");
    app.Key("Return");
    app.Wait(0.5);
    EXPECT_EQ(DraftCount(), 1);
    app.Tap("First/DeleteDraft");
    app.Key("Return");
    app.Until("Make your first game");
    EXPECT_EQ(DraftCount(), 0);
}

TEST_F(BuildScreen, DraftsFollowTheLastPageAndShowWithoutAny) {
    OpenMenu();
    for (int number = 1; number <= 25; ++number) {
        Publish("Game " + std::to_string(number));
    }
    // Copying a game adds a draft without a trip through the editor.
    Await(GameCopyUtil::CopyGameBySlug(SampleGame().slug));
    OpenBuildTab();
    ScrollTo("Game 1");
    ScrollTo("First/DeleteDraft");

    // With the published list refused, the local draft must still be offered.
    proxy->Answer("listGamesByUser", 400, Refused);
    OpenBuildTab();
    EXPECT_TRUE(app.IsVisible("First/DeleteDraft"));
}

TEST_F(BuildScreen, ADamagedEntryOfTheIndexHidesOnlyItsOwnDraft) {
    OpenMenu();
    Await(GameCopyUtil::CopyGameBySlug(SampleGame().slug));
    Await(GameCopyUtil::CopyGameBySlug(SampleGame().slug));
    auto& index = DraftsMetaDataController::Instance();
    ASSERT_EQ(DraftCount(), 2);
    const std::string damaged = index.GetAllLocalDraftIds().front();
    // Only this entry gets a height map path that climbs out of its folder; the second copy stays
    // intact and must remain listed.
    index.Change({damaged}, [](DraftMetaData& entry) { entry.HeightMap = "../../elsewhere_heightmap.png"; });

    OpenBuildTab();
    EXPECT_TRUE(app.IsVisible("First/DeleteDraft"));
    const std::string screen = app.List();
    // Splitting gives one piece more than there are matches, so 2 pieces mean exactly one card.
    EXPECT_EQ(Split(screen, "Button \"Card\"").size(), 2) << screen;
    EXPECT_THAT(screen, testing::HasSubstr("text \"1\" (Text)"));
    // The entry stays as it was, in the index and in its file.
    EXPECT_EQ(DraftCount(), 2);
    // The index is written through the save queue, so the file is read only once the queue is
    // idle.
    Await(SaveQueue::Idle());
    EXPECT_THAT(ReadFile(JoinPath(DataFolder(), "drafts_metadata.txt")),
                testing::HasSubstr(R"("HeightMap":"../../elsewhere_heightmap.png")"));
}

TEST_F(BuildScreen, SettingsChangeOnlyWhenTheBackendTakesThem) {
    OpenMenu();
    const GameData own = Publish("Old name");
    OpenBuildTab();
    OpenSettings();

    // This title is turned down before any request is sent, hence the count of 0.
    Rename("a b");
    app.Until("OK");
    app.Tap("OK");
    EXPECT_EQ(proxy->Count("updateGame"), 0);

    // The last argument limits the refusal to one call, so the second tap on save succeeds with
    // the title that is still in the field.
    proxy->Answer("updateGame", 400, Refused, 1);
    Rename("New name");
    app.Until("Your changes couldn't be saved. Try again.");
    app.UntilGone("Your changes couldn't be saved. Try again.");
    app.Tap("SaveChanges");
    app.Until("Your changes are saved");
    // The message has to go first, or the wait after the next save would be met by this old one.
    app.UntilGone("Your changes are saved");

    app.Tap("EditCopies");
    app.Tap("SaveChanges");
    app.Until("Your changes are saved");
    EXPECT_FALSE(Fetch(own.id).isBranching);
    app.Key("Escape");
    app.UntilGone("EditTitle");
    EXPECT_TRUE(app.IsVisible("New name"));
}

// Studio's sync button and invitation belong to the list: a game's settings cover them, as they cover the list.
TEST_F(BuildScreen, StudiosOwnButtonsStayUnderAGamesSettings) {
    OpenMenu({.edition = Edition::Studio});
    Publish("Castle");
    OpenBuildTab();
    const auto reachable = [&](const char* name) {
        return app.List().find(fmt::format("Button \"{}\"", name)) != std::string::npos;
    };
    // Both buttons are shown to be reachable on the list first, so that their absence later can
    // only come from the settings opening.
    ASSERT_TRUE(reachable("SyncDrafts"));
    ASSERT_TRUE(reachable("GetStartedButton"));

    OpenSettings();
    EXPECT_TRUE(reachable("SaveChanges"));
    EXPECT_FALSE(reachable("SyncDrafts"));
    EXPECT_FALSE(reachable("GetStartedButton"));
}

TEST_F(BuildScreen, UnpublishedChangesGoOnlyWithARevertOrADeletionThatWorked) {
    OpenMenu();
    Publish("Castle");
    OpenBuildTab();
    // Starts and ends with the settings open, which lets the test repeat it after the revert.
    const auto changeInEditor = [&] {
        app.Tap("OpenInEditor");
        SaveAndLeaveEditor();
        OpenSettings();
    };
    OpenSettings();
    changeInEditor();
    ASSERT_EQ(DraftCount(), 1);
    app.Tap("GameSettings/Revert");
    app.Tap("RevertPopup/Confirm");
    app.UntilGone("RevertPopup");
    EXPECT_EQ(DraftCount(), 0);

    changeInEditor();
    app.Tap("DeleteGame");
    app.Wait(0.5);
    app.Key("Escape");
    app.UntilGone("DeleteGamePopup");
    app.Wait(0.5);
    // Escape closes the popup alone; the settings beneath it stay open.
    EXPECT_TRUE(app.IsVisible("EditTitle"));
    app.Tap("DeleteGame");
    HoldDelete(2);
    EXPECT_EQ(proxy->Count("deleteGame("), 0);
    proxy->Answer("deleteGame(", 400, Refused, 1);
    HoldDelete(3.2);
    app.Until("The game couldn't be deleted. Try again.");
    // A refused deletion keeps the draft. The popup stays open too, so the same button can be held
    // again.
    EXPECT_EQ(DraftCount(), 1);
    HoldDelete(3.2);
    app.Until("Make your first game");
    EXPECT_EQ(DraftCount(), 0);
}

}  // namespace
}  // namespace tavrik
