/*
 * Moves the app between the menu, the game scene and the avatar creator, one switch at a time. An
 * entry point gathers the game's data, leaves in onSceneLoaded what to do on arrival, and starts
 * LoadRoutine, which prepares, replaces the scene and then runs that action. The static IsLoading
 * turns away a second LoadScene while one runs, whereas UnLoad stops the running switch and heads
 * for the menu. The action has to be stored before the switch starts, and a session has to be
 * reported before its room is left.
 */
#include "game/scenes/async_scene_loader.h"

#include <algorithm>

#include "backend/accounts/authenticator.h"
#include "backend/pictures/remote_texture_loader.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "catalogue/elements/custom_item_list.h"
#include "core/config/scene_name.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_menu.h"
#include "core/messages/message_broker.h"
#include "core/messages/messages.h"
#include "core/timing/routines.h"
#include "core/types/gui_state.h"
#include "economy/packs/asset_pack_service.h"
#include "engagement/analytics/analytics_events.h"
#include "engagement/analytics/tavrik_analytics.h"
#include "engagement/attribution/attribution_controller.h"
#include "engagement/tutorials/tavrik_tutorial_state.h"
#include "engine/io/enum_names.h"
#include "engine/io/format.h"
#include "engine/io/guid.h"
#include "engine/io/text.h"
#include "engine/object/scope_exit.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/templates/scene_loading.h"
#include "game/models/ui_3d_model_render_view_manager.h"
#include "game/play/game_manager.h"
#include "game/scenes/game_loading_screen.h"
#include "game/scenes/scene_controller.h"
#include "game/scenes/scene_loader.h"
#include "game/web_player/game_player_manager.h"
#include "hosted/rooms/room_client.h"
#include "multiplayer/avatars/creator/character_creator.h"
#include "multiplayer/connection/host_options.h"
#include "multiplayer/connection/net_client.h"
#include "multiplayer/connection/net_connect.h"
#include "multiplayer/connection/net_matchmaking.h"
#include "multiplayer/room/net_instantiate.h"
#include "savegames/cloud/draft.h"
#include "savegames/drafts/draft_utils.h"
#include "savegames/drafts/drafts_metadata_controller.h"
#include "ui/framework/notifications/generic_notification_panel.h"
#include "ui/framework/ui_manager.h"

