/*
 * Describes a small game in memory and starts the app on it, either as a published game or as a
 * draft in the editor. Tests fill the scene with Put and PutPlayer first, because starting hands
 * over a copy or a file and later changes to the records do not reach the running scene. The
 * starting methods then wait until the scene can be used, except LoadPublished, which returns
 * while it is still loading.
 */
#include "tests/journeys/game_journey.h"

#include <gtest/gtest.h>

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/model/x_assets.h"
#include "catalogue/elements/game_element_cache.h"
#include "engine/io/files.h"
#include "engine/io/picture.h"
#include "game/play/game_manager.h"
#include "game/scenes/async_scene_loader.h"
#include "game/scenes/scene_controller.h"
#include "multiplayer/connection/host_options.h"
#include "savegames/drafts/draft_utils.h"
#include "ui/framework/loading/loading_screen.h"
#include "ui/game/gui.h"
#include "ui/game/play/play_buttons.h"

namespace tavrik {

GameJourney::GameJourney() : game("test-game") {
    game.name = "Test game";
    game.currentStyleAsset = "x_style_all";
    game.bundleVersionCode = GameManager::NPCDropVersion;
    game.assetBundleVersion = 671;
    game.playableAssetCount = 0;
}

// Ids count from 1 in the order of the calls, and the Guid carries the same number. Take what is
// needed from the returned record before the next Put, which may move the records.
SaveGameSceneAsset& GameJourney::Put(const std::string& slug, Vector3 position, std::vector<CustomValue> values) {
    SaveGameSceneAsset& record = game.assetsInScene.emplace_back();
    record.id = static_cast<int>(game.assetsInScene.size());
    record.Guid = {1, game.assetsInScene.size()};
    record.slug = slug;
    record.customValues = std::move(values);
    record.position = position;
    record.rotation = {};
    record.scale = record.targetScale = record.createdScale = Vector3::One;
    return record;
}

SaveGameSceneAsset& GameJourney::PutPlayer(Vector3 position, std::vector<CustomValue> values) {
    SaveGameSceneAsset& record = Put("x_knight", position, std::move(values));
    record.rotation = Quaternion::Euler({0, 180, 0});
    record.isPlayable = true;
    // Compares the count from before this player, so the first one placed is the one controlled
    // and later ones are only playable.
    if (game.playableAssetCount++ == 0) {
        game.currentPlayerAsset = record.id;
    }
    return record;
}

void GameJourney::StartAndSignIn(Edition edition) {
    Start({.edition = edition, .serverUrl = serverUrl});
    // The elements have to be known before a scene that names them by slug is loaded.
    Await(GameElementCache::AwaitInitialization());
    app.Wait(1);
}

void GameJourney::Play(Edition edition) {
    LoadPublished(edition);
    AwaitRun();
}

// Does not wait for the run, so a test can go through a lobby first and end with StartFromLobby.
void GameJourney::LoadPublished(Edition edition) {
    StartAndSignIn(edition);
    GameData published;
    published.id = published.slug = game.id;
    published.title = game.name;
    published.user = author;
    AsyncSceneLoader::Play(published, {}, std::make_shared<SaveGame>(game));
}

void GameJourney::Build(Edition edition) {
    StartAndSignIn(edition);
    // OpenDraft passes on only the id, so the scene has to be in the draft's file by then.
    WriteFile(DraftUtils::DraftFilePath(game.id), game.ToText());
    OpenDraft();
}

// Leaves the draft's file as it is, so the editor opens what an earlier run has saved.
void GameJourney::Reopen() {
    StartAndSignIn(Edition::Phone);
    OpenDraft();
}

void GameJourney::OpenDraft() {
    GameData draft;
    draft.id = game.id;
    AsyncSceneLoader::BuildDraft(draft, true);
    AwaitEditor();
}

void GameJourney::StartTestPlay() {
    EditorPlayButton::StartTestPlay();
    AwaitRun();
}

void GameJourney::StopTestPlay() {
    EditorPlayStopButton::StopTestPlay();
    AwaitEditor();
}

void GameJourney::AwaitRun() {
    // The loading screen can still cover a game that already runs, so taps would miss until all
    // three hold.
    app.Until([] { return Gui::IsGameplayActive() && GameManager::IsRunning() && !LoadingScreen::IsVisible(); });
}

void GameJourney::StartFromLobby() {
    Choose("Start");
    AwaitRun();
}

void GameJourney::AwaitEditor() {
    app.Until([] { return Gui::IsBuildMode() && !SceneController::IsLoading() && !LoadingScreen::IsVisible(); });
}

void GameJourney::Choose(const std::string& button) {
    app.Until(button, 2);
    app.Tap(button);
}

// Valid only once a scene with a player has loaded, as the pointer is not checked.
X_FactionAsset& GameJourney::Player() {
    return *X_Assets::CurrentPlayerAsset;
}

void GameJourney::ExpectSquareCorners() {
    const Picture screen = app.TakePicture();
    // The corners are compared with the middle of the bottom edge. In a picture of 800 by 450 that
    // is (400, 448) against (1, 1), (798, 1), (1, 448) and (798, 448).
    const Color32 ground = screen.At(screen.width / 2, screen.height - 2);
    for (const auto [x, y] :
         {std::pair{1, 1}, {screen.width - 2, 1}, {1, screen.height - 2}, {screen.width - 2, screen.height - 2}}) {
        EXPECT_EQ(screen.At(x, y), ground) << "at " << x << ", " << y;
    }
}

void GameJourney::MovePlayerTo(Vector3 position) {
    Player().transform->SetPosition(position);
    // Gives the running game a moment to take up the new position before the test goes on.
    app.Wait(0.06);
}

}  // namespace tavrik
