/*
 * Carries a round through the room: start countdown, start, restart vote and restart, and brings
 * newcomers up to date. The static functions send a call through the one instance to all, and the
 * matching Rpc functions change the state in each app. The round's id in GameManager::GameInfo
 * ties them together, telling a late word from a new one. For a newcomer the master waits in
 * CatchUp, then sends the game's state followed by that of the assets; until that state arrives,
 * the newcomer's IsAwaitingRound stays set.
 */
#include "multiplayer/room/net_game.h"

#include <algorithm>

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/pickups/x_get_picked_up.h"
#include "assets/model/x_assets.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_hud.h"
#include "core/helpers/core.h"
#include "core/types/gui_state.h"
#include "engine/io/json_fwd.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/text/rich_text.h"
#include "game/play/game_manager.h"
#include "game/play/game_mode.h"
#include "game/scenes/scene_controller.h"
#include "hosted/rooms/remote_calls.h"
#include "hosted/rooms/room_client.h"
#include "multiplayer/avatars/avatar_switch.h"
#include "multiplayer/chat/net_chat.h"
#include "multiplayer/room/net_players.h"
#include "multiplayer/room/net_scene_controller.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "ui/framework/notifications/multiplayer_notification.h"

namespace tavrik {

TAVRIK_REGISTER(NetGame);

namespace {

// The names here must match the strings handed to Rpc below.
const RemoteCalls gameFlowCalls{
    {"RpcStartCountdown", &NetGame::RpcStartCountdown},
    {"RpcRaiseStartGame", &NetGame::RpcRaiseStartGame},
    {"RpcInitialGameState", &NetGame::RpcInitialGameState, SentBy::Master},
    {"RpcVoteRestart", &NetGame::RpcVoteRestart, SentBy::NamedSelf},
};

constexpr float LookAgainSeconds = 0.2f;

// Text that cannot be read is logged and becomes an empty result, so the caller can keep the state
// it has.
std::optional<GameInfo> ReadGameInfo(const std::string& text) {
    try {
        return FromJsonText<GameInfo>(text, JsonMode::Fields, "the game's state");
    } catch (const JsonError& error) {
        Logging::Log(error.what(), LogLevel::Warning);
        return std::nullopt;
    }
}

}  // namespace

void NetGame::OnNetInstantiate() {
    instance = this;
    // The countdowns are static and outlive this object. Clearing them keeps the handlers of an
    // earlier room from firing in this one, and is why the restart handler is added only
    // afterwards.
    for (CountdownTimer* countdown : {&GameStartCountdown, &GameRestartCountdown}) {
        countdown->CancelCountdown();
        countdown->onCountdownEnd.Clear();
    }
    GameRestartCountdown.onCountdownEnd.Add(&NetSceneController::RaiseRestartGame);
    RoomClient::Events().playerEntered.Add(this, &NetGame::CatchUp);
    RoomClient::Events().masterSwitched.Add(this, &NetGame::OnMasterClientSwitched);
    // The master opens the round with a fresh id. Others receive theirs with the initial state or
    // with a raised start.
    if (RoomClient::IsMasterClient() && !RoomClient::OfflineMode()) {
        GameManager::GameInfo.RoundId = Core::CreateUniqueInt();
        IsJoinedDuringGame = false;
    }
    IsAwaitingRound = !RoomClient::IsMasterClient() && !RoomClient::OfflineMode();
    NetChat::AddSystemLine(Localize("Welcome to the chat") + "!", false);
    if (GameManager::CurrentGame) {
        NetChat::AddSystemLine(
            Localize("You are playing") + " " + EscapeRichText(GameManager::CurrentGame->title) + ".", true);
    }
}

// Resets the static flags and countdowns, which would otherwise carry over into the next room.
void NetGame::OnDestroy() {
    IsClientReadyToStart = false;
    IsAwaitingRound = false;
    IsJoinedDuringGame = false;
    GameStartCountdown.CancelCountdown();
    GameRestartCountdown.CancelCountdown();
}

void NetGame::Update() {
    GameStartCountdown.UpdateMe();
    GameRestartCountdown.UpdateMe();
}

void NetGame::StartCountdown() {
    instance->Rpc("RpcStartCountdown", RpcTarget::All);
}

void NetGame::RpcStartCountdown() {
    GameStartCountdown.StartCountdown(GameStartDuration);
}

void NetGame::RaiseStartGame() {
    // Sends the sender's round id, which lets receivers recognise a start they have already made.
    instance->Rpc("RpcRaiseStartGame", RpcTarget::All, CurrentRoundId());
}

void NetGame::RpcRaiseStartGame(int roundId) {
    // Each app whose start countdown ends raises the start for all. The word of another app that comes after this one
    // began the round, or after the round was won, begins nothing again: it would set the ended round running, and
    // the win heard again would start the restart countdown over.
    const GameInfoStates state = GameManager::State();
    // Say the id is 7: the first word starts the game, and a second one with 7 finds it running
    // and returns. A word with another id always starts a round.
    if (roundId == CurrentRoundId() && (state == GameInfoStates::Running || state == GameInfoStates::AfterGame)) {
        return;
    }
    GameManager::StartGame();
    // Set after StartGame, which replaces the record and would lose the id.
    GameManager::GameInfo.RoundId = roundId;
}

void NetGame::OnStartGame() {
    // One app does this for the whole room, and the full sync then tells the others.
    if (!RoomClient::IsMasterClient()) {
        return;
    }
    for (const PlayerInfo& info : NetPlayers::PlayerInfos) {
        if (info.Asset && info.Asset->Networking) {
            info.Asset->Networking->ResetOwnerState();
        }
    }
    NetPlayers::FullPlayerSync();
}

void NetGame::OnEndGame() {
    // Each app in the room runs its own restart countdown; offline there is none.
    if (!RoomClient::OfflineMode()) {
        GameRestartCountdown.StartCountdown(GameRestartDuration);
    }
}

void NetGame::OnMasterClientSwitched(RoomPlayer master) {
    // Becoming master ends the wait, as there is no longer anyone to send the word. A change to
    // another master leaves the flag as it was.
    IsAwaitingRound &= !master.IsLocal();
    const bool showsResult =
        GuiPhase::SubState == GuiSubstate::PlayVictory || GuiPhase::SubState == GuiSubstate::PlayFailure;
    // With the result on screen and no countdown running, nothing else here would bring the
    // restart, so the new master raises it. A running countdown does so itself when it ends.
    if (master.IsLocal() && showsResult && !GameRestartCountdown.IsActive()) {
        NetSceneController::RaiseRestartGame();
    }
}

void NetGame::OnInstantiatedAssetIngame(int assetId) {
    if (GameManager::IsRunning()) {
        // An asset that is back in the game must not be removed again at a newcomer's.
        std::erase(GameManager::GameInfo.RemovedAssets, assetId);
    }
}

void NetGame::OnRemoveAssetInGame(X_Asset* asset) {
    std::vector<int>& removed = GameManager::GameInfo.RemovedAssets;
    if (GameManager::IsRunning() && std::ranges::find(removed, asset->id) == removed.end()) {
        removed.push_back(asset->id);
    }
}

// Works on a copy, so the record stays as it is: with 4 and 9 removed and pickup 12 leaving, the
// result is 4, 9 and 12.
std::vector<int> NetGame::AssetsGone() {
    // A pickup on its way out is listed only once it has gone, and nothing tells the newcomer then.
    std::vector<int> gone = GameManager::GameInfo.RemovedAssets;
    for (const Ref<X_Asset>& asset : X_Assets::Assets.Values()) {
        if (asset && asset->GetPickedUp && asset->GetPickedUp->IsLeaving() &&
            std::ranges::find(gone, asset->id) == gone.end()) {
            gone.push_back(asset->id);
        }
    }
    return gone;
}

void NetGame::VoteRestart(RoomPlayer player) {
    instance->Rpc("RpcVoteRestart", RpcTarget::All, player);
}

int NetGame::GetRestartVoteCount() {
    return static_cast<int>(std::ranges::count(NetPlayers::PlayerInfos, true, &PlayerInfo::VtRes));
}

void NetGame::RpcVoteRestart(RoomPlayer voter) {
    PlayerInfo* info = NetPlayers::GetPlayerInfo(voter);
    if (!info) {
        return;
    }
    // A flag and not a counter, so a player who votes twice still counts once.
    info->VtRes = true;
    TavrikHud::OnPlayerVotedRestart();
    MultiplayerNotification::ShowNotification(voter.NickName(), MultiplayerNotificationTypes::VotedRestart);
    NetChat::AddPlayerEvent(voter, "voted restart");
    // Needs more than half: of 4 players, 2 votes give 4 > 4, which fails, and 3 give 6 > 4. Of 3
    // players, 2 are enough.
    if (GetRestartVoteCount() * 2 > RoomClient::PlayerCount()) {
        NetSceneController::RaiseRestartGame();
    }
}

int NetGame::CurrentRoundId() {
    return GameManager::GameInfo.RoundId;
}

// Lets a caller hold back something meant for a round this app has not reached yet. AnyRound
// passes at once; otherwise it looks every 0.2 seconds and answers false after roughly 5.
Task<bool> NetGame::WaitForCurrentRoundId(int roundId) {
    constexpr float PatienceSeconds = 5;
    for (float waited = 0; roundId != AnyRound && roundId != CurrentRoundId(); waited += LookAgainSeconds) {
        if (waited > PatienceSeconds) {
            co_return false;
        }
        co_await Seconds(LookAgainSeconds);
    }
    co_return true;
}

Task<> NetGame::CatchUp(RoomPlayer newcomer) {
    constexpr double PatienceSeconds = 60;
    if (!RoomClient::IsMasterClient()) {
        co_return;
    }
    // The state of the assets only makes sense once the newcomer's avatar is in its place.
    const double deadline = Clock::Now() + PatienceSeconds;
    const auto isSettled = [newcomer] {
        const SwitchAsset* record = AvatarSwitch::GetSwitchAsset(newcomer);
        return record && (record->IsSwitched || record->PreferOriginalAsset);
    };
    // Ends when the newcomer has left, its avatar is settled or a minute has passed. In the last
    // case the state is still sent, since a late picture is better than none.
    do {
        co_await Seconds(0.1);
    } while (newcomer.IsInRoom() && !isSettled() && Clock::Now() < deadline);

    // Both are asked again because the master may have changed and the newcomer may have left
    // during the wait.
    if (RoomClient::IsMasterClient() && newcomer.IsInRoom()) {
        SendInitialGameState(newcomer);
        SendInitialSyncOfAssets(newcomer);
    }
}

void NetGame::SendInitialGameState(RoomPlayer newcomer) {
    GameInfo& info = GameManager::GameInfo;
    // Only one countdown is told, the start countdown first. The receiver works out which one it
    // was from GameState.
    const CountdownTimer& countdown = GameStartCountdown.IsActive() ? GameStartCountdown : GameRestartCountdown;
    info.IsCountdownActive = countdown.IsActive();
    if (info.IsCountdownActive) {
        info.CurrentCountdown = countdown.timeLeft;
    }
    info.GameModeJSON = GameManager::CurrentGameMode ? GameManager::CurrentGameMode->GetSyncJson() : "";
    // The copy carries the pickups that are leaving, without marking them as removed in the
    // master's own record.
    GameInfo told = info;
    told.RemovedAssets = AssetsGone();
    // The room's time goes along so that the receiver can place the countdown's remaining time at
    // the moment of sending.
    Rpc("RpcInitialGameState", newcomer, ToJsonText(told, JsonMode::Fields), RoomClient::Time());
}

void NetGame::SendInitialSyncOfAssets(RoomPlayer newcomer) {
    for (const auto& [instanceId, asset] : X_Assets::NonStaticAssets) {
        if (asset && asset->Networking && asset->Networking->IsInit) {
            asset->Networking->InitialSync(newcomer);
        }
    }
}

void NetGame::RpcInitialGameState(const std::string& state, double sentTime) {
    Logging::Log(Format("[NetGame] Recieved initial game info: {0}", state), LogLevel::Debug);
    // Cleared before the text is read, so that unreadable text does not keep a pressed start
    // waiting.
    IsAwaitingRound = false;
    const std::optional<GameInfo> received = ReadGameInfo(state);
    if (!received) {
        return;
    }
    // A running round takes precedence: any countdown sent with it is ignored and the game starts
    // at once.
    IsJoinedDuringGame = received->GameState == GameInfoStates::Running;
    if (received->IsCountdownActive && !IsJoinedDuringGame) {
        (received->GameState == GameInfoStates::AfterGame ? GameRestartCountdown : GameStartCountdown)
            .StartNetworkCountdown(received->CurrentCountdown, sentTime);
    }
    if (IsJoinedDuringGame) {
        GameManager::StartGame();
    }
    // After the start, which replaces the record.
    GameManager::GameInfo = *received;
    if (GameManager::CurrentGameMode) {
        GameManager::CurrentGameMode->OnRecievedGameModeSync(received->GameModeJSON);
    }
    // Runs on its own after this call returns, because the scene may still be loading.
    RemoveAssetsOnceLoaded(received->RemovedAssets);
}

Task<> NetGame::RemoveAssetsOnceLoaded(std::vector<int> assetIds) {
    // While assets are still being instantiated, an id in the list may not be found yet.
    co_await Until([] { return !SceneController::IsAsyncInstantiationRunning; });
    for (const int assetId : assetIds) {
        // Each id gets its own task, so one that is missing does not hold up the others.
        RemoveAssetSoon(assetId);
    }
}

Task<> NetGame::RemoveAssetSoon(int assetId) {
    constexpr int Attempts = 5;
    // Looks at 0, 0.2, 0.4, 0.6 and 0.8 seconds and then gives up silently; an id that never
    // appears needs no removal.
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        if (const Ref<X_Asset> asset = X_Assets::GetAssetById(assetId); asset && asset->Networking) {
            X_Assets::RemoveAsset(asset, false);
            co_return;
        }
        co_await Seconds(LookAgainSeconds);
    }
}

}  // namespace tavrik
