/*
 * Starts, restarts and ends rounds across the room by remote calls. A restart goes from the master
 * to all clients, itself included, with a fresh round id. An end goes to the other clients with
 * the sender's round id, so that a client in a different round ignores it. The static methods send
 * through the one shared instance, which is set when the network instantiates the component.
 */
#include "multiplayer/room/net_scene_controller.h"

#include "core/facades/tavrik_hud.h"
#include "core/helpers/core.h"
#include "core/types/gui_state.h"
#include "engine/templates/fields.h"
#include "game/play/game_manager.h"
#include "game/play/game_mode.h"
#include "game/scenes/scene_controller.h"
#include "hosted/rooms/remote_calls.h"
#include "hosted/rooms/room_client.h"
#include "multiplayer/room/net_players.h"

namespace tavrik {

TAVRIK_REGISTER(NetSceneController);

namespace {

const RemoteCalls sceneControlCalls{
    {"RpcRestartGame", &NetSceneController::RpcRestartGame, SentBy::Master},
    {"RpcEndGame", &NetSceneController::RpcEndGame},
};

}  // namespace

void NetSceneController::ClientStartGame() {
    // The routine is not awaited, so the request for the player list goes out without waiting for
    // the scene to load.
    instance->StartPlayingRoutine();
    NetPlayers::RequestPlayerList(true);
}

Task<> NetSceneController::StartPlayingRoutine() {
    co_await Until([] { return !SceneController::IsLoading(); });
    if (GuiPhase::SubState == GuiSubstate::RemoteSelect) {
        TavrikHud::ChangeSubState(GuiSubstate::RemotePlay);
    } else {
        TavrikHud::ChangeSubState(GuiPhase::IsEditorMode() ? GuiSubstate::EditorPlay : GuiSubstate::PlayPlay);
    }
    if (GameManager::CurrentGameMode) {
        GameManager::CurrentGameMode->OnStartPlaying();
    }
}

void NetSceneController::RaiseRestartGame() {
    if (instance && RoomClient::IsMasterClient()) {
        const int roundId = Core::CreateUniqueInt();
        // The master takes the new id before it sends. From here on it ignores an end that still
        // belongs to the round being left.
        GameManager::GameInfo.RoundId = roundId;
        instance->Rpc("RpcRestartGame", RpcTarget::All, roundId);
    }
}

void NetSceneController::RpcRestartGame(int roundId) {
    // Set before the restart, so that whatever RestartGame runs can already find the new id.
    SceneController::NewRoundId = roundId;
    GameManager::RestartGame();
}

void NetSceneController::OnRestartGame() {
    SceneController::PlayAgain();
    ResetScene();
}

void NetSceneController::ResetScene() {
    NetPlayers::ClientReassignAsset();
    NetPlayers::ResetAllPlayers();
}

void NetSceneController::RaiseEndGame(GameEndTypes endType, Faction winnerFaction) {
    if (instance) {
        instance->Rpc("RpcEndGame", RpcTarget::Others, endType, GameManager::GameInfo.RoundId, winnerFaction);
    }
}

void NetSceneController::RpcEndGame(GameEndTypes endType, int roundId, Faction winnerFaction) {
    // An end can arrive late, after a restart. If it carries round 7 and this client is already in
    // round 9, it must not end round 9.
    if (roundId == GameManager::GameInfo.RoundId) {
        GameManager::EndGame(endType, winnerFaction, true);
    }
}

}  // namespace tavrik
