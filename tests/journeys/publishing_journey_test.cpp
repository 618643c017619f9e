/*
 * Takes drafts from the editor to the server through the app's own buttons, then checks what was
 * stored, shown or played. The fixture's helpers are the stages of that way: pick a cover, leave
 * the editor, describe the game, choose a genre, upload. Publish chains them, while tests that
 * want a refusal, a fault or a sign-in in between call them one by one. Some tests hold the save
 * queue or put a proxy before the server to reach states that a quick, healthy run would skip. The
 * last test needs no app and judges cover files directly.
 */
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/vehicles/tank_controller.h"
#include "assets/vehicles/x_drive_car.h"
#include "assets/vehicles/x_vehicle_asset.h"
#include "backend/accounts/authenticator.h"
#include "backend/graphql/game_data_fetcher.h"
#include "controls/cameras/cameras.h"
#include "controls/cameras/editor_camera.h"
#include "core/config/web_constants.h"
#include "core/facades/tavrik_game_world.h"
#include "core/facades/tavrik_object_registry.h"
#include "editor/selection/select_and_drag.h"
#include "engagement/notifications/push_notifications_manager.h"
#include "engine/graphs/flow_nodes.h"
#include "engine/io/files.h"
#include "engine/io/picture.h"
#include "engine/net/http.h"
#include "engine/platform/host.h"
#include "engine/platform/notifications.h"
#include "engine/scene/transform.h"
#include "game/scenes/async_scene_loader.h"
#include "multiplayer/connection/host_options.h"
#include "savegames/drafts/draft_utils.h"
#include "savegames/save_game_controller.h"
#include "savegames/save_queue.h"
#include "server/administration.h"
#include "tests/behaviours/graph_draft.h"
#include "tests/journeys/game_journey.h"
#include "tests/support/fault_proxy.h"
#include "tools/drive/other_app.h"
#include "ui/menu/shell/main_menu_ui.h"
#include "ui/publishing/cover/custom_cover.h"
#include "ui/publishing/cover/game_cover_creator_manager.h"
#include "ui/publishing/publish_panels.h"
#include "ui/publishing/publish_screen.h"
#include "ui/publishing/publish_submit_panel.h"
#include "ui/publishing/share/share_controller.h"

namespace tavrik {

namespace {

class PublishingJourney : public GameJourney {
protected:
    void PickCover() {
        const std::string path = JoinPath(DataFolder(), "mine.png");
        WriteFile(path, EncodePng(Picture(300, 200, {200, 80, 40, 255})));
        // Set before UploadCover is tapped, as the headless host answers the app's request for a
        // file with this path.
        HeadlessHost::Get().fileToChoose = path;
        app.Tap("OpenPublish");
        app.Tap("UploadCover");
        app.Until("CoverFrame/Cover");
    }

