/*
 * Restores a savegame into the scene, for play, building or remote play. RestoreSceneRoutine waits
 * for the game manager and runs a Restore, whose stages share its fields and depend on their
 * order: session and connection, saved progress, bundles, rules, ground, room, assets, player,
 * closing steps. A failure in a stage leads back to the menu, while a cancellation is passed on.
 * The loading flags and the savegame in use are kept on the controller, where other code can read
 * them and CancelLoading resets the flags.
 */
#include "game/scenes/scene_controller.h"

#include <algorithm>
#include <set>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/rules/game_mechanics.h"
#include "assets/model/x_assets.h"
#include "backend/graphql/queries.h"
#include "backend/pictures/texture_urls.h"
#include "backend/rest/remote_get_request.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "catalogue/localization/main_localization_service.h"
#include "controls/cameras/cameras.h"
#include "controls/cameras/editor_camera.h"
#include "core/config/web_constants.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_hud.h"
#include "core/helpers/x_asset_util.h"
#include "core/messages/conditions.h"
#include "core/preferences/settings.h"
#include "core/timing/routines.h"
#include "core/types/gui_state.h"
#include "engagement/analytics/performance_diagnostics.h"
#include "engagement/analytics/tavrik_analytics.h"
#include "engine/io/files.h"
#include "engine/io/picture.h"
#include "engine/object/failure.h"
#include "engine/object/scope_exit.h"
#include "engine/render/texture.h"
#include "engine/tasks/clock.h"
#include "engine/tasks/workers.h"
#include "engine/templates/fields.h"
#include "game/play/cutscene_manager.h"
#include "game/play/game_manager.h"
#include "game/play/game_mode.h"
#include "game/play/play_savegame_controller.h"
#include "game/play/scene.h"
#include "game/scenes/async_scene_loader.h"
#include "game/scenes/game_loading_screen.h"
#include "game/scenes/scene_loader.h"
#include "game/scenes/scene_settings.h"
#include "game/web_player/game_player_manager.h"
#include "hosted/rooms/room_client.h"
#include "multiplayer/avatars/avatar_switch.h"
#include "multiplayer/connection/net_connect.h"
#include "multiplayer/connection/net_game_fetcher.h"
#include "multiplayer/connection/net_matchmaking.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "savegames/drafts/draft_utils.h"
#include "savegames/play/play_savegame_migration.h"
#include "savegames/records/play_savegame.h"
#include "savegames/save_game_controller.h"
#include "savegames/save_queue.h"
#include "ui/framework/ui_manager.h"
#include "world/ground/ground.h"
#include "world/ground/ground_draw.h"
#include "world/ground/ground_height.h"
#include "world/style/x_style.h"

