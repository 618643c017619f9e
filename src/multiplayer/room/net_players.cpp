/*
 * Keeps the list of the room's players and the asset each one plays, with the master's copy as the
 * one that counts. Newcomers announce themselves to the master, which waits for `IsMasterSetup`,
 * gives them an asset, and sends the list as JSON; the other clients replace their own list with
 * it. Failure and revival follow the same pattern: a client asks, the master decides and changes
 * the state, and an answer goes to the player concerned. When the role moves, the new master picks
 * up arrivals that the old one had not handled.
 */
#include "multiplayer/room/net_players.h"

#include <algorithm>

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_progression.h"
#include "assets/model/x_assets.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_hud.h"
#include "core/types/gui_state.h"
#include "engine/templates/fields.h"
#include "game/play/game_manager.h"
#include "game/play/scene.h"
#include "game/scenes/scene_controller.h"
#include "game/scenes/scene_settings.h"
#include "hosted/rooms/remote_calls.h"
#include "hosted/rooms/room_client.h"
#include "multiplayer/chat/net_chat.h"
#include "multiplayer/connection/net_connect.h"
#include "multiplayer/connection/net_reconnect.h"
#include "multiplayer/lobby/character_select_lobby_menu.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "multiplayer/sync/x_sync_health.h"
#include "multiplayer/sync/x_sync_ownership.h"
#include "ui/framework/notifications/multiplayer_notification.h"

