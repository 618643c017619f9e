/*
 * Takes a run of the game through start, play, end and restart, and tells assets, game mode, HUD,
 * network and analytics about each step. `GameInfo.GameState` steers it: `StartGame` does nothing
 * while a game runs, and `EndGame` does nothing unless one does. Starting happens within one call,
 * whereas ending is a routine that may wait for a cutscene and can be stopped by a restart. The
 * play session is separate: it is created by a request, and results are reported only once its id
 * has arrived.
 */
#include "game/play/game_manager.h"

#include <algorithm>

#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/rules/game_mechanics.h"
#include "assets/model/x_asset_event_listener.h"
#include "assets/model/x_assets.h"
#include "backend/accounts/authenticator.h"
#include "backend/graphql/queries.h"
#include "behaviours/graphs/spawn_limit_helper.h"
#include "behaviours/x_npc_player.h"
#include "controls/cameras/kill_cam_controller.h"
#include "controls/controls.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_hud.h"
#include "core/messages/messages.h"
#include "core/sound/sound_manager.h"
#include "core/timing/routines.h"
#include "core/types/gui_state.h"
#include "engagement/analytics/performance_diagnostics.h"
#include "engagement/analytics/tavrik_analytics.h"
#include "engagement/attribution/attribution_controller.h"
#include "engagement/tutorials/tavrik_tutorial_state.h"
#include "engine/io/files.h"
#include "engine/io/picture.h"
#include "engine/object/failure.h"
#include "engine/platform/lifecycle.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "game/play/cutscene_manager.h"
#include "game/play/faction_manager.h"
#include "game/play/game_mode.h"
#include "game/play/play_savegame_controller.h"
#include "game/play/scene.h"
#include "game/scenes/async_scene_loader.h"
#include "game/scenes/scene_settings.h"
#include "hosted/rooms/room_client.h"
#include "multiplayer/room/net_game.h"
#include "multiplayer/room/net_scene_controller.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "savegames/save_game_controller.h"
#include "ui/framework/loading/loading_screen.h"
#include "ui/framework/ui_manager.h"
#include "world/effects/particle_system_pools.h"