namespace tavrik {
namespace {

// Awaited after the loading text or fill has changed, so that the change can be drawn before heavy
// work holds up the frame.
Task<> LetTheScreenCatchUp() {
    co_await EndOfFrame();
    co_await EndOfFrame();
}

// One NaN component makes the whole sum NaN, so a single test covers all three.
bool HasNaN(Vector3 vector) {
    return std::isnan(vector.x + vector.y + vector.z);
}

/// Takes the names of old savegames to today's.
void Normalize(SaveGame& saveGame) {
    if (HasNaN(saveGame.editorCameraPosition)) {
        saveGame.editorCameraPosition = {};
    }
    if (HasNaN(saveGame.cameraLocalPosition)) {
        saveGame.cameraLocalPosition = {0, 0, 5};
    }
    // The slug has to be filtered first, as the asset name is derived from the result.
    const auto rename = [](auto& record, std::string& title) {
        record.slug = XAssetUtil::FilterAssetBundleSlug(record.slug);
        record.assetName = XAssetUtil::SlugToTitleCase(record.slug);
        title = XAssetUtil::FilterAssetBundleTitle(title);
    };
    for (SaveGameSceneAsset& record : saveGame.assetsInScene) {
        rename(record, record.name);
    }
    for (SaveGameInventoryItem& item : saveGame.inventoryAssets) {
        rename(item, item.title);
    }
    // Has to follow the renaming: two old slugs may become the same one, and then only the first
    // item stays, because the second insert reports false.
    std::set<std::string> slugs;
    std::erase_if(saveGame.inventoryAssets, [&](const auto& item) { return !slugs.insert(item.slug).second; });
}

Task<std::shared_ptr<Texture>> LoadHeightmapFromServer(std::string bucketUrl, std::string heightmap) {
    HttpResponse response = co_await RemoteGetRequest::Get(TextureURLs::GameHeightmap(bucketUrl, heightmap));
    if (!response.IsValid()) {
        // Thrown rather than answered with a blank terrain, so that RestoreSceneRoutine gives up
        // and returns to the menu.
        throw IoError(heightmap, response.error);
    }
    // Only the decoding runs on the worker; the texture is created after the await, back in this
    // routine.
    co_return Texture::FromPicture(co_await RunOnWorker(
        [bytes = std::move(response.body), heightmap] { return DecodePicture(bytes, heightmap); }));
}

/// A damaged file is put aside, so that the draft still opens and the next save does not overwrite it.
Task<std::shared_ptr<Texture>> LoadDraftHeightmap(std::shared_ptr<SaveGame> saveGame) {
    // The name is derived from the id and written back, replacing whatever the savegame held.
    saveGame->heightmap = DraftUtils::HeightMapFileName(saveGame->id);
    try {
        co_return co_await SaveGameController::LoadHeightmap(saveGame->heightmap);
    } catch (const IoError& error) {
        Logging::LogError(error.what());
    }
    co_await SaveQueue::Run([path = DraftUtils::PathOf(saveGame->heightmap)] { SaveQueue::SetAside(path); });
    UiManager::ShowAlert(Localize("loading.failed.terrain"), 0, AlertNotificationTypeEnum::Error, true, true);
    // With null, SetupGround goes on to the published heightmap if there is one, and to a blank
    // one otherwise.
    co_return nullptr;
}

// Lays the player's progress over a scene that already has the game's own values. A number of zero
// or less leaves the game's setting alone: a saved gravity of 0 changes nothing, while 5 is
// applied.
Task<> ApplyPlaySavegame(std::shared_ptr<PlaySavegame> progress) {
    GameManager::Score = progress->Score;
    if (!progress->SavePoint.IsEmpty()) {
        GameMechanics::RegisterSavepoint(progress->SavePoint);
    }
    if (progress->Timer != PlaySavegame::NoTimer) {
        TavrikHud::ResumeTimer();
        TavrikHud::SetTimer(progress->Timer);
    }
    const PlaySavegameSceneSettings& saved = progress->SceneSettings;
    if (saved.Fog > 0) {
        Scene::Settings.CustomFogStart = saved.Fog;
        Scene::RefreshFog();
    }
    if (saved.Gravity > 0) {
        Scene::SetGravity(saved.Gravity);
    }
    if (saved.WaterHeight > 0 && X_Assets::StyleAsset) {
        Scene::Settings.CustomWaterHeight = saved.WaterHeight;
        X_Assets::StyleAsset->RefreshWater();
    }
    if (saved.LightIntensity > 0) {
        Scene::SetLightIntensity(saved.LightIntensity);
    }
    // What is left of a finished game names no weather, and must not take the game's own away.
    if (!saved.WeatherSlug.empty() && saved.WeatherSlug != Scene::Settings.WeatherEffect()) {
        // The weather asset has to be loaded before the scene can switch to it.
        co_await TavrikAssetBundles::LoadAssetToScene(saved.WeatherSlug);
        Scene::SetWeather(saved.WeatherSlug);
    }
}

// A missing player, or one without networking, counts as not mine, so AwaitPlayer keeps waiting.
bool IsPlayerAssetMine() {
    const auto& player = X_Assets::CurrentPlayerAsset;
    return player && player->Networking && player->Networking->IsMine;
}

}  // namespace

/// One run of RestoreSceneRoutine.
struct SceneController::Restore {
    // RestoreSceneRoutine fills the first four fields by position, so their order must match its
    // braces. The other two are set along the way and read in Finish.
    std::shared_ptr<SaveGame> saveGame;
    bool isBuildMode = false;
    bool isTemplate = false;
    bool isRemotePlay = false;
    bool hasFailedAssets = false;
    std::shared_ptr<PlaySavegame> playSavegame;

