/*
 * Declares the sync of one door, where ToggleDoor and UnlockDoor start a change and the Rpc
 * methods carry it out on the clients that receive it. A toggle names the state to reach rather
 * than a flip, so getting it twice does no more than getting it once.
 */
#pragma once

#include "multiplayer/sync/x_sync.h"

namespace tavrik {

class X_DoorHandle;
enum class DoorState;

/// Opens and closes a door through the master, and unlocks it for everybody.
class X_Sync_Door : public X_Sync {
public:
    static bool IsNeededOnAsset(X_Asset& asset);

    Ref<X_DoorHandle> GetDoorHandle() const;
    void InitialSync(RoomPlayer player) override;
    void ToggleDoor(int doorId, int openerId, DoorState targetState);
    void UnlockDoor(X_Asset* unlocker, bool unlockForAllPlayers, int pickupId);

    void RpcRequestToggleDoor(int doorAssetId, int openerAssetId, DoorState targetState);
    void RpcDoor(int doorAssetId, int openerAssetId, DoorState targetState);
    void RpcUnlockDoor(int doorAssetId, int unlockerAssetId);
    void RpcInitialDoor(DoorState targetState, bool isSharedUnlock, bool isLocked, int doorAssetId);
};

}  // namespace tavrik
