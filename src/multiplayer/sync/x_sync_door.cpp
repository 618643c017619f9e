/*
 * Keeps a door's position and lock alike on all clients. On the master, ToggleDoor sends RpcDoor
 * straight to everybody. Another client turns its own door first and then asks the master through
 * RpcRequestToggleDoor, and the master sends RpcDoor if its own door is not yet in that state.
 * Calls carry the wanted state and the door's id, so a door that is already right is left alone. A
 * joiner gets position and lock from InitialSync.
 */
#include "multiplayer/sync/x_sync_door.h"

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/props/x_door_handle.h"
#include "assets/gameplay/props/x_door_interaction.h"
#include "assets/model/x_assets.h"
#include "engine/templates/fields.h"
#include "hosted/rooms/remote_calls.h"
#include "hosted/rooms/room_client.h"

namespace tavrik {

TAVRIK_REGISTER(X_Sync_Door);

namespace {

const RemoteCalls doorCalls{
    {"RpcRequestToggleDoor", &X_Sync_Door::RpcRequestToggleDoor},
    {"RpcDoor", &X_Sync_Door::RpcDoor, SentBy::Master},
    {"RpcUnlockDoor", &X_Sync_Door::RpcUnlockDoor},
    {"RpcInitialDoor", &X_Sync_Door::RpcInitialDoor, SentBy::Master},
};

// Null both for an unknown id and for an asset that is no door, so callers need a single test.
Ref<X_DoorHandle> FindDoorHandle(int doorId) {
    const Ref<X_Asset> door = X_Assets::GetAssetById(doorId);
    return door ? door->DoorHandle : nullptr;
}

}  // namespace

bool X_Sync_Door::IsNeededOnAsset(X_Asset& asset) {
    return asset.DoorHandle.IsAlive();
}

Ref<X_DoorHandle> X_Sync_Door::GetDoorHandle() const {
    return asset->DoorHandle;
}

void X_Sync_Door::ToggleDoor(int doorId, int openerId, DoorState targetState) {
    if (RoomClient::IsMasterClient()) {
        Rpc("RpcDoor", RpcTarget::AllViaServer, doorId, openerId, targetState);
        return;
    }
    // The opener does not wait for the master, whose answer then finds the door as it should be.
    RpcDoor(doorId, openerId, targetState);
    Rpc("RpcRequestToggleDoor", RpcTarget::MasterClient, doorId, openerId, targetState);
}

void X_Sync_Door::RpcRequestToggleDoor(int doorAssetId, int openerAssetId, DoorState targetState) {
    // The master's own door decides. If two players ask to open the same closed door, the first
    // request turns it and the second finds it open and is not passed on.
    if (RoomClient::IsMasterClient() && GetDoorHandle()->doorState != targetState) {
        Rpc("RpcDoor", RpcTarget::All, doorAssetId, openerAssetId, targetState);
    }
}

void X_Sync_Door::RpcDoor(int doorAssetId, int openerAssetId, DoorState targetState) {
    const Ref<X_DoorHandle> handle = FindDoorHandle(doorAssetId);
    if (!handle || handle->doorState == targetState) {
        return;
    }
    const Ref<X_FactionAsset> opener = X_Assets::GetFactionAssetById(openerAssetId);
    // The opener may be missing, or have no DoorInteraction. The door still turns below; just the
    // opener's part is left out.
    if (opener && opener->DoorInteraction) {
        opener->DoorInteraction->ToggleDoor(handle->Asset);
    }
    handle->OnDoorToggle(opener, targetState);
}

void X_Sync_Door::UnlockDoor(X_Asset* unlocker, bool unlockForAllPlayers, int) {
    if (unlockForAllPlayers) {
        Rpc("RpcUnlockDoor", RpcTarget::AllViaServer, asset->id, unlocker ? unlocker->id : X_Assets::NoId);
    } else {
        // Unlocks the door on this client alone; no call is sent.
        GetDoorHandle()->Unlock();
    }
}

void X_Sync_Door::RpcUnlockDoor(int doorAssetId, int) {
    if (const Ref<X_DoorHandle> handle = FindDoorHandle(doorAssetId)) {
        handle->Unlock();
    }
}

void X_Sync_Door::InitialSync(RoomPlayer player) {
    const X_DoorHandle& handle = *GetDoorHandle();
    Rpc("RpcInitialDoor", player, handle.doorState, handle.IsSharedUnlock(), handle.GetLock(), asset->id);
}

void X_Sync_Door::RpcInitialDoor(DoorState targetState, bool isSharedUnlock, bool isLocked, int doorAssetId) {
    if (const Ref<X_DoorHandle> handle = FindDoorHandle(doorAssetId)) {
        // The joiner's lock is opened only if the sender's door reports a shared unlock and is not
        // locked now. Otherwise the lock stays as the joiner has it.
        if (isSharedUnlock && !isLocked) {
            handle->Unlock();
        }
        // Runs without RpcDoor's test for an equal state, and with no opener, since nobody is
        // turning the door at this moment.
        handle->OnDoorToggle(nullptr, targetState);
    }
}

}  // namespace tavrik
