/*
 * Starts the web player: it turns the launch options' slug into a game, downloads the savegame and
 * the asset bundles, and opens the intro panel or an error dialog. ShowPlayerIntroPanel runs these
 * steps in order, and PlayGame later hands the result to the scene loader. They share
 * cachedSaveGame, which CacheGame has to fill before bundles are loaded or the game is played. The
 * flag isServerUnreachable, set by both queries, decides between offering another try and saying
 * that there is no such game.
 */
#include "game/web_player/game_player_manager.h"

#include "backend/graphql/queries.h"
#include "backend/pictures/remote_texture_loader.h"
#include "backend/rest/remote_get_request.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/config/launch_options.h"
#include "core/config/scene_name.h"
#include "core/config/web_constants.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_dialogs.h"
#include "core/types/gui_state.h"
#include "engine/io/format.h"
#include "engine/platform/screen.h"
#include "engine/templates/scene_loading.h"
#include "game/play/game_manager.h"
#include "game/scenes/async_scene_loader.h"
#include "game/scenes/scene_controller.h"
#include "game/web_player/tavrik_player_intro_panel.h"
#include "savegames/records/save_game.h"
#include "savegames/save_game_controller.h"
#include "ui/framework/ui_manager.h"

namespace tavrik {
namespace {

// Writes into the caller's game, which therefore has to outlive this task; GetGameDataById awaits
// it. A failure is logged and signalled as a network error, but the game is still used, without
// its original creator.
Task<> AddOriginalCreator(GameData* game) {
    try {
        game->originalCreator = co_await GameManager::GetOriginalGameCreator(game->id);
    } catch (const std::exception& error) {
        Logging::LogError(Format("GameScreen - Query {0} failed to get original game creator data : {1}",
                                 "getOriginalCreator", error.what()));
        QueryHandler::TriggerNetworkError();
    }
}

// Trying again repeats the whole start, from the query for the slug onwards.
void OfferToDownloadAgain() {
    TavrikDialogs::ShowError(Sprite::Icon("cloud_off"), Localize("notification.error.title"),
                             Localize("webplayer.modal.download_failed"), Localize("Try again"),
                             [] { GamePlayerManager::TryShowPlayerIntroPanel(); });
}

}  // namespace

std::optional<GamePlayerInitializationData> GamePlayerManager::GetGamePlayerInitializationData() {
    // A page plays only the game of its address: without one, it has no game rather than the app's menu.
    if (!LaunchOptions::IsGamePlayer()) {
        return std::nullopt;
    }
    return GamePlayerInitializationData{LaunchOptions::Current().gameSlug};
}

Task<bool> GamePlayerManager::TryShowPlayerIntroPanel() {
    // It unloads the scene of whoever awaits it.
    return KeepRunning(ShowPlayerIntroPanel());
}

// False means only that no game was asked for, so the caller can go on with its normal start. Once
// a slug was given the answer is true, even when all that could be shown is an error.
Task<bool> GamePlayerManager::ShowPlayerIntroPanel() {
    const GamePlayerInitializationResult result = co_await HasGameToBePlayed();
    if (!result.IsGamePlayer) {
        co_return false;
    }
    bool isLoaded = false;
    if (result.ValidGame()) {
        RemoteTextureUtil::LoadGameCoverPicture(result.GameData->coverPicture, ImageSizes::Large);
        // The order counts: LoadBundles reads the savegame that CacheGame stores, and is not
        // called when that fails.
        isLoaded = co_await CacheGame(*result.GameData) && co_await LoadBundles();
    }
    // After another try the scene may already be there, and must not be loaded twice. It is loaded
    // before the others are unloaded, so that a scene remains throughout.
    if (!LoadedScene::Find(SceneName::WebPlayer)) {
        co_await LoadSceneAsync(SceneName::WebPlayer);
    }
    UnloadScenes();
    SceneController::CloseLoadingScreen();

    if (isLoaded) {
        UiManager::OpenPanel<TavrikPlayerIntroPanel>(
            TavrikPlayerIntroData{.Result = result, .CachedSaveGame = cachedSaveGame}, UiLayer::OverlayWithDropdown);
    } else if (result.ValidGame() || isServerUnreachable) {
        // A game that could not be asked for may well exist.
        OfferToDownloadAgain();
    } else {
        TavrikDialogs::ShowErrorNoButtons(Sprite::Icon("search_off"), Localize("notification.error.title"),
                                          Localize("webplayer.modal.error.description"));
    }
    co_return true;
}

Task<bool> GamePlayerManager::LoadBundles() {
    // Any exception becomes false here, which leads to the dialog with another try instead of
    // ending the start.
    try {
        co_await TavrikAssetBundles::DefineRequiredPackItems(cachedSaveGame, GuiState::Play);
        co_await TavrikAssetBundles::LoadAllRequiredAssetBundles(TavrikAssetBundles::BundlesToLoad);
        co_return true;
    } catch (const std::exception& error) {
        Logging::LogError(Format("The game's assets could not be loaded: {0}", error.what()));
        co_return false;
    }
}

// Gives three cases: no slug asked for (IsGamePlayer false), a slug without a game (true, GameData
// empty) and a game found (true, GameData set).
Task<GamePlayerInitializationResult> GamePlayerManager::HasGameToBePlayed() {
    const auto data = GetGamePlayerInitializationData();
    if (!data) {
        co_return GamePlayerInitializationResult{};
    }
    const std::optional<GameData> game = co_await GetGameDataBySlug(data->gameSlug);
    if (game) {
        IsMultiplayer = game->isMultiplayer;
        // The page that plays it is named after it, so that its tab and a shared link say which game it is.
        Screen::SetTitle(game->title + " - Tavrik");
    }
    co_return GamePlayerInitializationResult{.IsGamePlayer = true, .GameData = game};
}

Task<std::optional<GameData>> GamePlayerManager::GetGameDataBySlug(std::string slug) {
    const GraphAnswer answer = co_await Queries::Instance()->PostQuery("getGameBySlug", {{"slug", slug}});
    // Set anew by each query, so a later success clears an earlier failure. If the slug is
    // answered but the query by id is not, the flag ends up true.
    isServerUnreachable = !answer;
    const auto id = answer.Find<std::string>("data.getGameBySlug.id");
    if (!id) {
        Logging::LogError(Format("Error fetching data for game slug: {0}, error:{1}", slug, answer.Errors()));
        co_return std::nullopt;
    }
    // The first query yields only the id; the full record comes from the second.
    co_return co_await GetGameDataById(*id);
}

Task<std::optional<GameData>> GamePlayerManager::GetGameDataById(std::string id) {
    const GraphAnswer answer = co_await Queries::Instance()->PostQuery("getGame", {{"id", id}});
    isServerUnreachable = !answer;
    if (answer.At("data.getGame").IsEmpty()) {
        co_return std::nullopt;
    }
    GameData game = answer.Get<GameData>("data.getGame");
    if (game.user && game.user->username.empty()) {
        game.user->username = "Anonymous";
    }
    if (game.hasBranchHistory) {
        co_await AddOriginalCreator(&game);
    }
    co_return game;
}

// The data is taken by value, because the coroutine goes on after its caller's statement may have
// ended.
Task<bool> GamePlayerManager::CacheGame(GameData data) {
    const HttpResponse response = co_await RemoteGetRequest::Get(WebConstants::GAMES_URL() + data.savegame);
    // A failed download also clears the savegame of an earlier attempt, so that it cannot be
    // played with another game's data.
    cachedSaveGame = response.IsValid() ? co_await SaveGameController::GetFromGzip(response.body) : nullptr;
    if (!cachedSaveGame) {
        co_return false;
    }
    // The controller gets these counts now, before the game is opened.
    SaveGameController::EditCounts = cachedSaveGame->editCounts;
    SaveGameController::IsBranched = cachedSaveGame->isBranchedGame;
    co_return true;
}

void GamePlayerManager::UnloadScenes() {
    // Scenes that are not loaded are passed over, so this can run again on another try.
    for (const char* name : {SceneName::Bootstrap, SceneName::TavrikMobile()}) {
        if (const Ref<LoadedScene> scene = LoadedScene::Find(name)) {
            scene->Unload();
        }
    }
}

// Needs a CacheGame that succeeded, since the savegame comes from there and not from the data.
void GamePlayerManager::PlayGame(const GameData& data, const HostOptions& hostOptions) {
    AsyncSceneLoader::ResetLoadedScenes();
    AsyncSceneLoader::Play(data, hostOptions, cachedSaveGame);
}

}  // namespace tavrik