namespace tavrik {
namespace {

using Scenes = AsyncSceneLoader::Scenes;

void OpenLoadingScreen(const char* textKey) {
    UiManager::OpenPanel<LoadingScreen>(LoadingUiData{.LoadingTextKey = textKey}, UiLayer::LoadingScreen);
}

void HideModelViews() {
    if (Ui3DModelRenderViewManager::ShownPicture()) {
        Ui3DModelRenderViewManager::Instance()->DisableAll();
    }
}

void LogGameBuild(const char* source, const std::string& draftId, const std::string& gameId,
                  const GameTemplateData* gameTemplate = nullptr) {
    AnalyticsParameters parameters{{"draftId", draftId}, {"gameId", gameId}};
    if (gameTemplate) {
        parameters.Set("gameTemplateId", gameTemplate->id);
        parameters.Set("gameTemplateName", gameTemplate->title);
    }
    parameters.Set("source", std::string(source));
    parameters.Set("userId", Authenticator::CurrentUser.id);
    parameters.Set("username", TavrikAnalytics::Username());
    TavrikAnalytics::LogParameterEvent(TavrikAnalyticsEvents::GameBuild, std::move(parameters));
    // The end of an edit is no new build, so it goes to analytics but not to attribution. The
    // string_view makes this compare the text; two char pointers would compare addresses.
    if (std::string_view(source) != "game_draft_end_edit") {
        AttributionController::SendEvent("game_build");
    }
}

/// All that the editor knows of a game.
GameData FilesOf(const std::string& id, const std::string& savegame, const std::string& heightmap) {
    GameData game;
    game.id = id;
    game.savegame = savegame;
    game.heightmap = heightmap;
    return game;
}

// The action owns its copies of the game and the loader, because the caller has long returned when
// it runs. CurrentGame is set just before load, as loaders such as LoadTemplate are handed no
// game; until then the former game stays current.
void EnterGameScene(GameData game, std::function<void()> load) {
    AsyncSceneLoader::onSceneLoaded = [game = std::move(game), load = std::move(load)] {
        RemoteTextureLoader::ClearTextureCache();
        GameManager::CurrentGame = game;
        load();
    };
    AsyncSceneLoader::LoadScene(Scenes::TavrikMobile, AsyncSceneLoader::EnsureValidStateBeforeEnteringGame);
}

void EnterDraft(const GameData& game, bool isRemotePlay) {
    // LoadDraftById takes the heightmap before the savegame, the reverse of FilesOf. Both are
    // strings, so a swap would still compile.
    EnterGameScene(game, [=] { SceneLoader::LoadDraftById(game.id, game.heightmap, game.savegame, isRemotePlay); });
}

// The parameters are taken by value because the coroutine goes on after Play, which holds only
// references to the game and host options, has returned.
Task<> PlayBehindCover(GameData game, HostOptions hostOptions, std::shared_ptr<SaveGame> saveGame) {
    // A slow cover must not leave the player looking at a menu that seems not to have heard.
    constexpr double MostSecondsForCover = 2;
    const auto cover = RemoteTextureUtil::LoadGameCoverPicture(game.coverPicture, ImageSizes::Large);
    // Goes on at whichever comes first. A cover that arrives after 0.5 seconds is shown at once;
    // one that needs 3 seconds, or fails, leaves the panel to open without a picture, at 2 seconds
    // at the latest.
    co_await WhenAny({cover, After(RealSeconds(MostSecondsForCover))});
    UiManager::OpenPanel<GameLoadingScreen>(
        GameLoadingScreen::GameLoadingUiData{.GameTitle = game.title,
                                             .GameDescription = game.description,
                                             .CoverPicture = cover.Succeeded() ? cover.Result() : nullptr},
        UiLayer::LoadingScreen);
    TavrikAnalytics::LogEvent(TavrikAnalyticsEvents::UniqueGamePlaySession);
    // The game is moved only here, after the panel has read its title and description. The lambda
    // copies the other two, which it needs after this coroutine has ended.
    EnterGameScene(std::move(game), [=] { SceneLoader::LoadGame(hostOptions, saveGame); });
}

// Needs the room as it was during play, since the player count tells a closed room from one that
// others stay in: the last player reports ROOM_CLOSE, one of three reports ROOM_LEFT. Offline, a
// game still running counts as aborted. The duration is logged even when no status is.
void ReportLeavingSession() {
    GamePlaySession& session = GameManager::GamePlaySession;
    if (session.id.empty() || !GuiPhase::IsPlayMode()) {
        return;
    }
    const bool isOnline = !RoomClient::OfflineMode();
    if (isOnline ? RoomClient::InRoom() : GameManager::IsRunning()) {
        const auto leaving = RoomClient::PlayerCount() == 1 ? GamePlayStatus::ROOM_CLOSE : GamePlayStatus::ROOM_LEFT;
        session.LogStatus(isOnline ? leaving : GamePlayStatus::GAME_PLAYING_ABORT);
        TavrikMenu::CountGamePlayed();
        session.PostToDB();
    }
    const auto duration = static_cast<std::int64_t>(Clock::UnscaledNow() - GameManager::StartTime);
    TavrikAnalytics::LogParameterEvent(TavrikAnalyticsEvents::GamePlayEngagementTime,
                                       {{"uniqueSessionDuration", duration}});
}

void Reconnect() {
    RoomClient::SetOfflineMode(false);
    Routines::StartRoutine(NetConnect::ConnectRoutine());
}

void ShowMenu() {
    RemoteTextureLoader::ClearTextureCache();
    // The menu is opened under the loading screen, so the player does not see an empty scene in
    // between.
    TavrikMenu::OpenActiveScreen();
    SceneController::CloseLoadingScreen();
}

}  // namespace

TAVRIK_REGISTER(AsyncSceneLoader);

std::string ScenesExtension::Name(Scenes scene) {
    switch (scene) {
        case Scenes::MainMenu:
            return SceneName::MainMenu();
        case Scenes::TavrikMobile:
            return SceneName::TavrikMobile();
        default:
            // Any other scene goes by its enumerator's own name, so renaming the enumerator
            // changes which scene is loaded.
            return EnumName(scene);
    }
}

void AsyncSceneLoader::OnWake() {
    if (Instance) {
        Destroy(sceneObject);
        return;
    }
    Instance = this;
    sceneObject->KeepAcrossScenes();
    // The menu counts as loaded from the start: a first request for it does nothing, and the first
    // switch to another scene unloads it.
    loadedScenes = {Scenes::MainMenu};
}

void AsyncSceneLoader::OnDestroy() {
    // A duplicate destroyed in OnWake ends up here too, and must not wipe the state of the loader
    // that stays.
    if (Instance == this) {
        ResetLoadedScenes();
        onSceneLoaded = nullptr;
    }
}

void AsyncSceneLoader::LoadScene(Scenes scene, std::function<Task<>()> onBeforeStartScene) {
    // Holds even when the request below is turned away. InternalUnload lets the screen sleep
    // again.
    Screen::KeepAwake(true);
    if (!IsLoading) {
        // The flag goes up before the routine is made, because the routine itself takes it down.
        // The task is kept so that UnLoad can stop it.
        IsLoading = true;
        Instance->switching = Instance->LoadRoutine(scene, std::move(onBeforeStartScene));
    }
}

bool AsyncSceneLoader::IsSceneLoaded(Scenes scene) {
    return std::ranges::count(loadedScenes, scene) > 0;
}

void AsyncSceneLoader::ResetLoadedScenes() {
    loadedScenes.clear();
    IsLoading = false;
}

Task<> AsyncSceneLoader::LoadRoutine(Scenes scene, std::function<Task<>()> onBeforeStartScene) {
    // Already there: the preparation is skipped, and the loading screen that the caller may have
    // opened is closed.
    if (IsSceneLoaded(scene)) {
        IsLoading = false;
        SceneController::CloseLoadingScreen();
        co_return;
    }
    {
        // Takes the flag down however the block is left, also when the preparation throws;
        // otherwise every later LoadScene would be turned away. The block ends before the arrival
        // action runs, so that action may itself start a switch.
        const ScopeExit done([] { IsLoading = false; });
        if (onBeforeStartScene) {
            co_await onBeforeStartScene();
        }
        // The caller may be in the scene that goes, and the loading screen has yet to be drawn.
        co_await Routines::WaitFrames(2);
        Replace(scene);
    }
    if (scene == Scenes::MainMenu) {
        co_await Until([] { return TavrikMenu::IsActive(); });
    }
    // The slot is emptied before the call, so an action runs once and can store the next one
    // without losing it.
    if (const auto action = std::exchange(onSceneLoaded, nullptr)) {
        action();
    }
}

void AsyncSceneLoader::Replace(Scenes scene) {
    const DateTime start = DateTime::Now();
    const std::string name = ScenesExtension::Name(scene);
    const std::string leaving = loadedScenes.empty() ? "" : ScenesExtension::Name(loadedScenes.front());
    Logging::Log("[AsyncSceneLoader] Loading " + name, LogLevel::Debug);
    Logging::LogCrashReport(
        Format("[LoadRoutine]: Loading: '{0}'; Unloading: '{1}'; LoadedScenes: [{1}]", name, leaving));

    // The new scene is loaded before any old one is unloaded. There is no await in this method, so
    // UnLoad cannot stop a switch halfway through.
    const Ref<LoadedScene> loaded = tavrik::LoadScene(name);
    // The bootstrap and the web player load scenes by themselves.
    for (const std::string& other : {leaving, std::string(SceneName::Bootstrap), std::string(SceneName::WebPlayer)}) {
        if (const auto old = LoadedScene::Find(other); old && old != loaded) {
            old->Unload();
        }
    }
    loadedScenes = {scene};
    loaded->MakeActive();
    // Comes before the arrival action, so the bundles that the next game loads are not thrown out
    // with the old ones.
    TavrikAssetBundles::ClearAllLoadedBundles();

    // The difference is in seconds: 2.345 becomes 2345, logged as 2 seconds and 345 milliseconds.
    const auto milliseconds = static_cast<int>((DateTime::Now() - start) * 1000);
    Logging::Log(Format("[AsynSceneLoader] Done loading, {0} in {1} seconds and {2} milliseconds.", name,
                        milliseconds / 1000, milliseconds % 1000),
                 LogLevel::Warning);
}

// Runs while the old scene is still up. Each wait starts only when the one before has finished, so
// a slow one delays the whole switch.
Task<> AsyncSceneLoader::EnsureValidStateBeforeEnteringGame() {
    if (GamePlayerManager::IsGamePlayer()) {
        co_return;
    }
    co_await TavrikMenu::EnsureValidGameElementCache();
    co_await CustomItemList::Instance->EnsureDataIsLoaded();
    co_await AssetPackService::AwaitInitialization();
}

void AsyncSceneLoader::Play(const GameData& game, const HostOptions& hostOptions, std::shared_ptr<SaveGame> saveGame) {
    HideModelViews();
    Routines::StartRoutine(PlayBehindCover(game, hostOptions, std::move(saveGame)));
}

void AsyncSceneLoader::BuildTemplate(const GameTemplateData& gameTemplate) {
    OpenLoadingScreen(LoadingScreen::DefaultLoadingText);
    GameData draft = FilesOf(Guid::New().ToText(), gameTemplate.savegame, gameTemplate.heightmap);
    // A new creator's first game is the one the guided tutorial leads through, whichever template was chosen.
    if (!TavrikTutorialState::IsEditorTutorialDone()) {
        draft.savegame = TavrikTutorialState::Template;
    }
    LogGameBuild("game_template", draft.id, "", &gameTemplate);
    EnterGameScene(draft, SceneLoader::LoadTemplate);
}

void AsyncSceneLoader::UpdatePublishedGame(const GameData& game) {
    OpenLoadingScreen(LoadingScreen::DefaultLoadingText);
    // The update keeps the published game's id. FilesOf copies only the id and the two files, so
    // cover and slug have to be carried over by hand.
    GameData update = FilesOf(game.id, game.savegame, game.heightmap);
    update.coverPicture = game.coverPicture;
    update.slug = game.slug;
    const auto draft = DraftsMetaDataController::Instance().GetLocalDraftByUpdateGameId(game.id);
    LogGameBuild("game_update", draft ? draft->Id : "", game.id);
    EnterGameScene(update, SceneLoader::LoadUpdateForPublishedGame);
}

void AsyncSceneLoader::BuildDraft(const GameData& game, bool showLoadingScreen) {
    // Each file falls back on its own: a game that brings a savegame but no heightmap keeps its
    // savegame and gets the draft's heightmap path.
    const GameData draft = FilesOf(game.id, game.savegame.empty() ? DraftUtils::DraftFilePath(game.id) : game.savegame,
                                   game.heightmap.empty() ? DraftUtils::HeightMapPath(game.id) : game.heightmap);
    if (showLoadingScreen) {
        OpenLoadingScreen(LoadingScreen::DefaultLoadingText);
    }
    LogGameBuild("game_draft", game.id, "");
    EnterDraft(draft, false);
}

void AsyncSceneLoader::BuildRemotePlayDraft(const Draft& draft) {
    LogGameBuild("game_draft", draft.idInTheDevice, draft.remoteId);
    // The game goes by its remote id, but its files lie under the id used on this device; mixing
    // the two would look for files in the wrong place.
    EnterDraft(FilesOf(draft.remoteId, DraftUtils::DraftFilePath(draft.idInTheDevice),
                       DraftUtils::HeightMapPath(draft.idInTheDevice)),
               true);
}

void AsyncSceneLoader::OpenAvatarCreator() {
    OpenLoadingScreen("Opening Avatar Creator");
    onSceneLoaded = [] {
        RemoteTextureLoader::ClearTextureCache();
        CharacterCreator::OpenAvatarCreator();
    };
    LoadScene(Scenes::AvatarCreator, EnsureValidStateBeforeEnteringGame);
}

void AsyncSceneLoader::BackToMenu() {
    GamePlayerManager::IsGamePlayer() ? BackToWebPlayer() : BackToMainMenu();
}

void AsyncSceneLoader::BackToMenuAfterFailure(const std::string& textKey) {
    BackToMenu();
    UiManager::OpenPanel<GenericNotificationPanel>(
        GenericNotificationData{.TitleLocaKey = "Oops!", .MessageLocaKey = textKey, .ConfirmButtonLocaKey = "OK"},
        UiLayer::Notifications);
}

void AsyncSceneLoader::BackToScene(void (*changeSceneAction)()) {
    Logging::Log("We are going back to the main menu", LogLevel::Debug);
    SceneLoader::CancelLoading();
    UiManager::OpenPanel<LoadingScreen>(UiLayer::LoadingScreen);
    if (GameManager::IsActiveInScene()) {
        GameManager::OnExit();
        HideModelViews();
        // Must come before LeaveRoom, as it asks whether the player is in a room and how many
        // others are.
        ReportLeavingSession();
        if (!RoomClient::OfflineMode() && RoomClient::InRoom()) {
            NetMatchmaking::LeaveRoom();
        }
    }
    if (!GamePlayerManager::IsGamePlayer() && GameManager::CurrentGame) {
        if (const auto publishedOver = TavrikMenu::GameToPublishOver()) {
            LogGameBuild("game_draft_end_edit", GameManager::CurrentGame->id, *publishedOver);
        }
    }
    Reconnect();
    // Stored before the scene action, which may start the switch that picks it up.
    onSceneLoaded = ShowMenu;
    changeSceneAction();
}

void AsyncSceneLoader::StopRemotePlay() {
    // Unlike BackToScene, this neither leaves the room nor reconnects, so the connection stays as
    // it is.
    GameManager::OnExit();
    UiManager::OpenPanel<LoadingScreen>(UiLayer::LoadingScreen);
    onSceneLoaded = ShowMenu;
    UnLoad();
}

void AsyncSceneLoader::ShareGame() {
    // What the creator opened while the draft was saved for publishing goes with the editor, as on every other way out.
    GameManager::OnExit();
    // Net objects are destroyed while their client still exists, and both go before Reconnect
    // starts a new connection.
    if (!TavrikMenu::CameFromProfile()) {
        NetInstantiate::DestroyNetObjects();
        NetClient::DestroyInstance();
    }
    Reconnect();
    onSceneLoaded = OpenPublishScreen;
    UnLoad();
}

void AsyncSceneLoader::OpenPublishScreen() {
    SceneController::CloseLoadingScreen();
    RemoteTextureLoader::ClearTextureCache();
    TavrikMenu::OpenPublishScreen();
}

void AsyncSceneLoader::InternalUnload() {
    Screen::KeepAwake(false);
    // The session's end is announced only by the call that raises the flag. During a switch that
    // is already under way, or on a second call, no event goes out.
    if (IsLoading) {
        return;
    }
    IsLoading = true;
    if (GuiPhase::IsPlayMode()) {
        MessageBroker::Instance().Publish(GameSessionEndEvent{});
    } else if (GuiPhase::IsEditorMode()) {
        MessageBroker::Instance().Publish(EditorSessionEndEvent{});
    }
}

void AsyncSceneLoader::UnLoad() {
    InternalUnload();
    // A switch changes the scenes in one step, so one that is still running has done nothing yet.
    Instance->switching.Stop();
    // Raised again because stopping a routine inside its guarded block can run the guard, which
    // takes the flag down. Without this a LoadScene could slip in beside the way back to the menu.
    IsLoading = true;
    Instance->switching = Instance->LoadRoutine(Scenes::MainMenu, {});
}

void AsyncSceneLoader::UnloadWebPlayer() {
    InternalUnload();
    Routines::StartRoutine(GamePlayerManager::TryShowPlayerIntroPanel());
}

}  // namespace tavrik