    Task<> Run() {
        Begin();
        co_await Connect();
        co_await LoadPlaySavegame();
        co_await LoadBundles();
        ApplyRules();
        co_await SetupGround();

        LoadingScreen::SetLoadingFill(0.75f);
        LoadingScreen::SetLoadingText(Localize(LoadingGameWorldLoadingKey));
        co_await LetTheScreenCatchUp();
        co_await NetMatchmaking::JoinOrCreateRoom(saveGame->playableAssetCount);
        if (!RoomClient::InRoom()) {
            // Without a room no assets are created and Finish is not reached, so the flag and the
            // screen are dealt with here.
            IsLoadingAssets = false;
            CloseLoadingScreen();
            co_return;
        }
        co_await CreateAssets();
        co_await AwaitPlayer();
        co_await Finish();
    }

    void Begin() {
        // Throws if no game is set, which RestoreSceneRoutine treats as a failed load.
        const GameData& game = GameManager::CurrentGame.value();
        if (!isBuildMode && (game.id.empty() || game.slug.empty())) {
            Logging::Log(Format("[SceneController] One of these is not (yet) set. GameId: {0}, GameSlug: {1}, "
                                "GamePlaySessionId: {2}",
                                game.id, game.slug, GameManager::GamePlaySession.id),
                         LogLevel::Warning);
        }
        // No draft counts as restored until Finish names it, so a load that breaks off leaves
        // none.
        SaveGameController::SetRestoredDraft({});
        TavrikHud::ChangeSubState(isBuildMode ? GuiSubstate::EditorBegin : GuiSubstate::PlayBegin);
        IsLoadingBuildMode = isBuildMode;
        if (!isBuildMode) {
            PerformanceDiagnostics::Start();
            // The session has to exist before its start is logged. Building a game opens none.
            GameManager::CreateNewGameplaySession();
            GameManager::StartTime = Clock::UnscaledNow();
            GameManager::GamePlaySession.LogStatus(GamePlayStatus::GAME_LOADING_START);
            Queries::Instance()->CreateGamePlayed(game.id);
        }
    }

    Task<> Connect() {
        NetGameFetcher::SetRoomFetchActive(false);
        TavrikHud::HideIngameLoading();
        LoadingScreen::SetLoadingText(Localize(LoadingScreen::DefaultLoadingText));
        co_await Routines::WaitFrames(2);
        co_await NetConnect::ConnectRoutine();
    }

    /// Before the bundles, of which the saved inventories need some.
    Task<> LoadPlaySavegame() {
        // Clears the progress of an earlier game before this one's is loaded.
        PlaySavegameController::Reset();
        // The game's own values go in first; the saved ones are laid over them in Finish.
        SetCustomSceneValues(*saveGame);
        playSavegame = co_await PlaySavegameController::Load();
        if (playSavegame) {
            PlaySavegameMigration::Migrate(GameManager::CurrentGame->contentVersion, *playSavegame, *saveGame);
        }
    }

    Task<> LoadBundles() {
        const std::string loading = Localize(LoadingScreen::LoadingTextKey);
        LoadingScreen::SetLoadingText(loading + " assets");
        co_await Routines::WaitFrames(2);
        // Has to come before the required items are worked out, so that the bundles are looked up
        // by today's slugs.
        Normalize(*saveGame);
        CurrentRestoredSavegame = saveGame;
        Cameras::EditorCamera->SetupCamera(*saveGame);
        // Stays set through the ground and room stages, until CreateAssets has set up the assets
        // or no room was joined.
        IsLoadingAssets = true;

        // What is loaded already is passed over, so the web player's second run costs nothing here.
        co_await TavrikAssetBundles::DefineRequiredPackItems(saveGame, isBuildMode ? GuiState::Editor : GuiState::Play);
        const std::size_t count = TavrikAssetBundles::BundlesToLoad.size();
        Logging::Log(Format("[SceneController] {0} required assets.", count), LogLevel::Debug);
        LoadingScreen::SetLoadingText(Format("{0} {1} assets", loading, count));
        co_await LetTheScreenCatchUp();
        co_await TavrikAssetBundles::LoadAllRequiredAssetBundles(TavrikAssetBundles::BundlesToLoad);
        for (const Ref<X_Item>& item : TavrikAssetBundles::LoadedItems()) {
            if (auto* style = item->As<X_Style>()) {
                X_Assets::AddStyle(style);
            }
        }
        // A bundle that failed does not stop the load. It is only remembered here, for the alert
        // in Finish.
        hasFailedAssets = !TavrikAssetBundles::CheckForErrorAssets().empty();
    }