namespace tavrik {

TAVRIK_REGISTER(NetPlayers);

namespace {

const RemoteCalls playerListCalls{
    {"RpcPlayerConnected", &NetPlayers::RpcPlayerConnected, SentBy::NamedPlayer},
    {"RpcPlayerReconnected", &NetPlayers::RpcPlayerReconnected, SentBy::NamedPlayer},
    {"RpcOpenCharacterSelect", &NetPlayers::RpcOpenCharacterSelect, SentBy::Master},
    {"RpcAssetRequestCallback", &NetPlayers::RpcAssetRequestCallback, SentBy::Master},
    {"RpcRequestPlayerList", &NetPlayers::RpcRequestPlayerList, SentBy::NamedPlayer},
    {"RpcSyncPlayers", &NetPlayers::RpcSyncPlayers, SentBy::Master},
    {"RpcSyncFailure", &NetPlayers::RpcSyncFailure, SentBy::NamedPlayer},
    {"RpcAllowRespawn", &NetPlayers::RpcAllowRespawn, SentBy::Master},
    {"RpcRequestReviveAsset", &NetPlayers::RpcRequestReviveAsset, SentBy::NamedPlayer},
    {"RpcReviveAsset", &NetPlayers::RpcReviveAsset, SentBy::Master},
    {"RpcKickPlayer", &NetPlayers::RpcKickPlayer, SentBy::Master},
};

/// Null when the record, its asset or that one's network object is missing.
X_Asset_Networking* NetworkingOf(const PlayerInfo* info) {
    return info && info->Asset ? info->Asset->Networking.Get() : nullptr;
}

void AnnounceArrival(RoomPlayer player) {
    MultiplayerNotification::ShowNotification(player.NickName(), MultiplayerNotificationTypes::Connected);
    NetChat::AddPlayerEvent(player, "joined the game");
}

}  // namespace

void NetPlayers::OnWake() {
    instance = this;
    RoomClient::Events().playerLeft.Add(this, &NetPlayers::OnPlayerLeft);
    RoomClient::Events().masterSwitched.Add(this, &NetPlayers::OnMasterClientSwitched);
}

void NetPlayers::OnDestroy() {
    // This state is static and outlives the component, so it is cleared for the next room.
    IsMasterSetup = false;
    PlayerInfos.clear();
}

void NetPlayers::OnNetInstantiate() {
    PlayerInfos.clear();
    if (RoomClient::IsMasterClient()) {
        SetupMasterRoutine();
        return;
    }
    // A client that remembers both an asset and a round asks for its old place back; if either is
    // -1 it joins as a new player.
    if (NetReconnect::CurrentAssetId != -1 && NetReconnect::CurrentRoundId() != -1) {
        Rpc("RpcPlayerReconnected", RpcTarget::MasterClient, RoomClient::LocalPlayer(), NetReconnect::CurrentPosition,
            NetReconnect::CurrentRotation, NetReconnect::CurrentAssetId, NetReconnect::CurrentRoundId());
        return;
    }
    Rpc("RpcPlayerConnected", RpcTarget::MasterClient, RoomClient::LocalPlayer());
}

Task<> NetPlayers::SetupMasterRoutine() {
    co_await Until([] { return !SceneController::IsLoadingAssets; });
    // The master's record is added once the assets are loaded, before its player asset need exist.
    // The second wait ends when that asset is alive, and Assign then receives its real id.
    AddPlayerInfo(RoomClient::LocalPlayer(), 0);
    co_await Until([] { return X_Assets::CurrentPlayerAsset.IsAlive(); });
    Assign(RoomClient::LocalPlayer(), X_Assets::CurrentPlayerAsset->id, false);
}

PlayerInfo* NetPlayers::GetPlayerInfo(RoomPlayer player) {
    const auto found = std::ranges::find(PlayerInfos, player, &PlayerInfo::NetPlayer);
    // The check on `player` is needed because an empty handle would match a record whose player is
    // gone. The result points into the vector, so it must not be kept across a wait or a change to
    // the list.
    return player && found != PlayerInfos.end() ? &*found : nullptr;
}

PlayerInfo* NetPlayers::MyPlayerInfo() {
    return GetPlayerInfo(RoomClient::LocalPlayer());
}

void NetPlayers::AddPlayerInfo(RoomPlayer player, int assetId) {
    CleanPlayerInfos();
    // Adding a player twice leaves the first record and its asset id untouched.
    if (!GetPlayerInfo(player)) {
        PlayerInfos.push_back({.AsId = assetId, .PhPlId = player.ActorNumber, .NetPlayer = player});
    }
}

void NetPlayers::CleanPlayerInfos() {
    std::erase_if(PlayerInfos, [](const PlayerInfo& info) { return !info.NetPlayer; });
}

bool NetPlayers::AssetIsTaken(const X_Asset& asset) {
    // Offline no asset counts as taken, and a record whose player has gone does not hold its
    // asset.
    return !RoomClient::OfflineMode() && std::ranges::any_of(PlayerInfos, [&](const PlayerInfo& info) {
        return info.NetPlayer && info.AsId == asset.id;
    });
}

Task<> NetPlayers::RpcPlayerConnected(RoomPlayer player) {
    if (RoomClient::IsMasterClient()) {
        AnnounceArrival(player);
        co_await PlayerConnectedRoutine(player);
    }
}

Task<> NetPlayers::PlayerConnectedRoutine(RoomPlayer player) {
    co_await Until([] { return IsMasterSetup; });
    // Checked after the wait, during which the player may have left or been given a record by
    // another run of this routine.
    if (player.IsInRoom() && !GetPlayerInfo(player)) {
        SetupConnectedPlayer(player, GetFreePlayableAssetId(), {});
    }
}

Task<> NetPlayers::RpcPlayerReconnected(RoomPlayer player, Vector3 position, Quaternion rotation, int previousAssetId,
                                        int roundId) {
    if (!RoomClient::IsMasterClient()) {
        co_return;
    }
    AnnounceArrival(player);
    co_await Until([] { return IsMasterSetup; });
    // The wait above may outlast the player's stay.
    if (!player.IsInRoom()) {
        co_return;
    }
    const Ref<X_FactionAsset> previous = X_Assets::GetPlayableAssetById(previousAssetId);
    // The old asset may have gone to somebody else during the absence.
    const bool isHeld = previous && previous->Networking && previous->Networking->IsPlayer;
    // Character select opens when the old asset is held or the round has changed. A `roundId` of
    // -1 fits any round.
    if (isHeld || (roundId != -1 && roundId != GameManager::GameInfo.RoundId)) {
        Rpc("RpcOpenCharacterSelect", player);
    }
    // Say the player had asset 7. If nobody holds it they get 7 back at their former place, even
    // when a new round has also opened character select. If it is held, or the old id is negative,
    // they get a free asset instead.
    SetupConnectedPlayer(player, previousAssetId >= 0 && !isHeld ? previousAssetId : GetFreePlayableAssetId(),
                         Place{position, rotation});
}

void NetPlayers::RpcOpenCharacterSelect() {
    if (GuiPhase::SubState != GuiSubstate::PlaySelect) {
        TavrikHud::ChangeSubState(GuiSubstate::PlaySelect);
    }
}

void NetPlayers::SendAssetRequestCallback(RoomPlayer requester, bool success) {
    if (instance) {
        instance->Rpc("RpcAssetRequestCallback", requester, success);
    }
}

void NetPlayers::RpcAssetRequestCallback(bool success) {
    if (CharacterSelectLobbyMenu::Current) {
        CharacterSelectLobbyMenu::Current->OnAssetRequestCallback(success);
    }
}

std::string NetPlayers::PlayerInfosToJson() {
    return ToJsonText(PlayerInfoHolder{PlayerInfos}, JsonMode::Fields);
}

void NetPlayers::SyncPlayers() {
    if (!instance || !RoomClient::IsMasterClient() || RoomClient::OfflineMode()) {
        return;
    }
    // Players who have gone are dropped before the list is written, so the others never receive
    // them. The menu is refreshed here because the call below goes only to the others.
    CleanPlayerInfos();
    CharacterSelectLobbyMenu::RefreshIfOpen();
    instance->Rpc("RpcSyncPlayers", RpcTarget::Others, PlayerInfosToJson());
}

void NetPlayers::RpcSyncPlayers(const std::string& json) {
    // The whole list is replaced, so pointers obtained earlier from GetPlayerInfo are no longer
    // valid.
    PlayerInfos = FromJsonText<PlayerInfoHolder>(json, JsonMode::Fields, "the player list").Infos;
    for (PlayerInfo& info : PlayerInfos) {
        // Player and asset handles belong to one client, so they are looked up again from the ids
        // in the message. An id unknown here gives an empty handle.
        info.NetPlayer = RoomClient::FindPlayer(info.PhPlId);
        const Ref<X_Asset> asset = X_Assets::GetAssetById(info.AsId);
        info.Asset = asset ? asset->FactionAsset : nullptr;
        // A network object that has not finished initialising is passed over; the record itself is
        // still kept.
        if (X_Asset_Networking* networking = NetworkingOf(&info); networking && networking->IsInit) {
            networking->Ownership->IsPlayer = true;
            networking->Refresh();
        }
    }
    // Must follow the lookups above: it removes the records whose player could not be found in
    // this room.
    CleanPlayerInfos();
    CharacterSelectLobbyMenu::RefreshIfOpen();
    // Receiving the list also makes this client ready to take over: if it becomes master, it can
    // serve newcomers at once without running SetupMasterRoutine.
    IsMasterSetup = true;
}

void NetPlayers::RequestPlayerList(bool resetAvatar) {
    if (instance && !RoomClient::IsMasterClient()) {
        instance->Rpc("RpcRequestPlayerList", RpcTarget::MasterClient, RoomClient::LocalPlayer(), resetAvatar);
    }
}

void NetPlayers::RpcRequestPlayerList(RoomPlayer player, bool resetAvatar) {
    // Ownership is handed back before the list goes out. SyncPlayers does nothing unless this
    // client is the master.
    if (resetAvatar) {
        ResetOwnershipForPlayer(player);
    }
    SyncPlayers();
}

void NetPlayers::ResetOwnershipForPlayer(RoomPlayer player) {
    if (X_Asset_Networking* networking = NetworkingOf(GetPlayerInfo(player)); networking && networking->Ownership) {
        networking->Ownership->TransferOwnership(player, false);
    }
}

void NetPlayers::ResetAssetOwnershipForAllPlayers() {
    // Works on a copy, so a change to the list during a transfer cannot break the loop. The
    // master's own asset is left alone.
    for (const PlayerInfo& info : std::vector(PlayerInfos)) {
        if (info.IsValidNetworkPlayer() && !info.NetPlayer.IsMasterClient()) {
            ResetOwnershipForPlayer(info.NetPlayer);
        }
    }
}

void NetPlayers::FullPlayerSync() {
    SyncPlayers();
    ResetAssetOwnershipForAllPlayers();
}

void NetPlayers::OnPlayerLeft(RoomPlayer player) {
    MultiplayerNotification::ShowNotification(player.NickName(), MultiplayerNotificationTypes::Disconnected);
    NetChat::AddPlayerEvent(player, "left the game");
    // Each client shows the notice, but only the master alters the records. The player's
    // assignment is stopped first, so that it cannot go on to hand an asset to someone whose
    // record has been removed.
    if (RoomClient::IsMasterClient()) {
        assignments[player.ActorNumber].Stop();
        RemovePlayer(player);
        RemoveUserCharacter(player);
    }
}

void NetPlayers::OnMasterClientSwitched(RoomPlayer master) {
    if (master.IsLocal()) {
        // A client promoted before it received a list has no record of its own yet and builds one
        // now.
        if (!IsMasterSetup) {
            SetupMasterRoutine();
        }
        // Their announcements went to the former master.
        for (const RoomPlayer player : RoomClient::Players()) {
            // The local player is left out while setup is pending, because SetupMasterRoutine adds
            // that record itself. For the others PlayerConnectedRoutine waits for setup and
            // ignores those already listed: with players 1 and 2 on record and 3 not, only 3 is
            // given an asset.
            if (IsMasterSetup || !player.IsLocal()) {
                PlayerConnectedRoutine(player);
            }
        }
        if (IsMasterSetup) {
            SyncPlayers();
        }
    }
    CharacterSelectLobbyMenu::RefreshIfOpen();
}

void NetPlayers::SyncFailure(RoomPlayer owner) {
    // Every client hears of a failure, but only these two may speak for the owner.
    if (instance && (owner.IsLocal() || RoomClient::IsMasterClient())) {
        instance->Rpc("RpcSyncFailure", RpcTarget::All, owner);
    }
}

void NetPlayers::RpcSyncFailure(RoomPlayer owner) {
    X_Asset_Networking* networking = NetworkingOf(GetPlayerInfo(owner));
    if (!networking) {
        return;
    }
    // Every client notes the failure on its own copy of the asset, while the master alone answers
    // the owner, and only while the game runs.
    networking->OwnerState = GameStates::Failure;
    if (RoomClient::IsMasterClient() && GameManager::IsRunning()) {
        Rpc("RpcAllowRespawn", owner);
    }
}

void NetPlayers::RpcAllowRespawn() {
    TavrikHud::CallFailure();
}

void NetPlayers::Respawn() {
    if (instance && GameManager::IsRunning()) {
        // Starts the round trip: the master revives the asset in RpcRequestReviveAsset, then
        // answers this player with RpcReviveAsset.
        instance->Rpc("RpcRequestReviveAsset", RpcTarget::MasterClient, RoomClient::LocalPlayer());
    }
}

void NetPlayers::RpcRequestReviveAsset(RoomPlayer requester) {
    const Ref<X_Asset_Networking> networking = NetworkingOf(GetPlayerInfo(requester));
    if (!networking || !RoomClient::IsMasterClient() || !GameManager::IsRunning()) {
        return;
    }
    // The record and its asset need no further check, since NetworkingOf gives null when either is
    // missing. Both are held as references, not as a pointer into the list.
    const Ref<X_FactionAsset> asset = GetPlayerInfo(requester)->Asset;
    networking->OnSpawn();
    if (networking->Health) {
        networking->Health->Revive(true);
    }
    // Progress is kept across a revival when savegames are in play.
    if (!Scene::Settings.PlaySavegameEnabled && asset->Progression) {
        asset->Progression->ClearProgression();
    }
    // Sent last, so the requester is taken to character select only after the master has revived
    // the asset.
    Rpc("RpcReviveAsset", requester);
}

void NetPlayers::RpcReviveAsset() {
    ++GameManager::GamePlaySession.numberOfRestarts;
    TavrikHud::ChangeSubState(GuiSubstate::PlaySelect);
}

void NetPlayers::ClientReassignAsset() {
    // Makes the asset on this player's record the local player asset again; without a record or an
    // asset, nothing changes.
    if (const PlayerInfo* mine = MyPlayerInfo(); mine && mine->Asset && !RoomClient::OfflineMode()) {
        X_Assets::SetPlayerAsset(mine->Asset);
    }
}

void NetPlayers::ResetAllPlayers() {
    // Scores and votes are cleared even for records without a network object. The change is local
    // and reaches other clients only with the next SyncPlayers from the master.
    for (PlayerInfo& info : PlayerInfos) {
        if (X_Asset_Networking* networking = NetworkingOf(&info)) {
            networking->ResetOwnerState();
        }
        info.VtRes = false;
        info.Kills = 0;
        info.Deaths = 0;
    }
}

void NetPlayers::KickPlayer(RoomPlayer player) {
    if (instance && RoomClient::IsMasterClient()) {
        // Addressed to that player alone, whose own client then disconnects.
        instance->Rpc("RpcKickPlayer", player);
    }
}

void NetPlayers::RpcKickPlayer() {
    NetConnect::Disconnect();
}

}  // namespace tavrik