namespace tavrik {
namespace {

// Numbers the session requests, so that a late answer to an older one can be recognised.
int sessionsCreated = 0;

/// One asset's failure does not keep the rest from hearing.
void TellEveryAsset(void (X_Asset::*hook)(), const char* step) {
    for (const Ref<X_Asset>& asset : X_Assets::Assets.Values()) {
        if (asset) {
            Guarded(asset, step, [&] { (asset.Get()->*hook)(); });
        }
    }
}

bool HasLocalPlayerWon(GameEndTypes gameEndType, Faction winnerFaction) {
    // An aborted game is lost for everyone, whichever faction is named as the winner.
    if (gameEndType == GameEndTypes::Abort || winnerFaction != X_Assets::CurrentPlayerFaction) {
        return false;
    }
    // Neutral also stands for "nobody", so a player of that faction must still be standing.
    const Ref<X_FactionAsset> player = X_Assets::CurrentPlayerAsset;
    return winnerFaction != Faction::Neutral ||
           (player && player->Networking && player->Networking->OwnerState != GameStates::Failure);
}

// The id stays empty until the server has answered, and also when creating the session failed;
// nothing is reported then.
bool IsSessionReported() {
    return GuiPhase::IsPlayMode() && !GameManager::GamePlaySession.id.empty();
}

bool IsCutscenePlaying() {
    const Ref<CutsceneManager> cutscenes = Scene::CutsceneManager();
    // Polled over many frames while a game ends, so a manager that is gone counts as no cutscene
    // and the wait can finish.
    return cutscenes && cutscenes->IsCutsceneRunning;
}

AnalyticsPlaySession SessionForAnalytics() {
    const GamePlaySession& session = GameManager::GamePlaySession;
    return {session.id,     session.gameId,   session.gameSlug,      session.userId,
            session.status, session.duration, session.withUserAvatar};
}

}  // namespace

TAVRIK_REGISTER(GameManager);

X_AssetEvent GameManager::OnStartGameEvent;

void GameManager::Describe(Fields<GameManager>& fields) {
    fields.Required("factions", &GameManager::factions);
}

// Usable only after `OnWake` has set the scene's factions.
FactionManager& GameManager::Factions() {
    return *sceneFactions;
}

bool GameManager::IsCustomLogicActive() {
    const auto& snapshot = SaveGameController::CurrentSnapshot;
    return snapshot && snapshot->SaveGame && !snapshot->SaveGame->BehaviourGraphData.empty();
}

// Without a known game or a known owner, the player counts as the creator.
bool GameManager::IsCurrentPlayerTheGameCreator() {
    return !CurrentGame || !CurrentGame->user || CurrentGame->user->id == Authenticator::CurrentUser.id;
}

void GameManager::OnWake() {
    sceneFactions = factions;
    // Hands over the function and not a copy, so analytics reads the session as it is at the time
    // of asking.
    TavrikAnalytics::currentPlaySession = SessionForAnalytics;
    Lifecycle::PauseChanged().Add(this, &GameManager::OnPauseChanged);
    Lifecycle::FocusChanged().Add(this, &GameManager::OnFocusChanged);
}

void GameManager::OnFirstFrame() {
    StartRoutine(Initialize());
}

Task<> GameManager::Initialize() {
    co_await Until([] { return !AsyncSceneLoader::IsLoading; });
    co_await NextFrame();
    // Set only after the scene has loaded and one more frame has passed. Until then
    // `OnRestoreSnapshot` returns without doing anything.
    instance = this;
    TavrikHud::Initialization();
    X_Assets::Initialization();
    Controls::Initialization();
    ParticleSystemPools::ClearPools();
    OnInitialized();
}

void GameManager::Update() {
    // The mode's rules advance on the master client alone, or each client in the room would run
    // them for itself. There is no mode before the first start.
    if (IsRunning() && CurrentGameMode && RoomClient::IsMasterClient()) {
        CurrentGameMode->UpdateGameMode();
    }
}

void GameManager::OnDestroy() {
    // The end routine is started through `Routines` and not by this component, so it is stopped by
    // hand here.
    StopEndGameRoutine();
    if (CurrentGameMode) {
        CurrentGameMode->UnsubscribeEvent();
    }
    // The NPC names, the tutorial flag and the savepoint are kept outside this component and would
    // otherwise carry over into the next scene.
    NPC_Playernames::ResetPlayerNames();
    TavrikTutorialState::IsRunning = false;
    LoadedTemplate.clear();
    GameInfo.GameState = GameInfoStates::Pregame;
    ParticleSystemPools::ClearPools();
    PlaySavegameController::EndAutoSaving();
    GameMechanics::ClearSavepoint();
    Score = 0;
}

void GameManager::OnPauseChanged() {
    SaveGameController::ForceSave(false);
}

void GameManager::OnFocusChanged(bool hasFocus) {
    // Saves on losing focus, not on gaining it, and only in a running game whose scene has play
    // savegames enabled.
    if (!hasFocus && Scene::Settings.PlaySavegameEnabled && GuiPhase::SubState == GuiSubstate::PlayPlay &&
        IsRunning()) {
        PlaySavegameController::Save();
    }
}

void GameManager::SetupGameMode() {
    // The old mode gives up its events before it is replaced, so that it does not react alongside
    // the new one. Any setting other than `TeamDeathmatch` gets the default mode.
    if (CurrentGameMode) {
        CurrentGameMode->UnsubscribeEvent();
    }
    if (Scene::Settings.GameMode == GameModes::TeamDeathmatch) {
        CurrentGameMode = std::make_shared<GameModeTeamDeathmatch>();
    } else {
        CurrentGameMode = std::make_shared<GameModeDefault>();
    }
}

// Not a coroutine: the whole start is done when this returns. The returned task stands only for
// the report to the server, and is empty if there is nothing to start or report.
Task<> GameManager::StartGame() {
    if (IsRunning()) {
        return {};
    }
    // Comes before the mode starts, because a score for a faction without an entry is dropped.
    Factions().UpdateFactions();
    SetupGameMode();
    CurrentGameMode->StartGameMode();
    // With several playable assets, the opening cutscene plays only if this client is marked as
    // ready to start.
    if (NetGame::IsClientReadyToStart || !X_Assets::HasMultiplePlayableAssets()) {
        Scene::CutsceneManager()->PlayCutscene(CutsceneManager::StartGameCutscene);
    }

    // A whole new record clears the countdown, the round and the removed assets of the last run,
    // so the list has to be filled after this line. Pooled assets are noted as removed for players
    // who join later.
    GameInfo = {.GameState = GameInfoStates::Running};
    for (const auto& [instanceId, asset] : X_Assets::AssetsPool) {
        if (asset) {
            GameInfo.RemovedAssets.push_back(asset->id);
        }
    }
    PlaySavegameController::StartAutoSaving();
    NetGame::OnStartGame();
    OnStartGame();
    PerformanceDiagnostics::Start();

    if (!IsSessionReported()) {
        return {};
    }
    GamePlaySession.LogStatus(GamePlayStatus::GAME_PLAYING_START);
    AttributionController::SendEvent("game_play");
    return GamePlaySession.PostPlayingStart();
}

// A second call that still finds the game running stops the first call's routine before it starts
// its own, so two endings do not run side by side.
void GameManager::EndGame(GameEndTypes gameEndType, Faction winnerFaction, bool isShowGameEndUI) {
    if (!IsRunning()) {
        return;
    }
    MessageBroker::Instance().Publish(GameEndMessage{});
    StopEndGameRoutine();
    endRoutine = Routines::StartRoutine(EndGameRoutine(gameEndType, winnerFaction, isShowGameEndUI));
}

void GameManager::StopEndGameRoutine() {
    // The member is emptied first and the old handle stopped after, so a later call finds nothing
    // left to stop.
    std::exchange(endRoutine, {}).Stop();
}

Task<> GameManager::EndGameRoutine(GameEndTypes gameEndType, Faction winnerFaction, bool isShowGameEndUI) {
    // Decided before anything else, since the steps below tell the assets that the game is over
    // and may wait, and the player's state could change meanwhile.
    const bool won = HasLocalPlayerWon(gameEndType, winnerFaction);
    PlaySavegameController::OnEndGame();
    OnEndGame();
    CurrentGameMode->EndGameMode(gameEndType, winnerFaction, gameEndType == GameEndTypes::Abort);
    TavrikHud::OnEndGame();

    // Leaves the running state before the cutscene, so `Update` no longer drives the mode and the
    // cutscene's end does not bring the HUD back. The editor returns straight to the state before
    // a game.
    GameInfo.GameState = GuiPhase::IsEditorMode() ? GameInfoStates::Pregame : GameInfoStates::AfterGame;
    if (GuiPhase::IsEditorMode()) {
        (won ? OnVictoryEvent : OnFailEvent)();
    }
    if (gameEndType == GameEndTypes::TeamDeathMatch) {
        Scene::CutsceneManager()->PlayCutscene(CutsceneManager::EndGameCutscene);
        // Keeps the victory or failure screen back until the camera flight is over. If no such
        // cutscene is loaded, none is running and the wait ends at once.
        co_await Until([] { return !IsCutscenePlaying(); });
    }
    if (isShowGameEndUI) {
        won ? TavrikHud::CallVictory() : TavrikHud::CallFailure();
    }
    if (IsSessionReported()) {
        GamePlaySession.LogStatus(GamePlayStatus::GAME_PLAYING_END);
        PublishWinLossEvents(won);
        GamePlaySession.PostToDB();
    }

    if (const Ref<X_FactionAsset> player = X_Assets::CurrentPlayerAsset; player && player->Controls) {
        player->Controls->Refresh();
    }
    NetGame::OnEndGame();
}

// Works in any state, also after the game has ended, so unlike `EndGame` it does not ask whether
// one is running.
void GameManager::RestartGame() {
    MessageBroker::Instance().Publish(GameEndMessage{});
    if (TavrikTutorialState::IsRunning && !TavrikTutorialState::InTestPlay) {
        TavrikTutorialState::CloseRequested();
    }
    // Otherwise an ending that still waits for its cutscene would show its result in the next run.
    StopEndGameRoutine();
    // `StartGame` refuses to begin while the state is still running.
    GameInfo.GameState = GameInfoStates::Pregame;
    if (!GuiPhase::IsRemoteMode()) {
        PlaySavegameController::OnEndGame();
    }
    OnEndGame();

    NetSceneController::OnRestartGame();
    SpawnLimitHelper::Reset();
    if (const Ref<SoundManager> sounds = SoundManager::Instance()) {
        sounds->StopAllSounds();
    }

    if (GuiPhase::IsPlayMode()) {
        // The session goes on through a restart: its counter rises and its id stays, while the
        // game itself gets another record of being played.
        ++GamePlaySession.numberOfRestarts;
        GamePlaySession.LogStatus(GamePlayStatus::GAME_RESTART);
        NetGame::OnRestartGame();
        if (CurrentGame) {
            Queries::Instance()->CreateGamePlayed(CurrentGame->id);
        }
    }
}

Task<> GameManager::CreateNewGameplaySession() {
    // Emptied before the request, so nothing is reported under the previous session's id while the
    // answer is on its way.
    GamePlaySession = {};
    const int thisSession = ++sessionsCreated;
    const GraphArguments input{{"gameId", CurrentGame ? CurrentGame->id : std::string()}};
    const GraphAnswer answer = co_await Queries::Instance()->PostMutation("createGamePlaySession", {{"input", input}});
    const auto id = answer.Find<std::string>("data.createGamePlaySession.gamePlaySession.id");
    if (!id) {
        Logging::LogError("[Game] GamePlaySession Creation failed!");
    } else if (thisSession == sessionsCreated) {
        GamePlaySession.id = *id;
    }
}

void GameManager::PublishWinLossEvents(bool won) {
    const bool isMultiplayer = !RoomClient::OfflineMode();
    if (won) {
        MessageBroker::Instance().Publish(GameWinEvent{.IsMultiplayer = isMultiplayer});
    } else {
        MessageBroker::Instance().Publish(GameLossEvent{.IsMultiplayer = isMultiplayer});
    }
}

// Takes the id by value, as it has to last while the query is awaited. A failure is logged and
// then thrown on, so the caller still has to handle it.
Task<UserData> GameManager::GetOriginalGameCreator(std::string gameId) {
    try {
        const GraphAnswer answer = co_await Queries::Instance()->PostQuery("getOriginalCreator", {{"id", gameId}});
        co_return answer.Get<UserData>("data.getGame.originalCreator");
    } catch (const std::exception& error) {
        Logging::LogError(std::string("getOriginalCreator query failed: ") + error.what());
        throw;
    }
}

void GameManager::OnStartGame() {
    // The assets' own hooks run before the listeners of the event, which can therefore count on
    // assets that have heard of the start.
    TellEveryAsset(&X_Asset::OnStartGame, "starting the game");
    OnStartGameEvent.Invoke(nullptr);
}

void GameManager::OnEndGame() {
    TellEveryAsset(&X_Asset::OnEndGame, "ending the game");
}

void GameManager::OnRestoreSnapshot() {
    // A snapshot can be restored before `Initialize` is through, when the HUD and the assets are
    // not set up yet.
    if (!instance) {
        return;
    }
    TavrikHud::OnRestoreSnapshot();
    Factions().OnRestoreSnapshot();
    if (CurrentGameMode) {
        CurrentGameMode->OnRestoreSnapshot();
    }
    Scene::KillCamController()->OnRestoreSnapshot();
    TellEveryAsset(&X_Asset::OnRestoreSnapshot, "restoring the snapshot");
}

Task<> GameManager::CaptureScreenshot() {
    constexpr int MostTimesScreenSize = 10;
    constexpr int LongestDrawableSide = 8192;
    co_await EndOfFrame();
    // Whole-number division finds the largest enlargement that fits: 1920 by 1080 gives 8192 /
    // 1920 = 4, so 7680 by 4320. A side of 640 would give 12 and is held to 10, and a side above
    // 8192 would give 0 and is raised to 1.
    const int factor =
        std::clamp(LongestDrawableSide / std::max(Screen::Width(), Screen::Height()), 1, MostTimesScreenSize);
    const Picture picture = Camera::Main()->TakePicture(Screen::Width() * factor, Screen::Height() * factor);
    WriteFile(JoinPath(DataFolder(), Format("TavrikScreenshot_{0:F2}.png", Clock::Now())), EncodePng(picture));
}

void GameManager::OnExit() {
    // The loading screen is spared, so it can stay up while the rest of the UI closes.
    UiManager::CloseAllExcept({typeid(LoadingScreen)});
    PerformanceDiagnostics::Stop();
}

}  // namespace tavrik