    void ApplyRules() {
        // AddSceneAsset restores behaviour graphs from this savegame, so it has to be set before
        // CreateAssets.
        cachedSaveGame = saveGame;
        Scene::CutsceneManager()->LoadCutscenes(saveGame->cutscenes);
        GameManager::SetupGameMode();
        GameManager::CurrentGameMode->InitGameMode();
    }

    // Picks the heightmap in steps: the template's or the draft's own, then the published game's,
    // then a blank one. A draft whose file is damaged but which has been published gets the
    // published terrain. A failed download is an exception and does not fall through to the next
    // step.
    Task<> SetupGround() {
        LoadingScreen::SetLoadingText(Localize("Creating Terrain"));
        LoadingScreen::SetLoadingFill(0.65f);
        co_await LetTheScreenCatchUp();

        std::shared_ptr<Texture> heightmap;
        // Read before LoadDraftHeightmap writes a name into the savegame. A game saved without a
        // heightmap gets blank ground, even if a published one exists.
        const bool hasTerrain = !saveGame->heightmap.empty();
        if (hasTerrain && isTemplate) {
            heightmap = co_await LoadHeightmapFromServer(WebConstants::TEMPLATES_URL(), saveGame->heightmap);
        } else if (hasTerrain && isBuildMode) {
            heightmap = co_await LoadDraftHeightmap(saveGame);
        }
        // A published game's: to play it, or to begin its update.
        if (const std::string published = GameManager::CurrentGame->heightmap;
            hasTerrain && !heightmap && !published.empty()) {
            heightmap = co_await LoadHeightmapFromServer(WebConstants::GAMES_URL(), published);
        }
        // The mesh is generated from this heightmap, so it has to be in place first.
        Ground::Height->Heightmap = heightmap ? heightmap : GroundHeight::CreateBlankHeightmap();
        Ground::Draw->GenerateGroundMesh();
    }

    Task<> CreateAssets() {
        {
            Clock::SetTimeScale(0);
            // Time stands still while the assets are set up and for the frames after. The guard
            // starts it again at the end of the block, also when an exception or a cancellation
            // leaves it early.
            const ScopeExit resume([] { Clock::SetTimeScale(1); });
            SetupAssets(saveGame, isBuildMode);
            LoadingScreen::SetLoadingFill(0.9f);
            IsLoadingAssets = false;
            co_await LetTheScreenCatchUp();
        }
        // The avatar state is shown only if at least one playable asset is a character; entries
        // may be null.
        if (!isBuildMode && AvatarSwitch::Avatar &&
            std::ranges::any_of(X_Assets::PlayableAssets,
                                [](const auto& entry) { return entry.second && entry.second->CharacterAsset; })) {
            LoadingScreen::SetLoadingAvatarState();
        }
        co_await LetTheScreenCatchUp();
    }

    Task<> AwaitPlayer() {
        if (isBuildMode || !X_Assets::CurrentPlayerAsset) {
            co_return;
        }
        // Measured in unscaled time, so the time scale cannot stretch the wait. Starting at 100
        // with a timeout of 10, it ends at 110 at the latest.
        const double limit = Clock::UnscaledNow() + NetConnect::JoinRoomTimeOut;
        co_await Until([limit] { return IsPlayerAssetMine() || Clock::UnscaledNow() >= limit; });
        // The wait ends either way, so ownership is checked again. After a timeout the player
        // moves to a new room.
        if (!IsPlayerAssetMine()) {
            co_await NetMatchmaking::LeaveRoomAndCreateNewRoomRoutine();
        }
    }

