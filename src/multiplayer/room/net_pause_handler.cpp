/*
 * Follows the app being minimised and restored, and keeps the room's master and open state in step
 * with it. On a pause the client tells the others, and a master also closes the room and passes
 * its role on. On the return it either reconnects or announces itself, with `wasMasterClient`
 * telling the acting master to hand back the role and the player's assets. Whoever becomes master
 * while the room is closed opens it again.
 */
#include "multiplayer/room/net_pause_handler.h"

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/vehicles/x_mount.h"
#include "core/diagnostics/logging.h"
#include "engine/io/format.h"
#include "engine/platform/lifecycle.h"
#include "engine/tasks/clock.h"
#include "hosted/rooms/remote_calls.h"
#include "hosted/rooms/room_client.h"
#include "multiplayer/connection/net_reconnect.h"
#include "multiplayer/room/net_players.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "multiplayer/sync/x_sync_ownership.h"

namespace tavrik {

TAVRIK_REGISTER(NetPauseHandler);

namespace {

// A player tells only of itself, the master too.
const RemoteCalls pauseCalls{{"RpcSyncPause", &NetPauseHandler::RpcSyncPause, SentBy::NamedSelf}};

// Takes the first match in list order. The pointer leads into PlayerInfos and holds only until
// that list changes.
const PlayerInfo* FirstOtherActivePlayer() {
    for (const PlayerInfo& info : NetPlayers::PlayerInfos) {
        if (info.NetPlayer && !info.NetPlayer.IsLocal() && !info.IsPause && info.NetPlayer.IsInRoom()) {
            return &info;
        }
    }
    return nullptr;
}

}  // namespace

void NetPauseHandler::OnWake() {
    Lifecycle::PauseChanged().Add(this, &NetPauseHandler::OnApplicationPause);
    RoomClient::Events().masterSwitched.Add(this, &NetPauseHandler::OnMasterClientSwitched);
}

void NetPauseHandler::OnDestroy() {
    Lifecycle::PauseChanged().RemoveAll(this);
}

void NetPauseHandler::OnApplicationPause(bool pause) {
    Logging::Log(Format("[NetPauseHandler] On Application pause: {0}", pause ? "True" : "False"), LogLevel::Verbose);
    if (!RoomClient::OfflineMode()) {
        OnApplicationPauseRoutine(pause);
    }
}

Task<> NetPauseHandler::OnApplicationPauseRoutine(bool pause) {
    // The component may be destroyed during the two frames below; this reference then tests false
    // and the routine stops before touching a member.
    const Ref<NetPauseHandler> self = this;
    // Only the return waits. A pause must finish within this call, as a minimised app may get no
    // further frame.
    if (!pause) {
        co_await NextFrame();
        co_await NextFrame();
        if (!self) {
            co_return;
        }
    }
    // Set after the wait, so the app still counts as paused for the first two frames of its
    // return.
    IsPause = pause;
    if (!pause && (!RoomClient::IsConnected() || !RoomClient::InRoom())) {
        NetReconnect::TryReconnect();
        co_return;
    }
    if (PlayerInfo* mine = NetPlayers::MyPlayerInfo()) {
        mine->IsPause = pause;
    }
    // The order matters. A master's pause sends `wasMaster` false, clears the flag, and then
    // HandleMasterClientPause sets it; the return sends it as true and clears it. Clearing after
    // the handover would lose the claim to the role.
    SyncPause(pause, wasMasterClient);
    wasMasterClient = false;
    if (pause && RoomClient::IsMasterClient()) {
        HandleMasterClientPause();
    } else if (!pause && !RoomClient::IsRoomOpen()) {
        ReopenRoom();
    }
}

void NetPauseHandler::SyncPause(bool isPause, bool wasMaster) {
    Rpc("RpcSyncPause", RpcTarget::Others, RoomClient::LocalPlayer(), isPause, wasMaster);
    // Sent out at once instead of with a later update, which might not come once the app is
    // minimised.
    RoomClient::SendOutgoingCommands();
}

void NetPauseHandler::RpcSyncPause(RoomPlayer player, bool isPause, bool wasMaster) {
    PlayerInfo* info = NetPlayers::GetPlayerInfo(player);
    if (!info) {
        return;
    }
    info->IsPause = isPause;
    // Only the acting master responds, and only to a former master that is back and has a
    // networked asset.
    if (RoomClient::IsMasterClient() && info->Asset && info->Asset->Networking && wasMaster && !isPause) {
        RefreshPreviousMaster(*info);
        // Only the master may name the next one, so the returning master gets its role from here.
        RoomClient::SetMasterClient(player);
        RoomClient::SendOutgoingCommands();
    }
}

void NetPauseHandler::HandleMasterClientPause() {
    RoomClient::SetRoomOpen(false);
    RoomClient::SendOutgoingCommands();
    // When no other active player exists the role stays here, so there is nothing to reclaim and
    // the flag stays false.
    if (TransferMaster()) {
        wasMasterClient = true;
    }
}

bool NetPauseHandler::TransferMaster() {
    const PlayerInfo* next = FirstOtherActivePlayer();
    if (!next) {
        return false;
    }
    RoomClient::SetMasterClient(next->NetPlayer);
    RoomClient::SendOutgoingCommands();
    return true;
}

// The caller has already checked the asset and its `Networking`, which are used here unchecked.
void NetPauseHandler::RefreshPreviousMaster(const PlayerInfo& info) {
    const RoomPlayer player = info.NetPlayer;
    const Ref<X_FactionAsset> asset = info.Asset;
    if (const Ref<X_Sync_Ownership> ownership = asset->Networking->Ownership) {
        ownership->TransferOwnership(player, false);
    }
    // A ridden asset has its own ownership, so it is transferred too; otherwise rider and mount
    // could be driven by different clients.
    const Ref<X_CharacterAsset> character = asset->CharacterAsset;
    const Ref<X_Mount> mount = character ? character->Mount : nullptr;
    const Ref<X_FactionAsset> ridden = mount ? mount->MountedOnAsset : nullptr;
    if (ridden && ridden->Networking && ridden->Networking->Ownership) {
        ridden->Networking->Ownership->TransferOwnership(player, false);
    }
}

void NetPauseHandler::ReopenRoom() {
    // The role is claimed first if another client holds it, and then the room is opened.
    if (!RoomClient::IsMasterClient()) {
        RoomClient::SetMasterClient(RoomClient::LocalPlayer());
    }
    RoomClient::SetRoomOpen(true);
}

void NetPauseHandler::OnMasterClientSwitched(RoomPlayer master) {
    // The former master closed the room before handing over, so its successor opens it to
    // newcomers again.
    if (master.IsLocal() && !RoomClient::IsRoomOpen()) {
        RoomClient::SetRoomOpen(true);
    }
}

}  // namespace tavrik