    /// No save reaches the disk until the result is let go.
    static std::shared_ptr<void> HoldTheSaves() {
        const auto isHeld = std::make_shared<std::atomic<bool>>(true);
        // The job occupies the save queue and naps in steps of 5 ms until the flag falls, so the
        // saves queued after it wait.
        SaveQueue::Run([isHeld] {
            while (*isHeld) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
        // A shared_ptr runs its deleter even for a null pointer, so the flag falls when the last
        // copy goes, also when a test leaves early. A caller that drops the result ends the hold
        // at once. The job owns the flag too, as it may read it after this function has returned.
        return {nullptr, [isHeld](void*) { *isHeld = false; }};
    }

    /// Publish is pressed while the saves are held, and the cover frame opened again while it waits for them.
    std::shared_ptr<void> OpenTheCoverFrameWhilePublishWaits() {
        PutPlayer();
        Build();
        // The cover is picked before the queue is blocked. The hold goes back to the caller, who
        // chooses the moment at which publishing may go on.
        PickCover();
        std::shared_ptr<void> held = HoldTheSaves();
        app.Tap("PublishGame");
        app.Tap("OpenPublish");
        app.Tap("CaptureCover");
        return held;
    }

    void Describe(const std::string& title) {
        app.Tap("GameTitle");
        // Selecting all first makes the new text replace the old, so a test can call this again
        // with another title.
        app.Key("Ctrl+A");
        app.Type(title);
        app.Tap("GameDescription");
        app.Key("Ctrl+A");
        app.Type("Find the flag.");
    }

    void ChooseGenre() {
        app.Tap("Genre");
        app.Tap("Adventure");
    }

    void LeaveEditor() {
        // The way of a user without an account. Tests that sign in or publish for several players
        // press PublishGame themselves.
        app.Tap("PublishGame");
        app.Until("PublishAnonymously");
        app.Tap("PublishAnonymously");
    }

    /// The player, whose graph waits 2 s after the game's start and then rises 5 in 1 s, and wins if told so.
    void PutRisingKnight(bool wins) {
        SaveGameSceneAsset& knight = PutPlayer();
        GraphDraft draft;
        const Guid sequence = draft.Add(FlowNodes::Sequence, draft.graph->root);
        // The steps hang on one sequence. The wait gives a test time to read the height at rest,
        // and wait and rise together take about 3 s, inside the 5 s that the tests allow for it.
        draft.Add("90f0190624036e380c248ed0286e85af", sequence);
        draft.Add("0d783cab60fd446bb4d768334502687a", sequence, {{"SecondsToWait", 2.f}});
        draft.LinkSelf(draft.Add("cd97c44597bc5789b83e425bba0c21e1", sequence,
                                 {{"Action", 1}, {"Vector", Vector3{0, 5, 0}}, {"Seconds", 1.f}}));
        if (wins) {
            draft.Add("431622476a5e618fb3d25f971aa28e60", sequence, {{"State", 0}});
        }
        draft.GiveTo(game, knight);
    }

    void Upload() {
        // Title and genre must be filled in by now, or ChooseCover is refused. Submitting waits
        // until the first cover is marked as chosen.
        app.Tap("ChooseCover");
        app.Until("Cover0/Chosen");
        app.Tap("SubmitGame");
        app.Until("ShareGame");
    }

    /// Another user's commands, up to the press of Play on the game's page, which the search finds by its title.
    static std::string FindAndPlay(const std::string& title) {
        // One command stands on each line and the text ends with a newline, so callers append
        // their own commands directly.
        return "until Search 60\ntap Search\nuntil SearchField\ntap SearchField\ntype " + title +
               "\nkey Return\nuntil Results/Viewport/Content/Card 60\ntap Results/Viewport/Content/Card\n"
               "until PlayGame 60\ntap PlayGame\n";
    }

    /// From the editor to the share panel, and on until the draft is gone.
    GameData Publish(const std::string& title) {
        PickCover();
        LeaveEditor();
        Describe(title);
        ChooseGenre();
        Upload();
        // Read while the share panel is up; value() throws if nothing was published.
        const GameData published = MainMenuUI::PublishScreen()->CachedPublishedGame.value();
        // The panel can appear before the draft's file is deleted, and a test that plays the game
        // next should not start in between.
        app.Until([&] { return !FileExists(DraftUtils::DraftFilePath(game.id)); });
        return published;
    }
};

TEST_F(PublishingJourney, ADraftIsPublishedAndThenUpdated) {
    // Asks anew on each call, since the test compares the reminders before and after publishing.
    const auto reminders = [](PushNotificationType type) {
        return PushNotificationsManager::instance->MetaData().OfType(type);
    };
    PutPlayer();
    Put("x_parkour_finish", {3, 0, 3});
    Build();
    EXPECT_EQ(reminders(PushNotificationType::NewDraftUnpublishedReminder).size(), 2u) << "a first draft";
    app.Tap("OpenPublish");
    app.Tap("CaptureCover");
    // Helpers that a player would not see must not get into the picture either.
    EXPECT_FALSE(TavrikGameWorld::ShouldDisplayInvisibleAssets());
    app.Tap("Tilt");
    // The tilt starts at 40. The button has to move it by more than 10, and taking the picture has
    // to bring it back.
    EXPECT_GT(std::abs(Cameras::EditorCamera->GetCameraTilt() - 40), 10);
    app.Tap("Shutter");
    app.Until("CoverFrame/Cover");
    EXPECT_NEAR(Cameras::EditorCamera->GetCameraTilt(), 40, 0.1);
    const Picture cover =
        ReadPicture(GameCoverCreatorManager::ScreenshotPath(game.id, ScreenShotSource::EditorModeByUser));
    EXPECT_EQ(std::pair(cover.width, cover.height), std::pair(1024, 1024));
    LeaveEditor();

    // A refused form answers with a message to confirm. If the covers came instead, there would be
    // no OK to tap.
    const auto expectRefusal = [&] {
        app.Tap("ChooseCover");
        app.Tap("OK");
    };
    Describe("Flag hunt");
    // Refused twice for different reasons: here the genre is missing, and below the genre is there
    // but the title is "a b".
    expectRefusal();
    ChooseGenre();
    Describe("a b");
    expectRefusal();
    Describe("Flag hunt");
    // Switches copying off. The update further down must find it still off, which shows that the
    // choice went to the server and back.
    app.Tap("AllowCopies");
    app.Tap("ChooseCover");
    app.Until("Cover0");
    app.Wait(0.5);
    // Escape leaves the choice of covers for the form, not for the editor, so the title is visible
    // again.
    app.Key("Escape");
    app.UntilGone("Cover0");
    EXPECT_TRUE(app.IsVisible("GameTitle"));
    Upload();
    const GameData published = MainMenuUI::PublishScreen()->CachedPublishedGame.value();
    const std::vector<PushNotification> series = reminders(PushNotificationType::NewGamePublishedReminder);
    // Ends the test on a wrong size, as series[1] is read next.
    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(series[1].Data, published.id);
    EXPECT_TRUE(reminders(PushNotificationType::NewDraftUnpublishedReminder).empty());
    EXPECT_THAT(LocalNotifications::Pending().back().body, testing::HasSubstr("\"Flag hunt\""));
    app.Tap("ShareGame");
    EXPECT_EQ(HeadlessHost::Get().clipboard, WebConstants::VoplaGamesURL() + published.slug);
    app.Tap("CloseShare");
    // The draft must be gone before the update begins, so that the editor's content comes from the
    // published game.
    app.Until([&] { return !FileExists(DraftUtils::DraftFilePath(game.id)); });

    AsyncSceneLoader::UpdatePublishedGame(published);
    AwaitEditor();
    app.Tap("OpenPublish");
    // No cover is picked this time: the published one has to be there by itself.
    app.Until("CoverFrame/Cover");
    LeaveEditor();
    app.Until("Update your game");
    app.UntilGone("LoadingGame");
    const GameSettingsPanel& settings = *MainMenuUI::PublishScreen()->SettingsPanel;
    EXPECT_EQ(settings.CurrentTitle(), "Flag hunt");
    EXPECT_FALSE(settings.CurrentBranchingStatus());
    Describe("Flag hunt 2");
    Upload();
    // Fetched under the first id, so the update has to change the published game rather than add a
    // second one.
    const GameData updated = Await(GameDataFetcher::FetchGameDataById(published.id)).Data.value();
    EXPECT_EQ(updated.title, "Flag hunt 2");
    EXPECT_EQ(updated.contentVersion, 1);
}

TEST_F(PublishingJourney, AGameNeedsSomethingToPlayAs) {
    Build();
    app.Tap("OpenPublish");
    // The scene was built without a player, so the panel explains itself and offers no way to
    // publish.
    app.Until("Oops!");
    EXPECT_FALSE(app.IsVisible("PublishGame"));
}

// Publishing waits for the draft's save, and meanwhile the editor can still be used.
TEST_F(PublishingJourney, WhatIsOpenedWhilePublishingWaitsForTheSaveDoesNotOutliveTheEditor) {
    std::shared_ptr<void> held = OpenTheCoverFrameWhilePublishWaits();
    // The capture must really be open before the saves go on, or its absence at the end would
    // prove nothing.
    app.Until("Shutter");
    // Letting go of the hold lets the draft's save finish, and with it the waiting press of
    // PublishGame.
    held.reset();
    app.Until("PublishAnonymously");
    EXPECT_FALSE(app.IsVisible("Shutter"));
    EXPECT_FALSE(app.IsVisible("LeaveCapture"));
}

TEST_F(PublishingJourney, ACoverTakenWhilePublishingWaitsForTheSaveEndsQuietlyWithTheEditor) {
    std::shared_ptr<void> held = OpenTheCoverFrameWhilePublishWaits();
    // Unlike the test above, the picture is already being taken when the editor closes.
    app.Tap("Shutter");
    held.reset();
    app.Until("PublishAnonymously");
    // Gives a late picture time to arrive. It must not bring the publish panel back over the next
    // screen.
    app.Wait(2);
    EXPECT_FALSE(app.IsVisible("Publish your game"));
}

TEST_F(PublishingJourney, ACopyNeedsElevenEditsAndTwoPlayersMakeItMultiplayer) {
    PutPlayer();
    PutPlayer({2, 0, 0});
    game.isBranchedGame = true;
    Build();
    // One edit short of enough. Neither picking the cover nor the refused press may count as an
    // edit, or the refusal would not come.
    SaveGameController::EditCounts = 10;
    PickCover();
    app.Tap("PublishGame");
    app.Tap("OK");
    // The eleventh edit. The same press now leads on, and with two players it asks how to publish.
    SaveGameController::RegisterEdit();
    app.Tap("OpenPublish");
    app.Tap("PublishGame");
    app.Until("SaveProgress");
    app.Tap("SaveProgress");
    app.Tap("PublishMultiplayer");
    app.Until("PublishAnonymously");
    EXPECT_TRUE(ShareController::DraftToPublish->IsMultiplayer);
    // The tap on SaveProgress flipped the setting in the draft on disk, while the fixture's own
    // game keeps its old value to compare with.
    EXPECT_NE(
        SaveGameController::GetSaveGameFromJson(ReadFile(DraftUtils::DraftFilePath(game.id)))->playSavegameEnabled,
        game.playSavegameEnabled);
}

TEST_F(PublishingJourney, AFailedUploadKeepsTheDraftAndCanBeTriedAgain) {
    PutPlayer();
    Build();
    PickCover();
    app.Tap("PublishGame");
    // Giving up the sign-in leads back to publishing.
    app.Until("SignInToPublish");
    app.Tap("SignInToPublish");
    app.Tap("CloseSignIn");
    app.Tap("PublishAnonymously");
    Describe("Flag hunt");
    ChooseGenre();
    app.Tap("ChooseCover");
    app.Until("Cover0/Chosen");

    const std::string path = GameCoverCreatorManager::ScreenshotPath(game.id, ScreenShotSource::Custom);
    const std::string cover = ReadFile(path);
    // Spoils the chosen cover on disk behind the app's back, so the upload fails after the form
    // has accepted everything. The bytes read before are put back for the second try.
    WriteFile(path, "no picture");
    app.Tap("SubmitGame");
    app.Until("OK");
    app.Tap("OK");
    EXPECT_TRUE(FileExists(DraftUtils::DraftFilePath(game.id)));
    WriteFile(path, cover);
    // Submitted from the same screen: title, genre and chosen cover have to survive the failure.
    app.Tap("SubmitGame");
    app.Until("ShareGame");
}

TEST_F(PublishingJourney, AServerOutOfSpaceSaysSoOnceAndKeepsTheDraft) {
    PutPlayer();
    Build();
    const std::string root = WebConstants::BrowserRootURL();
    // The port is what follows the last colon: an address that ends in ":8123" gives 8123. The
    // proxy passes on to that port, and MapHost sends the app's requests to the proxy instead.
    FaultProxy proxy(std::stoi(root.substr(root.rfind(':') + 1)));
    Http::MapHost(WebConstants::LocalServerHost, proxy.Port());
    PickCover();
    app.Tap("PublishGame");
    app.Until("PublishAnonymously");
    app.Tap("PublishAnonymously");
    Describe("Flag hunt");
    ChooseGenre();
    app.Tap("ChooseCover");
    app.Until("Cover0/Chosen");

    proxy.Answer("POST /express/game/", 507, R"({"message": "The server is out of space. Try again later."})");
    app.Tap("SubmitGame");
    app.Until("The server is out of space. Try again later.");
    // A single request shows that the app did not repeat it by itself on this answer.
    EXPECT_EQ(proxy.Count("POST /express/game/"), 1);
    EXPECT_TRUE(FileExists(DraftUtils::DraftFilePath(game.id)));
    proxy.Heal();
    app.Tap("SubmitGame");
    app.Until("ShareGame");
}

TEST_F(PublishingJourney, ABehaviourIsKeptWhileTheServerIsDownAndPlaysFromTheServerOnceUploaded) {
    PutRisingKnight(false);
    Build();
    const std::string root = WebConstants::BrowserRootURL();
    FaultProxy proxy(std::stoi(root.substr(root.rfind(':') + 1)));
    Http::MapHost(WebConstants::LocalServerHost, proxy.Port());
    proxy.Inject("HTTP", Fault::ServerError);

    // With the server down the draft keeps its graph, and a test play runs it.
    AwaitAtRealPace(SaveGameController::ForceSave(true));
    const auto saved = SaveGameController::GetSaveGameFromJson(ReadFile(DraftUtils::DraftFilePath(game.id)));
    // Ends the test if the graph is missing, since the play below depends on it.
    ASSERT_EQ(saved->BehaviourGraphData.size(), 1u);
    const float ground = Player().transform->Position().y;
    StartTestPlay();
    // The graph lifts the knight by 5, so passing 4 proves the rise without asking for the exact
    // height.
    app.Until([&] { return Player().transform->Position().y > ground + 4; }, 5);
    StopTestPlay();

    // Publishing needs the server, so the fault has to be lifted first.
    proxy.Heal();
    const GameData published = Publish("Rising knight");

    // Played as a player plays it, from what the server holds.
    AsyncSceneLoader::Play(published, {});
    AwaitRun();
    const float start = Player().transform->Position().y;
    app.Until([&] { return Player().transform->Position().y > start + 4; }, 5);
    // Shows that the requests did go through the proxy; otherwise the outage above would never
    // have touched the app.
    EXPECT_GT(proxy.Count("POST /express/game/"), 0);
}

TEST_F(PublishingJourney, AnotherUserFindsAPublishedBehaviourAndPlaysItToItsWin) {
    // Nothing else in the game can win it.
    PutRisingKnight(true);
    Build();
    PickCover();
    LeaveEditor();
    Describe("Knight who rises");
    ChooseGenre();
    Upload();

    // Another user's app, on a device of its own, searches for the game, plays it and sees the knight win.
    OtherApp other({"--server", WebConstants::BrowserRootURL()},
                   FindAndPlay("Knight who rises") + "until \"You win!\" 60\n");
    // The script ends at the words of victory, and its output is printed when it does not get that
    // far.
    EXPECT_TRUE(other.Finished(300)) << other.Output();
}

TEST_F(PublishingJourney, AnotherUserGetsTheLobbyWithTheLoadoutAndStartsWithTheirOwnChoice) {
    // Set before Build, so the list is part of the draft. The tap on LoadoutWeapon2 takes the
    // entry with index 2, the rifle.
    game.LoadOutCreatorData.weapons = {{0, "x_sword"}, {1, "x_shield"}, {2, "x_sniperrifle"}};
    PutPlayer();
    Build();
    Publish("Pick your weapon");

    // A device that has never fetched a weapon: the lobby shows the creator's list with its names, and the user takes
    // the rifle for the second slot.
    OtherApp other({"--server", WebConstants::BrowserRootURL()},
                   FindAndPlay("Pick your weapon") +
                       "until LoadoutEntrance/Secondary 60\ntap LoadoutEntrance/Secondary\nuntil LoadoutWeapon2 30\n"
                       "tap LoadoutWeapon2\nuntil \"Scoped Rifle\" 10\ntap Confirm\nuntil Start 10\ntap Start\n"
                       "until QuickBar/B 30\ntap QuickBar/B\nwait 1\ninspect X_Knight\n");
    // Without a finished script the output holds no inspection to search, so the test stops here.
    ASSERT_TRUE(other.Finished(300)) << other.Output();
    EXPECT_THAT(
        other.Output(),
        testing::HasSubstr("CurrentWeapon = X_Weapon on \"Assets/X_Knight/FirstPerson/RightView/X_Sniperrifle\""))
        << "the second of the quick bar is the rifle that the user chose";
}

TEST_F(PublishingJourney, AVehiclesEditedValuesAreUploadedAndPlayed) {
    PutPlayer();
    const int buggy = Put("x_buggy", {0, 0, 6}).id;
    const int tank = Put("x_tank", {8, 0, 9}).id;
    Build();
    // Looks the vehicle up by its id each time. Playing the published game loads the scene anew,
    // so a pointer kept from the editor could not be used afterwards.
    const auto vehicle = [](int id) { return TavrikObjectRegistry::GetAssetById(id)->VehicleAsset.Get(); };
    const auto enter = [&](int id, const std::vector<std::pair<std::string, std::string>>& entries) {
        // Selecting nothing first makes the next selection a change even if the vehicle was
        // selected already, and the step lets the editor's panels follow before the tap.
        SelectAndDrag::SelectAsset(nullptr);
        SelectAndDrag::SelectAsset(TavrikObjectRegistry::GetAssetById(id));
        app.Step();
        app.Tap("OpenStats");
        for (const auto& [widget, text] : entries) {
            app.Tap(widget + "/Field");
            app.Key("Ctrl+A");
            app.Type(text);
            app.Key("Return");
        }
        app.Tap("Back");
    };
    enter(buggy, {{"CarSpeed", "45"}, {"CarAcceleration", "450"}});
    // The fields bear the same names for both vehicles. The brake typed as 300 is expected as 3000
    // below, while speeds are kept as typed.
    enter(tank, {{"CarSpeed", "40"}, {"CarBrake", "300"}});
    SelectAndDrag::SelectAsset(nullptr);
    const GameData published = Publish("Buggy run");

    // What the server holds, played as a player plays it.
    AsyncSceneLoader::Play(published, {});
    AwaitRun();
    EXPECT_EQ(vehicle(buggy)->CarController->EffectiveMaxSpeed(), 45);
    EXPECT_EQ(vehicle(buggy)->CarController->EffectiveAcceleration(), 4500) << "the page shows a tenth";
    EXPECT_EQ(vehicle(buggy)->CarController->EffectiveBrakePower(), 2500) << "untouched";
    EXPECT_EQ(vehicle(tank)->TankController->MaxSpeed(), 40);
    EXPECT_EQ(vehicle(tank)->TankController->BrakeTorque(), 3000);
}

TEST_F(PublishingJourney, AWonTestPlayPublishesTheDraftAsItWasBuilt) {
    PutPlayer();
    Put("x_parkour_finish", {0, 0, 5});
    Build();
    StartTestPlay();
    app.Until("TakeScreenshot");
    app.Tap("TakeScreenshot");
    app.Wait(2);
    // Winning moves the player to z = 5. The draft checked below must still have it at z = 0,
    // where it was built.
    MovePlayerTo({0, 0, 5});
    app.Until("EditorVictory/Share");
    app.Wait(2);
    app.Tap("EditorVictory/Share");
    app.Until("PublishAnonymously");
    const auto draft = SaveGameController::GetSaveGameFromJson(ReadFile(ShareController::DraftToPublish->Savegame));
    // The player was put first, so it is the first asset of the draft.
    EXPECT_NEAR(draft->assetsInScene.at(0).position.z, 0, 0.1);
    app.Tap("PublishAnonymously");
    Describe("Flag hunt");
    ChooseGenre();
    app.Tap("ChooseCover");
    // Waits for a second cover, as the order can be judged just when there are at least two.
    app.Until("Cover1");
    // The creator's own picture comes before those that were taken unasked.
    EXPECT_EQ(MainMenuUI::PublishScreen()->SubmitPanel->Buttons.at(0).As<PublishScreenshotButton>()->FilePath,
              GameCoverCreatorManager::ScreenshotPath(game.id, ScreenShotSource::PlayModeByUser));
}

TEST_F(PublishingJourney, SigningInOnTheWayPublishesUnderThatName) {
    PutPlayer();
    Build();
    // Written straight into the data folder of the test's server, so the account exists before the
    // app tries to sign in.
    server::Administration(JoinPath(DataFolder(), "server")).CreateAccount("ada@example.org", "correct horse", "Ada");
    PickCover();
    app.Tap("PublishGame");
    app.Until("SignInToPublish");
    app.Tap("SignInToPublish");
    app.Tap("Email");
    app.Type("ada@example.org");
    app.Tap("Password");
    app.Type("correct horse");
    app.Tap("SubmitLogin");
    // Signing in leads straight to the form, with no further question about publishing
    // anonymously.
    app.Until("GameTitle");
    Describe("Flag hunt");
    ChooseGenre();
    Upload();
    const std::string id = MainMenuUI::PublishScreen()->CachedPublishedGame.value().id;
    // The name is read from what the server returns for the game, not from the app's own state.
    EXPECT_EQ(Await(GameDataFetcher::FetchGameDataById(id)).Data.value().user.value().username, "Ada");
}

TEST(CustomCovers, AreJudgedAndCutToTheMiddleSquare) {
    using enum CustomImageValidationResult;
    const std::string path = JoinPath(DataFolder(), "cover");
    // Nothing has been written to the path yet, so this is the case of a missing file and has to
    // come before the loop.
    EXPECT_EQ(CustomCover::Load(path).result, Invalid);
    // In turn: another picture format, a PNG just 1 pixel wide, the first 40 bytes of a good PNG,
    // and one byte more than 50 MiB. Each is written over the last.
    const std::pair<std::string, CustomImageValidationResult> cases[] = {
        {"RIFF....WEBP", InvalidFormat},
        {EncodePng(Picture(1, 500)), InvalidSize},
        {EncodePng(Picture(50, 50)).substr(0, 40), Invalid},
        {std::string((50 << 20) + 1, 'x'), FileTooBig},
    };
    for (const auto& [bytes, result] : cases) {
        WriteDispensableFile(path, bytes);
        EXPECT_EQ(CustomCover::Load(path).result, result);
    }

    constexpr Color32 Red{255, 0, 0, 255};
    Picture wide(400, 100, Red);
    // Paints x = 0 to 99 of row 50 blue. The middle square of a 400 by 100 picture spans x = 150
    // to 249, so the blue is cut away and the enlarged cover must be red throughout. A cut from
    // the left edge would keep the blue.
    std::fill_n(&wide.At(0, 50), 100, Color32{0, 0, 255, 255});
    WriteFile(path, EncodePng(wide));
    EXPECT_TRUE(CustomCover::Load(path).picture == Picture(1024, 1024, Red));
}

}  // namespace

}  // namespace tavrik