    // Remote play takes a different order: its loading screen stays up until the very end, while
    // the other modes close it first and then become active.
    Task<> Finish() {
        LoadingScreen::SetLoadingText(Localize(isBuildMode ? "Build your game!" : "Let's go!"));
        LoadingScreen::SetLoadingFill(1);
        if (!isRemotePlay) {
            CloseLoadingScreen();
            SaveGameController::SetRestoredDraft(isBuildMode ? GameManager::CurrentGame->id : "");
            TavrikHud::ChangeSubState(isBuildMode ? GuiSubstate::EditorActive : GuiSubstate::PlaySelect, isBuildMode);
        }
        if (playSavegame) {
            co_await ApplyPlaySavegame(playSavegame);
        }
        // Remote play must not wait here, because its screen is closed only further down and the
        // wait would not end.
        co_await Until([this] { return isRemotePlay || !LoadingScreen::IsVisible(); });
        Settings::SetResolution();
        co_await NextFrame();
        // Told only now: the change of sub-state above closes what was shown during the load.
        if (hasFailedAssets) {
            UiManager::ShowAlert(Localize(isBuildMode ? "loading.failed.draft_assets" : "loading.failed.assets"), 0,
                                 AlertNotificationTypeEnum::Warning, true, true);
        }

        GamePlaySession& session = GameManager::GamePlaySession;
        // A play session without an id is not reported, since there is nothing to attach the
        // status to.
        const bool isReported = !isBuildMode && !session.id.empty();
        if (isReported) {
            session.LogStatus(GamePlayStatus::GAME_LOADING_END);
            session.PostLoadingEnd();
        }
        TavrikAnalytics::LogScreenViewEvent(isReported ? AnalyticsScreens::GamePlayEngineScreen
                                                       : AnalyticsScreens::GameBuildEngineScreen);
        if (isRemotePlay) {
            TavrikHud::ChangeSubState(GuiSubstate::RemoteSelect);
            CloseLoadingScreen();
        }
        IsLoadingBuildMode = false;
    }
};

TAVRIK_REGISTER(SceneController);

void SceneController::OnWake() {
    instance = this;
}

void SceneController::OnDestroy() {
    CancelLoading();
    // Has to follow CancelLoading, which adds the assets still pending to this list.
    AssetsNotLoaded.clear();
    cachedSaveGame = nullptr;
    instance = nullptr;
}

Task<> SceneController::RestoreSceneRoutine(std::shared_ptr<SaveGame> saveGame, bool loadBuildMode, bool isTemplate,
                                            bool isRemotePlay) {
    // The game scene may still be starting, and the stages use its managers from the first line
    // on.
    co_await Until(GameManager::IsActiveInScene);
    Restore restore{std::move(saveGame), loadBuildMode, isTemplate, isRemotePlay};
    try {
        co_await restore.Run();
        // Success leaves here, so the lines after the handlers run only after a failure.
        co_return;
    } catch (const IoError& error) {
        Logging::LogError(error.what());
    } catch (const TaskCancelled&) {
        // Caught ahead of the general handler, so that a cancelled load is neither reported as a
        // failure nor sent to the menu.
        throw;
    } catch (const std::exception& error) {
        ReportFailure("restoring the scene", error.what());
    }
    SaveGameController::SetRestoredDraft({});
    AsyncSceneLoader::BackToMenuAfterFailure("loading.failed.game");
}

void SceneController::CancelLoading() {
    SceneLoader::CancelLoading();
    ActivationHandler::AssetLoading.Clear();
    asyncInstantiationRoutine.Stop();
    IsLoadingAssets = IsRestoringSnapshot = IsLoadingBuildMode = IsAsyncInstantiationRunning = false;
    // The routine is stopped first, so it no longer takes from this list. What it had not created
    // yet is kept as not loaded, and only then is the list cleared.
    AssetsNotLoaded.insert(AssetsNotLoaded.end(), AssetsToInstantiateAsync.begin(), AssetsToInstantiateAsync.end());
    AssetsToInstantiateAsync.clear();
    progressOfFarAssets.clear();
    CurrentRestoredSavegame = nullptr;
}

// Closes one screen at most, and does nothing if neither is open.
void SceneController::CloseLoadingScreen() {
    if (UiManager::IsPanelOpen<GameLoadingScreen>()) {
        UiManager::ClosePanel<GameLoadingScreen>();
    } else if (UiManager::IsPanelOpen<LoadingScreen>()) {
        UiManager::ClosePanel<LoadingScreen>();
    }
}

// The mode comes from GuiPhase and not from the caller, so the phase has to be right before this
// is called.
void SceneController::SetCustomSceneValues(const SaveGame& saveGame) {
    Scene::Settings.ReadFrom(saveGame, GuiPhase::IsEditorMode());
}

}  // namespace tavrik
